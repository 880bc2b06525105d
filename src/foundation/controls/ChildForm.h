#pragma once

// The base of every page embedded in a host window (option pages, check pages, lists): a form
// that is never a window of its own but fills a place the host gives it.

#include <QWidget>

class TChildForm : public QWidget {
    Q_OBJECT
public:
    // The host is the owner; the page stays hidden at (0, 0) until the host shows it.
    explicit TChildForm(QWidget* owner = nullptr);

    // Makes the page part of the host: it goes into the container (a panel or a tab page),
    // fills it as the container's size changes, and shows.
    void ShowIn(QWidget* container);
};
