#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "ModelStart.h"
#include "SecretStoreKeyring.h"
#include "SetupOper.h"
#include "StartWindow.h"
#include "SwitchServices.h"
#include "TaskDlgQt.h"
#include "VarGlo.h"
#include "VarRep.h"
#include "VarsSet.h"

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
