#pragma once

// Answering the modal dialogs a command shows, from the test: the step runs once a modal
// window of the class is up (the polling starts when the test calls it, before the command).

#include <functional>

class QWidget;

// Runs the step on the next modal window that is a T (any widget when T is QWidget).
void WhenModalShows(const char* className, std::function<void(QWidget* modal)> step);

template <typename T> void WhenModal(std::function<void(T* modal)> step) {
    WhenModalShows(T::staticMetaObject.className(),
                   [step](QWidget* modal) { step(static_cast<T*>(modal)); });
}
