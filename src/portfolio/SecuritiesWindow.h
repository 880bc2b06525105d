#pragma once

// "Enter Securities": the window over the securities of the open portfolio in the window's own
// order, one grid row each and a blank row for a new one. It adds, edits and deletes them
// through the security dialog (a security goes with all its transactions and dividends), sorts
// them by name or code or orders them by hand, fills in missing codes from the name index of
// all companies files, and keeps the companies file of the portfolio's name in step when
// "Matching Files" is on. The portfolio command switch creates it (tag 104), retitles and
// refreshes it.

#include <string>

#include "PortfolioListWindow.h"

constexpr int SecuritiesWindowTag = 104;

class TEnterSecurities : public TPortfolioListWindow {
    Q_OBJECT
public:
    explicit TEnterSecurities(QWidget* parent = nullptr);

    void Edit_AddEntryClick() override;
    void Edit_EditEntryClick() override;
    void Edit_DeleteEntryClick() override;
    void ReportBtnClick() override;
    void Edit_CopyFromFileClick();
    void Edit_AddCodeNamesClick();
    void ChartBtnClick();
    // Highlights the security of the code (when one is given) or of the name, both compared
    // exactly; the first entry when none matches.
    void GotoSecurity(const std::string& name, const std::string& code);

protected:
    void DefineColumns() override;
    void LoadEntry(int row, int entry) override;
    void RenewStatus(int entry) override;
    void SortPending() override;

private:
    void CreateCommands();
    // The security at the entry's place in the window's order.
    int SecurityAt(int entry) const;
    // With "Matching Files" on, removes the deleted name from the companies file of the
    // portfolio's name, after asking: its price history goes with it.
    void OfferToRemoveMatchingName(const std::string& name);
};
