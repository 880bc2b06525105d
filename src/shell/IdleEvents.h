#pragma once

// The application's idle event: the handler runs once each time the event loop has handled what
// was waiting and is about to sleep. A handler that is not done (done left false) is called
// again at once; otherwise it waits for the next event to arrive and be handled.

#include <functional>

#include <QObject>

class TIdleHook : public QObject {
    Q_OBJECT
public:
    explicit TIdleHook(std::function<void(bool& done)> handler, QObject* parent = nullptr);

    // Runs the handler again soon, as if an event had arrived.
    void Wake();

protected:
    // Any event the application handles, other than the hook's own call, ends the rest.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AboutToBlock();
    void RunHandler();

    std::function<void(bool& done)> handler_;
    // Nothing happened since the handler last ran and was done.
    bool quiet_ = false;
    bool scheduled_ = false;
};
