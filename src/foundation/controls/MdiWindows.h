#pragma once

// The MDI child windows of the main window. Every child carries a fixed tag (its file kind x 100
// plus a window number); a command switch finds an open window by its tag and brings it forward
// instead of opening a second. A child's own menus carry a menu group, and replace the main
// window's menu of the same group while the child is active. These helpers let every area place
// and find its windows without knowing the main window's class.

#include <string>

#include <QList>
#include <Qt>

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QWidget;

// The main window's client area (the central widget of the application's main window); nullptr
// before the main window exists.
QMdiArea* MainMdiArea();

// A form's tag; 0 when it has none.
void SetWindowTag(QWidget* form, int tag);
int WindowTag(const QWidget* form);

// The forms of the open MDI children (the widgets inside their frames), in creation order.
QList<QWidget*> OpenMdiForms();
// The form of the active MDI child; nullptr when none is active.
QWidget* ActiveMdiForm();
// The open MDI form with that tag; nullptr when none.
QWidget* FindOpenWindow(int tag);
// The MDI frame around a form; nullptr when the form is not an MDI child.
QMdiSubWindow* MdiFrameOf(const QWidget* form);
// Whether the user works in the form: an MDI child must be the current child of its client area
// (also while a dialog of the program is in front of the main window); any other form must be
// the active window.
bool IsActiveForm(const QWidget* form);

// Makes the form an MDI child with the tag: it is framed in the main window's client area, shown
// maximised and activated, and its frame goes when the form is closed. Ctrl+F4 is left to the
// form's own commands (its menu's "&Close window"): the frame does not take it. Without a client
// area the form is only tagged and shown on its own. Restored from maximised or minimised, the
// child takes its last normal size, or at first three quarters of the client area, never less than
// its content needs, and stays inside the client area.
void ShowMdiWindow(QWidget* form, int tag);
// Brings an open MDI form to the front, maximised.
void BringForward(QWidget* form);
// Cascades the shown children that are not minimised, the active one last, in front and still
// active: each a title bar below and right of the one behind it, all of one size, as large as the
// client area allows with the cascade's offsets (never less than a child's content needs).
// Minimised children stay minimised.
void CascadeMdiWindows(QMdiArea& area);
// Tiles the same windows over the client area above the minimised ones: side by side for
// Qt::Vertical, one above the other for Qt::Horizontal, in the order they were opened. Minimised
// children stay minimised; the active child stays active.
void TileMdiWindows(QMdiArea& area, Qt::Orientation orientation);
// Releases the form's MDI child after the current event has been handled.
void ReleaseMdiWindow(QWidget* form);

// The menu group of a child's menu (File 0, Edit 1, Entries 2, Reports 3, Charts 4, Analysis 5,
// Options 6, Tools 7, Window 8, Help 9); -1 for a menu without one.
void SetMenuGroup(QMenu* menu, int group);
int MenuGroup(const QMenu* menu);
// The menus of a form that carry a group: its direct child menus, in creation order.
QList<QMenu*> GroupedMenus(const QWidget* form);

// What the command switches ask of the windows they open. A window inherits it beside its widget
// class and overrides the operations it offers; the others do nothing.
class TWindowOperations {
public:
    virtual ~TWindowOperations() = default;
    // The caption: the window's title with the file name and its marks.
    virtual void UpdateCaption() {}
    // An entry window reloads its rows after its document changed.
    virtual void RefreshWindow() {}
    // A report builds itself again from the documents.
    virtual void RebuildReport() {}
    // A report takes the presentation settings again.
    virtual void RefreshLayout() {}
    // Covers the contents while the window is restored to maximised, and uncovers them.
    virtual void ShowModestyPanel() {}
    virtual void HideModestyPanel() {}
    // Prints (empty file name) or saves the window's report; 0 when done, -1 when the window
    // has nothing to print.
    virtual int PrintOrSave(int separatorKind, const std::string& fileName, int copies) {
        (void)separatorKind, (void)fileName, (void)copies;
        return -1;
    }
};

// The operations of a form; nullptr for a form that offers none.
TWindowOperations* WindowOperations(QWidget* form);
