#pragma once

// The help of a window or dialog: its topic page in the help folder, opened in the browser (the
// contents for context 0). A message says so when the help is not installed, or when the desktop
// has no browser to show it.

class QEvent;
class QWidget;

void ShowHelpTopic(int context);

// The help context a window or dialog carries ("helpContext", or "HelpContext" in some); 0 for
// none.
int WindowHelpContext(const QWidget* widget);

// F1 on the highlighted item of an open menu opens the item's page (for an item that opens a
// submenu, the submenu's) in place of the help contents the key stands for elsewhere. Given
// every event by an application-wide event filter; true when it took the event.
bool MenuItemHelpKey(QEvent* event);
