#pragma once

// Answering the modal dialogs a command shows, from the test: the step runs once a modal
// window of the class is up (the polling starts when the test calls it, before the command).

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTimer;
class QWidget;

// Runs the step on the next modal window that is a T (any widget when T is QWidget).
void WhenModalShows(const char* className, std::function<void(QWidget* modal)> step);

template <typename T> void WhenModal(std::function<void(T* modal)> step) {
    WhenModalShows(T::staticMetaObject.className(),
                   [step](QWidget* modal) { step(static_cast<T*>(modal)); });
}

// Closes every modal window that comes while it lives and notes its class: a run that must ask
// nothing shows that it did not. Windows of the classes let be (one that only shows progress)
// are left alone.
class TModalWatch {
public:
    explicit TModalWatch(std::vector<std::string> letBe = {});
    ~TModalWatch();
    TModalWatch(const TModalWatch&) = delete;
    TModalWatch& operator=(const TModalWatch&) = delete;

    std::vector<std::string> Seen;

private:
    std::unique_ptr<QTimer> timer_;
};
