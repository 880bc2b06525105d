// Fonts, placement, tool-bar, scroll-bar and progress utilities of the general switch.

#include "GeneralSwitch.h"

#include <cmath>

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QToolBar>
#include <QWindow>

#include "Folders.h"
#include "Globals.h"
#include "Keyboard.h"
#include "MdiWindows.h"
#include "MessageBox.h"
#include "OperationSettings.h"
#include "QtText.h"
#include "SetupFile.h"
#include "Splash.h"
#include "SystemInformation.h"
#include "WindowPlace.h"

// ---- Fonts and looks ----

void TGenSwitch::ApplyUIFont(QFont& font) const {
    font = QApplication::font();
}

void TGenSwitch::ApplyClassicFont(QFont& font) const {
    font = QApplication::font();
}

bool TGenSwitch::IsVistaOrLater() const {
    return TSystemInformation::IsVistaOrLater();
}

void TGenSwitch::StyleComboBox(QComboBox* box) const {
    // The desktop's style draws the box's frame.
    (void)box;
}

void TGenSwitch::SetListItemHeight(QListWidget* list) const {
    // The height is 15 pixels at 96 dots per inch, scaled to the list's screen: at 144 it is 22.5,
    // which lround takes up to 23. Items added later need another call.
    const int height = static_cast<int>(std::lround(15.0 * list->logicalDpiY() / 96.0));
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setSizeHint(QSize(list->item(i)->sizeHint().width(), height));
}

// ---- Placement ----

void TGenSwitch::CentreOnMainForm(QWidget& form) const {
    if (MainWindow)
        ::CentreOnMainForm(*MainWindow, form);
    else
        ::KeepOnWorkArea(form);
}

void TGenSwitch::KeepOnWorkArea(QWidget& form) const {
    ::KeepOnWorkArea(form);
}

QRect TGenSwitch::MainWindowFrame() const {
    // A maximised window reports the place it would return to, not the full screen. There is no
    // test for a missing main window here, so callers must make it first.
    return MainWindow->isMaximized() ? MainWindow->normalGeometry() : MainWindow->geometry();
}

void TGenSwitch::RememberMainWindowPlacement() {
    if (!MainWindow) return;
    const bool maximised = MainWindow->isMaximized();
    const QRect frame = MainWindowFrame();
    // While the window is maximised its frame is not compared, so moving from one maximised state
    // to the same one does not mark the settings as changed.
    const bool changed =
        MainFormMaximized != maximised ||
        (!maximised && (MainFormLeft != frame.left() || MainFormTop != frame.top() ||
                        MainFormHeight != frame.height() || MainFormWidth != frame.width()));
    if (!changed) return;
    MainFormMaximized = maximised;
    // The stored numbers keep the last normal place when the window is maximised;
    // RestoreMainWindowPlacement needs them to give the window a size to return to.
    if (!maximised) {
        MainFormLeft = frame.left();
        MainFormTop = frame.top();
        MainFormHeight = frame.height();
        MainFormWidth = frame.width();
    }
    // Marks the part of the set-up file that holds these values as changed, which happens only
    // when something differs.
    SetupFile.Changed[SetupPartOper] = true;
}

void TGenSwitch::RestoreMainWindowPlacement() {
    if (!MainWindow) return;
    // The normal frame is set before the window is maximised, so that leaving the maximised state
    // later brings back this frame.
    MainWindow->setGeometry(MainFormLeft, MainFormTop, MainFormWidth, MainFormHeight);
    if (MainFormMaximized)
        MainWindow->showMaximized();
    else
        MainWindow->showNormal();
}

// Gives the left half (mode 0) or the right half (any other mode) of the screen beside the
// desktop's bar. The bar is found from the gaps between the screen and the work area.
QRect HalfScreenFrame(int mode, const QRect& screen, const QRect& workArea) {
    const int left = workArea.left() - screen.left();
    const int right = screen.right() - workArea.right();
    const int top = workArea.top() - screen.top();
    const int bottom = screen.bottom() - workArea.bottom();
    // A bar at the side narrows both halves. With a 1920 wide screen and a bar of 80 at the left,
    // each half is (1920 - 80) / 2 = 920 wide; the halves start at 80 and 1000.
    if (left > 0 || right > 0) {
        const int barWidth = left > 0 ? left : right;
        const int width = (screen.width() - barWidth) / 2;
        const int start = left > 0 ? barWidth : 0;
        return {screen.left() + start + (mode == 0 ? 0 : width), screen.top(), width,
                screen.height()};
    }
    // With the bar above or below, the halves are shortened instead. On 1920 by 1080 with a bar of
    // 40 at the bottom, both are 960 by 1040, starting at 0 and 960.
    const int barHeight = top > 0 ? top : bottom;
    const int width = screen.width() / 2;
    return {screen.left() + (mode == 0 ? 0 : width), screen.top() + (top > 0 ? top : 0), width,
            screen.height() - barHeight};
}

void TGenSwitch::PlaceMainWindow(int mode) {
    if (!MainWindow) return;
    if (mode == 2) {
        MainWindow->showMaximized();
        return;
    }
    // The window leaves its maximised state before it gets the half-screen frame, as that frame is
    // meant for a normal window.
    MainWindow->showNormal();
    const QScreen* screen = MainWindow->screen();
    if (!screen) return;
    const QRect frame = HalfScreenFrame(mode, screen->geometry(), screen->availableGeometry());
    MainWindow->setGeometry(frame);
}

// ---- Tool bars, menus and scroll bars ----

int TGenSwitch::ToolbarItemLeft(QToolBar* bar, QAction* item) const {
    // Qt gives no widget for an action that is not on the bar, and the result is then 0. Otherwise
    // the position is counted from the bar's own left edge.
    const QWidget* view = bar->widgetForAction(item);
    return view ? view->geometry().left() : 0;
}

int TGenSwitch::ToolbarItemWidth(QToolBar* bar, QAction* item) const {
    const QWidget* view = bar->widgetForAction(item);
    return view ? view->geometry().width() : 0;
}

void TGenSwitch::FitPanelHeight(QWidget* panel, QToolBar* bar) const {
    panel->resize(panel->width(), panel->height() + 100);
    // Sets the least and the greatest height together, so the enlargement above does not last: a
    // bar that asks for 30 leaves the panel at 32.
    panel->setFixedHeight(bar->sizeHint().height() + 2);
}

void TGenSwitch::FitPanelWidth(QWidget* panel, QToolBar* bar) const {
    panel->resize(panel->width() + 100, panel->height());
    panel->setFixedWidth(bar->sizeHint().width() + 2);
}

bool TGenSwitch::SubmenuHasItem(const QWidget* container, QAction* item) const {
    // Menus and tool bars are both widgets that hold a list of actions, so one test serves the
    // three HasItem methods. A null container holds nothing.
    return container && container->actions().contains(item);
}

bool TGenSwitch::PopupHasItem(const QWidget* container, QAction* item) const {
    return SubmenuHasItem(container, item);
}

bool TGenSwitch::ToolbarHasItem(const QWidget* container, QAction* item) const {
    return SubmenuHasItem(container, item);
}

void TGenSwitch::RemoveSubmenuItem(QWidget* container, QAction* item) const {
    // Qt takes the action off the container without deleting it, so it can be inserted again
    // elsewhere.
    if (SubmenuHasItem(container, item)) container->removeAction(item);
}

void TGenSwitch::RemovePopupItem(QWidget* container, QAction* item) const {
    RemoveSubmenuItem(container, item);
}

void TGenSwitch::RemoveToolbarItem(QWidget* container, QAction* item) const {
    RemoveSubmenuItem(container, item);
}

void TGenSwitch::MoveIntoSubmenu(QMenu* submenu, int index, QAction* item) const {
    // An item already there stays at its place, whatever the index. Nothing here takes the item
    // out of another menu, since an action may belong to several.
    if (SubmenuHasItem(submenu, item)) return;
    const QList<QAction*> items = submenu->actions();
    // Inserting before a null action appends, so a negative index or one past the end puts the
    // item last.
    submenu->insertAction(index >= 0 && index < items.size() ? items.at(index) : nullptr, item);
}

void TGenSwitch::SetupScrollBar(QScrollBar* bar, int visibleRows, bool hideWhenNotNeeded,
                                int totalRows) const {
    if (visibleRows < totalRows) {
        // The bar's page is the rows in view; its range runs to the last row, as the rows'
        // owners count it (a position stops at maximum - page + 1, see ClampScrollPos).
        bar->setMinimum(0);
        // For 100 rows with 20 in view the maximum is 99 and the page 20; ClampScrollPos then
        // stops at 99 - 20 + 1 = 80, which shows rows 80 to 99.
        bar->setMaximum(totalRows < 2 ? 1 : totalRows - 1);
        bar->setPageStep(visibleRows);
        bar->setEnabled(true);
        bar->setVisible(true);
    } else {
        // When all rows fit, the range and page keep their earlier values; the bar is just
        // switched off, and hidden if the caller wants that.
        bar->setEnabled(false);
        bar->setVisible(!hideWhenNotNeeded);
    }
}

void TGenSwitch::ClampScrollPos(const QScrollBar* bar, int& position) const {
    const int last = bar->maximum() - bar->pageStep() + 1;
    // Only the upper end is limited; a negative position passes through unchanged.
    if (position > last) position = last;
}

void TGenSwitch::DisableReportCommands(const std::string& formName) {
    const QWidget* active = ActiveMdiForm();
    // Another window may be active by now, and its print commands must stay as they are.
    if (!active || active->objectName() != ToQString(formName)) return;
    EnablePrintCommands(false);
    EnableSpecifyCommand(false, 4600);
}

// ---- Other utilities ----

std::string TGenSwitch::ShortenPath(const std::string& path, const QFontMetrics& metrics,
                                    int width) const {
    // The measuring is passed in, so the shortening can test each candidate text in the pixels of
    // the caller's font.
    return ShortenPathText(path, width, [&](const std::string& text) {
        return metrics.horizontalAdvance(PathToQString(text));
    });
}

int TGenSwitch::KeyboardDelayMs() const {
    return ::KeyboardDelayMs();
}

void TGenSwitch::ShowLogoWindow() {
    // The window is made once and used again until FreeLogoWindow; a repeated call just sets its
    // progress back to 0.
    if (!logoWindow_) logoWindow_ = new TLogoWindow();
    logoWindow_->SetProgress(0);
    logoWindow_->show();
    // repaint() draws at once, without waiting for the event loop, which may not be running during
    // start-up.
    logoWindow_->repaint();
}

void TGenSwitch::FreeLogoWindow() {
    if (!logoWindow_) return;
    QPointer<TLogoWindow> logo = logoWindow_;
    // The member is cleared before the wait, so calls to the other logo methods meanwhile find no
    // window. The local QPointer turns null if the window is destroyed during the wait, and
    // deleting null does nothing.
    logoWindow_ = nullptr;
    logo->WaitShownTime();
    delete logo.data();
}

void TGenSwitch::StepLogoProgress() {
    if (logoWindow_) logoWindow_->SetProgress(logoWindow_->Progress() + 1);
}

void TGenSwitch::SetLogoProgressMax(int maximum) {
    if (logoWindow_) logoWindow_->SetProgressMax(maximum);
}

void TGenSwitch::RepaintLogoWindow() {
    if (!logoWindow_) return;
    // Kept above the main window, which was shown after it.
    logoWindow_->raise();
    logoWindow_->repaint();
}

// A negative n stands for no progress and gives the plain title. With n = 3 and m = 12 the text
// ends in "[3:12]"; with a negative m it ends in "[3]".
std::string TitleProgressText(int n, int m) {
    if (n < 0) return EditionShortTitle;
    std::string text = EditionCode + "  [" + std::to_string(n);
    if (m >= 0) text += ":" + std::to_string(m);
    return text + "]";
}

void TGenSwitch::ShowTitleProgress(int n, int m) {
    const std::string title = TitleProgressText(n, m);
    SetApplicationTitle(title);
    // The desktop shows the progress after every window's title, as Qt adds the application's
    // display name to each; an empty name adds nothing, so the titles read as before the run.
    QGuiApplication::setApplicationDisplayName(n < 0 ? QString() : ToQString(title));
    // Qt adds the display name to a title bar only as the window is titled: each window is
    // titled again, so that the progress shows and goes when the run ends.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (QWindow* window = widget->windowHandle()) window->setTitle(window->title());
}

void TGenSwitch::WakeIdle() {
    if (OnWakeIdle) OnWakeIdle();
}

void TGenSwitch::ShowNamesDialog() {
    if (!NamesDialog) return;
    // While the program is minimised or the box is suspended, nothing appears; the flag below
    // still records that the box is wanted.
    if (!Minimised && !ProgressBoxSuspended) {
        NamesDialog->show();
        NamesDialog->repaint();
    }
    ProgressBoxHidden = false;
}

void TGenSwitch::HideNamesDialog() {
    if (!NamesDialog) return;
    if (!Minimised && !ProgressBoxSuspended) NamesDialog->hide();
    // Holds the wanted state, not the visible one, so that ResumeNamesPicker can carry out a hide
    // that was asked for during the suspension.
    ProgressBoxHidden = true;
}

void TGenSwitch::SuspendNamesPicker() {
    ProgressBoxSuspended = true;
}

void TGenSwitch::ResumeNamesPicker() {
    // Must be cleared first: both methods called below test it and would otherwise leave the box
    // untouched.
    ProgressBoxSuspended = false;
    if (ProgressBoxHidden)
        HideNamesDialog();
    else
        ShowNamesDialog();
}

bool TGenSwitch::NamesDialogFlag() const {
    // Tells what is on the screen now, which can differ from ProgressBoxHidden while the box is
    // suspended.
    return NamesDialog && NamesDialog->isVisible();
}
