#pragma once

// "Options: Tax Rates": the tax rates and the brokers' dealing-cost rate sets of the costs
// settings file. The pages change them in memory; OK saves the costs settings and hands the
// tax rates to the open portfolio, Cancel puts back exactly what the dialog changed.

#include <array>

#include <QDialog>

#include "BrokerRates.h"
#include "CostSettings.h"
#include "SetupFile.h"

class QTabWidget;
class TChildForm;

constexpr int CostPageTaxRates = 0;
constexpr int CostPageDealing = 1;

class TOptCostDlg : public QDialog {
    Q_OBJECT
public:
    explicit TOptCostDlg(QWidget* parent = nullptr, int page = CostPageTaxRates);
    ~TOptCostDlg() override;

    bool DealingChanged = false;
    bool TaxChanged = false;
    bool OKPressed = false;
    bool CancelPressed = false;

    TChildForm* PageForm() const { return page_; }
    QTabWidget* OptPages() const { return optPages_; }

    void FormShow();
    void OptPagesChange(int index);
    void OKBtnClick();
    void CancelBtnClick();
    void HelpBtnClick();

public slots:
    void done(int result) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FreePage();
    void FitLargestPage();
    void TakePendingEntry();
    void Restore();

    QTabWidget* optPages_;
    std::array<QWidget*, 3> sheets_{};
    TChildForm* page_ = nullptr;
    TOptTaxRates savedTaxRates_;
    TDealCosts savedDealCosts_;
    std::array<bool, SetupPartCount> savedChanged_{};
    bool shown_ = false;
};

// The dialog while it exists; its pages reach it through this.
TOptCostDlg* OptCostDlg();
