#pragma once

// TAllData is a general table of rows (code, name, three texts, a date, five numbers) with
// column sorts, which grid windows fill for themselves. It keeps one row as its buffer: reading
// a row copies it there, and reading a row outside the table blanks it. Texts compare without
// regard to case, through the program's one comparison of texts. The sorts are quicksorts, so
// rows with equal keys end in no defined order.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "FixedText.h"

struct TAllDataRow {
    TFixedText<16> Code;
    TFixedText<24> Name;
    std::array<TFixedText<16>, 3> Text; // text columns 1..3
    TFixedText<7> Date;
    std::array<double, 5> Value{}; // number columns 1..5
};

class TAllData {
public:
    // Copies the rows, the buffer and the sort state.
    void Assign(const TAllData& source);

    int Count() const { return static_cast<int>(rows_.size()); }
    void Clear();
    void Delete(int n);
    // Deletes every row the test picks, keeping the others in their order and the sort state.
    void RemoveIf(const std::function<bool(const TAllDataRow&)>& test);
    // Appends the row; the table is then sorted by nothing.
    void AddEntry(const TAllDataRow& row);

    // The field of row n (from 0); blank values outside the table. Text and number columns are
    // counted from 1.
    std::string GetCode(int n);
    std::string GetName(int n);
    std::string GetText(int k, int n);
    std::string GetText1(int n) { return GetText(1, n); }
    std::string GetText2(int n) { return GetText(2, n); }
    std::string GetText3(int n) { return GetText(3, n); }
    std::string GetDate(int n);
    double GetValue(int k, int n);
    double GetValue1(int n) { return GetValue(1, n); }
    double GetValue2(int n) { return GetValue(2, n); }
    double GetValue3(int n) { return GetValue(3, n); }
    double GetValue4(int n) { return GetValue(4, n); }
    const TAllDataRow& ReadRow(int n);
    // Sets text column k of row n, cut to 16; nothing outside the table.
    void SetText(int k, int n, std::string_view text);
    void SetText1(int n, std::string_view text) { SetText(1, n, text); }
    void ClearBuffer();

    // Each does nothing with fewer than 2 rows, and the text sorts nothing when the table is
    // already sorted by that column. Runs of equal keys are then sorted by the second key.
    void SortByCode();
    // Shares the code sort's state: after either, the other does nothing.
    void SortByCodeThenName();
    void SortByNameThenCode();
    // The two directions share the column's state: after either, both do nothing.
    void SortByTextAscending(int k);
    void SortByTextDescending(int k);
    // Always sorts: descending, unless the last sort of the column was descending; runs of
    // equal values by code.
    void SortByValue(int k);
    bool ValueSortedDescending(int k) const;

    TAllDataRow Buffer;

private:
    struct TFlags {
        bool Code = false;
        bool Name = false;
        std::array<bool, 3> Text{};
        std::array<bool, 5> Descending{};
        std::array<bool, 5> Ascending{};
    };

    // Sorts by the key, reversed when descending, then each run of rows equal by the key by
    // the second key.
    template <typename Key, typename Second>
    void SortWithRuns(Key key, bool descending, Second second);
    void SortText(int k, bool descending);

    std::vector<TAllDataRow> rows_;
    TFlags sorted_;
};
