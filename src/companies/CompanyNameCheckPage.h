#pragma once

// "Name Check: Companies Files": every name of every companies file of the Companies folder with
// its file, code, latest price and date, and whether the chosen data source's download list
// knows it, filtered down to the names that need attention: no code, duplicate names or codes,
// not in the download list, no price. From a highlighted row it opens that file at that name,
// and, when files are updated by code, deletes a company the download list no longer has. The
// page lives inside a host dialog, whose caption it keeps.

#include "NameCheckPage.h"

class TCheckCompNames : public TNameCheckPage {
    Q_OBJECT
public:
    explicit TCheckCompNames(QWidget* host);

    // The filter that is on (TCompCheckFilter), and the one to start with in a host other than
    // the name check dialog.
    int Filter = 0;
    int StartFilter = 0;

    void NoCodesBtnClick();
    void DupNamesBtnClick();
    void DupCodesBtnClick();
    void NoDownBtnClick();
    void NoPriceBtnClick();
    void OpenBtnClick() override;
    void DeleteBtnClick();

protected:
    int FileKind() const override;
    std::string KindWords() const override { return "Companies"; }
    void AddFileRows(const std::string& folder, const std::string& file) override;
    void FilterRows() override;
    void SortRows(TAllData& rows, int column) override;
    int ValueColumn(int column) const override;
    void BuildReport(TMyReport& report) override;
    void LoadRow(int gridRow, int n) override;
    void EnableCommands() override;
    void showEvent(QShowEvent* event) override;

private:
    void DefineColumns();
    void ToggleFilter(int filter);
    void FollowFilter();
    // The companies file of the highlighted row, as spelt in the folder; empty for no row.
    std::string HighlightedPath(TAllDataRow& row);
    bool DeleteOffered() const;

    QAction* filterBtns_[5];
    QAction* deleteSeparator_;
    QAction* deleteBtn_;
};
