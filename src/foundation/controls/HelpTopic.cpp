#include "HelpTopic.h"

#include <filesystem>
#include <string>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QUrl>
#include <QWidget>

#include "DesktopOpener.h"
#include "Folders.h"
#include "MessageBox.h"
#include "QtText.h"
#include "Win1252.h"

namespace {

// A window or command without a topic of its own opens the contents.
std::string TopicFile(int context) {
    return AddBackslash(HelpPath()) +
           (context > 0 ? std::to_string(context) + ".htm" : "index.htm");
}

void ReportNotInstalled() {
    ShowTaskMessage("Help Not Installed",
                    "The help pages are not installed in the folder [" + FileNameText(HelpPath()) +
                        "].",
                    true, mbOK, mtInformation);
}

// The pages are there but nothing on the desktop opens them: a minimal desktop has no browser.
void ReportNoBrowser(const std::string& topic) {
    const std::string blanks(12, ' ');
    ShowTaskMessage("Cannot Open Help",
                    "Cannot show this help page:\r" + blanks + topic + "\r\r" +
                        "A web browser is needed to view the help pages, and the desktop has "
                        "none set up to open them. A web browser can be installed from the "
                        "desktop's software centre or package manager.",
                    true, mbOK, mtWarning);
}

// The help context of a menu item; an item that opens a submenu may leave it to the submenu.
int ItemHelpContext(const QAction* item) {
    if (item == nullptr) return 0;
    const int context = item->property("helpContext").toInt();
    if (context > 0 || item->menu() == nullptr) return context;
    return item->menu()->property("helpContext").toInt();
}

} // namespace

void ShowHelpTopic(int context) {
    const std::string topic = TopicFile(context);
    std::error_code ec;
    if (!std::filesystem::exists(topic, ec)) return ReportNotInstalled();
    // The desktop may answer later.
    DesktopOpener().Open(QUrl::fromLocalFile(PathToQString(topic)),
                         [topic] { ReportNoBrowser(topic); });
}

int WindowHelpContext(const QWidget* widget) {
    if (widget == nullptr) return 0;
    const int context = widget->property("helpContext").toInt();
    return context > 0 ? context : widget->property("HelpContext").toInt();
}

bool MenuItemHelpKey(QEvent* event) {
    const bool overriding = event->type() == QEvent::ShortcutOverride;
    if (!overriding && event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
    // An open menu takes the keys, whichever window has the focus.
    const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return false;
    // A submenu just opened has nothing highlighted yet: its own item, in the menu above, is.
    const QAction* item =
        menu->activeAction() != nullptr ? menu->activeAction() : menu->menuAction();
    const int context = ItemHelpContext(item);
    if (context <= 0) return false;
    // The key stays the menu's: it is not the short cut of the help contents.
    event->accept();
    if (overriding) return true;
    // The menus close first, so that the page does not open under an open menu.
    while (auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        if (!open->close()) break;
    ShowHelpTopic(context);
    return true;
}
