/*
 * Builds the options page for general operation settings and keeps it in step with the global
 * MiscOper. The constructor lays out the controls and ends with FillPage, which copies MiscOper
 * into them; after that the handlers write the user's edits straight back to MiscOper, with no
 * separate save step here. They then raise a flag on the options dialog, if there is one, that
 * tells general, bank and display changes apart, and clear the Reset tick. Ticking Reset loads the
 * defaults and fills the page again. While a fill runs, filling_ keeps Changed and BankChanged
 * silent.
 */
#include "MiscOperPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "DataSources.h"
#include "DesktopFonts.h"
#include "FileKinds.h"
#include "Globals.h"
#include "NumberEdits.h"
#include "OperationOptionsDialog.h"
#include "OptionPage.h"

namespace {

// The manual updating questions apply only while the normal download source is the manual one.
bool ManualSource() {
    return MasterFiles.StartSource == 0;
}

} // namespace

TOptionsMiscOper::TOptionsMiscOper(QWidget* owner) : TChildForm(owner) {
    setObjectName(QStringLiteral("TOptionsMiscOper"));
    ApplyClassicFont(*this);

    QGridLayout* windows = nullptr;
    QGroupBox* windowsGroup = TitledGroup(" Windows and charts ", windows);
    AddNumber(windows, 0, "MaxWindowsEdit", "Maximum &number", "[windows]",
              &TOptMiscOper::MaxWindows);
    AddNumber(windows, 1, "AutoDelayEdit", "Delay time for A&utoPlot", "[seconds]",
              &TOptMiscOper::AutoPlotDelay);
    AddNumber(windows, 2, "ValueChangeEdit", "Price change for &bell", "[%]",
              &TOptMiscOper::BellPercentage);

    QGridLayout* trans = nullptr;
    QGroupBox* transGroup = TitledGroup(" Portfolio transactions ", trans);
    AddNumber(trans, 0, "DateStepEdit", "&Automatic date step", "[days]", &TOptMiscOper::DateStep);
    showTimeBox_ = AddBox("ShowTimeBox", "Show transaction &time");
    trans->addWidget(showTimeBox_, 1, 0, 1, 3);
    // The boxes are wired to clicked, not toggled: Qt emits clicked for the user's action but not
    // for setChecked, so FillPage can set ticks without running the handlers.
    connect(showTimeBox_, &QCheckBox::clicked, this, &TOptionsMiscOper::ShowTimeBoxClick);

    QGridLayout* manual = nullptr;
    manualGroup_ = TitledGroup(" Manual updating ", manual);
    manualGroup_->setObjectName(QStringLiteral("ManualGroup"));
    askUpdateCompBox_ = AddBox("AskUpdateCompBox", "Ask: &Update Companies files");
    matchFilesBox_ = AddBox("MatchFilesBox", "&Matching Portfolio / Companies files");
    manual->addWidget(askUpdateCompBox_, 0, 0);
    manual->addWidget(matchFilesBox_, 1, 0);
    connect(askUpdateCompBox_, &QCheckBox::clicked, this, &TOptionsMiscOper::AskUpdateCompBoxClick);
    connect(matchFilesBox_, &QCheckBox::clicked, this, &TOptionsMiscOper::MatchFilesBoxClick);

    showBankDateBox_ = new QGroupBox(QStringLiteral("Show Bank entry date"), this);
    showBankDateBox_->setObjectName(QStringLiteral("ShowBankDateBox"));
    showBankDateBox_->setCheckable(true);
    showBankDateBox_->setToolTip(
        QStringLiteral("Show separate date when transaction recorded in bank account"));
    auto* bank = new QGridLayout(showBankDateBox_);
    // The final true marks this number as bank information, so that NumberEditExit reports it
    // through BankChanged.
    bankDelayEdit_ = AddNumber(bank, 0, "BankDelayEdit", "&Days after transaction", "[days]",
                               &TOptMiscOper::BankDelay, true);
    // AddNumber returns just the edit, so its caption and unit labels are fetched from columns 0
    // and 2 of the row, to be greyed together with it. Moving those columns in AddNumber would
    // break these casts.
    lBankDelay_ = qobject_cast<QLabel*>(bank->itemAtPosition(0, 0)->widget());
    lBankDays_ = qobject_cast<QLabel*>(bank->itemAtPosition(0, 2)->widget());
    weekendsBox_ = AddBox("WeekendsBox", "E&xclude weekends");
    allFilesBox_ = AddBox("AllFilesBox", "Apply to all Bank &files");
    bank->addWidget(weekendsBox_, 1, 0, 1, 3);
    bank->addWidget(allFilesBox_, 2, 0, 1, 3);
    connect(showBankDateBox_, &QGroupBox::clicked, this, &TOptionsMiscOper::ShowBankDateBoxClick);
    connect(weekendsBox_, &QCheckBox::clicked, this, &TOptionsMiscOper::WeekendsBoxClick);
    connect(allFilesBox_, &QCheckBox::clicked, this, &TOptionsMiscOper::AllFilesBoxClick);

    resetBox_ = AddBox("ResetBox", "&Reset");
    resetBox_->setToolTip(QStringLiteral("Reset answers to standard values"));
    connect(resetBox_, &QCheckBox::clicked, this, &TOptionsMiscOper::ResetBoxClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageHeading("Miscellaneous:"));
    layout->addWidget(windowsGroup);
    layout->addWidget(transGroup);
    layout->addWidget(manualGroup_);
    layout->addSpacing(8);
    layout->addWidget(showBankDateBox_);
    layout->addWidget(resetBox_);
    layout->addStretch(1);
    // Comes last because filling uses the member pointers unchecked, so every control must already
    // exist.
    FillPage();
}

// Puts caption, edit and unit in columns 0 to 2 of the row and records which MiscOper field the
// edit stands for. FillPage and NumberEditExit work from that record, so a new number needs no
// code of its own in either.
TNumberEdit* TOptionsMiscOper::AddNumber(QGridLayout* grid, int row, const char* name,
                                         const char* caption, const char* unit,
                                         int TOptMiscOper::*option, bool bank) {
    auto* edit = new TNumberEdit(grid->parentWidget());
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetIntegerOnly(true);
    edit->SetDigits(4);
    edit->SetShowZeroValue(true);
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 9);
    grid->addWidget(BuddyLabel(caption, edit->InnerEdit()), row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(new QLabel(QString::fromLatin1(unit)), row, 2);
    grid->setColumnStretch(3, 1);
    numbers_.push_back({edit, option, bank});
    connect(edit, &TNumberEdit::OnExit, this, [this, edit] { NumberEditExit(edit); });
    return edit;
}

QCheckBox* TOptionsMiscOper::AddBox(const char* name, const char* caption) {
    auto* box = new QCheckBox(QString::fromLatin1(caption), this);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

void TOptionsMiscOper::FillPage() {
    filling_ = true;
    for (const TNumberField& field : numbers_)
        field.Edit->SetIntAmount(MiscOper.*field.Option);
    showTimeBox_->setChecked(MiscOper.ShowTransactionTime);
    const bool manual = ManualSource();
    askUpdateCompBox_->setEnabled(manual);
    matchFilesBox_->setEnabled(manual);
    // When the source is not manual the boxes show unticked, whatever is stored. With
    // AskUpdateCompanies true and StartSource 1, the box is greyed and empty while the stored
    // answer stays true and shows again once the source is 0.
    askUpdateCompBox_->setChecked(manual && MiscOper.AskUpdateCompanies);
    matchFilesBox_->setChecked(manual && MiscOper.MatchingFiles);
    manualGroup_->setToolTip(
        manual ? QString()
               : QStringLiteral("Applicable only if Normal Download Source is set to Manual"));
    showBankDateBox_->setChecked(MiscOper.ShowBankDate);
    // Runs after the group's tick is set, because a checkable group box enables or disables its
    // children itself when the tick changes.
    EnableBankDate();
    filling_ = false;
}

// The delay applies to every bank file, or to the open one alone.
void TOptionsMiscOper::EnableBankDate() {
    const bool on = MiscOper.ShowBankDate;
    // The delay can be edited if it is shared by all bank files or a bank file is open to hold it.
    // With dates shown, SameDelay false and no bank file open, just the "all files" box is usable;
    // ticking it enables the rest.
    const bool delay = on && (MiscOper.SameDelay || FileOpen[KindBank]);
    for (QWidget* control :
         {static_cast<QWidget*>(bankDelayEdit_), static_cast<QWidget*>(lBankDelay_),
          static_cast<QWidget*>(lBankDays_), static_cast<QWidget*>(weekendsBox_)})
        control->setEnabled(delay);
    allFilesBox_->setEnabled(on);
    allFilesBox_->setChecked(on && MiscOper.SameDelay);
    // The box says "exclude" while the setting says "count", hence the negation here and in
    // WeekendsBoxClick. If the delay is not editable the box shows unticked without touching
    // CountWeekends.
    weekendsBox_->setChecked(delay && !MiscOper.CountWeekends);
}

void TOptionsMiscOper::Changed() {
    if (filling_) return;
    resetBox_->setChecked(false);
    if (TOptOperDlg* dialog = OptOperDlg()) dialog->OptionsChanged = true;
}

void TOptionsMiscOper::BankChanged() {
    if (filling_) return;
    resetBox_->setChecked(false);
    if (TOptOperDlg* dialog = OptOperDlg()) dialog->BankInfoChanged = true;
}

void TOptionsMiscOper::NumberEditExit(TNumberEdit* edit) {
    for (const TNumberField& field : numbers_) {
        // Leaving an edit without altering its number must not count as a change: with 10 stored,
        // leaving at 10 does nothing, leaving at 12 stores 12 and reports it.
        if (field.Edit != edit || edit->IntAmount() == MiscOper.*field.Option) continue;
        MiscOper.*field.Option = edit->IntAmount();
        if (field.Bank)
            BankChanged();
        else
            Changed();
    }
}

void TOptionsMiscOper::AskUpdateCompBoxClick() {
    MiscOper.AskUpdateCompanies = askUpdateCompBox_->isChecked();
    Changed();
}

void TOptionsMiscOper::MatchFilesBoxClick() {
    MiscOper.MatchingFiles = matchFilesBox_->isChecked();
    Changed();
}

void TOptionsMiscOper::ShowTimeBoxClick() {
    MiscOper.ShowTransactionTime = showTimeBox_->isChecked();
    // The Reset tick is cleared here because this handler raises DisplayChanged and so does not go
    // through Changed.
    resetBox_->setChecked(false);
    if (TOptOperDlg* dialog = OptOperDlg()) dialog->DisplayChanged = true;
}

void TOptionsMiscOper::ShowBankDateBoxClick() {
    MiscOper.ShowBankDate = showBankDateBox_->isChecked();
    EnableBankDate();
    Changed();
}

void TOptionsMiscOper::WeekendsBoxClick() {
    MiscOper.CountWeekends = !weekendsBox_->isChecked();
    BankChanged();
}

void TOptionsMiscOper::AllFilesBoxClick() {
    MiscOper.SameDelay = allFilesBox_->isChecked();
    // SameDelay decides whether the delay controls are usable, so they are updated as soon as it
    // is stored.
    EnableBankDate();
    BankChanged();
}

void TOptionsMiscOper::ResetBoxClick() {
    // Unticking Reset restores nothing; the defaults are loaded on ticking alone.
    if (!resetBox_->isChecked()) return;
    DefaultMiscOper(MiscOper);
    FillPage();
    // The flag is set directly, since Changed would clear the Reset tick the user has just made.
    if (TOptOperDlg* dialog = OptOperDlg()) dialog->OptionsChanged = true;
}
