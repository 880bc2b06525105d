#include "QtMessageBox.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "Beep.h"
#include "QtText.h"

namespace {

constexpr int ReadableLineChars = 70; // average characters in a line of a message

// Esc and the window's close button end the box without a choice, whatever buttons it has;
// QMessageBox on its own would turn them into a press of one of its buttons, or refuse them.
class TTaskBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Cancel)) {
            reject();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override { QDialog::closeEvent(event); }
};

QMessageBox::Icon KindIcon(int kind) {
    switch (kind) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtInformation:
        return QMessageBox::Information;
    case mtConfirmation:
        return QMessageBox::Question;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::ButtonRole ResultRole(int result) {
    switch (result) {
    case mrYes:
        return QMessageBox::YesRole;
    case mrNo:
        return QMessageBox::NoRole;
    case mrCancel:
    case mrAbort:
        return QMessageBox::RejectRole;
    default:
        return QMessageBox::AcceptRole;
    }
}

// Messages separate their lines with CR (paragraphs with two); Qt breaks lines at LF.
QString DisplayText(const std::string& text) {
    QString shown = ToQString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

// The desktop's primary text: the heading stands out from the message under it.
void EmphasiseHeading(QMessageBox& box) {
    auto* heading = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (heading == nullptr) return;
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    heading->setFont(font);
}

// Left to itself the box is as wide as its heading, and a message under a short heading wraps
// into a tall narrow column. The message keeps the width of a readable line instead, or its
// own width when shorter, never more than half the screen.
void WidenForMessage(QMessageBox& box) {
    auto* message = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
    if (message == nullptr) return;
    const QFontMetrics metrics(message->font());
    int longest = 0;
    for (const QString& line : message->text().split(QLatin1Char('\n')))
        longest = std::max(longest, metrics.horizontalAdvance(line));
    // Laid out at fractional widths, a line measured to the pixel may still wrap its last word.
    longest += metrics.averageCharWidth();
    int width = std::min(longest, ReadableLineChars * metrics.averageCharWidth());
    if (const QScreen* screen = box.screen())
        width = std::min(width, screen->availableGeometry().width() / 2);
    message->setMinimumWidth(width);
}

// A message of thousands of lines would make the box taller than the screen, its buttons out of
// reach: such a message scrolls in a frame that leaves room on the screen for the heading, the
// buttons and the window's frame. Shorter messages are laid out as the desktop lays them out.
void ScrollLongMessage(QMessageBox& box) {
    auto* message = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
    auto* layout = qobject_cast<QGridLayout*>(box.layout());
    const QScreen* screen = box.screen();
    if (message == nullptr || layout == nullptr || screen == nullptr) return;
    const QFontMetrics metrics(message->font());
    const int width = std::min(ReadableLineChars * metrics.averageCharWidth(),
                               screen->availableGeometry().width() / 2);
    message->setWordWrap(true);
    const int room = screen->availableGeometry().height() / 2;
    if (message->heightForWidth(width) <= room) return;
    auto* scroll = new QScrollArea(&box);
    scroll->setObjectName(QStringLiteral("MessageScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    delete layout->replaceWidget(message, scroll);
    scroll->setWidget(message);
    message->setMinimumWidth(width);
    scroll->setFixedSize(width + scroll->verticalScrollBar()->sizeHint().width(), room);
}

// A window of ours that stays on top, as the progress box of a run does, would hide a question
// asked during the run.
bool StayOnTopWindowShown() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget* window) {
        return window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    });
}

} // namespace

int TQtMessageBox::Show(const TTaskMessage& message) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return ClosedWithoutChoiceResult(message.Buttons);

    // The desktop's convention: the program names the box; the icon tells its kind.
    TTaskBox box(KindIcon(message.Kind), ToQString(ApplicationTitle()),
                 DisplayText(message.Heading), QMessageBox::NoButton, QApplication::activeWindow());
    box.setAccessibleDescription(ToQString(TaskWindowTitle(message.Kind)));
    // Shown after it, a box that stays on top too comes above it.
    if (StayOnTopWindowShown()) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    box.setInformativeText(DisplayText(message.Message));
    // Names of files and securities may hold "<" or "&": never read a message as markup.
    for (QLabel* label : box.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    EmphasiseHeading(box);
    WidenForMessage(box);

    const std::vector<TTaskButton> buttons = TaskDialogButtons(message.Buttons);
    std::vector<QPushButton*> shown;
    for (const TTaskButton& b : buttons) {
        QPushButton* button = box.addButton(ToQString(b.Caption), ResultRole(b.Result));
        button->setObjectName(QString::fromStdString(b.Name));
        shown.push_back(button);
    }
    if (!shown.empty()) box.setDefaultButton(shown.front());
    ScrollLongMessage(box);

    box.exec();
    for (size_t i = 0; i < shown.size(); ++i)
        if (box.clickedButton() == shown[i]) return buttons[i].Result;
    return ClosedWithoutChoiceResult(message.Buttons);
}

void InstallQtMessageBox() {
    static TQtMessageBox box;
    SetMessageBoxService(&box);
    SetBeepHandler([] { QApplication::beep(); });
}
