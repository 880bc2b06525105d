/*
 * Shows one security type record for adding, editing or confirming its deletion. The caller fills
 * Instrument and sets the mode before showing the dialog; FormShow then copies the record into the
 * fields. Leaving the name field, or choosing from either list, writes that value back to
 * Instrument at once, while the check boxes are read only on OK. The caller takes the result from
 * Instrument after acceptance, so the record in the portfolio is not touched here. The same dialog
 * object serves one showing after another, so FormShow has to reset whatever an earlier showing
 * changed.
 */
#include "InstrumentDialog.h"

#include <algorithm>
#include <initializer_list>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "CostSettings.h"
#include "DialogKit.h"
#include "DocumentTextFields.h"
#include "MessageBox.h"
#include "Numbers.h"
#include "Portfolio.h"
#include "QtText.h"

// Indexed by CgtScale, 0 to 2. The order has to match the stored numbers, because the list's
// position is saved as the scale.
const char* const CgtScaleNames[3] = {"None", "Non-business", "Business"};

// The main form owns the dialog as its parent. QPointer turns null if the dialog is destroyed with
// it, so a later call builds a new one instead of returning a dangling reference.
TInstrumentDlg& InstrumentDlg() {
    static QPointer<TInstrumentDlg> dialog;
    if (dialog.isNull()) dialog = new TInstrumentDlg(ApplicationMainForm());
    return *dialog;
}

namespace {

QGroupBox* Group(QWidget* parent, const char* name, const QString& title) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QCheckBox* CheckBox(QWidget* parent, const char* name, const QString& caption,
                    const QString& hint) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(hint);
    return box;
}

} // namespace

TInstrumentDlg::TInstrumentDlg(QWidget* parent) : TEntryDialog(parent) {
    setObjectName(QStringLiteral("TInstrumentDlg"));
    setWindowTitle(QStringLiteral("Type of Security"));
    nameBox_ = Group(this, "NameBox", QStringLiteral("Security Type"));
    instrumentName_ = new QLineEdit(nameBox_);
    instrumentName_->setObjectName(QStringLiteral("InstrumentName"));
    instrumentName_->setToolTip(QStringLiteral("Type in name (eg. share, unit trust, etc)"));
    auto* name = new QGridLayout(nameBox_);
    name->addWidget(MakeLabel(nameBox_, "LName", QStringLiteral("&Name"), instrumentName_), 0, 0);
    name->addWidget(instrumentName_, 0, 1);

    transactionsBox_ = Group(this, "TransactionsBox", QStringLiteral("Transactions"));
    includeCostsCheckBox_ =
        CheckBox(transactionsBox_, "IncludeCostsCheckBox", QStringLiteral("&Include dealing costs"),
                 QStringLiteral("Include provision for entering costs in a transaction"));
    showNumberCheckBox_ =
        CheckBox(transactionsBox_, "ShowNumberCheckBox", QStringLiteral("Sh&ow number bought"),
                 QStringLiteral("Include provision for entering number of shares/units"));
    buyInPenceCheckBox_ = CheckBox(
        transactionsBox_, "BuyInPenceCheckBox", QStringLiteral("&Buy/sell in pence"),
        QStringLiteral("Unit price is in pence (or cents, etc) not pounds (or dollars, etc)"));
    auto* transactions = new QVBoxLayout(transactionsBox_);
    for (QWidget* box : {includeCostsCheckBox_, showNumberCheckBox_, buyInPenceCheckBox_})
        transactions->addWidget(box);

    cgtBox_ = Group(this, "CGTBox", QStringLiteral("Capital Gains Tax"));
    cgtScaleBox_ = MakeList(cgtBox_, "CGTScaleBox");
    cgtScaleBox_->setToolTip(QStringLiteral("Select None, Non-business or Business"));
    auto* cgt = new QGridLayout(cgtBox_);
    cgt->addWidget(MakeLabel(cgtBox_, "LCGTScale", QStringLiteral("Tax &scale"), cgtScaleBox_), 0,
                   0);
    cgt->addWidget(cgtScaleBox_, 0, 1);

    dividendsBox_ = Group(this, "DividendsBox", QStringLiteral("Dividends"));
    diviTaxRateBox_ = MakeList(dividendsBox_, "DiviTaxRateBox");
    diviTaxRateBox_->setToolTip(
        QStringLiteral("Tax rate [%] payable on dividends (set these in Options)"));
    auto* dividends = new QGridLayout(dividendsBox_);
    dividends->addWidget(
        MakeLabel(dividendsBox_, "LDiviTaxRate", QStringLiteral("Tax &rate [%]"), diviTaxRateBox_),
        0, 0);
    dividends->addWidget(diviTaxRateBox_, 0, 1);

    const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("&OK"));
    okBtn_ = buttons.OK;
    cancelBtn_ = buttons.Cancel;
    connect(buttons.Help, &QPushButton::clicked, this, &TInstrumentDlg::HelpBtnClick);
    connect(okBtn_, &QPushButton::clicked, this, &TInstrumentDlg::OKBtnClick);
    // editingFinished comes on Enter and on loss of focus, not on setText, so filling the field in
    // FormShow does not run the name check.
    connect(instrumentName_, &QLineEdit::editingFinished, this,
            &TInstrumentDlg::InstrumentNameExit);
    // activated is sent only for a choice by the user. The clear, addItem and setCurrentIndex
    // calls in FormShow therefore do not write back to Instrument.
    connect(cgtScaleBox_, &QComboBox::activated, this, &TInstrumentDlg::CGTScaleBoxExit);
    connect(diviTaxRateBox_, &QComboBox::activated, this, &TInstrumentDlg::DiviTaxRateBoxExit);
    OnEnter(instrumentName_, [this] {
        InstrumentNameExit();
        // A name already in use has just been cleared by InstrumentNameExit; the focus then stays
        // here for another try.
        if (!instrumentName_->text().isEmpty()) okBtn_->setFocus();
    });
    OnEnter(cgtScaleBox_, [this] {
        CGTScaleBoxExit();
        okBtn_->setFocus();
    });
    OnEnter(diviTaxRateBox_, [this] {
        DiviTaxRateBoxExit();
        okBtn_->setFocus();
    });

    auto* layout = new QVBoxLayout(this);
    for (QWidget* box : {nameBox_, transactionsBox_, cgtBox_, dividendsBox_})
        layout->addWidget(box);
    layout->addLayout(buttons.Layout);
    // The window keeps to the size its contents ask for, and the user can't resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    HoldsDocumentText(instrumentName_);
}

// This body runs before the QWidget base deletes the child fields, while the object is still a
// TInstrumentDlg that their signals can reach.
TInstrumentDlg::~TInstrumentDlg() {
    DisconnectFields(this);
}

// The rates list is emptied on every hide and refilled by FormShow. Its choice has to be read
// before the dialog closes: afterwards the index is -1, which DiviTaxRateBoxExit would store as
// rate 1.
void TInstrumentDlg::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    diviTaxRateBox_->clear();
}

void TInstrumentDlg::FormShow() {
    CentreDialog(*this);
    const std::initializer_list<QWidget*> groups = {nameBox_, transactionsBox_, cgtBox_,
                                                    dividendsBox_};
    // An earlier showing for deletion may have left the groups disabled.
    for (QWidget* group : groups)
        group->setEnabled(true);
    instrumentName_->setText(ToQString(Instrument.Name.Str()));
    includeCostsCheckBox_->setChecked(Instrument.DealingCosts == 1);
    showNumberCheckBox_->setChecked(Instrument.ShowNumber == 1);
    buyInPenceCheckBox_->setChecked(Instrument.InPence == 1);
    cgtScaleBox_->clear();
    for (const char* scale : CgtScaleNames)
        cgtScaleBox_->addItem(QString::fromLatin1(scale));
    // A stored scale outside 0 to 2 is shown as the nearest valid one.
    cgtScaleBox_->setCurrentIndex(std::clamp(Instrument.CgtScale, 0, 2));
    // Refilled at each showing, so changed tax rates appear the next time the dialog opens.
    diviTaxRateBox_->clear();
    for (int i = 0; i < 5; ++i) {
        const double rate = TaxRates.Rates[static_cast<size_t>(i)];
        // Two spaces stand in for the missing tens digit, to keep rates below 10 roughly in line
        // with the others.
        const std::string value = (rate < 10 ? "  " : "") + FormatAmount(rate, 5, 3, true, 0, true);
        diviTaxRateBox_->addItem(
            ToQString("Rate " + std::string(1, static_cast<char>('A' + i)) + ":  " + value));
    }
    // TaxRate counts from 1 and the list from 0: a TaxRate of 3 selects index 2, "Rate C". A
    // stored 0 is shown as rate A.
    diviTaxRateBox_->setCurrentIndex(std::clamp(Instrument.TaxRate, 1, 5) - 1);
    okBtn_->setText(QStringLiteral("&OK"));
    // The mode is 0 to add, 1 to edit and 2 to delete. Each has its own help topic, numbered from
    // 3151.
    const int mode = ShowModeTitle(QStringLiteral(" type of security"));
    helpContext_ = 3151 + mode;
    if (mode == 0) instrumentName_->setFocus();
    if (mode == 1) okBtn_->setFocus();
    // A deletion only shows the record: its fields are disabled, and the focus starts on Cancel
    // rather than on the button that confirms.
    if (mode == 2) {
        cancelBtn_->setFocus();
        okBtn_->setText(QStringLiteral("Delete"));
        for (QWidget* group : groups)
            group->setEnabled(false);
    }
}

// Checks the name when the field is left and stores it in Instrument. A duplicate is reported and
// the field cleared, with Instrument.Name unchanged; an empty field gets the stored name back.
void TInstrumentDlg::InstrumentNameExit() {
    // Left as typed, for OK to refuse.
    if (!DocumentHolds(instrumentName_->text())) return;
    // The name is cut to 16 characters before the check, so the cut form is what must be unique:
    // "Investment Trust Units" is tested and stored as "Investment Trust". The field itself keeps
    // the full text.
    const std::string name = FromQString(instrumentName_->text()).substr(0, 16);
    if (Mode != 2 && !name.empty() &&
        CurrentPortfolio.Instruments->NameInUse(name, Instrument.Name.View())) {
        ShowStandardMessage(0);
        instrumentName_->clear();
        return;
    }
    if (name.empty())
        instrumentName_->setText(ToQString(Instrument.Name.Str()));
    else
        Instrument.Name = name;
}

void TInstrumentDlg::CGTScaleBoxExit() {
    // With nothing selected the index is -1, which becomes scale 0, "None".
    Instrument.CgtScale = std::max(cgtScaleBox_->currentIndex(), 0);
}

void TInstrumentDlg::DiviTaxRateBoxExit() {
    Instrument.TaxRate = std::max(diviTaxRateBox_->currentIndex(), 0) + 1;
}

// For an add or edit, gathers all the fields into Instrument before accepting. For a deletion it
// accepts straight away and leaves Instrument as the caller set it.
void TInstrumentDlg::OKBtnClick() {
    if (Mode != 2) {
        // Keeps the dialog open while the name is empty, as it is after a duplicate was cleared.
        if (RefuseIncomplete({{instrumentName_, instrumentName_->text().isEmpty()}})) return;
        Instrument.Name = FromQString(instrumentName_->text()).substr(0, 16);
        Instrument.DealingCosts = includeCostsCheckBox_->isChecked() ? 1 : 0;
        Instrument.ShowNumber = showNumberCheckBox_->isChecked() ? 1 : 0;
        Instrument.InPence = buyInPenceCheckBox_->isChecked() ? 1 : 0;
        // The divisor follows the pence setting, 100 or 1, and must be set along with InPence so
        // that the two agree.
        Instrument.PriceDivisor = Instrument.InPence == 1 ? 100 : 1;
        // Both lists are read again here, since a choice the user never touched has sent no
        // signal. This has to come before accept, which hides the dialog and empties the rates
        // list.
        CGTScaleBoxExit();
        DiviTaxRateBoxExit();
    }
    accept();
}

void TInstrumentDlg::HelpBtnClick() {
    ShowHelpTopic(helpContext_);
}
