// The general switch's tools: backup and restore, the program password, the welcome wizard and
// the operation and tax-rate options.

#include "GeneralSwitch.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

#include "BankSwitch.h"
#include "CompanySwitch.h"
#include "DownloadSwitch.h"
#include "FileKinds.h"
#include "Globals.h"
#include "MdiWindows.h"
#include "PortfolioSwitch.h"

#include "BackupDialog.h"
#include "OperationOptionsDialog.h"
#include "PasswordDialogs.h"
#include "ProgramPassword.h"
#include "TaxRateOptionsDialog.h"
#include "WelcomeWizard.h"

namespace {

// The window the user works in, kept over a modal dialog and given the keys again after it.
// Left to the window system, the closing dialog may leave no window active, or activate one
// hidden behind the main window (a notes window), which then takes the keys typed next. A
// window the dialog closed (a restore closes those whose files it replaced) hands over to the
// main window and its front-most child.
class TActiveWindowKeeper {
public:
    explicit TActiveWindowKeeper(QWidget* main)
        : main_(main), window_(QApplication::activeWindow()), focus_(QApplication::focusWidget()) {
        if (QMdiArea* area = MainMdiArea()) child_ = area->activeSubWindow();
    }
    void Restore() const {
        QWidget* window = window_ && window_->isVisible() ? window_.data() : main_.data();
        if (!window) return;
        window->raise();
        window->activateWindow();
        if (QMdiArea* area = MainMdiArea(); area && area->window() == window) {
            QMdiSubWindow* child = child_ && child_->isVisible() ? child_.data() : FrontChild(area);
            if (child) area->setActiveSubWindow(child);
        }
        if (focus_ && focus_->isVisible() && focus_->window() == window)
            focus_->setFocus(Qt::ActiveWindowFocusReason);
    }

private:
    static QMdiSubWindow* FrontChild(QMdiArea* area) {
        const QList<QMdiSubWindow*> children = area->subWindowList(QMdiArea::StackingOrder);
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if ((*it)->isVisible()) return *it;
        return nullptr;
    }

    QPointer<QWidget> main_;
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
    QPointer<QMdiSubWindow> child_;
};

void RunBackupDialog(QWidget* main, bool restoreMode) {
    const TActiveWindowKeeper keeper(main);
    {
        TBackupDlg dialog(main, restoreMode);
        dialog.exec();
    }
    keeper.Restore();
    // The windows the restore let go are deleted at the next pass of the event loop; then the
    // window in front is known for certain.
    if (main) QTimer::singleShot(0, main, [keeper] { keeper.Restore(); });
}

} // namespace

void TGenSwitch::ShowRestoreDialog() {
    RunBackupDialog(MainWindow.data(), true);
}

void TGenSwitch::ShowBackupDialog() {
    RunBackupDialog(MainWindow.data(), false);
}

bool TGenSwitch::AskProgramPassword() {
    if (!PasswordInUse()) return true;
    TEnterPasswordDlg dialog(MainWindow.data());
    return dialog.exec() == QDialog::Accepted;
}

void TGenSwitch::ShowPasswordOptions() {
    TSetPasswordDlg dialog(MainWindow.data());
    dialog.exec();
}

void TGenSwitch::ShowOperationOptions(int page) {
    TOptOperDlg dialog(MainWindow.data(), page);
    dialog.exec();
}

void TGenSwitch::ShowTaxRateOptions(int page) {
    TOptCostDlg dialog(MainWindow.data(), page);
    dialog.exec();
}

void TGenSwitch::ShowWelcomeWizard() {
    if (WelcomeShowing) return;
    // The wizard counts as up until its action is done: the action's own dialogs run idle
    // passes, which would otherwise bring the wizard back on top of them.
    WelcomeShowing = true;
    int code = 0;
    {
        TWizWelcome wizard(MainWindow.data());
        wizard.exec();
        code = wizard.ActionCode;
    }
    UpdateCommands();
    WelcomeWanted = code > 0;
    RunWelcomeAction(code);
    WelcomeShowing = false;
}

void TGenSwitch::RunWelcomeAction(int code) {
    if (const int kind = code / 100; kind >= KindPortfolio && kind <= KindClub) {
        OpenFileIfClosed(kind);
        if (!FileOpen[static_cast<size_t>(kind)]) return;
    }
    TPortSwitch& port = TPortSwitch::Instance();
    TCompSwitch& comp = TCompSwitch::Instance();
    switch (code) {
    case 1:
        return OpenManual(EditionShortTitle + " Getting Started.pdf");
    case 2:
        return OpenManual(EditionShortTitle + " User Manual.pdf");
    case 11:
    case 21:
    case 31:
        NewFileCommand(code / 10);
        return;
    case 12:
    case 22:
    case 32:
        return OpenFileDialog(code / 10);
    case 111:
        return port.ShowPortfolioUpdate();
    case 112:
        return port.OpenTransactions();
    case 113:
        return port.OpenDividends();
    case 121:
        return port.ShowCurrentSummary();
    case 122:
        return port.ShowHistoricSummary();
    case 123:
        return port.ShowTransactionsReport(nullptr);
    case 124:
        return port.ShowDividendsReport(nullptr);
    case 125:
        return port.ShowCGTReport(nullptr);
    case 126:
        return port.ShowCGTHistoricSummary();
    case 211:
        return comp.OpenCompanyPrices();
    case 212:
        return comp.OpenCompanyNames();
    case 221:
        return comp.ShowPricesReport();
    case 222:
        return comp.ShowPerformanceReport();
    case 311:
        return TBankSwitch::Instance().ShowTransactionsWindow();
    case 321:
        return TBankSwitch::Instance().ShowTransactionsReport();
    case 601:
        return TDownSwitch::Instance().RunCorvantaWizard(1);
    case 602:
        return TDownSwitch::Instance().RunCorvantaWizard(5);
    case 603:
        return TDownSwitch::Instance().RunCitiFeedWizard();
    case 801:
        return port.RunVirtualWizard();
    default:
        break;
    }
    if (code >= 701 && code <= 705) ShowWatchDog(code - 701);
    if ((code >= 1201 && code <= 1209) || (code >= 1301 && code <= 1399) ||
        (code >= 1401 && code <= 1409))
        comp.PlotAFixedScreen(code - 1200);
}
