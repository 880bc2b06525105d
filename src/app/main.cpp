#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "Folders.h"
#include "Globals.h"
#include "ModelStart.h"
#include "OperationSettings.h"
#include "QtMessageBox.h"
#include "ReportChoices.h"
#include "SecretStoreKeyring.h"
#include "SetupFile.h"
#include "StartWindow.h"
#include "SwitchServices.h"

namespace {

// What the main window answers for the core until the general command switch arrives.
class TAppSwitch : public TGenSwitchServices {
public:
    std::pair<int, int> ScreenSize() override {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen) return TGenSwitchServices::ScreenSize();
        return {screen->size().width(), screen->size().height()};
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    VarGloStartUp();
    VarRepStartUp();
    CmdParams.ReadParams(argc, argv);
    app.setApplicationName(QString::fromStdString(EditionShortTitle));
    InstallQtMessageBox();

    TAppSwitch appSwitch;
    SetGenSwitch(&appSwitch);
    // Passwords of the settings are kept in the desktop's keyring.
    TKeyringSecretStore keyring(IniFilePath());
    SetSecretStore(&keyring);
    ModelStartUp();

    SetupFile.LoadAllSetupParts();

    TStartWindow window;
    if (MainFormMaximized)
        window.showMaximized();
    else
        window.show();
    const int result = app.exec();
    SetSecretStore(nullptr);
    SetGenSwitch(nullptr);
    return result;
}
