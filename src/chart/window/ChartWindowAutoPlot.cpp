// AutoPlot: the window steps through the chart names one every interval. The main window's
// idle passes drive the count-down; the count runs on a clock that only goes forward, so that
// midnight or a change of the system clock neither stops it nor makes it jump.

#include "ChartWindow.h"

#include <algorithm>
#include <chrono>

#include <QApplication>
#include <QMdiSubWindow>
#include <QTimer>

#include "ChartNameChoice.h"
#include "ChartServices.h"
#include "ChartSlots.h"
#include "MdiWindows.h"
#include "OperationSettings.h"
#include "QtText.h"
#include "SwitchServices.h"

namespace {

long long SteadySeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(steady_clock::now().time_since_epoch()).count();
}

// The idle passes rest while nothing happens: while AutoPlot runs they are woken this often so
// that the count-down shows each second.
constexpr int WakeIntervalMs = 250;

} // namespace

std::function<long long()> TPlotChart4::MonotonicSeconds = SteadySeconds;

void TPlotChart4::SetAutoPlot(bool on) {
    if (on == autoPlot_) return;
    autoPlot_ = on;
    if (on) {
        autoStart_ = MonotonicSeconds();
        autoInterval_ = std::max(MiscOper.AutoPlotDelay, 1);
        autoCaption_ = windowTitle();
        autoLeft_ = autoInterval_;
        lastSecondsShown_ = -1;
    } else {
        GenSwitch().ShowStatusText("", "");
        setWindowTitle(autoCaption_);
    }
    autoPaused_ = false;
    autoStepping_ = false;
    ChartServices().NotifyPause(false);
    StartWakeTimer(on);
}

void TPlotChart4::SetAutoPlotPause(bool on) {
    autoPaused_ = on;
}

void TPlotChart4::StartWakeTimer(bool on) {
    if (!on) {
        if (wakeTimer_) wakeTimer_->stop();
        return;
    }
    if (!wakeTimer_) {
        wakeTimer_ = new QTimer(this);
        wakeTimer_->setInterval(WakeIntervalMs);
        connect(wakeTimer_, &QTimer::timeout, this, [] { GenSwitch().WakeIdle(); });
    }
    wakeTimer_->start();
}

bool TPlotChart4::AutoPlotTick() {
    if (!autoPlot_ || closing_) return false;
    const long long now = MonotonicSeconds();
    const bool active = IsActiveForm(this);
    const bool maximised = isMaximized() || (MdiFrameOf(this) && MdiFrameOf(this)->isMaximized());
    // A name never changes under a dialog: any modal window freezes the count.
    const bool running = !autoPaused_ && !autoStepping_ && !QApplication::activeModalWidget() &&
                         (ChartType() != AutoPlotSlot || active);
    if (!running) {
        // The seconds left when the count last ran stay left.
        autoStart_ = now + autoLeft_ - autoInterval_;
        setWindowTitle(maximised ? autoCaption_
                                 : autoCaption_ + QStringLiteral("  [AutoPlot: Paused]"));
        return false;
    }
    const long long left = std::max<long long>(autoInterval_ + autoStart_ - now, 0);
    autoLeft_ = left;
    const std::string readOut =
        ("..." + std::to_string(left) + ":" + std::to_string(autoInterval_)).substr(0, 12);
    if (active && left != lastSecondsShown_)
        GenSwitch().ShowStatusText(readOut, "AutoPlot: Name will change in " +
                                                std::to_string(left) + " seconds");
    lastSecondsShown_ = left;
    setWindowTitle(maximised ? autoCaption_
                             : autoCaption_ + QStringLiteral("  [AutoPlot: ") + ToQString(readOut) +
                                   QStringLiteral("]"));
    if (left > 0) return false;
    autoStepping_ = true;
    UpdateNameStatus();
    ChartNameChoice().NextName();
    ReplaceActiveName();
    autoStepping_ = false;
    autoStart_ = MonotonicSeconds();
    autoLeft_ = autoInterval_;
    return true;
}
