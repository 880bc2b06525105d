#pragma once

// What the windows over a grid of entries share: a title and a tool bar of text buttons
// above a panel holding the main grid and its vertical scroll bar (the window places both
// itself), the Edit menu and the right-click menu, and commands found by their names. The
// same title, tool bar, grid panel and sort mode serve windows built on other bases.

#include <functional>
#include <initializer_list>

#include <QKeySequence>
#include <QString>
#include <QWidget>

class QAction;
class QCursor;
class QLabel;
class QMenu;
class QScrollBar;
class QToolBar;
class QVBoxLayout;
class TDataGrid;

// The window's title over its tool bar, in the presentation font and its colour as every title
// of the list windows, option pages and WatchDog pages; a refresh applies the font again
// (ApplyPresentationFont), as the options may have changed it.
QLabel* NewTitleLabel(const QString& text, QWidget* parent);
// A tool bar of text-only buttons.
QToolBar* NewTextToolBar(const char* name, QWidget* parent,
                         Qt::Orientation orientation = Qt::Horizontal);

// A grid of that many columns, none fixed, its rows a line of its font with room around.
void SetListColumns(TDataGrid& grid, int count);

// The panel that takes the room left to the grid, with the grid and its vertical scroll bar.
struct TGridPanel {
    QWidget* Panel;
    TDataGrid* Grid;
    QScrollBar* VertBar;
};
TGridPanel NewGridPanel(QWidget* parent);

// Sort mode: the grid shows its sort buttons, the Sort command is checked and the window shows
// the cursor; a second click ends it.
void ToggleSortMode(QWidget& window, TDataGrid& grid, QAction* sortCommand, const QCursor& cursor);
// Sort mode ends: the sort buttons go, the Sort command is unchecked, the cursor is the usual.
void EndSortMode(QWidget& window, TDataGrid& grid, QAction* sortCommand);

class TGridWindow : public QWidget {
    Q_OBJECT
public:
    TDataGrid* MainGrid() const { return mainGrid_; }

protected:
    // The form's name and its caption; the window is deleted when it closes.
    TGridWindow(const char* formName, const QString& caption, QWidget* parent);

    // The button panel: the title label, aligned as given, over the tool bar of that name.
    void CreateButtonPanel(const QString& label, const char* toolbarName,
                           Qt::Alignment titleAlignment);
    // The grid panel with the main grid and its vertical scroll bar.
    void CreateGridPanel();
    // The Edit menu of that name in the main window's menu group, and the right-click menu.
    void CreateMenus(const char* editMenuName, const QString& popupMenuName);

    // A command of the window; a short cut answers anywhere within the window.
    QAction* Command(const char* name, const QString& caption, const std::function<void()>& handler,
                     const QKeySequence& shortCut = {});
    template <typename TWindow>
    QAction* Command(const char* name, const QString& caption, void (TWindow::*handler)(),
                     const QKeySequence& shortCut = {}) {
        return Command(name, caption, Slot(handler), shortCut);
    }
    // A command handler of the window; none for nullptr.
    template <typename TWindow> std::function<void()> Slot(void (TWindow::*handler)()) {
        if (handler == nullptr) return {};
        auto* window = static_cast<TWindow*>(this);
        return [window, handler] { (window->*handler)(); };
    }
    // A command on the tool bar as a button of at least the width (pixels at 96 dpi), with its
    // hint (none for nullptr).
    QAction* AddButton(QToolBar* bar, const char* name, const char* caption,
                       const std::function<void()>& handler, const char* hint,
                       int minimumWidth = 57);
    QAction* Find(const char* name) const;
    void Enable(std::initializer_list<const char*> names, bool on) const;

    // Sorts the count entries the grid pages over: `sort` is given the highlighted entry (0 on
    // the blank row for a new entry) and answers its new place, where the highlight follows it.
    // The blank row stays highlighted: a sort answers a place for "no entry" too, and
    // highlighting that would make the next Edit or Delete take an entry the user never chose.
    // True when the view did not scroll, so that the window fills its rows again itself.
    bool SortUnderHighlight(int count, const std::function<void(int& entry)>& sort);

    void contextMenuEvent(QContextMenuEvent* event) override;

    QWidget* buttonPanel_ = nullptr;
    QVBoxLayout* panelLayout_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QWidget* gridPanel_ = nullptr;
    TDataGrid* mainGrid_ = nullptr;
    QScrollBar* vertScrollBar_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* popupMenu_ = nullptr;
};
