#pragma once

// "Enter Company Names": the window over the names of the open companies file in the file's
// display order, one grid row each (name, code and the ranges of its prices and volumes) and a
// blank row for a new one. It adds, edits and deletes names through the chart entry dialog (a
// name goes with all its prices and results), copies names from another file, fills missing
// codes from the download list, sorts the names by name or code or orders them by hand, and
// keeps the index of names and a matching portfolio in step. The company command switch
// creates it (tag 202), retitles and refreshes it.

#include <string>

#include "DatePrices.h"
#include "ListWindow.h"
#include "TableOrder.h"

constexpr int CompanyNamesTag = 202;

class TEnterCompNames : public TListWindow {
    Q_OBJECT
public:
    explicit TEnterCompNames(QWidget* parent = nullptr);

    void Edit_AddEntryClick() override;
    void Edit_EditEntryClick() override;
    void Edit_DeleteEntryClick() override;
    void ReportBtnClick() override;
    void Edit_CopyFromFileClick();
    void Edit_AddCodeNamesClick();
    void ChartBtnClick();
    // Highlights the first name whose code is the code (when one is given) or whose name is the
    // name; the first entry when none matches.
    void SelectEntry(const std::string& name, const std::string& code);

protected:
    bool BlankRowAfter(int) const override { return true; }
    void DefineColumns() override;
    void LoadEntry(int row, int entry) override;
    void RenewStatus(int entry) override;
    void RefreshKindWindows() override;

private:
    void CreateCommands();
    // The order letter lives in the document; the window's sort state follows it. Sorting and
    // moving hand the window's letter back to the document; the entry becomes its new place.
    TSortState& SyncedOrder();
    void SortNames(int& entry);
    void MoveName(int& entry, int other);
    // The record at the entry's place in the display order.
    int RecordAt(int entry) const;
    // The name with its newest date and close goes into the index of names (unless the file
    // is locked); price 0 leaves the close out.
    void IndexName(int record, bool withClose);
    void UnindexName(const std::string& name);
    // With "Matching Files" on, the portfolio of the same name is open (opened when asked and
    // needed).
    bool MatchingPortfolioOpen(bool open);
    // The matching portfolio, when there is one, adds the name (no old name) or renames it.
    void FollowInPortfolio(const std::string& oldName, const TCompanyRec& rec);

    TSortState order_;
    // The order letter last taken from, or given to, the document.
    char documentLetter_ = 0;
    bool resortPending_ = false;
};
