/*
 * Edits one TWatchEntry that the caller places in Entry before showing the dialog and reads back
 * after it is accepted. The show event copies Entry into the fields; from then on each field's
 * exit handler writes its value back, so Entry follows the typing even if the dialog is cancelled.
 * OKBtnClick takes the name, code and alarms once more, checks them and accepts only if nothing is
 * refused. The mode sets the captions and help topic, and whether the fields can be changed.
 */
#include "EditWatchDialog.h"

#include <array>

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "Calendar.h"
#include "DateTimeEdits.h"
#include "Dates.h"
#include "DesktopFonts.h"
#include "DialogFields.h"
#include "DialogKit.h"
#include "DocumentTextFields.h"
#include "GeneralSwitch.h"
#include "HelpTopic.h"
#include "MessageBox.h"
#include "NumberEdits.h"
#include "QtText.h"

namespace {

struct TModeLook {
    const char* Caption;
    int HelpContext;
    const char* OK;
};
// Indexed by TMode, so the rows must keep the order add, edit, delete.
constexpr std::array<TModeLook, 3> Modes = {{
    {"Add Watch Security", 8521, "OK"},
    {"Edit Watch Security", 8522, "OK"},
    {"Delete Watch Security", 8523, "&Delete"},
}};

// Refuses a minus sign, so an alarm is zero or more. OKBtnClick leaves an alarm of 0 out of its
// comparison.
TNumberEdit* AlarmEdit(QWidget* parent, const char* name, const char* hint) {
    TNumberEdit* edit = MakeNumberEdit(parent, name, 10, 3);
    edit->SetMinusOK(false);
    edit->setToolTip(QString::fromLatin1(hint));
    return edit;
}

} // namespace

// The main window owns the dialog and deletes it with its other children. QPointer turns null when
// that happens, so a later call makes a new dialog instead of returning a dead one.
TEditWatchDlg& EditWatchDlg() {
    static QPointer<TEditWatchDlg> dialog;
    if (!dialog) dialog = new TEditWatchDlg(TGenSwitch::Instance().MainWindow.data());
    return *dialog;
}

TEditWatchDlg::TEditWatchDlg(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TEditWatchDlg"));
    ApplyClassicFont(*this);

    securityGroup_ = new QGroupBox(QStringLiteral(" Security "), this);
    auto* securityLayout = new QGridLayout(securityGroup_);
    nameEdit_ = MakeTextEdit(securityGroup_, "NameEdit", 24,
                             "Type in name (or click 'Select...' to select from master list)");
    codeEdit_ = MakeTextEdit(securityGroup_, "CodeEdit", 16,
                             "Type in code (or click 'Select...' to select from list)");
    selectBtn_ = MakeButton(securityGroup_, "SelectBtn", QStringLiteral("&Select..."));
    selectBtn_->setToolTip(QStringLiteral("Select name from master list"));
    // Otherwise Qt could treat Select as the button that Enter presses while the focus is on it or
    // near it.
    selectBtn_->setAutoDefault(false);
    securityLayout->addWidget(
        MakeLabel(securityGroup_, "NameLabel", QStringLiteral("&Name"), nameEdit_), 0, 0);
    securityLayout->addWidget(nameEdit_, 0, 1, 1, 2);
    securityLayout->addWidget(
        MakeLabel(securityGroup_, "CodeLabel", QStringLiteral("&Code"), codeEdit_), 1, 0);
    securityLayout->addWidget(codeEdit_, 1, 1);
    securityLayout->addWidget(selectBtn_, 1, 2);

    dateGroup_ = new QGroupBox(QStringLiteral(" Initial date "), this);
    auto* dateLayout = new QHBoxLayout(dateGroup_);
    TDateRow date = MakeDateRow(dateGroup_, "DateEdit", "DateUpDown", "CalendarItem", 1950);
    dateEdit_ = date.Field;
    dateUpDown_ = date.UpDown;
    calendarItem_ = date.Calendar;
    dateEdit_->setToolTip(QStringLiteral("Date of first interest in security"));
    dateUpDown_->setToolTip(
        QStringLiteral("Click to enter today's date (if blank) or change date day by day"));
    calendarItem_->setToolTip(QStringLiteral("Click to display calendar and select date"));
    dateLayout->addWidget(MakeLabel(dateGroup_, "DateLabel", QStringLiteral("&Date"), dateEdit_));
    dateLayout->addLayout(date.Layout, 1);

    limitGroup_ = new QGroupBox(QStringLiteral(" Limit "), this);
    auto* limitLayout = new QGridLayout(limitGroup_);
    highEdit_ =
        AlarmEdit(limitGroup_, "HighEdit", "Indicate in table when price rises above this avalue");
    lowEdit_ =
        AlarmEdit(limitGroup_, "LowEdit", "Indicate in table when price falls below this avalue");
    limitLayout->addWidget(
        MakeLabel(limitGroup_, "HighLabel", QStringLiteral("&High alarm"), highEdit_), 0, 0);
    limitLayout->addWidget(highEdit_, 0, 1);
    limitLayout->addWidget(
        MakeLabel(limitGroup_, "LowLabel", QStringLiteral("&Low alarm"), lowEdit_), 1, 0);
    limitLayout->addWidget(lowEdit_, 1, 1);

    TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("OK"));
    okBtn_ = buttons.OK;
    connect(okBtn_, &QPushButton::clicked, this, &TEditWatchDlg::OKBtnClick);
    connect(buttons.Help, &QPushButton::clicked, this,
            [this] { ShowHelpTopic(Modes.at(size_t(mode_)).HelpContext); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(securityGroup_);
    layout->addWidget(dateGroup_);
    layout->addWidget(limitGroup_);
    layout->addLayout(buttons.Layout);

    connect(nameEdit_, &QLineEdit::editingFinished, this, &TEditWatchDlg::NameEditExit);
    connect(codeEdit_, &QLineEdit::editingFinished, this, &TEditWatchDlg::CodeEditExit);
    // Enter in the name or the code takes it and moves on to OK, whose own Enter accepts.
    OnEnter(nameEdit_, [this] {
        NameEditExit();
        SetFocusSafe(okBtn_);
    });
    OnEnter(codeEdit_, [this] {
        CodeEditExit();
        SetFocusSafe(okBtn_);
    });
    connect(selectBtn_, &QPushButton::clicked, this, &TEditWatchDlg::SelectBtnClick);
    connect(dateEdit_, &TDateEdit::OnExit, this, &TEditWatchDlg::DateEditExit);
    // A step changes the field without the user leaving it, so the exit handler is called by hand
    // to bring Entry.Date up to date.
    connect(dateUpDown_, &TUpDownEdit2::Stepped, this, [this](bool up) {
        StepDate(dateEdit_, dateUpDown_, up);
        DateEditExit();
    });
    connect(calendarItem_, &QToolButton::clicked, this, [this] {
        if (Calendar == nullptr) return;
        // Set before the calendar appears, because its opening and closing move the activation
        // that changeEvent watches.
        calendarOpen_ = true;
        Calendar->PopUpBeside(*calendarItem_, *dateEdit_);
    });
    connect(highEdit_, &TNumberEdit::OnExit, this, &TEditWatchDlg::AlarmExit);
    connect(lowEdit_, &TNumberEdit::OnExit, this, &TEditWatchDlg::AlarmExit);
    // Needs the three groups and okBtn_, so it can only come once they are built.
    SetMode(ModeAdd);
    HoldsDocumentText(nameEdit_);
    HoldsDocumentText(codeEdit_);
}

// The child fields are deleted by the base class's destructor, after this class's own members have
// gone. Their signals must not reach handlers such as NameEditExit by then, as those write to
// Entry.
TEditWatchDlg::~TEditWatchDlg() {
    DisconnectFields(this);
}

// In delete mode the three groups are disabled: the entry can be read but not changed, while the
// buttons stay usable.
void TEditWatchDlg::SetMode(TMode mode) {
    mode_ = mode;
    const TModeLook& look = Modes.at(size_t(mode));
    setWindowTitle(QString::fromLatin1(look.Caption));
    setProperty("helpContext", look.HelpContext);
    okBtn_->setText(QString::fromLatin1(look.OK));
    for (QGroupBox* group : {securityGroup_, dateGroup_, limitGroup_})
        group->setEnabled(mode != ModeDelete);
}

void TEditWatchDlg::FillEdits() {
    nameEdit_->setText(ToQString(Entry.Name));
    codeEdit_->setText(ToQString(Entry.Code));
    dateEdit_->SetDateNow(Entry.Date);
    lowEdit_->SetAmount(Entry.LowAlarm);
    highEdit_->SetAmount(Entry.HighAlarm);
}

void TEditWatchDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreDialog(*this);
    calendarOpen_ = false;
    // Keeps the name the entry came in with, so that OKBtnClick can pass it to NameInUse beside
    // the name now typed.
    shownName_ = Entry.Name;
    // A nameless entry counts as new and starts with today's date. This must come before
    // FillEdits, which copies the date into its field.
    if (Entry.Name.empty()) Entry.Date = TodayText();
    FillEdits();
    // The zero timer lets this show event finish first; the picker then opens from the event loop,
    // over a dialog already visible.
    if (mode_ == ModeAdd && Entry.Name.empty())
        QTimer::singleShot(0, this, &TEditWatchDlg::SelectAtShowing);
}

// Takes the calendar's date when the dialog becomes active again after the calendar was opened.
// The flag is cleared first, so one opening is answered once and other activations leave the date
// alone.
void TEditWatchDlg::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !calendarOpen_) return;
    calendarOpen_ = false;
    if (Calendar != nullptr && Calendar->TakeDateInto(*dateEdit_)) DateEditExit();
}

void TEditWatchDlg::NameEditExit() {
    Entry.Name = FromQString(nameEdit_->text()).substr(0, 24);
}

void TEditWatchDlg::CodeEditExit() {
    Entry.Code = FromQString(codeEdit_->text()).substr(0, 4);
}

void TEditWatchDlg::DateEditExit() {
    Entry.Date = dateEdit_->DateNow();
}

// Reads both alarms whichever field was left, so one handler serves the two.
void TEditWatchDlg::AlarmExit() {
    Entry.HighAlarm = highEdit_->Amount();
    Entry.LowAlarm = lowEdit_->Amount();
}

// Works on copies, so a cancelled picker leaves Entry as it was. The visibility test matters for
// the delayed call from showEvent, which may come after the dialog has closed.
void TEditWatchDlg::SelectBtnClick() {
    if (!isVisible()) return;
    std::string name = Entry.Name;
    std::string code = Entry.Code;
    if (!PickSecurityName(name, code)) return;
    // A code is not kept without its name.
    if (name.empty()) code.clear();
    Entry.Name = name.substr(0, 24);
    Entry.Code = code.substr(0, 4);
    nameEdit_->setText(ToQString(Entry.Name));
    codeEdit_->setText(ToQString(Entry.Code));
}

void TEditWatchDlg::SelectAtShowing() {
    SelectBtnClick();
    // The picker came up before the dialog took the focus: the focus now enters the name with
    // the picked name selected, as entering the field does, so a name typed at once replaces it.
    nameEdit_->setFocus(Qt::OtherFocusReason);
    nameEdit_->selectAll();
}

// The fields are read again because OK can be pressed by Enter without the focus leaving them. The
// alarms are committed before AlarmExit reads their amounts.
void TEditWatchDlg::OKBtnClick() {
    NameEditExit();
    CodeEditExit();
    highEdit_->Commit();
    lowEdit_->Commit();
    AlarmExit();
    if (mode_ != ModeDelete && Entry.Name.empty()) {
        nameEdit_->setFocus();
        ShowStandardMessage(2);
        return;
    }
    // An empty name ends the attempt at once, but the next two checks both run, so a single press
    // can report a name in use and crossed alarms.
    bool refused = false;
    if (mode_ != ModeDelete && WatchList.NameInUse(Entry.Name, shownName_)) {
        ShowTaskMessage("Already On List", "This name is already in the watch list.", true, mbOK,
                        mtWarning);
        refused = true;
    }
    // Low 150 with high 120 is refused; equal alarms pass, and so does low 150 with high 0.
    if (Entry.LowAlarm > 0 && Entry.HighAlarm > 0 && Entry.LowAlarm > Entry.HighAlarm) {
        ShowTaskMessage("Check Alarms", "High alarm is less than Low alarm.", true, mbOK,
                        mtWarning);
        lowEdit_->setFocus();
        refused = true;
    }
    if (!refused) accept();
}
