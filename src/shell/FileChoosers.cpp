/*
 * Pops up a small list of file kinds and reports the chosen one through a callback. A click stores
 * the kind and closes the window, closing deletes it, and the destructor then makes the call.
 * Closing without a choice takes the same path with kind 0. The three classes at the end supply
 * only the texts, the help topics and whether a kind must be open to be chosen.
 */
#include "FileChoosers.h"

#include <algorithm>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QPushButton>
#include <QVBoxLayout>

#include "FileKinds.h"
#include "Globals.h"
#include "HelpTopic.h"

namespace {

// Indexed by file kind. Slot 0 is empty because 0 stands for no choice, and the order must match
// the kind constants.
constexpr const char* ItemNames[] = {"",         "PortfolioItem", "CompaniesItem",
                                     "BankItem", "TipsItem",      "ClubItem"};

} // namespace

TAskFileChooser::TAskFileChooser(QWidget* owner, const char* className, const TItem (&items)[5],
                                 bool onlyOpenKinds, TDone done)
    : QFrame(owner, Qt::Popup | Qt::FramelessWindowHint), done_(std::move(done)) {
    setObjectName(className);
    setWindowTitle("Open file...");
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The chooser deletes itself on closing, so it must be created with new and its pointer not
    // used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);
    int width = 0;
    QList<QPushButton*> shown;
    for (const TItem& item : items) {
        auto* button = new QPushButton(this);
        button->setObjectName(ItemNames[item.Kind]);
        button->setText(item.Caption);
        button->setToolTip(item.Hint);
        button->setFlat(true);
        button->setAutoDefault(false);
        button->setStyleSheet("QPushButton { text-align: left; padding: 3px 8px; }");
        button->setProperty("HelpContext", item.HelpContext);
        // Copied for the lambda, as the items array belongs to the constructor call and is gone by
        // the time of a click.
        const int kind = item.Kind;
        connect(button, &QPushButton::clicked, this, [this, kind] { Choose(kind); });
        layout->addWidget(button);
        // The tips and club kinds belong to other editions.
        if (kind == KindTips || kind == KindClub) {
            // Skipped before the width is measured, so a hidden caption cannot widen the visible
            // buttons.
            button->hide();
            continue;
        }
        if (onlyOpenKinds) button->setEnabled(FileOpen[static_cast<size_t>(kind)]);
        width = std::max(width, button->sizeHint().width());
        shown.append(button);
    }
    // Every item as wide as the widest, so that they line up.
    for (QPushButton* button : shown)
        button->setFixedWidth(width);
    adjustSize();
}

// Runs on every way out, including deletion by the owner, so the caller hears about a cancelled
// choice too. The chooser is already being destroyed at this point, so the callback must not use
// it.
TAskFileChooser::~TAskFileChooser() {
    if (done_) done_(kind_);
}

void TAskFileChooser::ShowAt(const QPoint& topLeft) {
    const QScreen* screen = QWidget::screen();
    if (QScreen* at = QGuiApplication::screenAt(topLeft)) screen = at;
    const QRect area = screen->availableGeometry();
    // Keeps the window within the screen sideways: on an area from 0 to 1919 a chooser 200 wide
    // asked for at 1850 is moved to 1719. The inner max keeps the upper limit from falling below
    // the lower one, which std::clamp does not allow; a chooser wider than the screen starts at
    // its left edge. The height is left as asked.
    move(std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() - width())),
         topLeft.y());
    show();
    activateWindow();
}

void TAskFileChooser::Choose(int kind) {
    // Stored before close, since closing leads to the destructor that reports it.
    kind_ = kind;
    close();
}

bool TAskFileChooser::event(QEvent* event) {
    // Clicking elsewhere cancels the chooser. The tests on kind_ and visibility avoid a second
    // close when the window loses focus because it is already closing.
    if (event->type() == QEvent::WindowDeactivate && kind_ == 0 && isVisible()) close();
    return QFrame::event(event);
}

void TAskFileChooser::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // Help opens at the topic of the focused button, read from the property set in the
    // constructor; with no focus the key goes on to the frame.
    if (event->key() == Qt::Key_F1)
        if (const QWidget* focused = focusWidget()) {
            ShowHelpTopic(focused->property("HelpContext").toInt());
            return;
        }
    QFrame::keyPressEvent(event);
}

// Passes false for onlyOpenKinds, since creating a file does not depend on one being open.
TAskNewFile::TAskNewFile(QWidget* owner, TDone done)
    : TAskFileChooser(
          owner, "TAskNewFile",
          {{KindPortfolio, "New Portfolio file...", "Create a new Portfolio file", 1011},
           {KindBank, "New Bank file...", "Create a new Bank file", 1013},
           {KindCompanies, "New Companies file...", "Create a new Companies file", 1012},
           {KindTips, "New Tips file...", "Create a new Tips file", 0},
           {KindClub, "New Club file...", "Create a new Club file", 0}},
          false, std::move(done)) {}

TAskOpenFile::TAskOpenFile(QWidget* owner, TDone done)
    : TAskFileChooser(
          owner, "TAskOpenFile",
          {{KindPortfolio, "Open Portfolio file...", "Open an existing Portfolio file", 1021},
           {KindBank, "Open Bank file...", "Open an existing Bank file", 1023},
           {KindCompanies, "Open Companies file...", "Open an existing Companies file", 1022},
           {KindTips, "Open Tips file...", "Open an existing Tips file", 0},
           {KindClub, "Open Club file...", "Open an existing Club file", 0}},
          false, std::move(done)) {}

// Passes true, so a kind with no open file is greyed: there would be nothing to save.
TAskSaveFile::TAskSaveFile(QWidget* owner, TDone done)
    : TAskFileChooser(owner, "TAskSaveFile",
                      {{KindPortfolio, "Save Portfolio file...", "Save Portfolio file", 1031},
                       {KindBank, "Save Bank file...", "Save Bank file", 1033},
                       {KindCompanies, "Save Companies file...", "Save Companies file", 1032},
                       {KindTips, "Save Tips file...", "Save Tips file", 0},
                       {KindClub, "Save Club file...", "Save Club file", 0}},
                      true, std::move(done)) {}
