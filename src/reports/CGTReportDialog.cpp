/*
 * Lets the user pick a security, one of its events and the display options, and passes the answer
 * on through the CGTRep globals. Each show runs FormShow, which copies the globals into members
 * and controls. The choices then cascade: the security decides the event list, the event decides
 * whether the taper group is shown, and the taper tick decides what the loss controls show.
 * OKBtnClick checks the answer and writes the globals back, so leaving the dialog without OK keeps
 * the earlier choices.
 */
#include "CGTReportDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Beep.h"
#include "CgtReportChoices.h"
#include "DialogParts.h"
#include "EditKeys.h"
#include "Globals.h"
#include "MessageBox.h"
#include "NumberEdits.h"
#include "Portfolio.h"
#include "QtText.h"
#include "ReportChoices.h"
#include "TextCompare.h"
#include "WindowPlace.h"

namespace {

// QComboBox takes index -1 as nothing selected.
constexpr int NoEvents = -1;

// The box is made without a parent; the layout it is added to gives it one, and that parent then
// owns it.
QCheckBox* Check(const char* name, const char* caption, const char* hint) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    box->setToolTip(hint);
    return box;
}

} // namespace

TCGTReportDlg::TCGTReportDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("TCGTReportDlg");
    setWindowTitle("Specify CGT Report");
    setModal(true);
    BuildLayout();
    SetMode(1);
}

void TCGTReportDlg::BuildLayout() {
    auto* select = new QGroupBox(" Select ");
    auto* grid = new QGridLayout(select);
    securityName_ = AddList(grid, 0, "SecurityName", "Security &name", "Select security name");
    securityName_->setMaxVisibleItems(10);
    lReportFor_ = new QLabel("Report &for");
    lReportFor_->setObjectName("LReportFor");
    saleDate_ = new QComboBox;
    saleDate_->setObjectName("SaleDate");
    saleDate_->setToolTip("Select actual sale or current holding");
    saleDate_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lReportFor_->setBuddy(saleDate_);
    reportFor_ = new QLabel;
    reportFor_->setObjectName("ReportFor");
    // The list and the label share one grid cell. FillEventList shows the list for several events
    // and the label for a single one, so the two are not seen together.
    grid->addWidget(lReportFor_, 1, 0);
    grid->addWidget(saleDate_, 1, 1);
    grid->addWidget(reportFor_, 1, 1);
    saleDate_->hide();
    reportFor_->hide();

    post98Box_ = new QGroupBox(" Sale: 06Apr98 - 05Apr08 ");
    post98Box_->setObjectName("Post98Box");
    showTaperBox_ = Check("ShowTaperBox", "Show &taper calculation",
                          "Show calculation of reduced gains by tapering");
    // A plain container, so that UpdateLossBox can enable or disable the reallocation and loss
    // controls in one call.
    lossBox_ = new QWidget;
    lossBox_->setObjectName("LossBox");
    reallocateBox_ = Check("ReallocateBox", "&Reallocate any loss",
                           "Reallocate any loss for security before calculating taper relief");
    lLoss_ = new QLabel("&Loss carried forward");
    lLoss_->setObjectName("LLoss");
    lLossCur_ = new QLabel;
    lLossCur_->setObjectName("LLossCur");
    lossEdit_ = new TNumberEdit;
    lossEdit_->setObjectName("LossEdit");
    lossEdit_->SetDecimals(2);
    lossEdit_->SetDigits(10);
    lossEdit_->SetMinusOK(false);
    lossEdit_->SetFractOK(false);
    lossEdit_->SetShowDecmlZero(true);
    lossEdit_->setToolTip("Deduct this earlier loss before calculating taper relief");
    lLoss_->setBuddy(lossEdit_->InnerEdit());
    auto* lossGrid = new QGridLayout(lossBox_);
    lossGrid->setContentsMargins(0, 0, 0, 0);
    lossGrid->addWidget(reallocateBox_, 0, 0, 1, 3);
    lossGrid->addWidget(lLoss_, 1, 0);
    lossGrid->addWidget(lLossCur_, 1, 1);
    lossGrid->addWidget(lossEdit_, 1, 2);
    auto* post98 = new QVBoxLayout(post98Box_);
    post98->addWidget(showTaperBox_);
    post98->addWidget(lossBox_);

    auto* options = new QGroupBox(" Options ");
    hideEarlyBox_ = Check("HideEarlyBox", "&Hide earlier transactions already sold",
                          "Hide transactions for earlier sales not relevant to this calculation");
    (new QVBoxLayout(options))->addWidget(hideEarlyBox_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(select);
    layout->addWidget(post98Box_);
    layout->addWidget(options);
    okBtn_ = AddDialogButtons(this, layout, [this] { return OKBtnClick(); });
    // Needs okBtn_, so it has to follow AddDialogButtons.
    lossEdit_->SetFocusNext(okBtn_);

    // QComboBox emits activated for the user's picks and not for setCurrentIndex, so filling the
    // lists from code does not run these handlers.
    connect(securityName_, &QComboBox::activated, this, &TCGTReportDlg::SecurityNameChange);
    MoveFocusOnEnter(securityName_, [this] { return okBtn_; });
    connect(saleDate_, &QComboBox::activated, this, &TCGTReportDlg::ShowTaperForEvent);
    connect(showTaperBox_, &QCheckBox::clicked, this, &TCGTReportDlg::UpdateLossBox);
    connect(lossEdit_, &TNumberEdit::OnExit, this, &TCGTReportDlg::LossEditExit);
    // clicked is not emitted by setChecked. UpdateLossBox can therefore untick the box while taper
    // is off without overwriting the remembered answer in reallocate_.
    connect(reallocateBox_, &QCheckBox::clicked, this, [this](bool on) { reallocate_ = on; });
}

// Mode 2 selects the form's title and help page; any other value gives the individual report.
void TCGTReportDlg::SetMode(int mode) {
    setWindowTitle(mode == 2 ? "Specify CGN 19 Form" : "Specify Individual CGT Report");
    setProperty("HelpContext", mode == 2 ? 4626 : 4624);
}

void TCGTReportDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TCGTReportDlg::hideEvent(QHideEvent* event) {
    securityName_->clear();
    saleDate_->clear();
    QDialog::hideEvent(event);
}

// Loads the stored choices. The members must be set before FillEventList runs, because it looks
// for transaction_ among the events to preselect one.
void TCGTReportDlg::FormShow() {
    CentreDialog(*this);
    security_ = CGTRepSecurity;
    transaction_ = CGTRepTransaction;
    hideEarlyBox_->setChecked(CGTRepHideEarlier);
    showTaperBox_->setChecked(CGTRepShowTaper);
    reallocate_ = CGTRepReallocate;
    reallocateBox_->setChecked(reallocate_);
    loss_ = CGTRepLoss;
    const TSecurities& secs = *CurrentPortfolio.Securities;
    securityName_->clear();
    int selected = -1;
    for (int i = 1; i <= secs.Count; ++i) {
        // Order[1] counts from 1 and the list from 0: item 0 shows the security at Order[1][1],
        // item 4 the one at Order[1][5]. FillEventList relies on the same offset to get back from
        // item to security.
        const int s = secs.Order[1][static_cast<size_t>(i)];
        securityName_->addItem(ToQString(secs.Records[static_cast<size_t>(s)].Name.Str()));
        if (s == security_) selected = i - 1;
    }
    // If the stored security is not in the list, the current security is looked up by name,
    // ignoring case, and the first match ends the loop. Without a match the index stays -1 and
    // nothing is selected.
    if (selected < 0 && !CurrentSecurity.Name.empty())
        for (int i = 1; selected < 0 && i <= secs.Count; ++i)
            if (SameTextNoCase(
                    secs.Records[static_cast<size_t>(secs.Order[1][static_cast<size_t>(i)])]
                        .Name.Str(),
                    CurrentSecurity.Name))
                selected = i - 1;
    securityName_->setCurrentIndex(selected);
    lLossCur_->setText(ToQString(CurrentPortfolio.Currencies->MainSymbol()));
    FillEventList();
    // FillEventList returns early when no security is selected, without touching the taper group.
    // This call sets the group, and the loss controls with it, in that case too.
    ShowTaperForEvent();
    okBtn_->setFocus();
}

// Valid comes first because security_ may be no usable index into Records.
bool TCGTReportDlg::Held() const {
    const TSecurities& secs = *CurrentPortfolio.Securities;
    return secs.Valid(security_) && secs.Records[static_cast<size_t>(security_)].NumberHeld > 0;
}

int TCGTReportDlg::TransactionCount() const {
    return CurrentPortfolio.Transactions->CountForSecurity(security_);
}

void TCGTReportDlg::SecurityNameChange() {
    FillEventList();
}

// Rebuilds the event choice for the selected security. It ends in one of three ways: no security
// hides the whole row, a security without transactions shows a message and beeps, and otherwise
// the events are listed and the taper group follows the selected one.
void TCGTReportDlg::FillEventList() {
    const int at = securityName_->currentIndex();
    if (at >= 0) security_ = CurrentPortfolio.Securities->Order[1][static_cast<size_t>(at + 1)];
    saleDate_->clear();
    if (at < 0 || !CurrentPortfolio.Securities->Valid(security_)) {
        lReportFor_->hide();
        reportFor_->hide();
        saleDate_->hide();
        return;
    }
    if (TransactionCount() == 0) {
        reportFor_->setText("No transactions entered");
        reportFor_->show();
        ShowTaperGroup("");
        lReportFor_->hide();
        saleDate_->hide();
        Beep();
        return;
    }
    lReportFor_->show();
    // The first event stays selected when none belongs to transaction_, as can happen after
    // another security is picked.
    int selected = 0;
    const std::vector<TCgtEvent> events = CgtReportEvents(CurrentPortfolio, security_);
    for (size_t i = 0; i < events.size(); ++i) {
        saleDate_->addItem(ToQString(events[i].Text));
        if (events[i].Transaction == transaction_) selected = static_cast<int>(i);
    }
    saleDate_->setCurrentIndex(events.empty() ? NoEvents : selected);
    // Two or more events show the list, exactly one shows the label with its text, and none shows
    // neither.
    saleDate_->setVisible(saleDate_->count() > 1);
    reportFor_->setVisible(saleDate_->count() == 1);
    // Without a holding or an event the report is of the holding (transaction 0).
    reportFor_->setText(saleDate_->count() == 1 ? saleDate_->itemText(0) : QString());
    ShowTaperForEvent();
}

// With a holding, the first entry is treated as the current holding and dated by the portfolio's
// price date. Every other entry gets its date from its own text.
void TCGTReportDlg::ShowTaperForEvent() {
    if (Held() && saleDate_->currentIndex() == 0)
        ShowTaperGroup(CurrentPortfolio.PriceDate.Str());
    else
        ShowTaperGroup(EventDate(FromQString(saleDate_->currentText())));
}

void TCGTReportDlg::ShowTaperGroup(const std::string& date) {
    post98Box_->setVisible(TaperOptionsApply(CurrentPortfolio, security_, date));
    UpdateLossBox();
    // Fits the dialog to its contents again after the group appears or disappears.
    adjustSize();
}

// Changes what is displayed but not loss_ or reallocate_, so the answers survive unticking taper.
// With loss_ at 500, unticking sets the edit to 0 with zero display off, and ticking again brings
// back 500.
void TCGTReportDlg::UpdateLossBox() {
    const bool taper = showTaperBox_->isChecked();
    lossBox_->setEnabled(taper);
    reallocateBox_->setChecked(taper && reallocate_);
    lossEdit_->SetShowZeroValue(taper);
    lossEdit_->SetAmount(taper ? loss_ : 0);
}

void TCGTReportDlg::LossEditExit() {
    loss_ = lossEdit_->Amount();
}

// With fewer than two entries the label holds the event's text, or is empty if there is no event.
std::string TCGTReportDlg::EventText() const {
    if (saleDate_->count() < 2 || saleDate_->currentIndex() < 0)
        return FromQString(reportFor_->text());
    return FromQString(saleDate_->currentText());
}

int TCGTReportDlg::FindEventTransaction() const {
    // The :: reaches the free function, which the member of the same name would otherwise hide.
    return ::FindEventTransaction(CurrentPortfolio, security_, EventText());
}

// Refuses with a beep, and the focus on the control to correct, when no usable security or event
// is chosen. The globals are written after both checks, so a refusal changes none of them.
bool TCGTReportDlg::OKBtnClick() {
    const TSecurities& secs = *CurrentPortfolio.Securities;
    if (securityName_->currentIndex() < 0 || !secs.Valid(security_) || TransactionCount() == 0) {
        SetFocusSafe(securityName_);
        Beep();
        return false;
    }
    if (saleDate_->isVisibleTo(this) && saleDate_->currentIndex() < 0) {
        SetFocusSafe(saleDate_);
        Beep();
        return false;
    }
    // A scale of 0 brings up a warning but does not stop the report.
    if (CurrentPortfolio.CgtScaleOf(security_) == 0) {
        const TSecurityRec& rec = secs.Records[static_cast<size_t>(security_)];
        // The type is checked against 1 to Count before it indexes Records; outside that range the
        // message shows an empty type name.
        const int type = rec.SecurityType;
        const std::string typeName =
            type >= 1 && type <= CurrentPortfolio.Instruments->Count
                ? CurrentPortfolio.Instruments->Records[static_cast<size_t>(type)].Name.Str()
                : std::string();
        ShowTaskMessage("No CGT Liability",
                        "Security:  " + rec.Name.Str() + "\r" + "Type of Security:  " + typeName +
                            "\r\r" + "This type of security is set as not being liable for CGT." +
                            "\r\r" +
                            "This means that this report can be viewed for information but " +
                            "any gain or loss shown should not be used for calculating tax.",
                        true, mbOK, mtWarning);
    }
    CGTRepSecurity = security_;
    CGTRepCaptions[0] = FromQString(securityName_->currentText()).substr(0, 24);
    // The transaction is found again from the displayed event text, since the list items carry no
    // number of their own.
    transaction_ = FindEventTransaction();
    CGTRepTransaction = transaction_;
    CGTRepHideEarlier = hideEarlyBox_->isChecked();
    CGTRepShowTaper = showTaperBox_->isChecked();
    CGTRepReallocate = reallocateBox_->isChecked();
    CGTRepLoss = loss_;
    return true;
}
