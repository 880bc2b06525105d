/*
 * Shows a popup with one text button for each row of Items and reports the choice as it is
 * destroyed, not as it is clicked. ItemClick stores the number and closes, WA_DeleteOnClose has
 * the object deleted, and the destructor calls OnClose. The creator must set OnClose before that
 * and must not delete the closed chooser itself.
 */
#include "AskWatchDog.h"

#include <algorithm>
#include <array>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

#include "WatchPage.h"

namespace {

struct TItem {
    const char* Name;
    const char* Caption;
    const char* Hint;
    int HelpContext;
};
constexpr std::array<TItem, 5> Items = {{
    {"MoversItem", "Movers", "Biggest movers", 8501},
    {"SharesItem", "Shares", "Share watch", 8502},
    {"StopItem", "Stop", "Stop losses", 8503},
    {"ValuesItem", "Values", "Valuations", 8504},
    {"SearchItem", "Search", "Portfolio search", 8505},
}};

} // namespace

TAskWatchDog::TAskWatchDog(QWidget* owner) : QWidget(owner, Qt::Popup) {
    setObjectName(QStringLiteral("TAskWatchDog"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->addWidget(new QLabel(QStringLiteral("Watch:"), this));
    layout->addSpacing(ScaledPixels(*this, 8));
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ItemBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (size_t i = 0; i < Items.size(); ++i) {
        QAction* action = bar->addAction(QString::fromLatin1(Items[i].Caption));
        action->setObjectName(QString::fromLatin1(Items[i].Name));
        action->setToolTip(QString::fromLatin1(Items[i].Hint));
        action->setProperty("helpContext", Items[i].HelpContext);
        if (QWidget* button = bar->widgetForAction(action))
            button->setMinimumWidth(ScaledPixels(*this, 60));
        // The row's position plus 1, as 0 is kept for no choice: "Movers" gives 1 and "Search"
        // gives 5.
        const int choice = static_cast<int>(i) + 1;
        connect(action, &QAction::triggered, this, [this, choice] { ItemClick(choice); });
    }
    layout->addWidget(bar);
    move(280, 72);
}

// Also runs when the owner destroys a chooser still open. The sender is already being destroyed,
// so a handler must not keep the pointer.
TAskWatchDog::~TAskWatchDog() {
    if (OnClose) OnClose(this, choice_);
}

void TAskWatchDog::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    const QRect screenArea = screen() ? screen()->geometry() : QRect(0, 0, 1024, 768);
    // On a screen 1024 wide, a chooser 400 wide starts at 622 at most. The inner max holds the
    // upper limit at 2 or more, since std::clamp needs its limits in order.
    const int left = std::clamp(x(), 2, std::max(2, screenArea.width() - 2 - width()));
    move(left, y());
}

void TAskWatchDog::ItemClick(int choice) {
    choice_ = choice;
    close();
}

// A popup that loses the focus without a choice closes with none.
void TAskWatchDog::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Closing can itself take the activation away; isVisible keeps that from closing a second
    // time.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible()) close();
}
