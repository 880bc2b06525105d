/*
 * Drives one price merge from a modal form. Showing the form takes the source's own name as the
 * first target, loads the source and counts what a merge would do; a later change of the target
 * text sets the target again and recounts. The counts decide which tick boxes can be used, and the
 * boxes are copied into the merge only when OK is clicked. The source fields must be set before
 * the dialog is shown, because that is when they are read. The names offered as targets come from
 * the open companies file, held in the global Companies.
 */
#include "CopyDatesValuesDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Companies.h"
#include "CompaniesDialogKit.h"
#include "DatePrices.h"
#include "DocumentTextFields.h"
#include "HelpTopic.h"
#include "MessageBox.h"
#include "Numbers.h"
#include "PriceDigitsQuestion.h"
#include "QtText.h"
#include "WindowPlace.h"

namespace {

constexpr int HelpContext = 3214;

QLabel* Count(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for five digits is kept from the start, so a count that grows does not shift the form.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
    return label;
}

QCheckBox* Box(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(hint);
    return box;
}

// A row of a count: its caption at the left, the number at the right.
void AddCountRow(QGridLayout* layout, int row, const QString& caption, QLabel* count) {
    layout->addWidget(new QLabel(caption), row, 1);
    layout->addWidget(count, row, 2);
}

} // namespace

TCopyDatesValuesDlg::TCopyDatesValuesDlg(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TCopyDatesValuesDlg"));
    setWindowTitle(QStringLiteral("Copy company prices to"));

    auto* from = new QGroupBox(QStringLiteral(" Copy from "), this);
    // Disabling the group disables its children too: the source is shown but cannot be changed
    // here.
    from->setEnabled(false);
    copyFromName_ = new QLineEdit(from);
    copyFromName_->setObjectName(QStringLiteral("CopyFromName"));
    copyFromName_->setToolTip(
        QStringLiteral("Copy dates and prices from this name into current Companies file"));
    numReplace_ = Count(from, "NumReplaceValues");
    numZero_ = Count(from, "NumZeroValues");
    numNew_ = Count(from, "NumNewDates");
    auto* fromLayout = new QGridLayout(from);
    fromLayout->addWidget(new QLabel(QStringLiteral("Copy from")), 0, 0);
    fromLayout->addWidget(copyFromName_, 0, 1, 1, 2);
    fromLayout->addWidget(new QLabel(QStringLiteral("New prices:")), 1, 0);
    AddCountRow(fromLayout, 1, QStringLiteral("Replacing existing prices"), numReplace_);
    AddCountRow(fromLayout, 2, QStringLiteral("For dates without prices"), numZero_);
    AddCountRow(fromLayout, 3, QStringLiteral("For new dates"), numNew_);

    auto* to = new QGroupBox(QStringLiteral(" Copy to "), this);
    copyToName_ = new QComboBox(to);
    copyToName_->setObjectName(QStringLiteral("CopyToName"));
    copyToName_->setEditable(true);
    // Typed text must not become an item of the list, which holds just the names Companies gave
    // it.
    copyToName_->setInsertPolicy(QComboBox::NoInsert);
    copyToName_->setToolTip(
        QStringLiteral("Copy dates/prices to existing/new name in active Companies file"));
    copyToName_->lineEdit()->setMaxLength(24);
    FitEditToChars(*copyToName_, 24);
    auto* toLabel = new QLabel(QStringLiteral("Copy &to"), to);
    toLabel->setBuddy(copyToName_);
    existingDates_ = Count(to, "ExistingDates");
    existingValues_ = Count(to, "ExistingValues");
    overwriteBox_ = Box(to, "OverwriteBox", QStringLiteral("&Overwrite existing prices"),
                        QStringLiteral("Existing prices in the current file will be overwritten "
                                       "by the new prices"));
    addDatesBox_ = Box(to, "AddDatesBox", QStringLiteral("Add &new dates"),
                       QStringLiteral("Dates not in the current file will be added"));
    askAddBox_ = Box(to, "AskAddBox", QStringLiteral("&Ask before adding dates"),
                     QStringLiteral("Ask before adding each new date"));
    auto* toLayout = new QGridLayout(to);
    toLayout->addWidget(toLabel, 0, 0);
    toLayout->addWidget(copyToName_, 0, 1, 1, 2);
    toLayout->addWidget(new QLabel(QStringLiteral("Existing data:")), 1, 0);
    AddCountRow(toLayout, 1, QStringLiteral("Existing dates"), existingDates_);
    AddCountRow(toLayout, 2, QStringLiteral("Existing prices"), existingValues_);
    toLayout->addWidget(overwriteBox_, 3, 0, 1, 3);
    toLayout->addWidget(addDatesBox_, 4, 0, 1, 3);
    toLayout->addWidget(askAddBox_, 5, 0, 1, 3);

    const TDialogButtons kit = MakeDialogButtons(this);
    okBtn_ = kit.OK;
    QVBoxLayout* buttons = ButtonColumn(kit);
    auto* layout = new QGridLayout(this);
    layout->addWidget(from, 0, 0);
    layout->addWidget(to, 1, 0);
    layout->addLayout(buttons, 0, 1, 2, 1);
    // The window follows the size its layout asks for and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(copyToName_, &QComboBox::editTextChanged, this, &TCopyDatesValuesDlg::TargetEdited);
    // The signal is clicked, not toggled, so the setChecked calls in this class do not run the
    // slot; ShowCounts sets the Ask box itself.
    connect(addDatesBox_, &QCheckBox::clicked, this, &TCopyDatesValuesDlg::AddDatesClicked);
    connect(okBtn_, &QPushButton::clicked, this, &TCopyDatesValuesDlg::OKBtnClick);
    connect(kit.Help, &QPushButton::clicked, this, [] { ShowHelpTopic(HelpContext); });
    // The filter sits on the combo box and on its inner line edit, so a key or a loss of focus is
    // caught whichever of the two receives it.
    copyToName_->installEventFilter(this);
    copyToName_->lineEdit()->installEventFilter(this);
    HoldsDocumentText(copyToName_);
}

TCopyDatesValuesDlg::~TCopyDatesValuesDlg() {
    // A field that loses the focus as the dialog goes must not reach the half-destroyed dialog.
    disconnect(copyToName_, nullptr, this, nullptr);
    // The base class deletes the child widgets only after merge_ and counts_ are gone, so the
    // links back to this object are cut while both still exist.
    copyToName_->removeEventFilter(this);
    copyToName_->lineEdit()->removeEventFilter(this);
}

// Starts each showing afresh. The kind of series and the decimals go into the merge first, then
// the target, then the source; ShowCounts has to follow them because it reports on the target and
// source together.
void TCopyDatesValuesDlg::showEvent(QShowEvent* event) {
    merge_.SeriesKind = MergeOCHLV;
    merge_.NewPriceDecimals = NewPriceDecimals;
    merge_.NewVolumeDecimals = NewVolumeDecimals;
    FillTarget();
    // With rows from the import buffer only the name is used; SourceFile and SourceCode are then
    // ignored.
    if (SourceInBuffer)
        merge_.LoadSourceFromBuffer(SourceName);
    else
        merge_.LoadSourceFromFile(SourceFile, SourceName, SourceCode);
    ShowCounts();
    for (QCheckBox* box : {overwriteBox_, addDatesBox_, askAddBox_})
        box->setChecked(false);
    askAddBox_->setEnabled(false);
    okBtn_->setFocus();
    CentreDialog(*this);
    QDialog::showEvent(event);
}

void TCopyDatesValuesDlg::hideEvent(QHideEvent* event) {
    // Without the blocker, clearing the list would run TargetEdited and set an empty target,
    // though the caller can still read Merge() and Counts() after the dialog has closed.
    const QSignalBlocker block(copyToName_);
    copyToName_->clear();
    QDialog::hideEvent(event);
}

void TCopyDatesValuesDlg::FillTarget() {
    copyFromName_->setText(ToQString(SourceName));
    // Clearing and filling the list changes the edit text. The signals are held back so that these
    // passing texts are not looked up as targets; SetTarget is called once below instead.
    const QSignalBlocker block(copyToName_);
    copyToName_->clear();
    Companies.BuildChoiceList(2);
    for (const std::string& name : Companies.ChoiceList)
        copyToName_->addItem(ToQString(name));
    merge_.SetTarget(SourceName);
    // Target is an index into Companies.Prices.Company, and zero or less is taken as no existing
    // entry. In that case found is -1, no item is selected, and the target name is written as
    // plain text for a new entry.
    const int found = merge_.Target > 0
                          ? copyToName_->findText(ToQString(
                                Companies.Prices.Company[static_cast<size_t>(merge_.Target)].Name))
                          : -1;
    copyToName_->setCurrentIndex(found);
    if (found < 0) copyToName_->setEditText(ToQString(merge_.TargetName));
}

// Recounts and brings the boxes into line: a box whose count is 0 is unticked and disabled. With
// Replacing 0 and NewDates 3, Overwrite is greyed and Add new dates can be ticked, while Ask stays
// greyed until it is.
void TCopyDatesValuesDlg::ShowCounts() {
    counts_ = merge_.Count();
    numReplace_->setNum(counts_.Replacing);
    numZero_->setNum(counts_.ForEmptyDates);
    numNew_->setNum(counts_.NewDates);
    existingDates_->setNum(counts_.ExistingDates);
    existingValues_->setNum(counts_.ExistingPrices);
    overwriteBox_->setEnabled(counts_.Replacing > 0);
    if (counts_.Replacing == 0) overwriteBox_->setChecked(false);
    addDatesBox_->setEnabled(counts_.NewDates > 0);
    if (counts_.NewDates == 0) addDatesBox_->setChecked(false);
    if (!addDatesBox_->isChecked()) askAddBox_->setChecked(false);
    askAddBox_->setEnabled(addDatesBox_->isChecked());
}

// A changed name is looked up again; the boxes start again unticked.
void TCopyDatesValuesDlg::TargetEdited() {
    for (QCheckBox* box : {overwriteBox_, addDatesBox_, askAddBox_})
        box->setChecked(false);
    TargetLeft();
}

// Looks the current text up and recounts, leaving the ticks alone except where a count has dropped
// to 0. Leaving the field, Enter and OK all come here, and TargetEdited does so after unticking
// the boxes.
void TCopyDatesValuesDlg::TargetLeft() {
    // A name the file cannot hold names no entry of it; OK refuses it.
    if (!DocumentHolds(copyToName_->currentText())) return;
    merge_.SetTarget(FromQString(copyToName_->currentText()));
    ShowCounts();
}

// Asking makes sense only when dates are added, so unticking Add new dates also clears and greys
// the Ask box.
void TCopyDatesValuesDlg::AddDatesClicked() {
    if (!addDatesBox_->isChecked()) askAddBox_->setChecked(false);
    askAddBox_->setEnabled(addDatesBox_->isChecked());
}

void TCopyDatesValuesDlg::OKBtnClick() {
    // Must come before the boxes are read: the recount may untick one that no longer applies to
    // this target.
    TargetLeft();
    // A merge needs a name to go to; an empty one keeps the dialog open with the focus in the
    // field.
    if (merge_.TargetName.empty()) {
        copyToName_->setFocus();
        ShowStandardMessage(2);
        return;
    }
    merge_.Overwrite = overwriteBox_->isChecked();
    merge_.AddDates = addDatesBox_->isChecked();
    merge_.AskAdd = askAddBox_->isChecked();
    // Stopped rather than lose digits: the dialog stays for another choice or Cancel.
    if (!merge_.SettleDigits(AskWidenRanges)) return;
    // The merge calls back with a date and gets the button pressed as its answer: Yes, No or
    // Cancel.
    const TMergeResult result = merge_.Merge([](const std::string& date) {
        return ShowTaskMessage("Add New Date", "Add this new date to file: " + date + "?", true,
                               mbYesNoCancel, mtConfirmation);
    });
    // Only a full file closes the dialog as rejected; every other result of the merge counts as
    // accepted.
    if (result == TMergeResult::FileFull)
        reject();
    else
        accept();
}

bool TCopyDatesValuesDlg::eventFilter(QObject* watched, QEvent* event) {
    // The loss of focus is only observed here, and the event still goes on to its widget.
    if (event->type() == QEvent::FocusOut) TargetLeft();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            TargetLeft();
            if (!merge_.TargetName.empty()) okBtn_->setFocus();
            // Enter is used up here, so the dialog cannot take it as a press of its default
            // button; it moves the focus to OK once there is a target name.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
