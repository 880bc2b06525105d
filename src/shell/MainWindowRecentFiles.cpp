// The recent-file entries of the main window's menus and Open buttons, their right-click popup,
// and the custom chart-screen entries.

#include "MainWindow.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "GeneralSwitch.h"
#include "PresentationSettings.h"
#include "QtText.h"
#include "RecentFiles.h"
#include "RecentFilesMenu.h"
#include "SetupFile.h"
#include "ToolBarHook.h"

namespace {

// Gives a tool-bar button a drop-down menu beside its own command.
void AttachMenu(const QObject* form, const char* buttonName, QMenu* menu) {
    // The button is looked up as an action by its object name. A form without it is left as it is,
    // so a missing button costs only its drop-down.
    QAction* button = form->findChild<QAction*>(buttonName);
    if (!button) return;
    button->setMenu(menu);
    // The popup mode belongs to the button widget, not to the action, so it has to be set on the
    // widget. widgetForAction gives null for a bar that does not hold the action, and the cast
    // passes that null on. MenuButtonPopup keeps the click on the button for its own command and
    // opens the menu from the arrow.
    for (QToolBar* bar : form->findChildren<QToolBar*>())
        if (auto* view = qobject_cast<QToolButton*>(bar->widgetForAction(button)))
            view->setPopupMode(QToolButton::MenuButtonPopup);
}

} // namespace

// Has to run before LinkRecentFiles and before a right click is handled, since both use lastFiles_
// and recentPopup_ without a check. The File_Reopen menu must already exist, as the last loop uses
// it unchecked.
void TMainForm::CreateRecentFileMenus() {
    lastFiles_ = new TLastFilesPopupMenu(this);
    recentPopup_ = new QMenu(this);
    recentPopup_->setObjectName("RecentFilePopup");
    const struct {
        const char* name;
        const char* caption;
        std::function<void()> action;
    } items[] = {
        {"Recent_Pin", "&Pin entry in position", [this] { PinRecentFile(true); }},
        {"Recent_Unpin", "&Unpin entry", [this] { PinRecentFile(false); }},
        {"Recent_Remove", "Remo&ve entry from list", [this] { RemoveRecentFile(); }},
        {"Recent_Raise", "&Raise entry in list", [this] { MoveRecentFileEntry(-1); }},
        {"Recent_Lower", "L&ower entry in list", [this] { MoveRecentFileEntry(+1); }},
    };
    // The object names are what EnableRecentFilePopup searches for. It finds them from the main
    // window because the popup is its child.
    for (const auto& i : items) {
        QAction* item = recentPopup_->addAction(i.caption);
        item->setObjectName(i.name);
        connect(item, &QAction::triggered, this, i.action);
    }
    // A right click on an entry of the menus comes back as a posted event.
    for (QMenu* menu : {lastFiles_->AllFiles, lastFiles_->PortfolioFiles, lastFiles_->BankFiles,
                        lastFiles_->CompaniesFiles, findChild<QMenu*>("File_Reopen")})
        menu->setContextMenuPolicy(Qt::PreventContextMenu);
}

// Called again after each change to a list, so that the menus show the new order and pins.
// File_Reopen does not get copies: it shows the very actions of AllFiles, and clear() merely takes
// these out, as QMenu deletes only actions that it owns. It therefore has to be refilled after
// each Rebuild.
void TMainForm::LinkRecentFiles() {
    lastFiles_->Rebuild();
    QMenu* reopen = findChild<QMenu*>("File_Reopen");
    reopen->clear();
    reopen->addActions(lastFiles_->AllFiles->actions());
    AttachMenu(this, "Single_Open", lastFiles_->AllFiles);
    AttachMenu(this, "Port_Open", lastFiles_->PortfolioFiles);
    AttachMenu(this, "Bank_Open", lastFiles_->BankFiles);
    AttachMenu(this, "Comp_Open", lastFiles_->CompaniesFiles);
}

bool TMainForm::event(QEvent* event) {
    if (event->type() == ToolItemRightClickEvent) {
        // The event's type number is the sole ground for this cast, so no other event class may
        // use the same number.
        auto* click = static_cast<TToolItemRightClick*>(event);
        WMItemRightClick(click->Item, click->ScreenPoint);
        return true;
    }
    return QMainWindow::event(event);
}

// The entry is remembered here because the popup's commands run later and get no argument; they
// find their target through rightClickedItem_.
void TMainForm::WMItemRightClick(QAction* item, const QPoint& at) {
    rightClickedItem_ = item;
    // An entry's tag is 100 plus its position, so 103 is the third entry. A tag of 100 or less,
    // which includes an action without the property (it reads as 0), has no position and gets no
    // popup.
    if (!item || item->property("tag").toInt() <= 100 || item->text() == " -") return;
    EnableRecentFilePopup();
    recentPopup_->popup(at);
}

void TMainForm::EnableRecentFilePopup() {
    // With tag 102 and five filled positions, n is 2 and both Raise and Lower are enabled. At n =
    // 1 Raise is off, and at n = 5 Lower is off.
    const int n = rightClickedItem_ ? rightClickedItem_->property("tag").toInt() - 100 : 0;
    const TLastFileList* list =
        rightClickedItem_ ? LastFileListOfKind(rightClickedItem_->property("kind").toInt())
                          : nullptr;
    // The 1 is only a filler for a missing list: valid is then false and all five commands are
    // disabled.
    const int last = list ? LastFilledPosition(*list) : 1;
    const bool valid = list && n > 0 && n <= last;
    const bool pinned = valid && rightClickedItem_->property("pinned").toBool();
    findChild<QAction*>("Recent_Pin")->setEnabled(valid && !pinned);
    findChild<QAction*>("Recent_Unpin")->setEnabled(valid && pinned);
    findChild<QAction*>("Recent_Remove")->setEnabled(valid);
    findChild<QAction*>("Recent_Raise")->setEnabled(valid && n > 1);
    findChild<QAction*>("Recent_Lower")->setEnabled(valid && n < last);
}

// Gives the list that holds the entry last right-clicked and its position, counted from 1, in n.
// Null means that there is nothing to act on, though n has been written even then. The upper limit
// is the list's full size, which keeps n - 1 a usable index; whether the position is filled is
// tested only when the popup is enabled.
TLastFileList* TMainForm::RightClickedList(int& n) const {
    n = rightClickedItem_ ? rightClickedItem_->property("tag").toInt() - 100 : 0;
    if (n < 1 || n > LastFileCount) return nullptr;
    return LastFileListOfKind(rightClickedItem_->property("kind").toInt());
}

void TMainForm::PinRecentFile(bool pinned) {
    int n = 0;
    TLastFileList* list = RightClickedList(n);
    if (!list) return;
    (*list)[static_cast<size_t>(n - 1)].Pinned = pinned;
    // Each of the three edits follows the same order: change the list, mark this part of the setup
    // as changed, then rebuild the menus from the list.
    SetupFile.Changed[SetupPartOper] = true;
    LinkRecentFiles();
}

void TMainForm::RemoveRecentFile() {
    int n = 0;
    TLastFileList* list = RightClickedList(n);
    if (!list) return;
    RemoveRecentFileEntry(*list, n);
    SetupFile.Changed[SetupPartOper] = true;
    LinkRecentFiles();
}

// A step of -1 moves the entry towards position 1, +1 away from it.
void TMainForm::MoveRecentFileEntry(int step) {
    int n = 0;
    TLastFileList* list = RightClickedList(n);
    // The null test must come first, because the swap takes the list by dereferencing it. A
    // refused swap leaves the setup unmarked and the menus as they are.
    if (!list || !SwapRecentFileEntries(*list, n, step)) return;
    SetupFile.Changed[SetupPartOper] = true;
    LinkRecentFiles();
}

void TMainForm::NameScreenMenuItems() {
    for (int n = 1; n <= 4; ++n) {
        const auto i = static_cast<size_t>(n - 1);
        // A screen counts as used only with both a file and a description. With one of them
        // missing, the menu entry reads "2: <Empty>" for the second screen and is disabled.
        const bool used = !ScreenSave.ScreenFile[i].empty() && !ScreenSave.Description[i].empty();
        if (QAction* item = findChild<QAction*>(QString("Plot_Screen%1").arg(n))) {
            item->setText(used ? ToQString(ScreenSave.Description[i])
                               : QString("%1: <Empty>").arg(n));
            item->setEnabled(used);
        }
        if (QAction* button = findChild<QAction*>(QString("PlotScreen%1Item").arg(n))) {
            // The button's text does not depend on used: a saved text is shown even on a disabled
            // button, and "<2>" stands in when there is none.
            button->setText(!ScreenSave.ButtonText[i].empty() ? ToQString(ScreenSave.ButtonText[i])
                                                              : QString("<%1>").arg(n));
            button->setToolTip(ToQString(ScreenSave.Description[i]));
            button->setEnabled(used);
        }
    }
}
