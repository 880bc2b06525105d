/*
 * Fills a page of controls from the global ReportMargins and writes each edit straight back to it.
 * The constructor makes the controls group by group and calls LoadPage last, because that sets a
 * value in nearly all of them. Number edits are taken when OnExit comes, the combo box and the
 * tick boxes when the user picks or clicks. Reset works the other way round: it replaces the whole
 * struct, then loads the controls again.
 */
#include "OptionsMargins.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>

#include "EditKeys.h"
#include "NumberEdits.h"
#include "DesktopFonts.h"
#include "OptionPage.h"
#include "PresentationSettings.h"

namespace {

// The range of ReportMargins.ValueDigits. LargestValues needs one row for each count in it: 4 to 9
// digits make six rows.
constexpr int MinValueDigits = 4;
constexpr int MaxValueDigits = 9;
// The limits charEdit_ accepts. Its tooltip gives 12 and 24 as plain text, so it must be changed
// together with these.
constexpr int MinNameChars = 12;
constexpr int MaxNameChars = 24;
constexpr double MarginStep = 0.1; // centimetres

// Row i shows the largest number of i + MinValueDigits digits, commas not counted: row 2 is
// 999,999, six digits.
constexpr const char* LargestValues[] = {"9,999",     "99,999",     "999,999",
                                         "9,999,999", "99,999,999", "999,999,999"};

} // namespace

TOptionsMargins::TOptionsMargins(QWidget* owner) : TReportOptionsPage(owner) {
    setObjectName(QStringLiteral("TOptionsMargins"));
    ApplyClassicFont(*this);

    reset_ = MakeResetBox(QStringLiteral("R&eset"));
    connect(reset_, &QCheckBox::clicked, this, &TOptionsMargins::ResetBoxClick);

    auto* grid = new QGridLayout(this);
    grid->addWidget(PageHeading("Report Layout:"), 0, 0, 1, 2);
    grid->addWidget(BuildMarginsGroup(), 1, 0, 2, 1);
    grid->addWidget(BuildColumnsGroup(), 1, 1);
    grid->addWidget(BuildHeaderGroup(), 2, 1);
    grid->addWidget(reset_, 3, 0);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(2, 1);

    // The control pointers have no value until the groups are built, so loading any earlier would
    // go through wild pointers.
    LoadPage();
}

QWidget* TOptionsMargins::BuildMarginsGroup() {
    QGridLayout* grid = nullptr;
    QGroupBox* group = TitledGroup(" Margins ", grid);
    left_ = MakeMarginEdit("LeftEdit", ReportMargins.LeftMargin);
    right_ = MakeMarginEdit("RightEdit", ReportMargins.RightMargin);
    top_ = MakeMarginEdit("TopEdit", ReportMargins.TopMargin);
    bottom_ = MakeMarginEdit("BottomEdit", ReportMargins.BottomMargin);
    // The links follow the order of the rows below, and need all the edits to exist first.
    left_->SetFocusNext(right_);
    right_->SetFocusNext(top_);
    top_->SetFocusNext(bottom_);
    const std::pair<const char*, TNumberEdit*> rows[] = {
        {"&Left", left_}, {"&Right", right_}, {"&Top", top_}, {"&Bottom", bottom_}};
    int row = 0;
    for (const auto& [caption, edit] : rows) {
        grid->addWidget(BuddyLabel(caption, edit), row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("cm")), row, 2);
        ++row;
    }
    // After the loop row is 4, an empty row that takes the spare height and keeps the edits
    // together at the top.
    grid->setRowStretch(row, 1);
    return group;
}

QWidget* TOptionsMargins::BuildColumnsGroup() {
    QGridLayout* grid = nullptr;
    QGroupBox* group = TitledGroup(" Column widths ", grid);
    valueBox_ = new QComboBox;
    valueBox_->setObjectName(QStringLiteral("ValueBox"));
    for (const char* largest : LargestValues)
        valueBox_->addItem(QString::fromLatin1(largest));
    valueBox_->installEventFilter(this);
    // activated comes only from a choice by the user, so setCurrentIndex in LoadPage does not run
    // ValueBoxSelect.
    connect(valueBox_, &QComboBox::activated, this, &TOptionsMargins::ValueBoxSelect);

    charEdit_ = new TNumberEdit;
    charEdit_->setObjectName(QStringLiteral("CharEdit"));
    charEdit_->SetIntegerOnly(true);
    charEdit_->SetDigits(2);
    charEdit_->SetMinValue(MinNameChars);
    charEdit_->SetMaxValue(MaxNameChars);
    charEdit_->setFixedSize(charEdit_->sizeHint());
    charEdit_->setToolTip(
        QStringLiteral("Nominal space in characters for security names (from 12 to 24)"));
    connect(charEdit_, &TNumberEdit::OnExit, this, &TOptionsMargins::CharEditTake);

    showCommas_ =
        MakeFlagBox("ShowCommasBox", "Show co&mmas",
                    "Show commas in values [eg. 12345.67 or 12,345.67]", ReportMargins.ShowCommas);
    grid->addWidget(BuddyLabel("Maximum &value", valueBox_), 0, 0);
    grid->addWidget(valueBox_, 0, 1);
    grid->addWidget(BuddyLabel("&Characters for name", charEdit_), 1, 0);
    grid->addWidget(charEdit_, 1, 1, Qt::AlignLeft);
    grid->addWidget(showCommas_, 2, 0, 1, 2);
    return group;
}

QWidget* TOptionsMargins::BuildHeaderGroup() {
    QGridLayout* grid = nullptr;
    QGroupBox* group = TitledGroup(" Report Header ", grid);
    showDate_ = MakeFlagBox("ShowDateBox", "Show &date", "Show today's date at top of every report",
                            ReportMargins.DateHeader);
    showFile_ = MakeFlagBox("ShowFileBox", "Show &file name",
                            "Show name of file at top of every report", ReportMargins.FileHeader);
    grid->addWidget(showDate_, 0, 0);
    grid->addWidget(showFile_, 1, 0);
    return group;
}

// The handler keeps a reference to margin, which must therefore outlive the edit. The callers pass
// fields of the global ReportMargins; Reset assigns into that same object, so the references stay
// good.
TNumberEdit* TOptionsMargins::MakeMarginEdit(const char* name, double& margin) {
    auto* edit = new TNumberEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetDecimals(2);
    edit->SetDigits(4);
    edit->SetShowZeroValue(true);
    edit->SetSpinVisible(true);
    edit->SetSpinIncrement(MarginStep);
    edit->setFixedSize(edit->sizeHint());
    connect(edit, &TNumberEdit::OnExit, this, [this, edit, &margin] {
        // Merely passing through the field must not count as a change.
        if (edit->Amount() == margin) return;
        margin = edit->Amount();
        Changed();
    });
    return edit;
}

QCheckBox* TOptionsMargins::MakeFlagBox(const char* name, const char* caption, const char* hint,
                                        bool& flag) {
    auto* box = new QCheckBox(QString::fromLatin1(caption));
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(QString::fromLatin1(hint));
    // clicked, unlike toggled, is not sent by setChecked, so LoadPage can set the box without
    // marking the settings as changed.
    connect(box, &QCheckBox::clicked, this, [this, &flag](bool on) {
        flag = on;
        Changed();
    });
    return box;
}

void TOptionsMargins::LoadPage() {
    // The clamp comes first because the combo row is worked out from it: a stored 12 becomes 9 and
    // picks row 5, a stored 2 becomes 4 and picks row 0. The stored setting itself is corrected,
    // with no change reported.
    ReportMargins.ValueDigits =
        std::clamp(ReportMargins.ValueDigits, MinValueDigits, MaxValueDigits);
    left_->SetAmount(ReportMargins.LeftMargin);
    right_->SetAmount(ReportMargins.RightMargin);
    top_->SetAmount(ReportMargins.TopMargin);
    bottom_->SetAmount(ReportMargins.BottomMargin);
    valueBox_->setCurrentIndex(ReportMargins.ValueDigits - MinValueDigits);
    charEdit_->SetIntAmount(ReportMargins.NameChars);
    showCommas_->setChecked(ReportMargins.ShowCommas);
    showDate_->setChecked(ReportMargins.DateHeader);
    showFile_->setChecked(ReportMargins.FileHeader);
}

void TOptionsMargins::ValueBoxSelect(int index) {
    // A combo box uses -1 for no choice, which would otherwise give 3 digits.
    if (index < 0) return;
    const int digits = index + MinValueDigits;
    // Compared before the store below, which would make the two equal. Picking row 3 gives 7
    // digits; picking the row already in force reports nothing but still clears the Reset tick.
    if (digits != ReportMargins.ValueDigits) emit OptionsChanged();
    ReportMargins.ValueDigits = digits;
    reset_->setChecked(false);
}

void TOptionsMargins::CharEditTake() {
    const int chars = charEdit_->IntAmount();
    if (chars == ReportMargins.NameChars) return;
    ReportMargins.NameChars = chars;
    Changed();
}

// Reset stays ticked: it shows that the page holds the standard values.
void TOptionsMargins::ResetBoxClick() {
    ReportMargins = TOptReportMargins{};
    LoadPage();
    // Clicking a box that is already ticked unticks it, so the tick is set again here.
    reset_->setChecked(true);
    emit OptionsChanged();
}

// Enter in the value list moves on to the name width. Returning true keeps the key from the combo
// box, and so from the dialog, where Enter could press the default button.
bool TOptionsMargins::eventFilter(QObject* watched, QEvent* event) {
    if (watched == valueBox_ && event->type() == QEvent::KeyPress &&
        IsEnterKey(static_cast<QKeyEvent*>(event))) {
        charEdit_->setFocus();
        return true;
    }
    return TReportOptionsPage::eventFilter(watched, event);
}
