#pragma once

// "Portfolio search": for one security name, every portfolio file that holds it, with the
// portfolio's description, the number held, the cost and the value, and their totals.

#include <string>

#include "PortfolioSearch.h"
#include "WatchPage.h"

class QComboBox;

class TWatchPortSearch : public TWatchPage {
    Q_OBJECT
public:
    explicit TWatchPortSearch(QWidget* host);

    void LoadStates(const TWatchPageStates& states) override;
    void SaveStates(TWatchPageStates& states) const override;
    const TSearchTotals& Totals() const { return totals_; }

    void Search();
    void SecurityBoxChange();
    void ZeroBtnClick();
    void OpenBtnClick();

protected:
    void ShowPage() override;
    void DefineColumns() override;
    void LoadRow(int row, int entry) override;
    bool SortRows(int column, int& valueColumn) override;
    void EnableCommands() override;
    void BuildReport(TMyReport& report) override;
    void NotesOf(std::string& name, std::string& code) const override;

private:
    void FillNameBox();

    std::string searchName_;
    bool zero_ = false;
    TSearchTotals totals_;
    QComboBox* securityBox_;
    QAction* zeroBtn_;
    QAction* openBtn_;
};
