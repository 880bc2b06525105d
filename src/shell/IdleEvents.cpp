#include "IdleEvents.h"

#include <QAbstractEventDispatcher>
#include <QThread>
#include <QTimer>

TIdleHook::TIdleHook(std::function<void(bool& done)> handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)) {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread());
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TIdleHook::AboutToBlock);
    connect(dispatcher, &QAbstractEventDispatcher::awake, this, &TIdleHook::Awake);
}

void TIdleHook::Wake() {
    quiet_ = false;
    AboutToBlock();
}

void TIdleHook::AboutToBlock() {
    if (quiet_ || scheduled_) return;
    scheduled_ = true;
    QTimer::singleShot(0, this, &TIdleHook::RunHandler);
}

void TIdleHook::Awake() {
    // The loop woke for an event: the handler runs again once that is handled.
    if (!scheduled_) quiet_ = false;
}

void TIdleHook::RunHandler() {
    scheduled_ = false;
    bool done = true;
    handler_(done);
    quiet_ = done;
}
