#pragma once

// "Options: Tax Rates": the tax rates and the brokers' dealing-cost rate sets of the costs
// settings file. The pages change them in memory; OK saves the costs settings and hands the
// tax rates to the open portfolio, Cancel puts back exactly what the dialog changed.

#include <array>

#include "BrokerRates.h"
#include "CostSettings.h"
#include "OptionsDialog.h"
#include "SetupFile.h"

class TChildForm;

constexpr int CostPageTaxRates = 0;
constexpr int CostPageDealing = 1;

class TOptCostDlg : public TOptionsDialog {
    Q_OBJECT
public:
    explicit TOptCostDlg(QWidget* parent = nullptr, int page = CostPageTaxRates);
    ~TOptCostDlg() override;

    bool DealingChanged = false;
    bool TaxChanged = false;

    // The page form shown in the chosen tab, or none.
    TChildForm* PageForm() const { return Page(); }

    void FormShow();
    void OptPagesChange(int index);
    void OKBtnClick() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool AskBeforeClosing() const override { return DealingChanged || TaxChanged; }
    void Restore() override;

private:
    void FitLargestPage();

    std::array<QWidget*, 3> sheets_{};
    TOptTaxRates savedTaxRates_;
    TDealCosts savedDealCosts_;
    std::array<bool, SetupPartCount> savedChanged_{};
    bool shown_ = false;
};

// The dialog while it exists; its pages reach it through this.
TOptCostDlg* OptCostDlg();
