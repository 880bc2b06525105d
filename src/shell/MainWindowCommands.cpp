// The main window's menus and the enabling of its commands.

#include "MainWindow.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

#include "AboutBox.h"
#include "GeneralSwitch.h"
#include "Globals.h"
#include "MdiWindows.h"
#include "QtText.h"

namespace {

QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& caption, int group) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    SetMenuGroup(menu, group);
    return menu;
}

QAction* AddItem(QMenu* menu, const char* name, const QString& caption,
                 const QKeySequence& shortCut = {}) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    if (!shortCut.isEmpty()) item->setShortcut(shortCut);
    return item;
}

} // namespace

void TMainForm::CreateMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu");
    QMenu* file = AddMenu(bar, "File", "&File", 0);
    connect(AddItem(file, "File_Exit", "E&xit"), &QAction::triggered, this, &QWidget::close);

    QMenu* window = AddMenu(bar, "Window", "&Window", 8);
    connect(AddItem(window, "Window_Cascade", "Ca&scade"), &QAction::triggered, mdiArea_,
            &QMdiArea::cascadeSubWindows);
    connect(AddItem(window, "Window_TileHorz", "Tile &horizontally", QKeySequence("Ctrl+Alt+H")),
            &QAction::triggered, mdiArea_, &QMdiArea::tileSubWindows);
    connect(AddItem(window, "Window_Close", "&Close"), &QAction::triggered, this,
            [] { TGenSwitch::Instance().CloseActiveWindow(); });
    connect(AddItem(window, "Window_CloseAll", "Close &all"), &QAction::triggered, this,
            [] { TGenSwitch::Instance().CloseAllWindows(); });

    QMenu* help = AddMenu(bar, "Help", "&Help", 9);
    connect(AddItem(help, "Help_About", ToQString("&About " + EditionTitle + "...")),
            &QAction::triggered, this, [this] { ShowAboutBox(this); });
    connect(AddItem(help, "Help_AboutComputer", "About your com&puter..."), &QAction::triggered,
            this, [this] { ShowAboutComputerBox(this); });
}

void TMainForm::EnableFileCommands() {}

void TMainForm::EnableWindowCommands() {
    const bool any = !mdiArea_->subWindowList().isEmpty();
    for (const char* name :
         {"Window_Cascade", "Window_TileHorz", "Window_Close", "Window_CloseAll"})
        if (QAction* item = findChild<QAction*>(name)) item->setEnabled(any);
}

void TMainForm::EnablePrintCommands(bool enabled) {
    (void)enabled;
}

void TMainForm::EnableSpecifyCommand(bool enabled, int helpContext) {
    (void)enabled, (void)helpContext;
}

void TMainForm::SetMenuHelpContexts(int kind) {
    (void)kind;
}

void TMainForm::SelectToolbarPage(int kind) {
    (void)kind;
}

void TMainForm::SetFileBarPosition(int position) {
    fileBarPosition_ = position;
}

void TMainForm::ShowLockedMarks(bool visible, int kind) {
    (void)visible, (void)kind;
}

void TMainForm::SetStopGoLight(bool on) {
    (void)on;
}

void TMainForm::SetToolBarStyle(int style) {
    (void)style;
}

void TMainForm::ShowFileNames(int kind) {
    TGenSwitch::Instance().ResetKindWindows(kind);
}

void TMainForm::ShowModifiedMarks() {}
