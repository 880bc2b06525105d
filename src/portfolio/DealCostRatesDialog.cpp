/*
 * Edits one broker's rate set held in the public Rates: name, basis, flat fee, minimum commission,
 * five rates and the four changeover points between them. The caller sets Rates and Mode and runs
 * ShowRates before each showing, since hiding the dialog empties the basis list. Each field writes
 * its value into Rates when it is left, and Enter also moves on to the next field that applies. OK
 * checks the name and the changeovers in Rates and accepts only if they pass; mode 2 shows the set
 * for deletion and skips those checks.
 */
#include "DealCostRatesDialog.h"

#include <algorithm>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "DealingCosts.h"
#include "DialogKit.h"
#include "DocumentTextFields.h"
#include "FileKinds.h"
#include "Globals.h"
#include "MessageBox.h"
#include "NumberEdits.h"
#include "QtText.h"
#include "WindowPlace.h"

namespace {

// Entry i captions the changeover from rate i + 1 to rate i + 2. Each caption marks a different
// letter as its shortcut, and RefuseChangeovers quotes these labels in its messages.
const char* const ChangeCaptions[4] = {"&Changeover [1-2]", "C&hangeover [2-3]",
                                       "Ch&angeover [3-4]", "Chang&eover [4-5]"};

QString Caption(const QLabel* label) {
    return label->text();
}

} // namespace

// The main form owns the dialog and deletes it. The QPointer then turns null, so a later call
// makes a new dialog instead of returning a dangling one.
TDealCostRatesDlg& DealCostRatesDlg() {
    static QPointer<TDealCostRatesDlg> dialog;
    if (dialog.isNull()) dialog = new TDealCostRatesDlg(ApplicationMainForm());
    return *dialog;
}

TDealCostRatesDlg::TDealCostRatesDlg(QWidget* parent) : TEntryDialog(parent) {
    setObjectName(QStringLiteral("TDealCostRatesDlg"));
    brokerBox_ = new QGroupBox(QStringLiteral("Broker"), this);
    brokerBox_->setObjectName(QStringLiteral("BrokerBox"));
    brokerName_ = new QLineEdit(brokerBox_);
    brokerName_->setObjectName(QStringLiteral("BrokerName"));
    brokerName_->setMaxLength(13);
    costBasisBox_ = MakeList(brokerBox_, "CostBasisBox");
    auto* brokerGrid = new QGridLayout(brokerBox_);
    brokerGrid->addWidget(
        MakeLabel(brokerBox_, "LBrokerName", QStringLiteral("&Name"), brokerName_), 0, 0);
    brokerGrid->addWidget(brokerName_, 0, 1);
    brokerGrid->addWidget(
        MakeLabel(brokerBox_, "LCostBasis", QStringLiteral("&Basis"), costBasisBox_), 1, 0);
    brokerGrid->addWidget(costBasisBox_, 1, 1);

    basicBox_ = new QGroupBox(QStringLiteral("Basic rates"), this);
    basicBox_->setObjectName(QStringLiteral("BasicRatesBox"));
    flatFeeEdit_ = MakeNumberEdit(basicBox_, "FlatFeeEdit", 6, 2);
    minCommEdit_ = MakeNumberEdit(basicBox_, "MinCommEdit", 6, 2);
    lMinComm_ = MakeLabel(basicBox_, "LMinComm", QStringLiteral("&Min commission"), minCommEdit_);
    auto* basicGrid = new QGridLayout(basicBox_);
    basicGrid->addWidget(
        MakeLabel(basicBox_, "LFlatFee", QStringLiteral("&Flat fee"), flatFeeEdit_), 0, 0);
    basicGrid->addWidget(flatFeeEdit_, 0, 1);
    basicGrid->addWidget(lMinComm_, 1, 0);
    basicGrid->addWidget(minCommEdit_, 1, 1);

    ratesBox_ = new QGroupBox(QStringLiteral("Commission rates"), this);
    ratesBox_->setObjectName(QStringLiteral("CommissionRatesBox"));
    auto* ratesGrid = new QGridLayout(ratesBox_);
    // Rates and changeovers alternate down the grid: rate i + 1 is on row 2i and the changeover
    // that ends it on row 2i + 1. Rate 3 (i = 2) is on row 4 and its changeover [3-4] on row 5.
    // The loop breaks at the fifth rate, which has no changeover after it.
    for (int i = 0; i < 5; ++i) {
        const QByteArray name = "Rate" + QByteArray::number(i + 1) + "Edit";
        rateEdits_[i] = MakeNumberEdit(ratesBox_, name.constData(), 4, 3);
        const QByteArray label = "LRate" + QByteArray::number(i + 1);
        ratesGrid->addWidget(MakeLabel(ratesBox_, label.constData(),
                                       QStringLiteral("Rate &%1").arg(i + 1), rateEdits_[i]),
                             2 * i, 0);
        rateUnits_[i] = new QLabel(ratesBox_);
        rateUnits_[i]->setObjectName(QString::fromLatin1("LRateUnit%1").arg(i + 1));
        ratesGrid->addWidget(rateEdits_[i], 2 * i, 1);
        ratesGrid->addWidget(rateUnits_[i], 2 * i, 2);
        if (i == 4) break;
        const QByteArray change = "Change" + QByteArray::number(i + 1) + "Edit";
        changeEdits_[i] = MakeNumberEdit(ratesBox_, change.constData(), 8, 2);
        const QByteArray changeLabel = "LChange" + QByteArray::number(i + 1);
        changeLabels_[i] = MakeLabel(ratesBox_, changeLabel.constData(),
                                     QString::fromLatin1(ChangeCaptions[i]), changeEdits_[i]);
        ratesGrid->addWidget(changeLabels_[i], 2 * i + 1, 0);
        ratesGrid->addWidget(changeEdits_[i], 2 * i + 1, 1);
    }

    const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("&OK"));
    okBtn_ = buttons.OK;
    cancelBtn_ = buttons.Cancel;
    QPushButton* helpBtn = buttons.Help;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(brokerBox_);
    layout->addWidget(basicBox_);
    layout->addWidget(ratesBox_);
    layout->addLayout(buttons.Layout);

    connect(okBtn_, &QPushButton::clicked, this, &TDealCostRatesDlg::OKBtnClick);
    connect(helpBtn, &QPushButton::clicked, this, &TDealCostRatesDlg::HelpBtnClick);
    connect(brokerName_, &QLineEdit::editingFinished, this, &TDealCostRatesDlg::BrokerNameExit);
    // The activated signal comes only from a choice by the user, so filling or clearing the list
    // in code does not write to Rates.Basis.
    connect(costBasisBox_, &QComboBox::activated, this, &TDealCostRatesDlg::CostBasisBoxChange);
    connect(flatFeeEdit_, &TNumberEdit::OnExit, this, &TDealCostRatesDlg::FlatFeeEditExit);
    connect(minCommEdit_, &TNumberEdit::OnExit, this, &TDealCostRatesDlg::MinCommEditExit);
    // The handlers take numbers counted from 1, as in the captions, while the arrays count from 0;
    // hence i + 1 here and i - 1 inside them.
    for (int i = 0; i < 5; ++i) {
        connect(rateEdits_[i], &TNumberEdit::OnExit, this, [this, i] { RateEditExit(i + 1); });
        OnEnter(rateEdits_[i], [this, i] { EnterFromRate(i + 1); });
    }
    for (int i = 0; i < 4; ++i) {
        connect(changeEdits_[i], &TNumberEdit::OnExit, this, [this, i] { ChangeEditExit(i + 1); });
        OnEnter(changeEdits_[i], [this, i] { EnterFromChange(i + 1); });
    }
    OnEnter(brokerName_, [this] {
        BrokerNameExit();
        if (!brokerName_->text().isEmpty()) SetFocusSafe(costBasisBox_);
    });
    OnEnter(costBasisBox_, [this] { SetFocusSafe(flatFeeEdit_); });
    OnEnter(flatFeeEdit_, [this] {
        FlatFeeEditExit();
        // The minimum commission is disabled for fixed rates, so Enter then skips it and goes to
        // the first rate.
        SetFocusSafe(Rates.Basis == 'P' ? static_cast<QWidget*>(minCommEdit_) : rateEdits_[0]);
    });
    OnEnter(minCommEdit_, [this] { SetFocusSafe(rateEdits_[0]); });
    HoldsDocumentText(brokerName_);
}

void TDealCostRatesDlg::hideEvent(QHideEvent* event) {
    FormHide();
    QDialog::hideEvent(event);
}

void TDealCostRatesDlg::FormShow() {
    CentreDialog(*this);
    for (QGroupBox* box : {brokerBox_, basicBox_, ratesBox_})
        box->setEnabled(Mode != 2);
    okBtn_->setText(Mode == 2 ? QStringLiteral("&Delete") : QStringLiteral("&OK"));
    const int mode = ShowModeTitle(QStringLiteral(" dealing cost rates"));
    // The mode that ShowModeTitle returns indexes a three-element array, so it must be 0, 1 or 2.
    // It starts the focus on the name, OK or Cancel in that order, with help topics 7081, 7082 and
    // 7083.
    helpContext_ = 7081 + mode;
    QWidget* focus[] = {brokerName_, okBtn_, cancelBtn_};
    focus[mode]->setFocus();
}

void TDealCostRatesDlg::FormHide() {
    costBasisBox_->clear();
}

// The list order must match the index set below: 0 for basis 'P', 1 for any other value.
// ApplyBasis runs before the rates are filled in, because it sets the decimals of their fields.
void TDealCostRatesDlg::ShowRates() {
    brokerName_->setText(ToQString(Rates.Name));
    costBasisBox_->clear();
    costBasisBox_->addItems({QStringLiteral("Percentages"), QStringLiteral("Fixed rates")});
    costBasisBox_->setCurrentIndex(Rates.Basis == 'P' ? 0 : 1);
    ApplyBasis();
    flatFeeEdit_->SetAmount(Rates.FlatFee);
    for (int i = 0; i < 5; ++i)
        rateEdits_[static_cast<size_t>(i)]->SetAmount(Rates.Rates[static_cast<size_t>(i)]);
    for (int i = 0; i < 4; ++i)
        changeEdits_[static_cast<size_t>(i)]->SetAmount(Rates.Changeovers[static_cast<size_t>(i)]);
}

// Fits the fields to Rates.Basis without converting any number: a rate of 1.5 % becomes 1.5 in
// currency. With fixed rates the minimum commission field shows 0 but Rates.MinCommission keeps
// its value, so a minimum of 15 comes back when the user returns to percentages before OK.
void TDealCostRatesDlg::ApplyBasis() {
    const bool percent = Rates.Basis == 'P';
    lMinComm_->setEnabled(percent);
    minCommEdit_->setEnabled(percent);
    minCommEdit_->SetAmount(percent ? Rates.MinCommission : 0);
    QString unit = QStringLiteral("[%]");
    // Fixed rates are amounts of money, shown with the open portfolio's symbol, or with the pound
    // sign when no portfolio is open.
    if (!percent)
        unit = "[" + (FileOpen[KindPortfolio] ? MainSymbol() : QStringLiteral("\u00a3")) + "]";
    for (size_t i = 0; i < 5; ++i) {
        rateEdits_[i]->SetDecimals(percent ? 3 : 2);
        rateEdits_[i]->SetShowDecmlZero(!percent);
        rateEdits_[i]->SetAmount(Rates.Rates[i]);
        rateUnits_[i]->setText(unit);
    }
}

void TDealCostRatesDlg::CostBasisBoxChange() {
    // Tells the basis by the first letter of the list text, so a change to the texts in ShowRates
    // must keep "P" for percentages alone.
    Rates.Basis = costBasisBox_->currentText().startsWith('P') ? 'P' : 'F';
    ApplyBasis();
}

void TDealCostRatesDlg::BrokerNameExit() {
    // Left as typed, for OK to refuse.
    if (!DocumentHolds(brokerName_->text())) return;
    // An emptied field shows the stored name again, so clearing it cannot wipe a name that the set
    // already has.
    const std::string name = FromQString(brokerName_->text());
    if (name.empty())
        brokerName_->setText(ToQString(Rates.Name));
    else
        Rates.Name = name.substr(0, 16);
}

void TDealCostRatesDlg::FlatFeeEditExit() {
    Rates.FlatFee = flatFeeEdit_->Amount();
}

void TDealCostRatesDlg::MinCommEditExit() {
    Rates.MinCommission = minCommEdit_->Amount();
}

void TDealCostRatesDlg::RateEditExit(int i) {
    Rates.Rates[static_cast<size_t>(i - 1)] = rateEdits_[static_cast<size_t>(i - 1)]->Amount();
}

void TDealCostRatesDlg::ChangeEditExit(int i) {
    Rates.Changeovers[static_cast<size_t>(i - 1)] =
        changeEdits_[static_cast<size_t>(i - 1)]->Amount();
}

// A rate of 0 ends the entry and sends the focus to OK. A nonzero rate 2 leads to changeover
// [2-3], while rate 5 has no changeover and goes to OK whatever its value.
void TDealCostRatesDlg::EnterFromRate(int i) {
    RateEditExit(i);
    if (i <= 4 && Rates.Rates[static_cast<size_t>(i - 1)] != 0)
        SetFocusSafe(changeEdits_[static_cast<size_t>(i - 1)]);
    else
        SetFocusSafe(okBtn_);
}

void TDealCostRatesDlg::EnterFromChange(int i) {
    ChangeEditExit(i);
    // Index i is rate i + 1, the band that starts at this changeover: from changeover 2 the focus
    // goes to rateEdits_[2], which is rate 3. A changeover of 0 means no further band, so OK comes
    // next.
    if (Rates.Changeovers[static_cast<size_t>(i - 1)] != 0)
        SetFocusSafe(rateEdits_[static_cast<size_t>(i)]);
    else
        SetFocusSafe(okBtn_);
}

// Compares each changeover with the one just before it. Points of 10000 and 5000 are refused at j
// = 2, and the focus goes to the second. Equal points pass, and a point of 0 is not compared with
// its predecessor because it counts as not set.
bool TDealCostRatesDlg::RefuseChangeovers() {
    for (int j = 2; j <= 4; ++j) {
        const double here = Rates.Changeovers[static_cast<size_t>(j - 1)];
        const double before = Rates.Changeovers[static_cast<size_t>(j - 2)];
        if (here > 0 && here < before) {
            ShowTaskMessage("Changeover Point Too High",
                            FromQString(Caption(changeLabels_[static_cast<size_t>(j - 2)]) +
                                        " is bigger than " +
                                        Caption(changeLabels_[static_cast<size_t>(j - 1)])),
                            true, mbOK, mtWarning);
            SetFocusSafe(changeEdits_[static_cast<size_t>(j - 1)]);
            return true;
        }
    }
    // A percentage band followed by another must end: without its changeover the whole net
    // value would be charged at both rates.
    if (const int j = MissingChangeover(Rates); j > 0) {
        // Here j is the number of the missing changeover, counted from 1: j = 2 names changeover
        // [2-3] and rate 3, and puts the focus on changeEdits_[1].
        ShowTaskMessage("Changeover Point Missing",
                        FromQString(Caption(changeLabels_[static_cast<size_t>(j - 1)])) +
                            " must be above 0 while rate " + std::to_string(j + 1) +
                            " is set.\r\rOtherwise the whole net value would be charged at "
                            "both rates.",
                        true, mbOK, mtWarning);
        SetFocusSafe(changeEdits_[static_cast<size_t>(j - 1)]);
        return true;
    }
    return false;
}

void TDealCostRatesDlg::OKBtnClick() {
    // A set shown for deletion is deleted as it stands, whatever it holds.
    if (Mode != 2) {
        // The name must be taken before the test, which looks at Rates.Name and not at the field.
        // Either refusal returns before accept, so the dialog stays open for correction.
        BrokerNameExit();
        if (RefuseIncomplete({{brokerName_, Rates.Name.empty()}})) return;
        if (RefuseChangeovers()) return;
    }
    // Only now is the minimum commission of a fixed-rate set dropped; until OK it was kept in case
    // the basis changed back.
    if (Rates.Basis != 'P') Rates.MinCommission = 0;
    accept();
}

void TDealCostRatesDlg::HelpBtnClick() {
    ShowHelpTopic(helpContext_);
}
