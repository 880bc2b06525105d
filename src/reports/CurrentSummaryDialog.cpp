/*
 * Lets the user specify the current summary and passes the choices on through the shared CurSum
 * variables. FormActivate sets the controls from them and OKBtnClick writes them back. The date
 * text is kept in CurSumDateText as soon as it changes, whereas the date button, the bank files
 * and the costs are stored only on OK. ApplyBankRule ties the bank box to the scope lists and the
 * date buttons, and bankWish_ remembers what the user wanted while the rule holds the box
 * unticked.
 */
#include "CurrentSummaryDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Dates.h"
#include "DateTimeEdits.h"
#include "QtText.h"
#include "WindowPlace.h"

TCurSumReportDlg::TCurSumReportDlg(QWidget* parent)
    : TSummaryDialog(parent,
                     {CurSumStyle, CurSumType, CurSumBusSector, CurSumGeoSector, CurSumCaptions,
                      CurSumSubdivide1, CurSumSubdivide2},
                     false, 4601) {
    setObjectName("TCurSumReportDlg");
    setWindowTitle("Current Summary");
    BuildLayout(CreateDateBox(), CreateTotalsBox());
    // Each scope list can filter the report, and bank totals are offered only for an unfiltered
    // one, so a choice in any of them runs the rule again.
    for (QComboBox* list :
         {scope_.SecurityType(), scope_.BusinessSector(), scope_.GeographicSector()})
        connect(list, &QComboBox::activated, this, &TCurSumReportDlg::ApplyBankRule);
    ConnectResetBox(resetBox_, [this] { ResetBoxClick(); });
}

QWidget* TCurSumReportDlg::CreateDateBox() {
    auto* box = new QGroupBox(" Transactions ");
    box->setObjectName("DateBox");
    currentDateBtn_ = new QRadioButton("&All entries");
    currentDateBtn_->setObjectName("CurrentDateBtn");
    currentDateBtn_->setToolTip("Include all transactions made");
    currentDateBtn_->setChecked(true);
    earlierDateBtn_ = new QRadioButton("&Up to a date");
    earlierDateBtn_->setObjectName("EarlierDateBtn");
    earlierDateBtn_->setToolTip("Only include transactions made up to specified date");
    lDate_ = new QLabel("&Date");
    lDate_->setObjectName("LDate");
    lDate_->setEnabled(false);
    curSumDate_ = new TDateEdit;
    curSumDate_->setObjectName("CurSumDate");
    curSumDate_->setToolTip("Only include transactions made up to this date");
    curSumDate_->setVisible(false);
    curSumDate_->SetFocusNext(okBtn_);
    lDate_->setBuddy(curSumDate_);
    curSumDateText_ = new QLabel;
    curSumDateText_->setObjectName("CurSumDateText");
    curSumDateText_->setEnabled(false);
    auto* grid = new QGridLayout(box);
    grid->addWidget(currentDateBtn_, 0, 0, 1, 2);
    grid->addWidget(earlierDateBtn_, 1, 0, 1, 2);
    grid->addWidget(lDate_, 2, 0);
    // The edit and the plain text share one cell; UpdateDateControls shows exactly one of them.
    grid->addWidget(curSumDate_, 2, 1);
    grid->addWidget(curSumDateText_, 2, 1);
    connect(currentDateBtn_, &QRadioButton::clicked, this, &TCurSumReportDlg::CurrentDateBtnClick);
    connect(earlierDateBtn_, &QRadioButton::clicked, this, &TCurSumReportDlg::EarlierDateBtnClick);
    connect(curSumDate_, &TDateEdit::OnExit, this, &TCurSumReportDlg::CurSumDateExit);
    return box;
}

QWidget* TCurSumReportDlg::CreateTotalsBox() {
    auto* box = new QGroupBox(" Associated totals ");
    box->setObjectName("AssTotalsBox");
    assBankBox_ = new QCheckBox("Bank &files");
    assBankBox_->setObjectName("AssBankBox");
    assBankBox_->setToolTip("Show associated bank file totals after the main report");
    assBankBox_->setChecked(true);
    costsBox_ = new QCheckBox("D&ividends and costs");
    costsBox_->setObjectName("CostsBox");
    costsBox_->setToolTip("Show total dividends and total dealing costs");
    costsBox_->setChecked(true);
    auto* column = new QVBoxLayout(box);
    column->addWidget(assBankBox_);
    column->addWidget(costsBox_);
    // The toggled signal also fires when code changes the tick, which is why settingBank_ exists.
    // The costs box uses clicked and so reports only the user's changes.
    connect(assBankBox_, &QCheckBox::toggled, this, &TCurSumReportDlg::AssBankBoxClick);
    connect(costsBox_, &QCheckBox::clicked, this, &TCurSumReportDlg::SummaryStyleChange);
    return box;
}

// Ticks set here send no clicked signal, so the date controls and the bank rule are brought up to
// date by direct calls.
void TCurSumReportDlg::FormActivate() {
    CentreDialog(*this);
    setWindowTitle("Specify Current Summary");
    LoadLists();
    (CurSumAllEntries ? currentDateBtn_ : earlierDateBtn_)->setChecked(true);
    if (CurSumDateText.empty()) CurSumDateText = TodayText();
    ShowDate();
    UpdateDateControls();
    // The wish has to be loaded before ApplyBankRule, which ticks the box from it.
    bankWish_ = CurSumBankFiles;
    ApplyBankRule();
    costsBox_->setChecked(CurSumCosts);
    // Comes last, because it reads the finished controls and ApplyBankRule calls UntickReset.
    // Reset is ticked only when every choice tested here stands at its default.
    resetBox_->setChecked(ListsAtFirst() && assBankBox_->isChecked() && costsBox_->isChecked() &&
                          currentDateBtn_->isChecked());
    okBtn_->setFocus();
}

// The plain text is copied from the edit after the date is set, so both show the date in the same
// form.
void TCurSumReportDlg::ShowDate() {
    curSumDate_->SetDateNow(CurSumDateText);
    curSumDateText_->setText(curSumDate_->text());
}

void TCurSumReportDlg::UpdateDateControls() {
    const bool earlier = earlierDateBtn_->isChecked();
    lDate_->setEnabled(earlier);
    curSumDate_->setVisible(earlier);
    curSumDateText_->setVisible(!earlier);
}

// Replaces the kept date with today's, so going back to "Up to a date" starts from today and not
// from the date entered earlier.
void TCurSumReportDlg::CurrentDateBtnClick() {
    CurSumDateText = TodayText();
    ShowDate();
    UpdateDateControls();
    ApplyBankRule();
}

void TCurSumReportDlg::EarlierDateBtnClick() {
    ShowDate();
    UpdateDateControls();
    ApplyBankRule();
}

// An entry that gives no date is not kept, and ShowDate puts the last good one back.
void TCurSumReportDlg::CurSumDateExit() {
    dateValid_ = !curSumDate_->DateNow().empty();
    if (dateValid_) CurSumDateText = curSumDate_->DateNow();
    ShowDate();
}

// With the wish on, choosing one sector disables and unticks the box; going back to all entries
// ticks it again, because the wish was not touched.
void TCurSumReportDlg::ApplyBankRule() {
    const bool open = scope_.AllAtFirst() && currentDateBtn_->isChecked();
    // setChecked calls AssBankBoxClick at once, so the flag has to be up around it or the forced
    // untick would be taken for the user's wish.
    settingBank_ = true;
    assBankBox_->setEnabled(open);
    assBankBox_->setChecked(open && bankWish_);
    settingBank_ = false;
    UntickReset();
}

void TCurSumReportDlg::AssBankBoxClick() {
    // A change the user made is the new wish; the rule's own changes keep the wish.
    if (!settingBank_) bankWish_ = assBankBox_->isChecked();
    UntickReset();
}

void TCurSumReportDlg::ResetBoxClick() {
    ResetLists();
    currentDateBtn_->setChecked(true);
    // Called directly, since setChecked does not send the clicked signal that normally runs it.
    CurrentDateBtnClick();
    bankWish_ = true;
    // The rule already ran inside CurrentDateBtnClick, but with the old wish; this second run
    // ticks the box from the new one.
    ApplyBankRule();
    costsBox_->setChecked(true);
}

void TCurSumReportDlg::OKBtnClick() {
    StoreLists();
    CurSumDate = TextToDay(CurSumDateText);
    CurSumAllEntries = currentDateBtn_->isChecked();
    // A disabled box is unticked by the rule, so the wish is stored in its place. A filtered
    // report therefore does not lose the user's setting for the next unfiltered one.
    CurSumBankFiles = assBankBox_->isEnabled() ? assBankBox_->isChecked() : bankWish_;
    CurSumCosts = costsBox_->isChecked();
}
