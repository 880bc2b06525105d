#pragma once

// Dialogs whose pages are shown one at a time (tabs, a list choosing the page, the number of the
// item a page shows): leaving the page shown asks its fields first, as Enter in them does. A field
// that cannot take its text names itself; a value it brought into range is shown; in both the
// page stays and the focus goes to the field. A button that acts (OK) asks the fields of the
// hidden pages too, and brings the page of the field it names into view.

#include <functional>

class QListWidget;
class QStackedWidget;
class QTabWidget;
class QWidget;

// The pages of `stack` keep their fields for the buttons that act; `show` brings a page into view
// with whatever chooses it.
void HoldsEntryPages(QStackedWidget* stack, std::function<void(QWidget* page)> show);

// A click on another tab, its letter, the wheel over the tabs or a key that moves to another tab
// leaves the page shown only when its fields take their text.
void TabsLeaveEntryPages(QTabWidget* tabs);

// The list's rows choose the page `stack` shows: a click on another row or a key that moves in
// the list leaves the page only when its fields take their text. `show` brings a page into view
// (choosing its row).
void ListLeavesEntryPage(QListWidget* list, QStackedWidget* stack,
                         std::function<void(QWidget* page)> show);

// Before the page (or the item it shows) is left: the fields on it take their text as Enter
// would. True, with the message said or the value shown and the focus in the field, when the
// page must stay; false for no page.
bool RefuseLeavingPage(QWidget* page);

// What the entry fields ask. Whether the focus going to the control is for leaving a page (a list
// choosing pages): the field then keeps what was typed for the check, as for a button that acts.
bool ChoosesEntryPage(const QWidget* control);
// Whether the edit is hidden only as its page is not the one shown (or the pages are folded away).
bool OnHiddenEntryPage(const QWidget* edit);
// Brings the page of the edit into view before the edit is named.
void ShowEntryPageOf(QWidget* edit);
