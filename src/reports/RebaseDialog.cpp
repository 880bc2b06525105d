/*
 * Asks for a month and a new value for a price index and applies them to a working copy of its
 * table. SetIndexKind loads the copy and the wording, showEvent fills the two fields, and the exit
 * methods move accepted input into baseDate_ and baseValue_, which OKBtnClick uses in place of the
 * fields' text. The fault methods check the same input without changing anything. The constructor
 * loads RPI, so SetIndexKind has to be called before showing the dialog for CPI.
 */
#include "RebaseDialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Beep.h"
#include "DialogParts.h"
#include "EditKeys.h"
#include "EntryFields.h"
#include "Globals.h"
#include "IndexReports.h"
#include "MessageBox.h"
#include "Numbers.h"
#include "QtText.h"
#include "WindowPlace.h"

namespace {

constexpr int EditChars = 13;

// Both widgets start without a parent and get one when the grid, already set on its group box,
// takes them.
QLineEdit* Edit(QGridLayout* grid, int row, const char* name, const char* label, const char* hint) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setMaxLength(EditChars);
    edit->setMaximumWidth(QFontMetrics(edit->font()).averageCharWidth() * (EditChars + 3));
    edit->setToolTip(hint);
    auto* text = new QLabel(label);
    text->setBuddy(edit);
    grid->addWidget(text, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

} // namespace

TRebaseDlg::TRebaseDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("TRebaseDlg");
    setModal(true);
    setProperty("HelpContext", 3930);
    auto* textBox = new QGroupBox;
    textBox->setObjectName("TextBox");
    auto* textColumn = new QVBoxLayout(textBox);
    // The loop variable refers to the array's own pointer, so each new label is stored there.
    // Labels 0 and 1 name the index and get their text in SetIndexKind.
    for (QLabel*& text : texts_) {
        text = new QLabel;
        text->setWordWrap(true);
        text->setMinimumWidth(QFontMetrics(text->font()).averageCharWidth() * 60);
        textColumn->addWidget(text);
    }
    texts_[2]->setText("Before rebasing make sure that you have entered the normal value for that "
                       "month in the table as usual.");
    texts_[3]->setText("Now enter below the date of the rebasing and the rebased value (eg. "
                       "100.0). All the values in the table will then be multiplied by the ratio "
                       "of the new base value to the old value for that month.");
    auto* details = new QGroupBox(" Details ");
    auto* grid = new QGridLayout(details);
    baseDateEdit_ = Edit(grid, 0, "BaseDate", "Base &date",
                         "Current base date (usually when index was last reset to 100.0)");
    baseValueEdit_ =
        Edit(grid, 1, "BaseValue", "Base &value", "Value at base date (usually 100.0)");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(textBox);
    layout->addWidget(details);
    okBtn_ = AddDialogButtons(this, layout, [this] { return OKBtnClick(); });
    for (QLineEdit* edit : {baseDateEdit_, baseValueEdit_})
        edit->installEventFilter(this);
    // Enter moves on only after an accepted entry. Moving the focus sends FocusOut, so the exit
    // method runs again on the text it has just rewritten.
    OnEnter(baseDateEdit_, [this] {
        if (BaseDateExit()) baseValueEdit_->setFocus();
    });
    OnEnter(baseValueEdit_, [this] {
        if (BaseValueExit()) okBtn_->setFocus();
    });
    ReadsEntry(baseDateEdit_, "Invalid Date",
               [this](const std::string& text) { return BaseDateFault(text); });
    ReadsEntry(baseValueEdit_, "Invalid Number", BaseValueFault);
    // Comes last because it writes to the labels and finds the group box by name, which works only
    // once the layout has made the box a child of the dialog.
    SetIndexKind(IndexKindRpi);
}

// Any kind other than IndexKindCpi is taken as RPI.
void TRebaseDlg::SetIndexKind(int kind) {
    kind_ = kind == IndexKindCpi ? IndexKindCpi : IndexKindRpi;
    table_.Assign(IndexTable(kind_));
    const std::string shortName = IndexShortName(kind_);
    setWindowTitle(ToQString("Rebase " + shortName));
    findChild<QGroupBox*>("TextBox")->setTitle(ToQString(" Rebasing the " + shortName + " "));
    const std::string longName =
        kind_ == IndexKindCpi ? "consumer price index (CPI)" : "retail price index (RPI)";
    texts_[0]->setText(ToQString("Occasionally, perhaps once a decade, the " + longName +
                                 " is rebased, usually to 100.0. When this happens you will need"
                                 " to adjust all the past values of the " +
                                 shortName + " to ensure continuity."));
    texts_[1]->setText(ToQString("For the month in which the rebasing occurs there will be two "
                                 "published " +
                                 shortName +
                                 " values, the normal value and the rebased value (which will "
                                 "probably be 100.0)."));
}

// Each showing starts again from the copy's base month and value, so input from a cancelled
// session does not come back.
void TRebaseDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreDialog(*this);
    baseDate_ = RebaseDateText(table_.BaseMonth, table_.BaseYear);
    baseValue_ = table_.BaseValue;
    baseDateEdit_->setText(ToQString("   " + baseDate_));
    baseValueEdit_->setText(ToQString(FloatToFixed(baseValue_, 8, 1)));
}

// Leaving a field runs its exit method and the event still goes on to the edit. Only a refused key
// in the value field is swallowed, by returning true; characters below the space are not tested.
bool TRebaseDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == baseDateEdit_) BaseDateExit();
        if (watched == baseValueEdit_) BaseValueExit();
    }
    if (watched == baseValueEdit_ && event->type() == QEvent::KeyPress) {
        const char key = TypedChar(static_cast<QKeyEvent*>(event));
        if (key >= ' ' && !AcceptDecimalKey(FromQString(baseValueEdit_->text()), key)) return true;
    }
    return QDialog::eventFilter(watched, event);
}

std::string TRebaseDlg::BaseDateFault(const std::string& text) const {
    const std::string typed = TrimBlanks(text);
    int month = 0, year = 0;
    // The date already held passes without a lookup. So does an empty field while no date is held,
    // which OKBtnClick refuses by its own test.
    if (typed == baseDate_) return {};
    if (!ReadRebaseDate(typed, month, year))
        return (typed.empty() ? std::string("The date cannot be left empty.")
                              : typed + " is not a month and year.") +
               "\r\rType a month and a year, such as Jan87.";
    if (IndexValueAt(table_, month, year) <= 0)
        return "Cannot rebase to " + RebaseDateText(month, year) +
               ": no index value has been entered for that date.\r\rEnter the value for the old "
               "index for that month first.";
    return {};
}

std::string TRebaseDlg::BaseValueFault(const std::string& typed) {
    const std::string text = TrimBlanks(typed);
    bool ok = false;
    const double value = TextToNumber(text, ok);
    if (text.empty()) return "The value cannot be left empty.";
    if (!ok) return text + " is not a number.";
    // Zero is refused too: as the top of the ratio it would turn the whole table into zeros.
    if (value <= 0) return text + " is not above 0.";
    return {};
}

// Accepted input is rewritten in the form RebaseDateText gives; refused input gives way to the
// last accepted date. An unreadable entry beeps, an empty one is dropped silently, and a month
// without an index value gets a message, as the ratio would have no divisor.
bool TRebaseDlg::BaseDateExit() {
    const std::string typed = TrimBlanks(FromQString(baseDateEdit_->text()));
    // Left for OK with what cannot be the base date: OK says why.
    if (LeavingForAct(baseDateEdit_) && !BaseDateFault(typed).empty()) return false;
    int month = 0, year = 0;
    bool valid = false;
    if (!ReadRebaseDate(typed, month, year)) {
        if (!typed.empty() && typed != baseDate_) Beep();
    } else if (IndexValueAt(table_, month, year) > 0) {
        baseDate_ = RebaseDateText(month, year);
        valid = true;
    } else {
        ShowTaskMessage("Rebase Index",
                        "Cannot rebase to " + RebaseDateText(month, year) + "." + "\r\r" +
                            "No index value has been entered for that date." + "\r\r" +
                            "Enter the value for the old index for that month first.",
                        true, mbOK, mtWarning);
    }
    baseDateEdit_->setText(ToQString("   " + baseDate_));
    return valid;
}

bool TRebaseDlg::BaseValueExit() {
    if (LeavingForAct(baseValueEdit_) && !BaseValueFault(FromQString(baseValueEdit_->text())).empty())
        return false;
    bool ok = false;
    const double value = TextToNumber(FromQString(baseValueEdit_->text()), ok);
    const bool valid = ok && value > 0;
    // A refused entry leaves baseValue_ alone, so typing -5 over 100 brings 100 back into the
    // field.
    if (valid) baseValue_ = value;
    baseValueEdit_->setText(ToQString(FloatToFixed(baseValue_, 8, 1)));
    return valid;
}

// BaseDateExit runs first to take in a date still in the field. Month and year are then read back
// from baseDate_, as only the text is kept between calls.
bool TRebaseDlg::OKBtnClick() {
    BaseDateExit();
    int month = 0, year = 0;
    bool closing = false;
    if (baseDate_.empty() || !ReadRebaseDate(baseDate_, month, year)) {
        baseDateEdit_->setFocus();
        ShowStandardMessage(2);
    } else if (baseValue_ <= 0) {
        baseValueEdit_->setFocus();
        ShowStandardMessage(2);
    } else {
        // With an old value of 400 for the month and a new one of 100 the ratio is 0.25, so an
        // entry of 200 becomes 50.
        closing = RebaseIndex(table_, month, year, baseValue_);
        IndexTable(kind_).Assign(table_);
    }
    return closing;
}
