/*
 * Supplies the common parts of windows built around a grid, as free functions for windows on any
 * base and as a base class that ties them together. A derived window calls the Create methods
 * first, since the panels, grid and menus are null until then, and adds its commands afterwards.
 * Commands are children of the window and are looked up by object name, so names must be unique
 * within it. Sorting runs through a callback that carries the highlighted entry to its new place.
 */
#include "GridWindow.h"

#include <algorithm>

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QToolTip>
#include <QVBoxLayout>

#include "DataGrid.h"
#include "MdiWindows.h"
#include "OptionPage.h"
#include "WindowPlace.h"

namespace {

QString Ellipsis() {
    return QStringLiteral("...");
}

// A title that fits its window: when the window is narrower than the title, the title ends in
// "..." and its tip shows it whole.
class TTitleLabel : public QLabel {
public:
    TTitleLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

    // Room for the start of the title and the "...", so that the window may be narrower.
    QSize minimumSizeHint() const override {
        const QSize whole = QLabel::minimumSizeHint();
        // The second part is what the label needs besides its text, such as margins. The minimum
        // is thus three characters, the dots and those margins, or the whole title when that is
        // shorter.
        const int cut = fontMetrics().horizontalAdvance(text().left(3) + Ellipsis()) +
                        (whole.width() - fontMetrics().horizontalAdvance(text()));
        return {std::min(whole.width(), cut), whole.height()};
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (!IsCut()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter p(this);
        // Drawn through the style with the label's own alignment, palette and enabled state, so a
        // cut title looks the same as a whole one.
        style()->drawItemText(&p, contentsRect(),
                              QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                              isEnabled(), ShownText(), foregroundRole());
    }
    bool event(QEvent* event) override {
        // Only a cut title shows its full text as a tip; otherwise QLabel handles the event as
        // usual.
        if (event->type() == QEvent::ToolTip && IsCut()) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
            return true;
        }
        return QLabel::event(event);
    }

private:
    bool IsCut() const { return fontMetrics().horizontalAdvance(text()) > contentsRect().width(); }
    // The title cut at a character so that it and the "..." fit the label.
    QString ShownText() const {
        const int room = contentsRect().width();
        QString cut = text();
        // Drops one character at a time until the rest and the dots fit. In a very narrow label
        // nothing but the dots remains.
        while (!cut.isEmpty() && fontMetrics().horizontalAdvance(cut + Ellipsis()) > room)
            cut.chop(1);
        // Spaces left at the cut go too, so "Annual " becomes "Annual..." and not "Annual ...".
        while (cut.endsWith(QLatin1Char(' ')))
            cut.chop(1);
        return cut + Ellipsis();
    }
};

} // namespace

QLabel* NewTitleLabel(const QString& text, QWidget* parent) {
    auto* label = new TTitleLabel(text, parent);
    label->setObjectName(QStringLiteral("TitleLabel"));
    ApplyPresentationFont(*label);
    return label;
}

QToolBar* NewTextToolBar(const char* name, QWidget* parent, Qt::Orientation orientation) {
    auto* bar = new QToolBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setOrientation(orientation);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return bar;
}

void SetListColumns(TDataGrid& grid, int count) {
    grid.SetColCount(count);
    grid.SetFixedCols(0);
    // The height comes from the font the grid has now: a font height of 16 gives rows of 20. After
    // a change of font this has to be called again.
    grid.SetDefaultRowHeight(QFontMetrics(grid.font()).height() + 4);
}

TGridPanel NewGridPanel(QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("GridPanel"));
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* grid = new TDataGrid(panel);
    grid->setObjectName(QStringLiteral("MainGrid"));
    auto* bar = new QScrollBar(Qt::Vertical, panel);
    bar->setObjectName(QStringLiteral("VertScrollBar"));
    return {panel, grid, bar};
}

void ToggleSortMode(QWidget& window, TDataGrid& grid, QAction* sortCommand, const QCursor& cursor) {
    // The grid's own SortMode decides, not the command's check mark, which a click may already
    // have flipped; setChecked then brings the mark in line.
    const bool on = !grid.SortMode;
    grid.ShowSortButtons(on);
    sortCommand->setChecked(on);
    if (on)
        window.setCursor(cursor);
    else
        window.unsetCursor();
}

// May be called when sort mode is already off, and with no Sort command; the mark and the cursor
// are reset in either case.
void EndSortMode(QWidget& window, TDataGrid& grid, QAction* sortCommand) {
    if (grid.SortMode) grid.ShowSortButtons(false);
    if (sortCommand != nullptr) sortCommand->setChecked(false);
    window.unsetCursor();
}

TGridWindow::TGridWindow(const char* formName, const QString& caption, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QString::fromLatin1(formName));
    // The window must be created with new, and pointers to it are no longer valid once it has
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
}

void TGridWindow::CreateButtonPanel(const QString& label, const char* toolbarName,
                                    Qt::Alignment titleAlignment) {
    buttonPanel_ = new QWidget(this);
    buttonPanel_->setObjectName(QStringLiteral("ButtonPanel"));
    titleLabel_ = NewTitleLabel(label, buttonPanel_);
    toolbar_ = NewTextToolBar(toolbarName, buttonPanel_);
    // The layout is kept in a member so that a derived window can add further rows to the panel.
    panelLayout_ = new QVBoxLayout(buttonPanel_);
    panelLayout_->addWidget(titleLabel_, 0, titleAlignment);
    panelLayout_->addWidget(toolbar_, 0, Qt::AlignHCenter);
}

void TGridWindow::CreateGridPanel() {
    const TGridPanel panel = NewGridPanel(this);
    gridPanel_ = panel.Panel;
    mainGrid_ = panel.Grid;
    vertScrollBar_ = panel.VertBar;
}

void TGridWindow::CreateMenus(const char* editMenuName, const QString& popupMenuName) {
    editMenu_ = new QMenu(QStringLiteral("&Edit"), this);
    editMenu_->setObjectName(QString::fromLatin1(editMenuName));
    SetMenuGroup(editMenu_, 1);
    popupMenu_ = new QMenu(this);
    popupMenu_->setObjectName(popupMenuName);
}

QAction* TGridWindow::Command(const char* name, const QString& caption,
                              const std::function<void()>& handler, const QKeySequence& shortCut) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    // A short cut works only for an action that belongs to a widget, hence addAction. A command
    // without one is still a child of the window, so Find reaches it.
    if (!shortCut.isEmpty()) {
        action->setShortcut(shortCut);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    // An empty handler is not connected, because calling an empty std::function throws.
    if (handler) connect(action, &QAction::triggered, this, handler);
    return action;
}

QAction* TGridWindow::AddButton(QToolBar* bar, const char* name, const char* caption,
                                const std::function<void()>& handler, const char* hint,
                                int minimumWidth) {
    QAction* action = Command(name, QString::fromLatin1(caption), handler);
    if (hint != nullptr) action->setToolTip(QString::fromLatin1(hint));
    bar->addAction(action);
    // The bar makes the button when the action is added, so its width can be set only after
    // addAction.
    if (QWidget* button = bar->widgetForAction(action))
        button->setMinimumWidth(ScaledPixels(*this, minimumWidth));
    return action;
}

// Searches nested children too and gives nullptr for an unknown name, which Enable skips.
QAction* TGridWindow::Find(const char* name) const {
    return findChild<QAction*>(QString::fromLatin1(name));
}

void TGridWindow::Enable(std::initializer_list<const char*> names, bool on) const {
    for (const char* name : names)
        if (QAction* a = Find(name)) a->setEnabled(on);
}

bool TGridWindow::SortUnderHighlight(int count, const std::function<void(int& entry)>& sort) {
    const int top = mainGrid_->TopOffset;
    const int current = mainGrid_->CurrentEntry();
    // With 10 entries, a current entry of 3 is passed on as 3, and if the sort answers 7 the
    // highlight goes to 7. A current entry of 11 is the blank row: it becomes 0, and the answer is
    // not used.
    const int highlighted = current >= 1 && current <= count ? current : 0;
    int entry = highlighted;
    sort(entry);
    if (highlighted > 0) mainGrid_->GotoEntry(entry);
    // The offset was noted before sorting, so a scroll caused by GotoEntry shows up as a
    // difference.
    return mainGrid_->TopOffset == top;
}

void TGridWindow::contextMenuEvent(QContextMenuEvent* event) {
    // Needs the menu from CreateMenus; exec returns only when the menu has closed.
    popupMenu_->exec(event->globalPos());
}
