/*
 * Asks for a user name and password, and closes by itself if nobody types for the time allowed.
 * The caller sets the texts and TimeOutMinutes before the dialog is shown, and reads the entries
 * and TimedOut afterwards. Showing it clears TimedOut and starts a one-shot timer, which key
 * presses in the two edits restart by way of eventFilter(). When the timer runs out the dialog is
 * rejected, and TimedOut tells this from Cancel.
 */
#include "NamePasswordDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "QtText.h"
#include "WindowPlace.h"

namespace {

constexpr int MsPerMinute = 60000;

// Qt gives the main Enter key and the one on the keypad different codes.
bool IsEnter(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

} // namespace

TRasPasswordDlg::TRasPasswordDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TRasPasswordDlg"));
    setWindowTitle(QStringLiteral("Enter Name and Password"));
    lWhere_ = new QLabel(this);
    lWhere_->setObjectName(QStringLiteral("LWhere"));
    lTxtWhere_ = new QLabel(this);
    lTxtWhere_->setObjectName(QStringLiteral("LTxtWhere"));
    // The place is shown literally; by default a QLabel would render text that looks like HTML.
    lTxtWhere_->setTextFormat(Qt::PlainText);
    lName_ = new QLabel(QStringLiteral("&User name:"), this);
    lName_->setObjectName(QStringLiteral("LName"));
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName(QStringLiteral("NameEdit"));
    lName_->setBuddy(nameEdit_);
    auto* lPass = new QLabel(QStringLiteral("&Password:"), this);
    lPass->setObjectName(QStringLiteral("LPass"));
    passEdit_ = new QLineEdit(this);
    passEdit_->setObjectName(QStringLiteral("PassEdit"));
    passEdit_->setEchoMode(QLineEdit::Password);
    lPass->setBuddy(passEdit_);
    savePasswordBox_ = new QCheckBox(QStringLiteral("&Save password"), this);
    savePasswordBox_->setObjectName(QStringLiteral("SavePasswordBox"));
    FitEditToChars(*nameEdit_, 24);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press one.
    // Here eventFilter() decides what Enter does in the edits.
    for (QPushButton* b : {ok, cancel})
        b->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout;
    grid->addWidget(lWhere_, 0, 0);
    grid->addWidget(lTxtWhere_, 0, 1);
    grid->addWidget(lName_, 1, 0);
    grid->addWidget(nameEdit_, 1, 1);
    grid->addWidget(lPass, 2, 0);
    grid->addWidget(passEdit_, 2, 1);
    grid->addWidget(savePasswordBox_, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    timedOutTimer_ = new QTimer(this);
    timedOutTimer_->setObjectName(QStringLiteral("TimedOutTimer"));
    timedOutTimer_->setSingleShot(true);
    connect(timedOutTimer_, &QTimer::timeout, this, &TRasPasswordDlg::TimedOutTimerTimer);
    nameEdit_->installEventFilter(this);
    passEdit_->installEventFilter(this);
}

void TRasPasswordDlg::SetPlace(const std::string& label, const std::string& place) {
    lWhere_->setText(ToQString(label));
    lTxtWhere_->setText(ToQString(place));
}

// An ampersand in the label marks the shortcut key that moves to the name edit, its buddy.
void TRasPasswordDlg::SetNameLabel(const std::string& label) {
    lName_->setText(ToQString(label));
}

void TRasPasswordDlg::SetName(const std::string& name) {
    nameEdit_->setText(ToQString(name));
}

std::string TRasPasswordDlg::Name() const {
    return FromQString(nameEdit_->text());
}

std::string TRasPasswordDlg::Password() const {
    return FromQString(passEdit_->text());
}

bool TRasPasswordDlg::SavePassword() const {
    return savePasswordBox_->isChecked();
}

// TimeOutMinutes becomes the timer's interval here (2 gives 120000 ms), so it must be set before
// the dialog is shown. The focus goes to the password if a name is already filled in, else to the
// name.
void TRasPasswordDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TimedOut = false;
    timedOutTimer_->setInterval(TimeOutMinutes * MsPerMinute);
    (nameEdit_->text().isEmpty() ? nameEdit_ : passEdit_)->setFocus();
    RestartTimeOut();
}

void TRasPasswordDlg::RestartTimeOut() {
    timedOutTimer_->stop();
    // With 0 minutes the interval is 0 too, and a started timer would close the dialog at once;
    // the test leaves it stopped.
    if (TimeOutMinutes > 0) timedOutTimer_->start();
}

void TRasPasswordDlg::TimedOutTimerTimer() {
    // Set before reject(), which ends the dialog with the same result as Cancel.
    TimedOut = true;
    reject();
}

// Sees the keys before the edits do: false passes a key on to the edit, true swallows it. Enter
// moves from the name to the password, and from there accepts the dialog.
bool TRasPasswordDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    // Comes before the test for Enter, so moving on from the name also gives the full time again.
    RestartTimeOut();
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!IsEnter(*key)) return false;
    if (watched == nameEdit_)
        passEdit_->setFocus();
    else
        accept();
    return true;
}
