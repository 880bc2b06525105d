#pragma once

// The small chooser under the main window's "WatchDog" buttons: one item for each page.
// Clicking an item, or leaving the chooser without one, closes it and tells its creator the
// choice (1 to 5, 0 none).

#include <functional>

#include <QWidget>

class TAskWatchDog : public QWidget {
    Q_OBJECT
public:
    explicit TAskWatchDog(QWidget* owner = nullptr);
    ~TAskWatchDog() override;

    int Choice() const { return choice_; }
    std::function<void(TAskWatchDog* sender, int choice)> OnClose;

    void ItemClick(int choice);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int choice_ = 0;
    bool closing_ = false;
};
