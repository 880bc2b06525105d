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
#include "SetupFile.h"
#include "SingleInstance.h"
#include "UnattendedMessages.h"

void TMainForm::AppIdle(bool& done) {
    // A message shown while the window is first shown runs its own loop: nothing of the
    // start-up may begin beneath it, and the window's place, not yet restored, is no place to
    // remember.
    if (!placed_) return;
    TGenSwitch& gen = Gen();
    gen.InIdlePass = true;
    if (gen.StartingUp) {
        // Cleared before the questions below, whose own message loops bring idle passes too.
        setEnabled(false);
        gen.StartingUp = false;
        gen.FirstIdleRunning = true;
        if (!gen.AutoRun) TCompSwitch::Instance().IndexCompanyNames("");
        gen.FreeLogoWindow();
        // With the splash gone, the warnings of the settings files come in front of the
        // window, each answered before anything else opens.
        setEnabled(true);
        SetupFile.ShowHeldWarnings();
        setEnabled(false);
        const bool allowed = gen.CheckInstallationFiles() && AskProgramPassword();
        if (!allowed)
            close();
        else
            TRunOnlyOnce::Instance().HoldWork(false);
        setEnabled(true);
        // A refused password or a missing file ends the program: nothing more may start, the
        // automatic run least of all.
        if (allowed) FinishStartUp();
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

bool TMainForm::AskProgramPassword() {
    // The password is asked of a person, also in an automatic run.
    const TUnattendedMessages::TInPerson inPerson(unattended_.get());
    return Gen().AskProgramPassword();
}

void TMainForm::FinishStartUp() {
    TGenSwitch& gen = Gen();
    gen.AskUpdateNamesList();
    RunAutomaticDownload();
    if (gen.AutoRun) return;
    Bank().RecoverInterruptedTransfer();
    OpenParameterFile(true);
    if (MiscDown.PromptOnStart) gen.AskDownloadPrices(false);
    gen.ReopenLastFiles();
    if (MiscOper.ShowStopAlarm && FolderWritable(DataPaths[KindPortfolio]))
        TPortSwitch::Instance().ShowStopLossAlarms("", false);
}

void TMainForm::RunAutomaticDownload() {
    TGenSwitch& gen = Gen();
    if (!gen.Unattended) return;
    TDownSwitch& down = TDownSwitch::Instance();
    const int source = AutomaticRunSource(CmdParams);
    if (source > 0 && !down.RunAutomaticDownload(source, AutomaticRunDays(CmdParams)))
        gen.NotAsked.push_back("Stopped: the automatic run took longer than " +
                               std::to_string(down.AutomaticRunLimitMs / 60000) + " minutes");
    close();
    // What the run did not ask is told where its user looks for how it went.
    if (source > 0 && !gen.NotAsked.empty())
        down.NoteInDownloadLog(source, "Automatic run", gen.NotAsked);
}
