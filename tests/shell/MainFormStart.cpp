/*
 * Resets the program's global state, builds and shows the main window on it, and later takes that
 * window down. The caller owns the returned window and ends its life through the closing function,
 * which also uninstalls the general switch. Both work on process-wide globals, so one pair must
 * finish before the next starts.
 */
#include "MainFormStart.h"

#include <filesystem>

#include <QCoreApplication>
#include <QEvent>

#include "BankAccount.h"
#include "Companies.h"
#include "FileKinds.h"
#include "Folders.h"
#include "GeneralSwitch.h"
#include "Globals.h"
#include "MainWindow.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "SetupFile.h"
#include "Splash.h"
#include "SwitchServices.h"

namespace fs = std::filesystem;

namespace {

size_t At(int kind) {
    return static_cast<size_t>(kind);
}

} // namespace

TMainForm* StartWithNoFileOpen() {
    VarGloStartUp();
    TLogoWindow::MinimumShowMs = 0;
    TGenSwitch& gen = TGenSwitch::Instance();
    // The welcome wizard, shown at start-up, is a test of its own.
    gen.WelcomeWanted = false;
    fs::remove_all(IniFilePath());
    // Nothing is reopened at the first idle pass.
    ClearLastFiles();
    // Relies on the kinds being consecutive integers from KindPortfolio to KindBank.
    for (int kind = KindPortfolio; kind <= KindBank; ++kind) {
        FileOpen[At(kind)] = false;
        FileShortName[At(kind)] = "-";
        FilePath[At(kind)].clear();
    }
    CurrentPortfolio.InitEmpty();
    Companies.NewFile();
    BankAccount.InitEmpty();
    SetGenSwitch(&gen);
    auto* form = new TMainForm();
    form->show();
    bool done = true;
    form->AppIdle(done);
    MiscOper.MatchingFiles = false;
    MiscOper.AskCreateBank = false;
    MiscOper.InitialPortfolioWindow = 0;
    MiscOper.InitialCompaniesWindow = 0;
    MiscOper.InitialBankWindow = 0;
    // Removing and recreating each folder leaves it present but empty, whether or not it existed.
    for (int kind = KindPortfolio; kind <= KindBank; ++kind) {
        fs::remove_all(DataPaths[kind]);
        fs::create_directories(DataPaths[kind]);
    }
    return form;
}

void CloseMainForm(TMainForm* form) {
    TGenSwitch& gen = TGenSwitch::Instance();
    // Set only around the delete: the switch is a singleton and outlives this window.
    gen.Closing = true;
    delete form;
    gen.Closing = false;
    SetGenSwitch(nullptr);
    // Runs pending deleteLater calls now, without waiting for an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int kind = KindPortfolio; kind <= KindBank; ++kind)
        FileOpen[At(kind)] = false;
}
