/*
 * Deals with modal dialogs from timers, which fire in the dialog's own event loop while the
 * command that opened it still waits. WhenModalShows polls until a visible dialog of the class is
 * up and runs its step once; TModalWatch polls as long as it lives.
 */
#include "ModalDialogs.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int PollMs = 5;
// A dialog that has not come after this many polls (10 s) never will.
constexpr int MaxPolls = 2000;

void Poll(const char* className, std::function<void(QWidget*)> step, int polls) {
    QTimer::singleShot(PollMs, qApp, [className, step, polls] {
        QWidget* modal = QApplication::activeModalWidget();
        // Derived classes match too, unlike in TModalWatch, which compares the exact class name.
        if (modal && modal->inherits(className) && modal->isVisible()) return step(modal);
        if (polls >= MaxPolls) {
            ADD_FAILURE() << "no modal " << className << " came";
            return;
        }
        Poll(className, step, polls + 1);
    });
}

} // namespace

void WhenModalShows(const char* className, std::function<void(QWidget* modal)> step) {
    Poll(className, std::move(step), 0);
}

TModalWatch::TModalWatch(std::vector<std::string> letBe) : timer_(std::make_unique<QTimer>()) {
    timer_->setInterval(PollMs);
    QObject::connect(timer_.get(), &QTimer::timeout, [this, letBe] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) return;
        const std::string name = modal->metaObject()->className();
        if (std::find(letBe.begin(), letBe.end(), name) != letBe.end()) return;
        Seen.push_back(name);
        modal->close();
    });
    timer_->start();
}

// The timer dies with the object, so its lambda cannot run on a dead one.
TModalWatch::~TModalWatch() = default;
