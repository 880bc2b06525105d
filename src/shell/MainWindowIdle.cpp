// The application's idle passes: the first finishes the start-up, every later one tidies up.

#include "MainWindow.h"

#include <QApplication>

#include "CompanySwitch.h"
#include "DownloadSettings.h"
#include "DownloadSwitch.h"
#include "FileKinds.h"
#include "Folders.h"
#include "GeneralSwitch.h"
#include "Switches.h"
#include "Globals.h"
#include "OpenFileDialog.h"
#include "OpenWithFile.h"
#include "OperationSettings.h"
#include "PortfolioSwitch.h"
#include "SingleInstance.h"

void TMainForm::AppIdle(bool& done) {
    TGenSwitch& gen = Gen();
    gen.InIdlePass = true;
    if (gen.StartingUp) {
        // Cleared before the questions below, whose own message loops bring idle passes too.
        setEnabled(false);
        gen.StartingUp = false;
        gen.FirstIdleRunning = true;
        if (!gen.AutoRun) TCompSwitch::Instance().IndexCompanyNames("");
        gen.FreeLogoWindow();
        if (!gen.CheckInstallationFiles() || !gen.AskProgramPassword())
            close();
        else
            TRunOnlyOnce::Instance().HoldWork(false);
        setEnabled(true);
        gen.AskUpdateNamesList();
        RunAutomaticDownload();
        if (!gen.AutoRun) {
            Bank().RecoverInterruptedTransfer();
            OpenParameterFile(true);
            if (MiscDown.PromptOnStart) gen.AskDownloadPrices(false);
            gen.ReopenLastFiles();
            if (MiscOper.ShowStopAlarm && FolderWritable(DataPaths[KindPortfolio]))
                TPortSwitch::Instance().ShowStopLossAlarms("", false);
        }
        gen.FirstIdleRunning = false;
    }
    TDownSwitch::Instance().CloseListFiles();
    // The "Open File" dialog reads its files' descriptions while nothing else waits.
    if (TNewOpenFileDlg* open = TNewOpenFileDlg::Current();
        open && QApplication::activeWindow() == open)
        done = open->FillDescriptionsOnIdle();
    // Idle passes also run inside the first one (the splash's wait, its questions): the wizard
    // waits until the start-up steps, the password among them, are done.
    if (MiscOper.ShowWelcome && !gen.Closing && !gen.FirstIdleRunning &&
        (!QApplication::activeWindow() || QApplication::activeWindow() == this) &&
        gen.WelcomeWanted)
        gen.ShowWelcomeWizard();
    gen.RememberMainWindowPlacement();
    if (done) done = !TCompSwitch::Instance().StepAutoPlots();
    gen.InIdlePass = false;
}

void TMainForm::RunAutomaticDownload() {
    if (!IsAutomaticRun(CmdParams)) return;
    Gen().AutoRun = true;
    if (const int source = AutomaticRunSource(CmdParams); source > 0)
        TDownSwitch::Instance().RunAutomaticDownload(source, AutomaticRunDays(CmdParams));
    close();
}
