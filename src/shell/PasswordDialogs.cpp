/*
 * Holds two dialogs around the program's password: one asks for it before the program runs, the
 * other sets, replaces or removes it. Neither stores anything itself; checking, saving and
 * clearing go through the ProgramPassword functions. Each prepares its fields in FormShow, called
 * from the show event, and ends by accept or reject. The first accepts on a correct password or
 * when none is set, the second only once the change has been stored.
 */
#include "PasswordDialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "Beep.h"
#include "Dates.h"
#include "DesktopFonts.h"
#include "EditKeys.h"
#include "HelpTopic.h"
#include "MessageBox.h"
#include "OptionPage.h"
#include "ProgramPassword.h"
#include "WindowPlace.h"

namespace {

// Password echo mode shows a mask character for each character typed, while text() still returns
// the real entry.
QLineEdit* BlobEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

// Made without a parent: the label gets one when it is added to a layout installed on the dialog,
// which then owns it. Word wrap lets long sentences follow the dialog's width.
QLabel* Line(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

// ---- Enter password ----

TEnterPasswordDlg::TEnterPasswordDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TEnterPasswordDlg"));
    setWindowTitle(QStringLiteral("Enter password"));
    ApplyClassicFont(*this);
    auto* group = new QGroupBox(QStringLiteral(" Enter password "), this);
    passwordEdit_ = BlobEdit(group, "PasswordEdit");
    passwordEdit_->setToolTip(
        QStringLiteral("Type in your password; each character typed will be shown as a blob"));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(passwordEdit_);
    okBtn_ = Button(this, "OKBtn", "OK");
    okBtn_->setDefault(true);
    QPushButton* cancelBtn = Button(this, "CancelBtn", "Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okBtn_);
    buttons->addWidget(cancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageHeading("Enter Password"));
    layout->addWidget(Line(QStringLiteral("This program is password protected.")));
    layout->addWidget(
        Line(QStringLiteral("Type the password in the box below to run the program.")));
    layout->addWidget(group);
    layout->addLayout(buttons);
    // OK leads to the check and not straight to accept, so a wrong password cannot close the
    // dialog as accepted. Enter in the field takes the same path.
    connect(okBtn_, &QPushButton::clicked, this, &TEnterPasswordDlg::OKBtnClick);
    connect(cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    OnEnter(passwordEdit_, [this] { OKBtnClick(); });
}

void TEnterPasswordDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Starts each showing with an empty field and a fresh count of tries, then leaves the look at the
// password record to FirstPaint.
void TEnterPasswordDlg::FormShow() {
    if (QWidget* main = ApplicationMainForm()) CentreOnMainForm(*main, *this);
    passwordEdit_->clear();
    passwordEdit_->setFocus();
    Tries = 0;
    // A zero timer runs its slot from the event loop, after the show event has returned.
    // FirstPaint may close the dialog, which should not happen in the middle of showing it.
    QTimer::singleShot(0, this, &TEnterPasswordDlg::FirstPaint);
}

// Decides whether a password has to be asked for at all. Only the Set state leaves the dialog open
// and waiting for an entry.
void TEnterPasswordDlg::FirstPaint() {
    switch (ReadPasswordState()) {
    // With no password set the dialog accepts itself, and the user has nothing to type.
    case TPasswordState::None:
        accept();
        break;
    case TPasswordState::Set:
        break;
    // A record that cannot be read is not treated as no password: the user is told where it is,
    // and the dialog is rejected without letting an entry be tried.
    case TPasswordState::Unreadable:
        ShowTaskMessage("Cannot Find Password",
                        "Cannot find existing password.\r\rThe password record [" +
                            PasswordRecordPath() +
                            "] is damaged or cannot be read.\r\rCannot run program.\r\r"
                            "Deleting that file removes the password: see program manual for "
                            "help.",
                        true, mbOK, mtWarning);
        reject();
        break;
    }
}

// A correct entry accepts at once. A wrong one is counted, followed by a beep and a wait, and the
// field is emptied before the user is asked whether to try again.
void TEnterPasswordDlg::OKBtnClick() {
    if (CheckPassword(passwordEdit_->text())) {
        accept();
        return;
    }
    ++Tries;
    Beep();
    // The wait comes before the field is cleared and the question appears, so each wrong entry
    // costs this time.
    WaitSeconds(FailureDelaySeconds);
    passwordEdit_->clear();
    passwordEdit_->setFocus();
    // The count is tested first, so the fifth wrong entry rejects without a question. After the
    // first four the question is shown, and any answer but Yes rejects.
    if (Tries >= 5 ||
        ShowTaskMessage("Enter Password",
                        "This program is password protected.\r\r"
                        "You need to enter the correct password in order to gain access to this "
                        "program.\r\rYou have not entered the correct password.\r\r"
                        "Do you want to try again?",
                        true, mbYesNo, mtConfirmation) != mrYes)
        reject();
}

// ---- Options: Password ----

TSetPasswordDlg::TSetPasswordDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TSetPasswordDlg"));
    setWindowTitle(QStringLiteral("Options: Password"));
    // The same topic number is used by HelpBtnClick; change both together.
    setProperty("helpContext", 7071);
    ApplyClassicFont(*this);
    // Gives the wrapped sentences below a width to flow in, measured in the dialog's own font,
    // which is why it follows ApplyClassicFont.
    setMinimumWidth(fontMetrics().averageCharWidth() * 64);

    // QLabel recognises the tags and shows this as rich text, where the line break has to be
    // written as a tag.
    auto* warning = new QLabel(QStringLiteral("<b><font color=\"maroon\">WARNING:</font></b> "
                                              "You will not be able to run the program<br>"
                                              "if you set a password and then forget it."),
                               this);
    warning->setObjectName(QStringLiteral("WarningPanel"));
    warning->setFrameShape(QFrame::StyledPanel);

    usePasswordBox_ = new QGroupBox(QStringLiteral("Use password"), this);
    usePasswordBox_->setObjectName(QStringLiteral("UsePasswordBox"));
    usePasswordBox_->setCheckable(true);
    usePasswordBox_->setToolTip(QStringLiteral("Check this box to use a password"));
    passwordEdit1_ = BlobEdit(usePasswordBox_, "PasswordEdit1");
    passwordEdit2_ = BlobEdit(usePasswordBox_, "PasswordEdit2");
    lPassword1_ = new QLabel(QStringLiteral("&Enter password:"), usePasswordBox_);
    lPassword2_ = new QLabel(QStringLiteral("&Repeat password:"), usePasswordBox_);
    // The buddy makes the letter marked with & in the label move the focus to its field.
    lPassword1_->setBuddy(passwordEdit1_);
    lPassword2_->setBuddy(passwordEdit2_);
    auto* grid = new QGridLayout(usePasswordBox_);
    grid->addWidget(lPassword1_, 0, 0);
    grid->addWidget(passwordEdit1_, 0, 1);
    grid->addWidget(lPassword2_, 1, 0);
    grid->addWidget(passwordEdit2_, 1, 1);

    okBtn_ = Button(this, "OKBtn", "OK");
    okBtn_->setDefault(true);
    QPushButton* cancelBtn = Button(this, "CancelBtn", "Cancel");
    QPushButton* helpBtn = Button(this, "HelpBtn", "&Help");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okBtn_);
    buttons->addWidget(cancelBtn);
    buttons->addWidget(helpBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageHeading("Set Password:"));
    for (const char* text :
         {"A password must be between four and twelve characters long.",
          "A password is case sensitive: 'Secret' and 'secret' are two different passwords.",
          "Check the 'Use password' box and type in your new password beneath.",
          "You will not see what you have typed, just dots.",
          "Type the same password again in the second box to confirm it.",
          "If you do not want to use a password, uncheck the 'Use password' box.",
          "Click the 'Cancel' button to exit without changing your password.",
          "The password only stops the program from starting: your data files themselves are "
          "not protected by it."})
        layout->addWidget(Line(QString::fromLatin1(text)));
    layout->addWidget(warning);
    layout->addWidget(usePasswordBox_);
    layout->addLayout(buttons);

    // The signal clicked is sent for the user's clicks and not for setChecked, so FormShow has to
    // call EnableEntries itself after setting the box.
    connect(usePasswordBox_, &QGroupBox::clicked, this, &TSetPasswordDlg::UsePasswordBoxClick);
    connect(okBtn_, &QPushButton::clicked, this, &TSetPasswordDlg::OKBtnClick);
    connect(cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpBtn, &QPushButton::clicked, this, &TSetPasswordDlg::HelpBtnClick);
    // Enter leads from the first field to the second and from there to the OK button, so that both
    // entries are made before OK is reached.
    OnEnter(passwordEdit1_, [this] { SetFocusSafe(passwordEdit2_); });
    OnEnter(passwordEdit2_, [this] { SetFocusSafe(okBtn_); });
}

void TSetPasswordDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Shows whether a password is in use now, but leaves both fields empty: an existing password is
// not displayed. The focus goes to the first field when the box is ticked, otherwise to OK, since
// the fields are then disabled.
void TSetPasswordDlg::FormShow() {
    if (QWidget* main = ApplicationMainForm()) CentreOnMainForm(*main, *this);
    usePasswordBox_->setChecked(PasswordInUse());
    EnableEntries();
    if (usePasswordBox_->isChecked())
        passwordEdit1_->setFocus();
    else
        okBtn_->setFocus();
}

// Brings the fields and their labels in line with the tick box. Both entries are emptied each
// time, so text typed before unticking the box does not come back when it is ticked again.
void TSetPasswordDlg::EnableEntries() {
    passwordEdit1_->clear();
    passwordEdit2_->clear();
    const bool on = usePasswordBox_->isChecked();
    for (QWidget* control :
         {static_cast<QWidget*>(passwordEdit1_), static_cast<QWidget*>(passwordEdit2_),
          static_cast<QWidget*>(lPassword1_), static_cast<QWidget*>(lPassword2_)})
        control->setEnabled(on);
}

void TSetPasswordDlg::UsePasswordBoxClick() {
    EnableEntries();
}

// Reports a refused entry and empties both fields, since the user cannot see which of the two was
// mistyped. The dialog stays open.
void TSetPasswordDlg::Retype(const char* heading, const char* message) {
    ShowTaskMessage(heading, message, true, mbOK, mtWarning);
    passwordEdit1_->clear();
    passwordEdit2_->clear();
    passwordEdit1_->setFocus();
}

// With the box ticked, saves a new password after two checks; otherwise removes the password. The
// string failure stays empty on success and holds the reason when storing or clearing did not
// work.
void TSetPasswordDlg::OKBtnClick() {
    std::string failure;
    if (usePasswordBox_->isChecked()) {
        // Both entries go through the same cut before they are compared, and the cut text is what
        // gets measured and stored.
        const QString first = CutPassword(passwordEdit1_->text());
        const QString second = CutPassword(passwordEdit2_->text());
        // Equality is tested before length, and case counts. Entries "abc" and "abd" are reported
        // as not repeated correctly, while "abc" typed twice is reported as too short. Two empty
        // fields are equal and so also end as too short, which means OK with the box ticked always
        // needs a typed password.
        if (first != second) {
            Retype("Password Not Correct",
                   "Password not repeated correctly.\r\rPlease retype both entries.");
            return;
        }
        if (first.size() < PasswordMinLength) {
            Retype("Password Too Short",
                   "Password must have at least four characters.\r\rPlease retype both entries.");
            return;
        }
        // Reached only with two equal entries of sufficient length.
        failure = SetPassword(first);
        if (!failure.empty())
            ShowTaskMessage("Password Not Saved",
                            "The new password could not be saved.\r\r" + failure, true, mbOK,
                            mtWarning);
    } else {
        // Called whenever the box is unticked, even if no password was in use when the dialog
        // opened.
        failure = ClearPassword();
        if (!failure.empty())
            ShowTaskMessage("Password Not Removed",
                            "The password could not be removed.\r\r" + failure, true, mbOK,
                            mtWarning);
    }
    // After a failure the dialog stays open with the entries as they are, so the user can try
    // again or cancel.
    if (failure.empty()) accept();
}

void TSetPasswordDlg::HelpBtnClick() {
    ShowHelpTopic(7071);
}
