/*
 * Runs the form for adding, editing or deleting one company name. The caller sets Mode and Record
 * and calls LoadRecord, which fills the fields and notes the starting name, code and ranges;
 * showing the dialog then arranges it for the mode. The field handlers write their answers back to
 * Record, which is all the caller reads afterwards. OK runs the name and range handlers once more,
 * refuses missing answers and asks about range changes before it accepts. Hiding empties the range
 * lists, so LoadRecord has to run before each showing.
 */
#include "ChartEntryDialog.h"

#include <algorithm>

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "Companies.h"
#include "CompanyRangeCheck.h"
#include "DataSources.h"
#include "DesktopFonts.h"
#include "DialogFields.h"
#include "DocumentTextFields.h"
#include "MessageBox.h"
#include "NamePickerDialog.h"
#include "Numbers.h"
#include "PriceDataList.h"
#include "QtText.h"

namespace {

// A range code is the exponent given to PowerOfTen. A list item's index is its code less
// LowestRange, so index 0 is code -4 and index 7 is code 3; filling, reading and resetting the
// lists all rely on this offset.
constexpr int LowestRange = -4;
constexpr int HighestRange = 3;

// Clearing first keeps a second load from doubling the items. A code outside the bounds selects
// the nearest end: 5 becomes 3, the item at index 7.
void FillRanges(QComboBox* list, int code) {
    list->clear();
    for (int c = LowestRange; c <= HighestRange; ++c) {
        std::string text;
        ScaleSampleText(c, text);
        list->addItem(ToQString(text));
    }
    list->setCurrentIndex(std::clamp(code, LowestRange, HighestRange) - LowestRange);
}

} // namespace

// The QPointer turns null when the dialog is destroyed, for instance together with its parent, and
// the next call then makes a new one instead of returning a dangling reference.
TChartEntryDlg& ChartEntryDlg() {
    static QPointer<TChartEntryDlg> dialog;
    if (dialog.isNull()) dialog = new TChartEntryDlg(ApplicationMainForm());
    return *dialog;
}

TChartEntryDlg::TChartEntryDlg(QWidget* parent) : TEntryDialog(parent) {
    setObjectName(QStringLiteral("TChartEntryDlg"));
    companyBox_ = new QGroupBox(QStringLiteral(" Company "), this);
    companyBox_->setObjectName(QStringLiteral("CompanyBox"));
    nameEdit_ = MakeTextEdit(companyBox_, "NameEdit", 24, QString());
    codeEdit_ = MakeTextEdit(companyBox_, "CodeEdit", 16, QString());
    selectBtn_ = MakeButton(companyBox_, "SelectBtn", QStringLiteral("&Select..."));
    selectBtn_->setToolTip(QStringLiteral("Select name from current download list"));
    auto* top = new QGridLayout(companyBox_);
    top->addWidget(MakeLabel(companyBox_, "LName", QStringLiteral("&Name"), nameEdit_), 0, 0);
    top->addWidget(nameEdit_, 0, 1, 1, 2);
    top->addWidget(MakeLabel(companyBox_, "LCode", QStringLiteral("&Code"), codeEdit_), 1, 0);
    top->addWidget(codeEdit_, 1, 1);
    top->addWidget(selectBtn_, 1, 2);

    detailsBox_ = new QGroupBox(QStringLiteral(" Details "), this);
    detailsBox_->setObjectName(QStringLiteral("DetailsBox"));
    priceRange_ = MakeList(detailsBox_, "PriceRange");
    volRange_ = MakeList(detailsBox_, "VolRange");
    // The captions line up their digits.
    for (QComboBox* list : {priceRange_, volRange_})
        list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* details = new QGridLayout(detailsBox_);
    details->addWidget(
        MakeLabel(detailsBox_, "LPriceRange", QStringLiteral("&Price range"), priceRange_), 0, 0);
    details->addWidget(priceRange_, 0, 1);
    details->addWidget(
        MakeLabel(detailsBox_, "LVolRange", QStringLiteral("&Volume range"), volRange_), 1, 0);
    details->addWidget(volRange_, 1, 1);

    warningBox_ = new QGroupBox(QStringLiteral(" Warning "), this);
    warningBox_->setObjectName(QStringLiteral("WarningBox"));
    auto* warningText =
        new QLabel(QStringLiteral("If you delete a name you will also delete all data entered "
                                  "for that name, not just the name itself."),
                   warningBox_);
    warningText->setWordWrap(true);
    auto* warning = new QVBoxLayout(warningBox_);
    warning->addWidget(warningText);

    const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("&OK"));
    okBtn_ = buttons.OK;
    cancelBtn_ = buttons.Cancel;
    StackOverButtons(this, {companyBox_, detailsBox_, warningBox_}, buttons);

    connect(okBtn_, &QPushButton::clicked, this, &TChartEntryDlg::OKBtnClick);
    connect(buttons.Help, &QPushButton::clicked, this, [this] { ShowHelpTopic(helpContext_); });
    connect(selectBtn_, &QPushButton::clicked, this, &TChartEntryDlg::SelectBtnClick);
    connect(nameEdit_, &QLineEdit::editingFinished, this, &TChartEntryDlg::NameEditExit);
    connect(codeEdit_, &QLineEdit::editingFinished, this, &TChartEntryDlg::CodeEditExit);
    // A code is typed in capitals.
    connect(codeEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // setText moves the cursor to the end, so its place is put back for typing in the middle
        // of a code. setText does not emit textEdited, so the handler does not call itself.
        const int at = codeEdit_->cursorPosition();
        codeEdit_->setText(text.toUpper());
        codeEdit_->setCursorPosition(at);
    });
    connect(priceRange_, &QComboBox::activated, this, &TChartEntryDlg::PriceRangeExit);
    connect(volRange_, &QComboBox::activated, this, &TChartEntryDlg::VolRangeExit);
    // NameEditExit clears a name already in use, and Record.Name is then empty, so the focus stays
    // here for another try.
    OnEnter(nameEdit_, [this] {
        NameEditExit();
        if (!Record.Name.empty()) SetFocusSafe(priceRange_);
    });
    OnEnter(codeEdit_, [this] {
        CodeEditExit();
        if (!Record.Code.empty()) SetFocusSafe(priceRange_);
    });
    OnEnter(priceRange_, [this] {
        PriceRangeExit();
        SetFocusSafe(okBtn_);
    });
    OnEnter(volRange_, [this] {
        VolRangeExit();
        SetFocusSafe(okBtn_);
    });
    HoldsDocumentText(nameEdit_);
    HoldsDocumentText(codeEdit_);
}

void TChartEntryDlg::LoadRecord() {
    nameEdit_->setText(ToQString(Record.Name));
    codeEdit_->setText(ToQString(Record.Code));
    // Kept apart from Record, which the exit handlers overwrite; the duplicate tests are given
    // these values beside the typed ones.
    startName_ = Record.Name;
    startCode_ = Record.Code;
    FillRanges(priceRange_, Record.PriceDecimals);
    FillRanges(volRange_, Record.VolumeDecimals);
    // Read back from the lists, not from Record, so that a clamped code counts as the start. If
    // Record holds 5, the start is 3, and OK without touching the list sees no change of range.
    startPrice_ = priceRange_->currentIndex() + LowestRange;
    startVolume_ = volRange_->currentIndex() + LowestRange;
}

void TChartEntryDlg::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

// An emptied list has index -1, at which the range handlers return early, so the ranges already in
// Record survive for the caller.
void TChartEntryDlg::hideEvent(QHideEvent* event) {
    priceRange_->clear();
    volRange_->clear();
    QDialog::hideEvent(event);
}

void TChartEntryDlg::FormShow() {
    ApplyClassicFont(*this);
    // The clamped value indexes the focus array below, so a Mode outside 0 to 2 cannot read past
    // its end. It also selects the help topic: mode 1 gives 3232.
    const int mode = std::clamp(Mode, 0, 2);
    const bool deleting = mode == 2;
    companyBox_->setEnabled(!deleting);
    priceRange_->setEnabled(!deleting);
    volRange_->setEnabled(!deleting);
    detailsBox_->setEnabled(true);
    warningBox_->setVisible(deleting);
    okBtn_->setText(deleting ? QStringLiteral("Delete") : QStringLiteral("&OK"));
    ShowModeTitle(QStringLiteral(" company name"));
    helpContext_ = 3231 + mode;
    // Indexed by mode: the name field for 0, OK for 1, and for a deletion Cancel rather than the
    // Delete button.
    QWidget* focus[] = {nameEdit_, okBtn_, cancelBtn_};
    focus[mode]->setFocus();
    CentreDialog(*this);
}

// Settles the name in Record, then looks for its code. A name already in use is reported and
// stored as empty. The index is consulted only while Record has no code, so a code already
// accepted is not overwritten.
void TChartEntryDlg::NameEditExit() {
    // Left as typed, for OK to refuse.
    if (!DocumentHolds(nameEdit_->text())) return;
    std::string name = FromQString(nameEdit_->text()).substr(0, 24);
    if (!name.empty() && Companies.NameInUse(name, startName_)) {
        ShowStandardMessage(0);
        name.clear();
        nameEdit_->clear();
    }
    Record.Name = name;
    if (name.empty() || !Record.Code.empty()) return;
    const std::string code = CompanyNameIndex.CodeOfName(name).substr(0, 16);
    if (code.empty()) return;
    codeEdit_->setText(ToQString(code));
    // The index's spelling of the name of that code.
    const std::string indexed = CompanyNameIndex.NameOfCode(code).substr(0, 24);
    // Without a name in the index for this code, the typed name stands.
    if (!indexed.empty()) {
        Record.Name = indexed;
        nameEdit_->setText(ToQString(indexed));
    }
}

// The counterpart of NameEditExit: the name is looked up only while Record has none. When the
// index knows no name for the code, the name field is left empty.
void TChartEntryDlg::CodeEditExit() {
    if (!DocumentHolds(codeEdit_->text())) return;
    std::string code = FromQString(codeEdit_->text()).substr(0, 16);
    if (!code.empty() && Companies.CodeInUse(code, startCode_)) {
        ShowStandardMessage(0);
        code.clear();
        codeEdit_->clear();
    }
    Record.Code = code;
    if (code.empty() || !Record.Name.empty()) return;
    Record.Name = CompanyNameIndex.NameOfCode(code).substr(0, 24);
    nameEdit_->setText(ToQString(Record.Name));
}

void TChartEntryDlg::SelectBtnClick() {
    std::string name = FromQString(nameEdit_->text());
    std::string code = FromQString(codeEdit_->text());
    int source = MasterFiles.PickerList;
    if (!TGetNameDlg::Pick(name, code, source)) return;
    // Reached only after a choice; a cancelled pick leaves the fields and the remembered list as
    // they were.
    MasterFiles.PickerList = source;
    nameEdit_->setText(ToQString(name));
    codeEdit_->setText(ToQString(code));
    // The name is settled first. If it was already in use, Record.Name is now empty and the code
    // has to go too, or CodeEditExit would look up that code and bring the refused name back.
    NameEditExit();
    if (Record.Name.empty()) codeEdit_->clear();
    CodeEditExit();
    SetFocusSafe(priceRange_);
}

// Code and scale describe the same range and have to change together: the item at index 2 gives
// code -2 and the scale PowerOfTen(-2).
void TChartEntryDlg::PriceRangeExit() {
    if (priceRange_->currentIndex() < 0) return;
    Record.PriceDecimals = priceRange_->currentIndex() + LowestRange;
    Record.PriceScale = PowerOfTen(Record.PriceDecimals);
}

void TChartEntryDlg::VolRangeExit() {
    if (volRange_->currentIndex() < 0) return;
    Record.VolumeDecimals = volRange_->currentIndex() + LowestRange;
    Record.VolumeScale = PowerOfTen(Record.VolumeDecimals);
}

// Compares the code in Record with the one noted at load, so the range handlers must have run
// before it.
bool TChartEntryDlg::RangeChangeAccepted(bool volume) {
    const int start = volume ? startVolume_ : startPrice_;
    const int chosen = volume ? Record.VolumeDecimals : Record.PriceDecimals;
    if (chosen == start) return true;
    const TRangeMisfits misfits =
        CountRangeMisfits(Record, Companies.Prices.DateCount, volume, start, chosen);
    // Values too large and values too small are separate questions, each asked only when its count
    // is above zero. Going on after the first still leads to the second.
    for (const bool tooLarge : {true, false}) {
        const int count = tooLarge ? misfits.TooLarge : misfits.TooSmall;
        if (count == 0) continue;
        if (ShowTaskMessage(RangeWarningHeading(volume, tooLarge),
                            RangeWarningText(volume, tooLarge, count), true, mbOKCancel,
                            mtWarning) != mrCancel)
            continue;
        // setCurrentIndex does not emit activated, so the range handler is called directly;
        // otherwise Record would keep the range the user has just given up.
        QComboBox* list = volume ? volRange_ : priceRange_;
        list->setCurrentIndex(start - LowestRange);
        if (volume)
            VolRangeExit();
        else
            PriceRangeExit();
        list->setFocus();
        return false;
    }
    return true;
}

void TChartEntryDlg::OKBtnClick() {
    // A deletion changes no field and is accepted at once. Otherwise the handlers run again, so
    // that Record follows the fields however OK was reached.
    if (Mode != 2) {
        NameEditExit();
        PriceRangeExit();
        VolRangeExit();
        if (RefuseIncomplete({{nameEdit_, Record.Name.empty()},
                              {priceRange_, priceRange_->currentIndex() < 0},
                              {volRange_, volRange_->currentIndex() < 0}}))
            return;
        // The price range is asked about first; stopping there skips the volume question and
        // leaves the dialog open.
        if (!RangeChangeAccepted(false) || !RangeChangeAccepted(true)) return;
    }
    accept();
}
