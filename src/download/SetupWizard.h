#pragma once

// What the data services' set-up wizards share: pages turned by Next and Back in the program's
// wizard frame, Next enabled only while the page on display has what it needs and reading
// "&Finish" on the last page, the pages of the internet connection, and a start centred over
// the main window on the wizard's first page.

#include <functional>
#include <map>

#include <QDialog>

#include "WizardPages.h"

class QPushButton;
class QStackedWidget;

class TSetupWizard : public QDialog {
public:
    // The page on display.
    int Page = 0;

    void ShowWizPage(int page);
    void EnableNext();
    virtual void NextBtnClick() = 0;
    virtual void BackBtnClick() = 0;

protected:
    struct TFrame {
        const char* Name;
        const char* Caption;
        int HelpContext;
        int LastPage;      // its Next reads "&Finish"
        int FirstBackPage; // Back is enabled from this page on
    };
    TSetupWizard(QWidget* parent, const TFrame& frame);

    void AddPage(QWidget* page);
    // Next is enabled on the page only while the condition holds; on other pages always.
    void NextWhen(int page, std::function<bool()> condition);
    virtual int FirstPage() const = 0;
    void showEvent(QShowEvent* event) override;

    QStackedWidget* pages_;
    QPushButton* backBtn_;
    QPushButton* nextBtn_;
    // The connection being set up.
    TConnectionPages connection_;

private:
    TFrame frame_;
    std::map<int, std::function<bool()>> nextWhen_;
};
