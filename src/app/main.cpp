#include <optional>

#include <QApplication>

#include "ChartServices.h"
#include "CompanySwitch.h"
#include "DesktopOpener.h"
#include "DialogFrames.h"
#include "DialupNmcli.h"
#include "DownloadSwitch.h"
#include "Folders.h"
#include "GeneralSwitch.h"
#include "Globals.h"
#include "MainWindow.h"
#include "MessageBox.h"
#include "ModelStart.h"
#include "Numbers.h"
#include "OldFileServices.h"
#include "PortfolioSwitch.h"
#include "QtMessageBox.h"
#include "ReportChoices.h"
#include "ScreenCursors.h"
#include "SecretStoreKeyring.h"
#include "SingleInstance.h"
#include "UnattendedMessages.h"
#include "ToolBarHook.h"
#include "WatchDogArea.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    VarGloStartUp();
    VarRepStartUp();
    // A second copy may have to say that the running one does not answer.
    SetApplicationTitle(EditionShortTitle);
    InstallQtMessageBox();
    // A second copy hands its parameters to the running one and ends. The running copy works
    // in another folder: a file is named to it by the name it has in this copy's start folder.
    const std::vector<std::string> params = CommandLineParameters(argc, argv, StartFolder());
    {
        // The automatic run is started where nobody answers a box.
        std::optional<TErrorOutputMessages> toErrorOutput;
        if (!params.empty() && LowCaseText(params.front()) == "/a") toErrorOutput.emplace();
        if (!TRunOnlyOnce::Instance().CheckAndHandOver(params)) return 0;
    }
    SetCurrentYear();
    QApplication::setApplicationName(QString::fromStdString(EditionShortTitle));
    // The desktop matches the program's windows to its installed desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("quintrel"));

    TDialogFrames dialogFrames;
    app.installEventFilter(&dialogFrames);
    InstallToolBarRightClickHook();
    TGenSwitch& gen = TGenSwitch::Instance();
    SetGenSwitch(&gen);
    SetPortSwitch(&TPortSwitch::Instance());
    InstallWatchDog();
    SetCompSwitch(&TCompSwitch::Instance());
    SetChartServices(&TCompSwitch::Instance().ChartServicesOf());
    SetDownSwitch(&TDownSwitch::Instance());
    SetOldFileServices(&PortOldFileServices());
    // Passwords of the settings are kept in the desktop's keyring.
    TKeyringSecretStore keyring(IniFilePath());
    SetSecretStore(&keyring);
    // Dial-up connections are NetworkManager's; the settings check their names against them.
    TNmcliDialup dialup;
    SetDialupPhonebook(&dialup);
    // Pages, manuals and web addresses go to xdg-open, which says when no program took them.
    TXdgOpener opener;
    SetDesktopOpener(&opener);
    ModelStartUp();

    int result = 0;
    {
        TMainForm mainForm;
        mainForm.show();
        result = QApplication::exec();
    }
    SetDesktopOpener(nullptr);
    SetDialupPhonebook(nullptr);
    SetSecretStore(nullptr);
    SetOldFileServices(nullptr);
    SetDownSwitch(nullptr);
    SetChartServices(nullptr);
    SetCompSwitch(nullptr);
    RemoveWatchDog();
    SetPortSwitch(nullptr);
    SetGenSwitch(nullptr);
    RemoveToolBarRightClickHook();
    ClearScreenCursors();
    return result;
}
