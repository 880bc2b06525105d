/*
 * Relays between a run and its dialog: the run's calls become label texts, log rows, logo frames
 * and timer starts, while timer ticks, dial progress, Cancel and closing go back through run_. The
 * derived window must call SetRun before showing, because run_ is used without a null check. The
 * first show calls Show on the run at once and Activate from the event loop. Each way of closing
 * ends in done, which sets closed_; after that, queued progress and a pending activation are
 * dropped.
 */
#include "RunWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "DialLogo.h"
#include "NamePasswordDialog.h"
#include "QtText.h"
#include "WindowPlace.h"

namespace {

constexpr int LogoIntervalMs = 500;
constexpr int GlobeSteps = 48;
// The widest a label's text makes the window, at 96 dpi.
constexpr int MaxFieldWidth = 600;

// The timer is handed back stopped. Its owner deletes it, and the interval holds until a start
// call gives another.
QTimer* MakeTimer(QObject* owner, const char* name, int intervalMs) {
    auto* timer = new QTimer(owner);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(intervalMs);
    return timer;
}

} // namespace

TRunWindow::TRunWindow(QWidget* parent) : QDialog(parent) {
    fields_ = new QFormLayout;
    fields_->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    logo_ = new TDialLogo(this);
    AddField(TRunField::Connection, "Connection:", "LTxtConnection");
    AddField(TRunField::ConnectionStatus, "Status:", "LTxtConStatus");

    showLogBox_ = new QCheckBox(QStringLiteral("Show &event log"), this);
    showLogBox_->setObjectName(QStringLiteral("ShowLogBox"));
    showLogBox_->setToolTip(
        QStringLiteral("Display record of events during connection and downloading"));
    cancelBtn_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelBtn_->setObjectName(QStringLiteral("CancelBtn"));
    // Push buttons in a dialog are auto-default, so without this Enter could press Cancel and end
    // the run.
    cancelBtn_->setAutoDefault(false);
    infoListBox_ = new QListWidget(this);
    infoListBox_->setObjectName(QStringLiteral("InfoListBox"));
    infoListBox_->setMinimumHeight(ScaledPixels(*this, 160));
    infoListBox_->setUniformItemSizes(true);

    auto* top = new QHBoxLayout;
    top->addLayout(fields_, 1);
    top->addWidget(logo_, 0, Qt::AlignTop);
    body_ = new QVBoxLayout;
    auto* controls = new QHBoxLayout;
    controls->addWidget(showLogBox_);
    controls->addStretch();
    controls->addWidget(cancelBtn_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body_);
    layout->addLayout(controls);
    layout->addWidget(infoListBox_, 1);
    // Keeps the window at its layout's size hint, so it shrinks and grows as the log list is
    // hidden and shown. It also means a long label text would widen the window, which is why
    // ShowField shortens texts.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(ScaledPixels(*this, 420));

    checkTimer_ = MakeTimer(this, "CheckTimer", 5000);
    logoTimer_ = MakeTimer(this, "LogoTimer", LogoIntervalMs);
    redialTimer_ = MakeTimer(this, "RedialTimer", 1000);
    connect(checkTimer_, &QTimer::timeout, this, [this] { run_->TimerFired(TRunTimer::Check); });
    connect(redialTimer_, &QTimer::timeout, this, [this] { run_->TimerFired(TRunTimer::Redial); });
    connect(logoTimer_, &QTimer::timeout, this, &TRunWindow::LogoTimerTimer);
    connect(showLogBox_, &QCheckBox::clicked, this, &TRunWindow::ShowLogBoxClick);
    connect(cancelBtn_, &QPushButton::clicked, this, &TRunWindow::CancelBtnClick);
    ApplyLogVisibility();
}

// The label reads "-" until ShowField finds it through labels_. Plain text format keeps markup in
// a shown text from being rendered.
QLabel* TRunWindow::AddField(TRunField field, const char* caption, const char* objectName) {
    auto* label = new QLabel(QStringLiteral("-"), this);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(ScaledPixels(*this, 220));
    fields_->addRow(QString::fromLatin1(caption), label);
    labels_[field] = label;
    return label;
}

void TRunWindow::AddLogLine(const std::string& line) {
    infoListBox_->addItem(ToQString(line));
    // Making the new row current scrolls it into view, so the list follows the latest event.
    infoListBox_->setCurrentRow(infoListBox_->count() - 1);
}

void TRunWindow::ShowField(TRunField field, const std::string& text) {
    const auto found = labels_.find(field);
    // A run may report a field this window has no label for; that text is dropped.
    if (found == labels_.end()) return;
    QLabel* label = found->second;
    const QString whole = ToQString(text);
    // A long folder keeps its start and its end. Any other text, a server's words among them,
    // ends in "..." where it would widen the window past the screen; the log list and the
    // label's tip hold it whole.
    const QString shown =
        field == TRunField::Destination
            ? label->fontMetrics().elidedText(whole, Qt::ElideMiddle, ScaledPixels(*this, 220))
            : label->fontMetrics().elidedText(whole, Qt::ElideRight,
                                              ScaledPixels(*this, MaxFieldWidth));
    label->setText(shown);
    label->setToolTip(shown == whole ? QString() : whole);
}

void TRunWindow::ShowProgress(long long, long long) {}

void TRunWindow::SetLogoState(int state) {
    logoState_ = state;
    if (state == LogoIdle)
        logoTimer_->stop();
    else if (!logoTimer_->isActive())
        logoTimer_->start();
    logo_->SetState(state, 0);
}

// Advances the logo one frame. States 2 to 7 repeat, as 7 steps to 8 and becomes 2; states 11 and
// 12 alternate, as 12 steps to 13 and becomes 11. Above 10 the globe offset also steps back by
// one, wrapping from 0 to 47; adding GlobeSteps first keeps the remainder from going negative.
// While the main window is minimized the state still advances and only the drawing is skipped.
void TRunWindow::LogoTimerTimer() {
    ++logoState_;
    if (logoState_ == 8) logoState_ = 2;
    if (logoState_ == 13) logoState_ = 11;
    if (logoState_ > 10) globeOffset_ = (globeOffset_ + GlobeSteps - 1) % GlobeSteps;
    if (QWidget* main = ApplicationMainForm(); main == nullptr || !main->isMinimized())
        logo_->SetState(logoState_, globeOffset_);
}

void TRunWindow::StartTimer(TRunTimer timer, int intervalMs) {
    QTimer* t = timer == TRunTimer::Redial ? redialTimer_ : checkTimer_;
    // Replaces the interval given in the constructor, and begins the wait anew if the timer is
    // already running.
    t->start(intervalMs);
}

void TRunWindow::StopTimer(TRunTimer timer) {
    (timer == TRunTimer::Redial ? redialTimer_ : checkTimer_)->stop();
}

TDialProgress TRunWindow::DialProgressPoster() {
    // The poster may outlive the window, so it holds a guarded pointer and posts to qApp instead
    // of to the window. The pointer is tested only when the queued call runs. The text is copied,
    // since the caller's string may be gone by then.
    QPointer<TRunWindow> self(this);
    return [self](int state, int error, const std::string& text) {
        // Runs on the window's thread later; a window that has gone by then hears nothing.
        QMetaObject::invokeMethod(
            qApp,
            [self, state, error, text] {
                if (self && !self->closed_) self->run_->DialProgress(state, error, text);
            },
            Qt::QueuedConnection);
    };
}

TCredentialAnswer TRunWindow::AskCredentials(const TCredentialPrompt& prompt) {
    TRasPasswordDlg dialog(this);
    dialog.SetPlace(prompt.PlaceLabel, prompt.Place);
    dialog.SetNameLabel(prompt.NameLabel);
    dialog.SetName(prompt.Name);
    dialog.TimeOutMinutes = prompt.TimeOutMinutes;
    dialog.move(pos() + QPoint(ScaledPixels(*this, prompt.Left), ScaledPixels(*this, prompt.Top)));
    TCredentialAnswer answer;
    // Runs a nested event loop, so this window's timers and queued progress can still reach the
    // run before the answer is returned.
    answer.Ok = dialog.exec() == QDialog::Accepted;
    // Filled in whatever the result, so the run can tell a timeout from a refusal; name and
    // password are passed on only after acceptance.
    answer.TimedOut = dialog.TimedOut;
    if (answer.Ok) {
        answer.Name = dialog.Name();
        answer.Password = dialog.Password();
        answer.SavePassword = dialog.SavePassword();
    }
    return answer;
}

void TRunWindow::ShowLogList() {
    SetShowLog(true);
}

// The box's clicked signal comes from the user's clicks and not from setChecked, so the list has
// to be updated here as well.
void TRunWindow::SetShowLog(bool show) {
    showLogBox_->setChecked(show);
    ApplyLogVisibility();
}

bool TRunWindow::LogShown() const {
    return showLogBox_->isChecked();
}

void TRunWindow::ShowLogBoxClick() {
    ApplyLogVisibility();
}

void TRunWindow::ApplyLogVisibility() {
    infoListBox_->setVisible(showLogBox_->isChecked());
}

void TRunWindow::CloseWindow(bool succeeded) {
    done(succeeded ? QDialog::Accepted : QDialog::Rejected);
}

void TRunWindow::RunEnded() {
    // Set before the signal, so that a slot asking HasEnded already gets true.
    ended_ = true;
    emit RunFinished();
}

void TRunWindow::CancelBtnClick() {
    reject();
}

void TRunWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A later show neither recentres the window nor starts the run a second time.
    if (activated_) return;
    CentreDialog(*this);
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    run_->Show(FromQString(locale.toString(now.date(), QLocale::ShortFormat)),
               FromQString(locale.toString(now.time(), QLocale::LongFormat)));
    activated_ = true;
    // The run starts once the window is up and the event loop turns.
    QTimer::singleShot(0, this, [this] {
        // The window may have been closed between the show and this turn of the event loop.
        if (!closed_) run_->Activate();
    });
}

void TRunWindow::reject() {
    if (closed_) return;
    // Cancel may itself close the window through CloseWindow. QDialog::reject then calls done
    // again, which returns at once, and the first result stands.
    run_->Cancel();
    QDialog::reject();
}

void TRunWindow::done(int result) {
    if (closed_) return;
    // Set before the run is told, so a call back into done or reject from Hide does nothing.
    closed_ = true;
    checkTimer_->stop();
    redialTimer_->stop();
    logoTimer_->stop();
    run_->Hide();
    QDialog::done(result);
}
