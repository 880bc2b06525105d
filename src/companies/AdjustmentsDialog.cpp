/*
 * Asks for a company, a kind of price adjustment, its figures and a date, and has the company's
 * prices adjusted accordingly. The widgets are built once, and each showing refills the names and
 * zeroes the figures. The number of the checked radio button steers the rest: it picks the texts,
 * the rows on view, the fields that must be filled and the kind handed to AdjustCompanyPrices.
 * After an adjustment that was not stopped, open windows on the prices are brought up to date and
 * the dialog closes itself after a short delay.
 */
#include "AdjustmentsDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "Companies.h"
#include "CompanyPricesWindow.h"
#include "CompanyReportTags.h"
#include "DateTimeEdits.h"
#include "DesktopFonts.h"
#include "DialogParts.h"
#include "FileKinds.h"
#include "Globals.h"
#include "MdiWindows.h"
#include "MessageBox.h"
#include "NumberEdits.h"
#include "PriceAdjustment.h"
#include "PriceDigitsQuestion.h"
#include "QtText.h"
#include "SwitchServices.h"
#include "WindowPlace.h"

// Milliseconds for which the finished dialog stays on view before it closes.
int TAdjustmentsDlg::CloseDelayMs = 2000;

namespace {

// These numbers index both kindBtns_ and KindLayouts and are cast to TAdjustKind, so a change of
// order has to be made in all of them together.
enum { KindScrip, KindRights, KindPartPay, KindConsolidation, KindMultiplier };

// What the details box says for one kind. A null NewHint marks a kind without share fields;
// OldHint is not tested by itself, so the two are given or left out together.
struct TKindLayout {
    int Help;
    const char* Group;
    const char* Date;
    const char* NewHint;
    const char* OldHint;
};

const TKindLayout KindLayouts[] = {
    {3221, " Scrip issue ", "&Date of scrip issue",
     "If scrip issue is, say, 2 new for each 5 shares held, enter 2 here",
     "If scrip issue is, say, 2 new for each 5 shares held, enter 5 here"},
    {3222, " Rights issue ", "&Date of rights issue", "Enter number of new shares bought",
     "Enter number of existing shares held"},
    {3223, " Part payment ", "&Date of payment", nullptr, nullptr},
    {3224, " Consolidation ", "&Date of consolidation", "Enter number of new shares given",
     "Enter number of existing shares held"},
    {3225, " Multiplier ", "Multiply prices &before", nullptr, nullptr},
};

// The field is made without a parent; adding it to the form of the details box gives it its owner.
TNumberEdit* NumberField(const char* name, int decimals, const char* hint = nullptr) {
    auto* edit = new TNumberEdit;
    edit->setObjectName(name);
    edit->SetDigits(9);
    edit->SetDecimals(decimals);
    if (hint) edit->setToolTip(hint);
    return edit;
}

} // namespace

TAdjustmentsDlg::TAdjustmentsDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("TAdjustmentsDlg");
    setWindowTitle("Adjust Company Prices");
    setModal(true);
    setProperty("HelpContext", 3220);
    auto* kinds = new QGroupBox(" Adjust for ");
    auto* kindColumn = new QVBoxLayout(kinds);
    kindBtns_[KindScrip] =
        AddRadio(kindColumn, "ScripBtn", "&Scrip issue", "Issue of new shares at no cost");
    kindBtns_[KindRights] = AddRadio(kindColumn, "RightsBtn", "&Rights issue",
                                     "Issue of new shares normally at a reduced cost");
    kindBtns_[KindPartPay] =
        AddRadio(kindColumn, "PartPayBtn", "&Part payment", "Extra payment after initial payment");
    kindBtns_[KindConsolidation] = AddRadio(kindColumn, "ConsolidationBtn", "&Consolidation",
                                            "Replacement issue of fewer new shares");
    kindBtns_[KindMultiplier] =
        AddRadio(kindColumn, "MultiplierBtn", "&Multiplier", "Just multiply prices by a number");
    for (QRadioButton* button : kindBtns_)
        connect(button, &QRadioButton::clicked, this, &TAdjustmentsDlg::SetAdjustmentBoxes);

    auto* select = new QGroupBox(" Select ");
    auto* selectGrid = new QGridLayout(select);
    nameBox_ = AddList(selectGrid, 0, "NameBox", "Company &name",
                       "Select name whose prices are to be adjusted");

    details_ = new QGroupBox;
    details_->setObjectName("DetailsBox");
    auto* form = new QFormLayout(details_);
    issuePrice_ = NumberField("IssuePriceEdit", 3, "Rights price per share");
    newShares_ = NumberField("NewSharesEdit", 3);
    oldShares_ = NumberField("OldSharesEdit", 3);
    partPay_ = NumberField("PartPayEdit", 4, "Part payment per share");
    multiplier_ = NumberField("MultiplierEdit", 4, "Multiply prices by this factor");
    adjustDate_ = new TDateEdit;
    adjustDate_->setObjectName("AdjustDate");
    adjustDate_->setToolTip("All prices will be adjusted before this date");
    newSharesLabel_ = new QLabel("N&umber of new shares issued");
    oldSharesLabel_ = new QLabel("For how many &old shares");
    dateLabel_ = new QLabel;
    // The order here becomes the order of rows_, which the table in SetAdjustmentBoxes must
    // follow. The date is left out because its row shows for every kind.
    const std::array<std::pair<QLabel*, QWidget*>, 5> fields = {
        std::pair(new QLabel("Rights &issue price"), static_cast<QWidget*>(issuePrice_)),
        {newSharesLabel_, newShares_},
        {oldSharesLabel_, oldShares_},
        {new QLabel("&Amount of payment"), partPay_},
        {new QLabel("M&ultiply by"), multiplier_}};
    for (size_t i = 0; i < fields.size(); ++i) {
        fields[i].first->setBuddy(fields[i].second);
        form->addRow(fields[i].first, fields[i].second);
        rows_[i] = fields[i].second;
    }
    dateLabel_->setBuddy(adjustDate_);
    form->addRow(dateLabel_, adjustDate_);

    viewBox_ = new QGroupBox(" Adjusting ");
    viewBox_->setObjectName("ViewBox");
    viewDate_ = new QLineEdit;
    viewDate_->setObjectName("ViewDate");
    viewDate_->setReadOnly(true);
    (new QVBoxLayout(viewBox_))->addWidget(viewDate_);

    auto* layout = new QVBoxLayout(this);
    for (QWidget* part : std::initializer_list<QWidget*>{kinds, select, details_, viewBox_})
        layout->addWidget(part);
    okBtn_ = AddDialogButtons(this, layout, [this] {
        OKBtnClick();
        return false;
    });
    MoveFocusOnEnter(nameBox_, [this] { return okBtn_; });
}

void TAdjustmentsDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TAdjustmentsDlg::hideEvent(QHideEvent* event) {
    nameBox_->clear();
    QDialog::hideEvent(event);
}

void TAdjustmentsDlg::FormShow() {
    CentreDialog(*this);
    ApplyClassicFont(*this);
    viewBox_->hide();
    Companies.BuildChoiceList(2);
    // The names go in just as ChoiceList orders them, since OKBtnClick finds the company by its
    // row in the box. Sorting the box would pick the wrong company.
    nameBox_->clear();
    for (const std::string& name : Companies.ChoiceList)
        nameBox_->addItem(ToQString(name));
    // A current security that is not in the list gives -1, which leaves nothing selected, and
    // Complete then asks for a name.
    nameBox_->setCurrentIndex(nameBox_->findText(ToQString(CurrentSecurity.Name)));
    for (TNumberEdit* edit : {newShares_, oldShares_, issuePrice_, partPay_, multiplier_})
        edit->SetAmount(0);
    adjustDate_->SetDateNow(TDatePrices::ShiftDate("", 0));
    // setChecked does not emit clicked, so the boxes have to be arranged by a direct call
    // afterwards.
    kindBtns_[KindScrip]->setChecked(true);
    SetAdjustmentBoxes();
}

// With no button checked the answer is KindScrip, so the result can be used as an index at once.
int TAdjustmentsDlg::Kind() const {
    for (int k = 0; k < static_cast<int>(kindBtns_.size()); ++k)
        if (kindBtns_[static_cast<size_t>(k)]->isChecked()) return k;
    return KindScrip;
}

void TAdjustmentsDlg::SetAdjustmentBoxes() {
    const int kind = Kind();
    const TKindLayout& l = KindLayouts[kind];
    setProperty("HelpContext", l.Help);
    details_->setTitle(l.Group);
    dateLabel_->setText(l.Date);
    const bool shares = kind == KindScrip || kind == KindRights || kind == KindConsolidation;
    // One flag for each entry of rows_, in the same order. Rights gives true, true, true, false,
    // false: issue price, new shares and old shares show, payment and multiplier do not.
    const std::array<bool, 5> shown = {kind == KindRights, shares, shares, kind == KindPartPay,
                                       kind == KindMultiplier};
    auto* form = static_cast<QFormLayout*>(details_->layout());
    for (size_t i = 0; i < rows_.size(); ++i)
        form->setRowVisible(rows_[i], shown[i]);
    if (l.NewHint) {
        // The labels of the share fields take the fields' hints.
        newShares_->setToolTip(l.NewHint);
        oldShares_->setToolTip(l.OldHint);
        newSharesLabel_->setToolTip(l.NewHint);
        oldSharesLabel_->setToolTip(l.OldHint);
    }
}

// Zero counts as not filled in, which is how FormShow leaves each figure. Only the fields of the
// chosen kind are required, besides the name and the date.
bool TAdjustmentsDlg::Complete() {
    const int kind = Kind();
    const bool shares = kind == KindScrip || kind == KindRights || kind == KindConsolidation;
    const std::pair<QWidget*, bool> checks[] = {
        {nameBox_, nameBox_->currentIndex() < 0},
        {issuePrice_, kind == KindRights && issuePrice_->Amount() == 0},
        {partPay_, kind == KindPartPay && partPay_->Amount() == 0},
        {multiplier_, kind == KindMultiplier && multiplier_->Amount() == 0},
        {newShares_, shares && newShares_->Amount() == 0},
        {oldShares_, shares && oldShares_->Amount() == 0},
        {adjustDate_, adjustDate_->DateNow().empty()}};
    // The first missing entry in table order takes the focus and ends the check: a rights issue
    // lacking both price and old shares goes to the price.
    for (const auto& [control, missing] : checks)
        if (missing) {
            control->setFocus();
            ShowStandardMessage(2);
            return false;
        }
    return true;
}

void TAdjustmentsDlg::OKBtnClick() {
    if (!Complete()) return;
    // Row 0 of the box is entry 1 of the order, hence the 1 added. Complete has already refused an
    // index of -1, which would have read entry 0.
    const int company =
        Companies.Prices.Order[1][static_cast<size_t>(nameBox_->currentIndex() + 1)];
    // Every figure is copied whatever the kind, so a hidden field can bring along a number typed
    // under another kind.
    TPriceAdjustment a;
    a.Kind = static_cast<TAdjustKind>(Kind());
    a.NewShares = newShares_->Amount();
    a.OldShares = oldShares_->Amount();
    a.IssuePrice = issuePrice_->Amount();
    a.Payment = partPay_->Amount();
    a.Multiplier = multiplier_->Amount();
    a.DateText = adjustDate_->DateNow();
    // Handed to AdjustCompanyPrices to report a date; the box stays hidden until the first such
    // call.
    const auto showDate = [this](const std::string& date) {
        viewBox_->show();
        viewDate_->setText(ToQString(date));
    };
    // Told that the adjustment would round prices it leaves, the user stopped it: nothing
    // changed, and the figures can be given again.
    if (AdjustCompanyPrices(Companies.Prices, company, a, showDate, AskWidenRanges) ==
        AdjustmentStopped)
        return;
    // Shown here as well, since showDate may not have been called.
    viewBox_->show();
    viewBox_->setTitle(" Done ");
    // A window that is not open gives null and is passed over.
    if (QWidget* prices = FindOpenWindow(CompanyPricesTag))
        WindowOperations(prices)->RefreshWindow();
    if (QWidget* report = FindOpenWindow(CompPricesReportTag))
        WindowOperations(report)->RebuildReport();
    GenSwitch().FileChanged(KindCompanies);
    // A second press during the delay would adjust the prices again: a multiplier of 0.5 would
    // leave them at a quarter.
    okBtn_->setEnabled(false);
    // With the dialog as its context, the timer's call is dropped if the dialog is destroyed
    // first.
    QTimer::singleShot(CloseDelayMs, this, &QDialog::accept);
}
