#include "MdiWindows.h"

#include <algorithm>

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QVariant>

#include "WindowPlace.h"

namespace {

const char* const TagProperty = "windowTag";
const char* const GroupProperty = "menuGroup";

// A child's first normal size is this share of the client area, cascaded a title bar (at 96
// dots per inch) below and right of the child opened before it.
constexpr int DefaultShareOf4 = 3;
constexpr int CascadeStep = 24;
constexpr int CascadeSteps = 8;

QRect ClientRect(const QMdiSubWindow& frame) {
    const QMdiArea* area = frame.mdiArea();
    return area ? area->viewport()->rect() : QRect();
}

// What a frame needs to show its content: its title bar and border around the least size the
// window inside asks for (a report's 100 by 100, a chart's tool bars and scales).
QSize LeastFrameSize(const QMdiSubWindow& frame) {
    return frame.minimumSizeHint().expandedTo(frame.minimumSize());
}

// The frame no larger than the client area, unless its content needs more, and moved inside it.
QRect FittedFrame(const QRect& frame, const QSize& least, const QRect& client) {
    const QSize size = frame.size().boundedTo(client.size()).expandedTo(least);
    const int x = std::max(client.left(), std::min(frame.x(), client.right() + 1 - size.width()));
    const int y = std::max(client.top(), std::min(frame.y(), client.bottom() + 1 - size.height()));
    return {QPoint(x, y), size};
}

void FitFrame(QMdiSubWindow& frame) {
    const QRect client = ClientRect(frame);
    if (client.isEmpty()) return;
    frame.setGeometry(FittedFrame(frame.geometry(), LeastFrameSize(frame), client));
}

// The normal place a child is restored to until the user gives it another; without it a child
// shown maximised at once would restore to the size of its bare frame.
void PlaceNormalFrame(QMdiSubWindow& frame, qsizetype index) {
    const QRect client = ClientRect(frame);
    if (client.isEmpty()) return;
    const int step = ScaledPixels(frame, CascadeStep) * static_cast<int>(index % CascadeSteps);
    const QRect wanted(client.topLeft() + QPoint(step, step), client.size() * DefaultShareOf4 / 4);
    frame.setGeometry(FittedFrame(wanted, LeastFrameSize(frame), client));
}

// The frame at that place of a cascade of count frames: a title bar below and right of the one
// before it, wrapping after the cascade's steps, and as large as the client area allows with the
// offsets of the whole cascade, never less than its content needs.
QRect CascadedFrame(const QMdiSubWindow& frame, const QRect& client, int index, int count) {
    const int step = ScaledPixels(frame, CascadeStep);
    const int offsets = std::min(count, CascadeSteps) - 1;
    const int place = index % CascadeSteps;
    const QSize size(client.width() - step * offsets, client.height() - step * offsets);
    const QRect wanted(client.topLeft() + QPoint(step * place, step * place), size);
    return FittedFrame(wanted, LeastFrameSize(frame), client);
}

// The room a cascade or tiling takes: the client area above the row of minimised windows along
// its bottom, which stay in sight to be restored.
QRect ArrangeArea(const QMdiArea& area) {
    QRect client = area.viewport()->rect();
    int iconsTop = client.bottom() + 1;
    for (const QMdiSubWindow* frame : area.subWindowList())
        if (!frame->isHidden() && frame->isMinimized()) iconsTop = std::min(iconsTop, frame->y());
    if (iconsTop > client.center().y()) client.setBottom(iconsTop - 1);
    return client;
}

bool IsArranged(const QMdiSubWindow* frame) {
    return frame && !frame->isHidden() && !frame->isMinimized();
}

// The windows a cascade or tiling places, in the order given: the shown ones that are not
// minimised. A minimised window stays minimised.
QList<QMdiSubWindow*> ArrangedFrames(const QMdiArea& area, QMdiArea::WindowOrder order) {
    QList<QMdiSubWindow*> frames;
    for (QMdiSubWindow* frame : area.subWindowList(order))
        if (IsArranged(frame)) frames.append(frame);
    return frames;
}

// The window the user works in stays active and in front, so that what is typed next goes where
// the user sees it.
void KeepActive(QMdiArea& area, QMdiSubWindow* current) {
    if (!IsArranged(current)) return;
    current->raise();
    area.setActiveSubWindow(current);
}

// Ctrl+F4 closes a window as its own menu shows it ("&Close window"). The frame's copy of the
// key, live on some desktops and not on others, would make the window's own command ambiguous,
// and neither would close it.
void LeaveCloseKeyToForm(QMdiSubWindow& frame) {
    const QKeySequence closeKey(Qt::ControlModifier | Qt::Key_F4);
    for (QAction* item : frame.actions())
        if (item->shortcuts().contains(closeKey)) item->setShortcuts({});
}

bool LeftMaximisedOrMinimised(Qt::WindowStates was, Qt::WindowStates now) {
    const Qt::WindowStates fills = Qt::WindowMaximized | Qt::WindowMinimized;
    return (was & fills) && !(now & fills);
}

} // namespace

QMdiArea* MainMdiArea() {
    auto* main = qobject_cast<QMainWindow*>(ApplicationMainForm());
    return main ? qobject_cast<QMdiArea*>(main->centralWidget()) : nullptr;
}

void SetWindowTag(QWidget* form, int tag) {
    form->setProperty(TagProperty, tag);
}

int WindowTag(const QWidget* form) {
    return form ? form->property(TagProperty).toInt() : 0;
}

QList<QWidget*> OpenMdiForms() {
    QList<QWidget*> forms;
    if (QMdiArea* area = MainMdiArea())
        for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder))
            if (sub->widget()) forms.append(sub->widget());
    return forms;
}

QWidget* ActiveMdiForm() {
    QMdiArea* area = MainMdiArea();
    QMdiSubWindow* sub = area ? area->activeSubWindow() : nullptr;
    return sub ? sub->widget() : nullptr;
}

QWidget* FindOpenWindow(int tag) {
    if (tag == 0) return nullptr;
    for (QWidget* form : OpenMdiForms())
        if (WindowTag(form) == tag) return form;
    return nullptr;
}

QMdiSubWindow* MdiFrameOf(const QWidget* form) {
    return form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
}

bool IsActiveForm(const QWidget* form) {
    if (!form) return false;
    const QMdiSubWindow* frame = MdiFrameOf(form);
    if (!frame) return form->isActiveWindow();
    // The current child stays current while a dialog it opened is in front, and while that
    // dialog closes: what it shows in the main window must follow what the dialog did.
    return frame->mdiArea() && frame->mdiArea()->currentSubWindow() == frame;
}

void ShowMdiWindow(QWidget* form, int tag) {
    SetWindowTag(form, tag);
    form->setAttribute(Qt::WA_DeleteOnClose);
    QMdiArea* area = MainMdiArea();
    if (!area) {
        form->show();
        return;
    }
    QMdiSubWindow* frame = area->addSubWindow(form);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    LeaveCloseKeyToForm(*frame);
    // A form that closes itself takes its frame along.
    QObject::connect(form, &QObject::destroyed, frame, &QObject::deleteLater);
    // The content may have grown, or the client area shrunk, since the child was last normal.
    QObject::connect(frame, &QMdiSubWindow::windowStateChanged, frame,
                     [frame](Qt::WindowStates was, Qt::WindowStates now) {
                         if (LeftMaximisedOrMinimised(was, now)) FitFrame(*frame);
                     });
    PlaceNormalFrame(*frame, area->subWindowList().size() - 1);
    frame->showMaximized();
    area->setActiveSubWindow(frame);
}

void BringForward(QWidget* form) {
    QMdiSubWindow* frame = MdiFrameOf(form);
    if (!frame) return;
    frame->showMaximized();
    if (QMdiArea* area = frame->mdiArea()) area->setActiveSubWindow(frame);
}

void ReleaseMdiWindow(QWidget* form) {
    // The form goes first and its frame follows it (see ShowMdiWindow), as when the user closes
    // it: deleting the frame first would destroy the form while the frame's list of children is
    // half torn down, and a destructor that looks anything up in the main window would crash.
    if (form) form->deleteLater();
}

void CascadeMdiWindows(QMdiArea& area) {
    QMdiSubWindow* const current = area.currentSubWindow();
    // The window the user works in comes last, in front.
    QList<QMdiSubWindow*> shown = ArrangedFrames(area, QMdiArea::StackingOrder);
    if (shown.removeOne(current)) shown.append(current);
    const QRect client = ArrangeArea(area);
    const int count = static_cast<int>(shown.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* frame = shown.at(i);
        if (frame->isMaximized()) frame->showNormal();
        frame->setGeometry(CascadedFrame(*frame, client, i, count));
        frame->raise();
    }
    KeepActive(area, current);
}

void TileMdiWindows(QMdiArea& area, Qt::Orientation orientation) {
    QMdiSubWindow* const current = area.currentSubWindow();
    const QList<QMdiSubWindow*> shown = ArrangedFrames(area, QMdiArea::CreationOrder);
    const QRect client = ArrangeArea(area);
    const int count = static_cast<int>(shown.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* frame = shown.at(i);
        if (frame->isMaximized()) frame->showNormal();
        // Side by side for vertical tiling, one above the other for horizontal.
        if (orientation == Qt::Vertical)
            frame->setGeometry(client.x() + client.width() * i / count, client.y(),
                               client.width() / count, client.height());
        else
            frame->setGeometry(client.x(), client.y() + client.height() * i / count, client.width(),
                               client.height() / count);
    }
    KeepActive(area, current);
}

void SetMenuGroup(QMenu* menu, int group) {
    menu->setProperty(GroupProperty, group);
}

int MenuGroup(const QMenu* menu) {
    const QVariant group = menu ? menu->property(GroupProperty) : QVariant();
    return group.isValid() ? group.toInt() : -1;
}

QList<QMenu*> GroupedMenus(const QWidget* form) {
    QList<QMenu*> menus;
    if (!form) return menus;
    for (QMenu* menu : form->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        if (MenuGroup(menu) >= 0) menus.append(menu);
    return menus;
}

TWindowOperations* WindowOperations(QWidget* form) {
    return dynamic_cast<TWindowOperations*>(form);
}
