#pragma once

// "Dealing Cost Rates": adds, edits or confirms the deletion of one broker's rate set. One
// instance lives for the whole run; the dealing-cost options page shows it.

#include <array>

#include "BrokerRates.h"
#include "ControlDeclarations.h"
#include "EntryDialog.h"

class TDealCostRatesDlg : public TEntryDialog {
    Q_OBJECT
public:
    explicit TDealCostRatesDlg(QWidget* parent = nullptr);

    TBrokerRates Rates;

    // Shows Rates in the fields; the caller runs it before showing the dialog.
    void ShowRates();
    void ApplyBasis();

    void FormShow() override;
    void FormHide();
    void OKBtnClick();
    void HelpBtnClick();
    void BrokerNameExit();
    void CostBasisBoxChange();
    void FlatFeeEditExit();
    void MinCommEditExit();
    void RateEditExit(int i);
    void ChangeEditExit(int i);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    // The check of OK that refuses the set; true when it refused.
    bool RefuseChangeovers();
    void EnterFromRate(int i);
    void EnterFromChange(int i);

    QGroupBox* brokerBox_;
    QGroupBox* basicBox_;
    QGroupBox* ratesBox_;
    QLineEdit* brokerName_;
    QComboBox* costBasisBox_;
    TNumberEdit* flatFeeEdit_;
    TNumberEdit* minCommEdit_;
    QLabel* lMinComm_;
    std::array<TNumberEdit*, 5> rateEdits_{};
    std::array<QLabel*, 5> rateUnits_{};
    std::array<TNumberEdit*, 4> changeEdits_{};
    std::array<QLabel*, 4> changeLabels_{};
    QPushButton* okBtn_;
    QPushButton* cancelBtn_;
    int helpContext_ = 7081;
};

// The run-long instance, made on first use.
TDealCostRatesDlg& DealCostRatesDlg();
