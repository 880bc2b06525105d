#include "SmallScreen.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <vector>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLayout>
#include <QPointer>
#include <QRadioButton>
#include <QRect>
#include <QScreen>
#include <QTabWidget>
#include <QWidget>

#include "MessageBox.h"
#include "ReadableCaptions.h"
#include "ScriptedMessageBox.h"
#include "UniqueKeys.h"

namespace {

// The smallest screen the program is made for.
constexpr int LaptopWidth = 1366;
constexpr int LaptopHeight = 768;
// A window manager's title bar and borders at 96 dots per inch; the offscreen platform frames a
// window with 2 pixels only, so the test adds what a desktop would.
constexpr int TitleBar = 30;
constexpr int Border = 4;

int Scaled(const QWidget& widget, int pixels) {
    return pixels * widget.logicalDpiY() / 96;
}

QRect WorkArea(const QWidget& dialog) {
    const QRect available = dialog.screen()->availableGeometry();
    return {available.topLeft(), QSize(std::min(available.width(), LaptopWidth),
                                       std::min(available.height(), LaptopHeight))};
}

// The size of the dialog as a desktop frames it.
QSize DesktopFrame(const QWidget& dialog) {
    const int border = Scaled(dialog, Border);
    return dialog.size() + QSize(2 * border, Scaled(dialog, TitleBar) + border);
}

std::string Text(const QRect& rect) {
    std::ostringstream out;
    out << rect.width() << "x" << rect.height() << " at " << rect.x() << "," << rect.y();
    return out.str();
}

// Buttons inside a scrolled area are reached by scrolling: the area itself must show.
bool Scrolled(const QWidget& widget, const QWidget& dialog) {
    for (const QWidget* up = widget.parentWidget(); up && up != &dialog; up = up->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(up)) return true;
    return false;
}

std::string ButtonName(const QAbstractButton& button) {
    const QString name = button.objectName();
    return (name.isEmpty() ? button.text() : name).toStdString();
}

} // namespace

::testing::AssertionResult FitsSmallScreen(QWidget& dialog, const std::string& state) {
    QCoreApplication::sendPostedEvents();
    if (QLayout* layout = dialog.layout()) layout->activate();
    QCoreApplication::sendPostedEvents();
    if (!dialog.isVisible()) return ::testing::AssertionFailure() << "not shown: " << state;

    const QRect area = WorkArea(dialog);
    const QSize framed = DesktopFrame(dialog);
    std::ostringstream faults;
    // The program places the dialog by the frame it is given, here the platform's own.
    if (framed.width() > area.width() || framed.height() > area.height())
        faults << " framed " << framed.width() << "x" << framed.height()
               << " is larger than the work area " << Text(area) << ";";
    else if (!area.contains(dialog.frameGeometry()))
        faults << " " << Text(dialog.frameGeometry()) << " lies off the work area " << Text(area)
               << ";";
    const QRect inside = dialog.rect();
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&dialog) || Scrolled(*button, dialog)) continue;
        const QRect own(button->mapTo(&dialog, QPoint(0, 0)), button->size());
        const QRect global(button->mapToGlobal(QPoint(0, 0)), button->size());
        if (!inside.contains(own) || !area.contains(global))
            faults << " " << ButtonName(*button) << " at " << Text(global) << ";";
    }
    if (faults.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << dialog.objectName().toStdString() << " " << state << ":" << faults.str();
}

namespace {

std::string Name(const QWidget& control) {
    return control.objectName().toStdString();
}

// The dialog fits, and its captions read whole, in the state the test put it in; asked, each
// Alt letter answers one control there.
void ExpectLaidOut(QWidget& dialog, const std::string& state, TKeyLetters keys) {
    EXPECT_TRUE(FitsSmallScreen(dialog, state));
    EXPECT_TRUE(CaptionsReadWhole(dialog)) << state;
    if (keys == TKeyLetters::UsedOnce) EXPECT_TRUE(KeyLettersUsedOnce(dialog)) << state;
}

bool Reachable(const QWidget& control, const QWidget& dialog) {
    return control.isVisibleTo(&dialog) && control.isEnabled();
}

// Each entry of the list in turn, as a user picks it.
void DriveList(QWidget& dialog, QComboBox& list, TKeyLetters keys) {
    for (int i = 0; i < list.count() && Reachable(list, dialog); ++i) {
        list.setCurrentIndex(i);
        emit list.activated(i);
        ExpectLaidOut(dialog, Name(list) + " = " + list.itemText(i).toStdString(), keys);
    }
}

void DriveButton(QWidget& dialog, QAbstractButton& button, TKeyLetters keys) {
    button.click();
    ExpectLaidOut(dialog, Name(button) + (button.isChecked() ? " on" : " off"), keys);
}

// Drives every reachable list, option button and tick box not driven yet, and then those the
// choices brought into view.
void DriveControls(QWidget& dialog, std::set<const QWidget*>& driven, TKeyLetters keys) {
    for (bool more = true; more && dialog.isVisible();) {
        more = false;
        // A choice may rebuild part of the dialog, deleting controls not yet reached.
        std::vector<QPointer<QWidget>> controls;
        for (QWidget* control : dialog.findChildren<QWidget*>())
            controls.emplace_back(control);
        for (QWidget* control : controls) {
            if (!control || driven.count(control) || !Reachable(*control, dialog)) continue;
            if (auto* list = qobject_cast<QComboBox*>(control))
                DriveList(dialog, *list, keys);
            else if (qobject_cast<QRadioButton*>(control) || qobject_cast<QCheckBox*>(control))
                DriveButton(dialog, *static_cast<QAbstractButton*>(control), keys);
            else
                continue;
            driven.insert(control);
            more = true;
        }
    }
}

} // namespace

void ExpectFitsInEveryChoice(QWidget& dialog, TKeyLetters keys) {
    ExpectLaidOut(dialog, "as it opens", keys);
    std::set<const QWidget*> driven;
    DriveControls(dialog, driven, keys);
    // Each page of a tabbed dialog, and the choices on it.
    std::vector<QPointer<QTabWidget>> tabs;
    for (QTabWidget* pages : dialog.findChildren<QTabWidget*>())
        tabs.emplace_back(pages);
    for (QTabWidget* pages : tabs) {
        for (int i = 0; pages && i < pages->count() && Reachable(*pages, dialog); ++i) {
            pages->setCurrentIndex(i);
            ExpectLaidOut(dialog, "page " + pages->tabText(i).toStdString(), keys);
            DriveControls(dialog, driven, keys);
        }
    }
}

void PrintTo(const TDialogCase& dialogCase, std::ostream* out) {
    *out << dialogCase.Name;
}

std::string DialogCaseName(const ::testing::TestParamInfo<TDialogCase>& info) {
    return info.param.Name;
}

void ExpectCaseFits(const TDialogCase& dialogCase, QWidget* owner, TKeyLetters keys) {
    TScriptedMessageBox box{mrOk, mrOk, mrOk, mrOk, mrOk, mrOk, mrOk, mrOk};
    const std::unique_ptr<QDialog> dialog = dialogCase.Make(owner);
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    ExpectFitsInEveryChoice(*dialog, keys);
}
