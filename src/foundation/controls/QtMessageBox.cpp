#include "QtMessageBox.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "Beep.h"
#include "QtText.h"
#include "WindowPlace.h"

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

// The widest of the label's lines on one line.
int LongestLine(const QLabel& label) {
    const QFontMetrics metrics(label.font());
    int longest = 0;
    for (const QString& line : label.text().split(QLatin1Char('\n')))
        longest = std::max(longest, metrics.horizontalAdvance(line));
    return longest;
}

// Left to itself the box is as wide as its heading, and a message under a short heading wraps
// into a tall narrow column. The texts keep the width of their longest line instead, never more
// than a readable line nor half the screen.
int TextWidth(const QMessageBox& box, const QLabel& heading, const QLabel* message) {
    const QFontMetrics metrics(message ? message->font() : heading.font());
    // Laid out at fractional widths, a line measured to the pixel may still wrap its last word.
    const int longest = std::max(LongestLine(heading), message ? LongestLine(*message) : 0) +
                        metrics.averageCharWidth();
    int width = std::min(longest, ReadableLineChars * metrics.averageCharWidth());
    if (const QScreen* screen = box.screen())
        width = std::min(width, screen->availableGeometry().width() / 2);
    return width;
}

// The text with a place to break wherever a word of it is wider than the line: a file name or
// path may have no blank to break at.
QString BreakableText(const QString& text, const QFontMetrics& metrics, int width) {
    QString broken;
    QString word;
    const auto flush = [&] {
        if (metrics.horizontalAdvance(word) <= width) {
            broken += word;
        } else {
            for (const QChar c : word)
                broken += QString(c) + QChar(0x200B); // zero-width space
        }
        word.clear();
    };
    for (const QChar c : text) {
        if (c.isSpace()) {
            flush();
            broken += c;
        } else {
            word += c;
        }
    }
    flush();
    return broken;
}

// A heading longer than a line wraps in a label of ours: the box's own label is laid out by
// the box, which puts it back on one line.
QLabel* WrappedHeading(QMessageBox& box, QLabel& heading, int width) {
    auto* wrapped = new QLabel(&box);
    wrapped->setObjectName(QStringLiteral("MessageHeading"));
    wrapped->setFont(heading.font());
    wrapped->setTextFormat(Qt::PlainText);
    wrapped->setWordWrap(true);
    wrapped->setText(BreakableText(heading.text(), QFontMetrics(heading.font()), width));
    heading.hide();
    return wrapped;
}

// A desktop's window frame at 96 dots per inch: its title bar and its borders.
constexpr int FrameTitleBar = 30;
constexpr int FrameBorder = 4;

// The texts of a box as they are laid out.
struct TBoxTexts {
    QLabel* Heading = nullptr; // the box's own
    QLabel* Message = nullptr; // none without a message
    QLabel* Wrapped = nullptr; // ours, for a heading longer than a line; none otherwise
    int Width = 0;
};

int VerticalSpacing(const QGridLayout& layout) {
    return std::max(layout.verticalSpacing(), 0);
}

// The height of the texts that would scroll: the message, and the heading when it wraps.
int HeightOfTexts(const TBoxTexts& texts, const QGridLayout& layout) {
    int height = texts.Message ? texts.Message->heightForWidth(texts.Width) : 0;
    if (texts.Wrapped)
        height += texts.Wrapped->heightForWidth(texts.Width) +
                  (texts.Message ? VerticalSpacing(layout) : 0);
    return height;
}

// The room the screen leaves those texts: all but the box's margins, a heading of one line
// above them, the buttons below them, and the window's frame.
int RoomForTexts(const QMessageBox& box, const QGridLayout& layout, const TBoxTexts& texts) {
    const int spacing = VerticalSpacing(layout);
    const QMargins margins = layout.contentsMargins();
    const auto* buttons = box.findChild<QDialogButtonBox*>();
    const int other = margins.top() + margins.bottom() + spacing +
                      (texts.Wrapped ? 0 : texts.Heading->sizeHint().height() + spacing) +
                      (buttons ? buttons->sizeHint().height() : 0) +
                      ScaledPixels(box, FrameTitleBar + FrameBorder);
    return box.screen()->availableGeometry().height() - other;
}

// The texts go into one frame, in the place of the message and of a wrapped heading, as high as
// they are, or as the room allows with a scroll bar.
void FrameTexts(QMessageBox& box, QGridLayout& layout, const TBoxTexts& texts, int height,
                int room) {
    auto* inside = new QWidget;
    auto* column = new QVBoxLayout(inside);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(VerticalSpacing(layout));
    int row = 0, col = 0, rows = 1, cols = 1;
    QLabel* first = texts.Wrapped ? texts.Heading : texts.Message;
    layout.getItemPosition(layout.indexOf(first), &row, &col, &rows, &cols);
    if (texts.Wrapped && texts.Message) rows = 2;
    for (QLabel* label : {texts.Wrapped, texts.Message}) {
        if (label == nullptr) continue;
        layout.removeWidget(label);
        column->addWidget(label);
    }
    auto* scroll = new QScrollArea(&box);
    scroll->setObjectName(QStringLiteral("MessageScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(inside);
    layout.addWidget(scroll, row, col, rows, cols);
    // The texts were measured at the width they get: the bar has room of its own.
    const bool scrolls = height > room;
    scroll->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    if (!scrolls) scroll->setFocusPolicy(Qt::NoFocus);
    const int bar = scrolls ? scroll->verticalScrollBar()->sizeHint().width() : 0;
    scroll->setFixedSize(texts.Width + bar, std::max(std::min(height, room), 0));
}

// The box keeps on the screen, with its buttons in reach, whatever the length of its texts. A
// heading longer than a line wraps; texts that would make the box taller than the screen
// scroll, as high as the screen leaves room for (a heading of one line stays above them).
// Boxes that fit are laid out as the desktop lays them out.
void FitToScreen(QMessageBox& box) {
    TBoxTexts texts;
    texts.Heading = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    texts.Message = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
    auto* layout = qobject_cast<QGridLayout*>(box.layout());
    if (texts.Heading == nullptr || layout == nullptr || box.screen() == nullptr) return;
    texts.Width = TextWidth(box, *texts.Heading, texts.Message);
    if (texts.Message) {
        texts.Message->setWordWrap(true);
        texts.Message->setMinimumWidth(texts.Width);
        // A long path in a message has no blank to wrap at either.
        texts.Message->setText(
            BreakableText(texts.Message->text(), QFontMetrics(texts.Message->font()), texts.Width));
    }
    if (LongestLine(*texts.Heading) > texts.Width)
        texts.Wrapped = WrappedHeading(box, *texts.Heading, texts.Width);
    const int height = HeightOfTexts(texts, *layout);
    const int room = RoomForTexts(box, *layout, texts);
    if (texts.Wrapped || height > room) FrameTexts(box, *layout, texts, height, room);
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

    const std::vector<TTaskButton> buttons = TaskDialogButtons(message.Buttons);
    std::vector<QPushButton*> shown;
    QPushButton* focused = nullptr;
    for (const TTaskButton& b : buttons) {
        QPushButton* button = box.addButton(ToQString(b.Caption), ResultRole(b.Result));
        button->setObjectName(QString::fromStdString(b.Name));
        shown.push_back(button);
        if (b.Result == message.DefaultResult) focused = button;
    }
    if (focused == nullptr && !shown.empty()) focused = shown.front();
    if (focused != nullptr) box.setDefaultButton(focused);
    FitToScreen(box);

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
