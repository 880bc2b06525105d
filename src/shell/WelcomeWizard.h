#pragma once

// The welcome wizard: tabbed pages of large buttons for the common tasks. A button turns to
// another page or closes the wizard with an action code, which the general switch carries out;
// the wizard itself opens no window and no file.

#include <array>

#include <QDialog>

class QCheckBox;
class QPushButton;
class QTabWidget;

constexpr int WelcomePageCount = 8;

class TWizWelcome : public QDialog {
    Q_OBJECT
public:
    explicit TWizWelcome(QWidget* parent = nullptr);

    // The code of the button that closed the wizard; 0 when closed with Close.
    int ActionCode = 0;
    // Which three of the five indicator buttons the Charts page shows: 1 to 3.
    int IndicatorScroll = 1;

    // The page the wizard last showed in this run, shown first the next time.
    static int LastWelcomePage;

    void FormShow();
    // A page number above the last closes the wizard.
    void TurnToPage(int n);
    void CloseWithAction(int code);
    void WelcomeBtnClick();
    void HelpBtnClick();
    void IndicUpItemClick();
    void IndicDnItemClick();
    QTabWidget* WizPages() const { return wizPages_; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QWidget* BuildPage(int page);
    void ShowIndicators();
    void PageChanged(int index);

    QTabWidget* wizPages_;
    QPushButton* welcomeBtn_;
    QCheckBox* dontShowBox_;
    QPushButton* indicUp_ = nullptr;
    QPushButton* indicDown_ = nullptr;
    std::array<QPushButton*, 5> indicators_{};
    bool shown_ = false;
};
