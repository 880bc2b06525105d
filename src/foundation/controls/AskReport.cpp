/*
 * Shows a popup panel with rows of report buttons and tells its creator once which one was picked.
 * The constructor builds all rows and fixes the size, ShowAt places and shows the panel, and a
 * button's click goes to Choose. Whichever way the panel closes, it is deleted, and the destructor
 * makes the call back with code_, where 0 stands for nothing chosen. It therefore has to be
 * created with new, and its pointer is not to be used after closing.
 */
#include "AskReport.h"

#include <cmath>

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

#include "HelpTopic.h"
#include "QtText.h"
#include "ReportChoices.h"

namespace {

// The picture of a row's buttons.
QIcon RowIcon(const QStyle* style, const std::string& row) {
    // The row's text is compared whole, colon included; a row with another text gets the last
    // icon.
    if (row == "CGT:") return style->standardIcon(QStyle::SP_FileDialogInfoView);
    if (row == "Bank:") return style->standardIcon(QStyle::SP_DriveHDIcon);
    if (row == "Companies:") return style->standardIcon(QStyle::SP_FileDialogListView);
    return style->standardIcon(QStyle::SP_FileDialogDetailedView);
}

} // namespace

TAskReport::TAskReport(QWidget* owner, TChosen chosen)
    : TAskReport(owner,
                 {"TAskReport", "Select report...", ReportChoices, "Report", ChooserButtonWidth},
                 std::move(chosen)) {}

TAskReport::TAskReport(QWidget* owner, const TLook& look, TChosen chosen)
    : QFrame(owner, Qt::Popup | Qt::FramelessWindowHint), chosen_(std::move(chosen)) {
    setObjectName(QString::fromLatin1(look.ClassName));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setWindowTitle(QString::fromLatin1(look.Title));
    setAttribute(Qt::WA_DeleteOnClose);
    int bottom = Scaled(2); // clear of the panel's edge
    // AddRow takes top by value and bottom by reference, so passing the same variable twice is
    // fine: each row starts where the one before it ended.
    for (const std::string& row : ReportChooserRows(look.Choices))
        AddRow(look, row, bottom, bottom);
    const int width = ChooserBarsLeft + ChooserButtonsInRow(look.Choices) * look.ButtonWidth + 8;
    setFixedSize(Scaled(width), bottom + Scaled(ChooserBottomMargin));
}

TAskReport::~TAskReport() {
    // Also runs when the owner deletes the panel as its child. The panel is already being
    // destroyed, so the callback must not keep the pointer.
    if (chosen_) chosen_(this, code_);
}

int TAskReport::Scaled(int pixels) const {
    // Sizes are given for 96 dots per inch: at 144, 8 becomes 12.
    return static_cast<int>(std::lround(pixels * logicalDpiX() / 96.0));
}

// A label at the left and a bar of equally wide buttons from the bars' start.
void TAskReport::AddRow(const TLook& look, const std::string& row, int top, int& bottom) {
    auto* label = new QLabel(ToQString(row), this);
    int height = 0;
    int left = Scaled(ChooserBarsLeft);
    for (const TReportChoice& choice : look.Choices) {
        if (choice.Row != row) continue;
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(look.ButtonPrefix) +
                              QString::number(choice.Code));
        button->setText(ToQString(choice.Caption));
        button->setToolTip(ToQString(choice.Hint));
        button->setIcon(RowIcon(style(), row));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setProperty("HelpContext", choice.HelpTopic);
        // The click comes long after the loop's reference is gone, so the lambda takes a copy of
        // the code.
        const int code = choice.Code;
        connect(button, &QToolButton::clicked, this, [this, code] { Choose(code); });
        const int width = Scaled(look.ButtonWidth);
        height = std::max(height, button->sizeHint().height());
        button->setGeometry(left, top, width, button->sizeHint().height());
        left += width;
    }
    // Set after the loop, when the height of the tallest button is known, so that the label is
    // centred against the whole bar.
    label->setGeometry(Scaled(4), top, Scaled(ChooserBarsLeft) - Scaled(8), height);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    bottom = top + height;
}

void TAskReport::ShowAt(const QPoint& topLeft) {
    const QScreen* screen = QWidget::screen();
    if (QScreen* at = QGuiApplication::screenAt(topLeft)) screen = at;
    const QRect area = screen->geometry();
    // width() is already final here because the constructor fixed the size. The screen's left edge
    // is passed too, as it need not be 0 with several screens.
    move(ReportChooserLeft(topLeft.x(), width(), area.left(), area.width()), topLeft.y());
    show();
    activateWindow();
}

void TAskReport::Choose(int code) {
    // The code has to be set before close(): the destructor reports it, and while it is 0 event()
    // would answer the loss of focus with another close().
    code_ = code;
    close();
}

// Losing the focus with nothing chosen closes the chooser, as a click outside it does.
bool TAskReport::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate && code_ == 0 && isVisible()) close();
    // The panel still exists after close(), since Qt puts off the deletion until control is back
    // in the event loop.
    return QFrame::event(event);
}

void TAskReport::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        // The topic is the property AddRow put on each button. With no focused widget or no topic,
        // F1 goes on to the base class.
        if (const QWidget* focused = focusWidget())
            if (const QVariant topic = focused->property("HelpContext"); topic.isValid()) {
                ShowHelpTopic(topic.toInt());
                return;
            }
    }
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QFrame::keyPressEvent(event);
}
