/*
 * Builds the start-up window in code, painting its logo and notice into pixmaps, and keeps it up
 * for a minimum time. The constructor lays everything out through FormCreate, but the clock starts
 * in showEvent, so the minimum counts from when the window appears. WaitShownTime then runs the
 * event loop until that timer has fired. The progress methods pass straight through to the bar and
 * do not affect the timing.
 */
#include "Splash.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

#include "Globals.h"
#include "QtText.h"

// Read at every show, so a new value counts from the next show and leaves a timer already running
// as it is.
int TLogoWindow::MinimumShowMs = 3000;

namespace {

constexpr int LogoWidth = 380;
constexpr int LogoHeight = 120;
constexpr int NoticeWidth = 183;
constexpr int NoticeHeight = 15;
const QColor Cream(0xFF, 0xFB, 0xF0);
const QColor Navy(0x00, 0x00, 0x80);

// The edition's logo: its maker's line above the program's title, in navy.
QPixmap LogoPicture() {
    // A pixmap and the application font both need a running QApplication, so the window cannot be
    // made before it.
    QPixmap picture(LogoWidth, LogoHeight);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Navy);
    QFont font = QApplication::font();
    // Sizes are in pixels, not points, because the text must fit fixed rectangles: this line takes
    // y 4 to 34 and the title y 34 to 116, inside the 120 of the picture.
    font.setPixelSize(22);
    painter.setFont(font);
    painter.drawText(QRect(0, 4, LogoWidth, 30), Qt::AlignCenter,
                     ToQString(EditionEntry(EditionNo).FullTitle).section(' ', 0, 0));
    font.setPixelSize(64);
    font.setBold(true);
    // The painter keeps its own copy of the font, so the larger bold one has to be set again
    // before the title is drawn.
    painter.setFont(font);
    painter.drawText(QRect(0, 34, LogoWidth, 82), Qt::AlignCenter, ToQString(EditionShortTitle));
    return picture;
}

QPixmap NoticePicture(int year) {
    QPixmap picture(NoticeWidth, NoticeHeight);
    // The background stays transparent, so the panel's cream shows through around the text.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QFont font = QApplication::font();
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(picture.rect(), Qt::AlignRight | Qt::AlignVCenter,
                     QString::fromUtf8("\u00A9 %1 Corvanta Software").arg(year));
    return picture;
}

// Makes a plain black widget that the caller shapes into an edge line. Without autoFillBackground
// the palette colour would not be painted.
QWidget* BorderPanel(QWidget* parent, const char* name) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::black);
    panel->setPalette(palette);
    return panel;
}

} // namespace

TLogoWindow::TLogoWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("TLogoWindow");
    FormCreate();
}

void TLogoWindow::FormCreate() {
    setFont(QApplication::font());
    LogoTimer = new QTimer(this);
    LogoTimer->setObjectName("LogoTimer");
    // Single shot makes the timer inactive once it fires, which is what WaitShownTime watches for.
    LogoTimer->setSingleShot(true);
    connect(LogoTimer, &QTimer::timeout, this, &TLogoWindow::LogoTimerTimer);

    // With a logo of 380 by 120 the window is 400 by 200, and lineTop below comes to 144. The logo
    // then sits at (10, 12), with 12 pixels above it and 12 between it and the red line.
    const int clientWidth = LogoWidth + 20;
    const int clientHeight = LogoHeight + 80;
    setFixedSize(clientWidth, clientHeight);
    MainPanel = new QWidget(this);
    MainPanel->setObjectName("MainPanel");
    MainPanel->setGeometry(0, 0, clientWidth, clientHeight);
    MainPanel->setAutoFillBackground(true);
    QPalette palette = MainPanel->palette();
    palette.setColor(QPalette::Window, Cream);
    MainPanel->setPalette(palette);

    const int lineTop = LogoHeight + 24;
    HorzRedLine = new QWidget(MainPanel);
    HorzRedLine->setObjectName("HorzRedLine");
    HorzRedLine->setGeometry(8, lineTop, clientWidth - 20, 2);
    HorzRedLine->setAutoFillBackground(true);
    palette.setColor(QPalette::Window, Qt::red);
    HorzRedLine->setPalette(palette);

    LogoImage_Qnt4 = new QLabel(MainPanel);
    LogoImage_Qnt4->setObjectName("LogoImage_Qnt4");
    LogoImage_Qnt4->setPixmap(LogoPicture());
    LogoImage_Qnt4->setGeometry((clientWidth - LogoWidth) / 2, (lineTop - LogoHeight) / 2,
                                LogoWidth, LogoHeight);

    ProgressBar = new QProgressBar(MainPanel);
    ProgressBar->setObjectName("ProgressBar");
    ProgressBar->setTextVisible(false);
    ProgressBar->setGeometry(8, lineTop + 36, 63, 12);
    // The range before SetProgressMax is called.
    ProgressBar->setMaximum(50);

    CopyrightImage21 = new QLabel(MainPanel);
    CopyrightImage21->setObjectName("CopyrightImage21");
    CopyrightImage21->setPixmap(NoticePicture(2021));
    CopyrightImage19 = new QLabel(MainPanel);
    CopyrightImage19->setObjectName("CopyrightImage19");
    CopyrightImage19->setPixmap(NoticePicture(2019));
    // Both notices are made and one is hidden; a ProgramYear other than 2021 shows the 2019 one.
    QLabel* notice = ProgramYear == 2021 ? CopyrightImage21 : CopyrightImage19;
    (ProgramYear == 2021 ? CopyrightImage19 : CopyrightImage21)->hide();
    notice->setGeometry(clientWidth - NoticeWidth - 12, lineTop + 35, NoticeWidth, NoticeHeight);

    // The edges are made after MainPanel, which fills the whole window: later siblings lie on top,
    // so made earlier they would be covered.
    BorderPanel(this, "BorderTop")->setGeometry(0, 0, clientWidth, 1);
    BorderPanel(this, "BorderBottom")->setGeometry(0, clientHeight - 1, clientWidth, 1);
    BorderPanel(this, "BorderLeft")->setGeometry(0, 0, 1, clientHeight);
    BorderPanel(this, "BorderRight")->setGeometry(clientWidth - 1, 0, 1, clientHeight);

    // Without a primary screen the window stays at its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TLogoWindow::showEvent(QShowEvent* event) {
    QPalette palette = ProgressBar->palette();
    palette.setColor(QPalette::Base, Qt::red);
    palette.setColor(QPalette::Highlight, Qt::blue);
    ProgressBar->setPalette(palette);
    // Showing the window again restarts the full minimum time.
    LogoTimer->start(MinimumShowMs);
    QWidget::showEvent(event);
}

// Returns at once when the window was never shown, since the timer is then inactive. Other events,
// user input included, are handled during the wait, so callers must expect their handlers to run.
void TLogoWindow::WaitShownTime() {
    // The splash stays up its few seconds even when the program is ready sooner.
    while (LogoTimer->isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void TLogoWindow::LogoTimerTimer() {
    LogoTimer->stop();
}

// QProgressBar ignores a value outside its range, so the maximum has to be set before positions
// above the old one are sent.
void TLogoWindow::SetProgress(int position) {
    ProgressBar->setValue(position);
}

// Gives -1 until a first position is set, as QProgressBar does.
int TLogoWindow::Progress() const {
    return ProgressBar->value();
}

// A maximum below the current position resets the bar.
void TLogoWindow::SetProgressMax(int maximum) {
    ProgressBar->setMaximum(maximum);
}

int TLogoWindow::ProgressMax() const {
    return ProgressBar->maximum();
}
