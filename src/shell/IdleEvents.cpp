#include "IdleEvents.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QTimer>

TIdleHook::TIdleHook(std::function<void(bool& done)> handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)) {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread());
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TIdleHook::AboutToBlock);
    // The dispatcher's own wake-up signal also comes on loop turns that brought nothing, which
    // kept the handler running without end: the events themselves are watched instead.
    QCoreApplication::instance()->installEventFilter(this);
}

void TIdleHook::Wake() {
    quiet_ = false;
    AboutToBlock();
}

bool TIdleHook::eventFilter(QObject* watched, QEvent* event) {
    if (watched != this) quiet_ = false;
    return QObject::eventFilter(watched, event);
}

void TIdleHook::AboutToBlock() {
    if (quiet_ || scheduled_) return;
    scheduled_ = true;
    QTimer::singleShot(0, this, &TIdleHook::RunHandler);
}

void TIdleHook::RunHandler() {
    scheduled_ = false;
    bool done = true;
    handler_(done);
    quiet_ = done;
}
