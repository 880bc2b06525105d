/*
 * Gathers faults as text in one stream: CaptionsReadWhole settles the window's layout, walks the
 * visible widgets below it and hands each to the check for its kind, and succeeds only if the
 * stream stayed empty. Labels, buttons and lists compare the widest line of the caption, in the
 * widget's own font, with the room left for it, so the outcome depends on the style, font and size
 * in force at the call. Each fault starts with a space and ends with a semicolon, so several read
 * as one line.
 */
#include "ReadableCaptions.h"

#include <algorithm>
#include <sstream>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTextDocument>

namespace {

// An "&" before a letter or digit, as a key marker is written ("&&" stands for one "&").
bool HasKeyMarker(const QString& text) {
    // Stops one short of the end, since a marker needs a character after it: a last "&" does not
    // count, nor does empty text.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] == QLatin1Char('&')) {
            // Steps over the second "&" of a pair. Without it "R&&D" would count as marked, the
            // second "&" standing before "D".
            ++i;
            continue;
        }
        if (text[i + 1].isLetterOrNumber()) return true;
    }
    return false;
}

// The caption as the widget shows it, its key marker gone.
QString Shown(QString text) {
    // Pairs are parked as \x01 before single markers go, or they would go too: "&Find && Replace"
    // becomes "Find & Replace".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

int TextWidth(const QWidget& widget, const QString& text) {
    // Measured line by line, because the label draws each line on its own; a single measure would
    // add their widths together.
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, widget.fontMetrics().horizontalAdvance(line));
    return widest;
}

// Automatic format is decided from the text itself. Rich text is left out of the checks because
// its tags would be measured as if they were drawn.
bool RichText(const QLabel& label) {
    return label.textFormat() == Qt::RichText ||
           (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
}

std::string Name(const QWidget& widget) {
    const QString name = widget.objectName();
    return (name.isEmpty() ? QString::fromLatin1(widget.metaObject()->className()) : name)
        .toStdString();
}

void CheckLabel(const QLabel& label, std::ostream& faults) {
    if (label.text().isEmpty() || RichText(label)) return;
    // Only a buddy makes a label turn "&" into an underline. This comes before the word wrap test,
    // so wrapped labels are covered too.
    if (!label.buddy() && HasKeyMarker(label.text()))
        faults << " label \"" << label.text().toStdString() << "\" shows its &;";
    // A wrapping label breaks its lines to fit, so the full width of a line says nothing about a
    // cut.
    if (label.wordWrap()) return;
    // Without a buddy the "&" is drawn and takes up width, so it stays in the measured text.
    const QString shown = label.buddy() ? Shown(label.text()) : label.text();
    // The margin lies inside the contents on both sides: contents 100 wide with a margin of 4
    // leave 92.
    const int room = label.contentsRect().width() - 2 * label.margin();
    if (TextWidth(label, shown) > room)
        faults << " label \"" << shown.toStdString() << "\" is cut (" << room << " of "
               << TextWidth(label, shown) << " pixels);";
}

// The room a push button, tick box or option button leaves its text.
QRect TextRoom(const QAbstractButton& button) {
    if (auto* push = qobject_cast<const QPushButton*>(&button)) {
        QStyleOptionButton option;
        option.initFrom(push);
        return push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
    }
    QStyleOptionButton option;
    option.initFrom(&button);
    // Anything that is not a tick box is measured as an option button, so CheckButton must let no
    // other kind through.
    const bool tick = qobject_cast<const QCheckBox*>(&button) != nullptr;
    return button.style()->subElementRect(
        tick ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, &button);
}

void CheckButton(const QAbstractButton& button, std::ostream& faults) {
    if (button.text().isEmpty()) return;
    // Other kinds, such as tool buttons, pass unchecked: TextRoom has no measure for them.
    if (!qobject_cast<const QPushButton*>(&button) && !qobject_cast<const QCheckBox*>(&button) &&
        !qobject_cast<const QRadioButton*>(&button))
        return;
    const QString shown = Shown(button.text());
    const int room = TextRoom(button).width();
    if (TextWidth(button, shown) > room)
        faults << " button \"" << shown.toStdString() << "\" is cut (" << room << " of "
               << TextWidth(button, shown) << " pixels);";
}

void CheckGroupBox(const QGroupBox& box, std::ostream& faults) {
    if (box.title().isEmpty()) return;
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    // initFrom fills in only what every widget has, so the title and the parts must be set before
    // the style can place the label.
    option.text = box.title();
    option.subControls = QStyle::SC_GroupBoxLabel;
    // The tick box pushes the title to the right, so it counts towards where the title ends.
    if (box.isCheckable()) option.subControls |= QStyle::SC_GroupBoxCheckBox;
    const QRect label =
        box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    // QRect's right() is the last pixel inside: in a box 200 wide, 199 still fits and 200 is cut.
    if (label.right() >= box.width())
        faults << " group \"" << box.title().toStdString() << "\" is cut;";
}

void CheckList(const QComboBox& list, std::ostream& faults) {
    // Only the entry now chosen is measured; a caller who wants all of them must select each in
    // turn and check again.
    if (list.isEditable() || list.currentText().isEmpty()) return;
    QStyleOptionComboBox option;
    option.initFrom(&list);
    option.editable = false;
    option.currentText = list.currentText();
    const QRect field = list.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, &list);
    // The style draws the entry one pixel in from each side of the field.
    if (TextWidth(list, list.currentText()) > field.width() - 2)
        faults << " list " << Name(list) << " cuts \"" << list.currentText().toStdString() << "\" ("
               << field.width() - 2 << " of " << TextWidth(list, list.currentText()) << " pixels);";
}

void CheckHeadings(const QHeaderView& header, std::ostream& faults) {
    const QAbstractItemModel* model = header.model();
    if (!model) return;
    const int count =
        header.orientation() == Qt::Horizontal ? model->columnCount() : model->rowCount();
    for (int i = 0; i < count; ++i) {
        // A section without a heading gives an empty text, which holds no marker.
        const QString text = model->headerData(i, header.orientation(), Qt::DisplayRole).toString();
        if (HasKeyMarker(text)) faults << " heading \"" << text.toStdString() << "\" shows its &;";
    }
}

} // namespace

::testing::AssertionResult CaptionsReadWhole(QWidget& window) {
    // Pending layout requests are delivered first, then the layout is applied, then the events
    // that this posted. Otherwise widths from before the last change could be measured.
    QCoreApplication::sendPostedEvents();
    if (QLayout* layout = window.layout()) layout->activate();
    QCoreApplication::sendPostedEvents();
    std::ostringstream faults;
    if (HasKeyMarker(window.windowTitle()))
        faults << " title \"" << window.windowTitle().toStdString() << "\" shows its &;";
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Asks about visibility relative to the window, so the window itself need not be shown,
        // while widgets on a hidden page are skipped.
        if (!widget->isVisibleTo(&window)) continue;
        if (auto* label = qobject_cast<QLabel*>(widget))
            CheckLabel(*label, faults);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            CheckButton(*button, faults);
        else if (auto* box = qobject_cast<QGroupBox*>(widget))
            CheckGroupBox(*box, faults);
        else if (auto* list = qobject_cast<QComboBox*>(widget))
            CheckList(*list, faults);
        else if (auto* header = qobject_cast<QHeaderView*>(widget))
            CheckHeadings(*header, faults);
    }
    if (faults.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << window.objectName().toStdString() << ":" << faults.str();
}
