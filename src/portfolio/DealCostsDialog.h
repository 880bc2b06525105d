#pragma once

// "Dealing costs": the four items of one deal's costs (commission, VAT, stamp duty, flat fee)
// under the broker's rate set in use, shown beside the transaction dialog. The user may
// overwrite any item or the costs to use, and the transaction dialog takes the costs to use.
// One instance lives for the whole run; the comparison of brokers uses its calculation too.

#include <string>

#include <QDialog>
#include <QPointer>

#include "BrokerRates.h"
#include "DealingCosts.h"

class QGroupBox;
class QLabel;
class QPushButton;
class TNumberEdit;

// The form that shows the dialog and takes its costs: the transaction dialog.
class TDealCostsOwner {
public:
    virtual ~TDealCostsOwner() = default;
    virtual double OwnerNetAmount() const = 0;
    virtual double OwnerDealingCosts() const = 0;
    virtual std::string OwnerBrokerName() const = 0;
    // The owner's dealing costs become the costs, and its total follows.
    virtual void TakeDealingCosts(double costs) = 0;
};

// The items and their total are the dialog's own: it shows them and the user may change them.
class TShowDealCostsDlg : public QDialog, public TDealCostItems {
    Q_OBJECT
public:
    explicit TShowDealCostsDlg(QWidget* parent = nullptr);

    double CostsToUse = 0;
    // The form that showed the dialog last.
    QPointer<QWidget> OwnerForm;
    // The rate set in use.
    TBrokerRates Rates;

    // The four items and their total for the net value, under Rates and the portfolio's tax
    // rates; works whether or not the dialog is shown.
    double CalculateCosts(double netValue);
    void CalcCommission(double netValue);
    void CalcVAT();
    void CalcStampDuty(double netValue);
    void CalcFlatFee();
    void SetCostsToUse(double value);
    void PushToOwner();
    // Shows the dialog modeless beside the owner, which takes its costs.
    void ShowBeside(QWidget* owner);

    void FormShow();
    void FormActivate();
    void CloseBtnClick();
    void CommissionEditExit();
    void VATEditExit();
    void StampEditExit();
    void FlatEditExit();
    void ActualEditExit();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    TDealCostsOwner* Owner() const;
    // An item the user changed: the total and the costs to use follow.
    void ItemChanged(bool vatFollows);
    void ShowValues();

    QGroupBox* costDetailsBox_;
    TNumberEdit* commissionEdit_;
    TNumberEdit* vatEdit_;
    TNumberEdit* stampEdit_;
    TNumberEdit* flatEdit_;
    TNumberEdit* totalEdit_;
    TNumberEdit* actualEdit_;
    QWidget* totalPanel_;
    QPushButton* closeBtn_;
    QLabel* currencyLabels_[6] = {};
};

// The run-long instance, made on first use.
TShowDealCostsDlg& ShowDealCostsDlg();
