/*
 * Drives the colour and line style dialog through its public fields and its named child widgets.
 * Each test sets the fields, shows the dialog, then finds the widgets and compares what they offer
 * with what was set. Choices and closing are checked the other way round, by reading the fields
 * again afterwards. A value the boxes cannot show must survive OK unchanged.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "ChartColors.h"
#include "ColorComboBox.h"
#include "ColourLineDialog.h"
#include "NamedColors.h"

namespace {

struct TStyleCase {
    int List;
    int Style;
    std::vector<QString> Entries;
    // A row of the box, not a style number: style 1 is row 1 in list 3 but row 2 in list 6. -1 is
    // Qt's index for no choice.
    int Selected;
    QString Hint;
};

TEST(ColourLineDialogTest, EachStyleListOffersItsStylesAndSelectsTheCallersStyle) {
    const TStyleCase cases[] = {
        {3, 2, {"Dotted", "Dashed"}, 0, "Select style: Dotted or dashed"},
        {3, 1, {"Dotted", "Dashed"}, 1, "Select style: Dotted or dashed"},
        {6, 1, {"Solid", "Dotted", "Dashed"}, 2, "Select style: Solid, dotted or dashed"},
        {5, 2, {"Solid", "Dotted"}, 1, "Select style: Solid or dotted"},
        // A style the list does not hold leaves the box without a choice.
        {5, 1, {"Solid", "Dotted"}, -1, "Select style: Solid or dotted"},
    };
    for (const TStyleCase& c : cases) {
        TSetColoursDlg dialog(nullptr);
        dialog.StyleList = static_cast<uint8_t>(c.List);
        dialog.Style = static_cast<uint8_t>(c.Style);
        dialog.show();
        auto* box = dialog.findChild<QComboBox*>("TypeBox");
        // Stops the test on a wrong count, since the loop below indexes Entries by the box's rows
        // and a longer box would read past the vector.
        ASSERT_EQ(box->count(), static_cast<int>(c.Entries.size()));
        for (int i = 0; i < box->count(); ++i)
            EXPECT_EQ(box->itemText(i), c.Entries[static_cast<size_t>(i)]);
        EXPECT_EQ(box->currentIndex(), c.Selected) << c.List << " " << c.Style;
        EXPECT_EQ(box->toolTip(), c.Hint);
        EXPECT_EQ(dialog.findChild<QLabel*>("LType")->toolTip(), c.Hint);
        dialog.accept();
        EXPECT_EQ(dialog.Style, c.Style) << "OK without a choice keeps the caller's style";
    }
}

TEST(ColourLineDialogTest, ChoosingSetsColourAndStyleAndAColourOutsideTheBoxIsKept) {
    TSetColoursDlg dialog(nullptr);
    dialog.Colour = 0x123456; // not one of the sixteen
    dialog.Style = 0;
    dialog.StyleList = 6;
    dialog.show();
    auto* colours = dialog.findChild<TColorComboBox*>("ColorBox");
    EXPECT_EQ(colours->count(), 16);
    EXPECT_EQ(colours->currentIndex(), -1);
    dialog.accept();
    EXPECT_EQ(dialog.Colour, 0x123456);

    TSetColoursDlg chosen(nullptr);
    chosen.Colour = ChartColor(12);
    chosen.StyleList = 6;
    chosen.show();
    EXPECT_EQ(chosen.findChild<TColorComboBox*>("ColorBox")->currentIndex(), 12);
    // Qt sends activated for a user's choice and not for setCurrentIndex, so the signal is raised
    // by hand. It carries the row: 9 becomes ChartColor(9), and row 2 of list 6 becomes style 1.
    emit chosen.findChild<TColorComboBox*>("ColorBox")->activated(9);
    emit chosen.findChild<QComboBox*>("TypeBox")->activated(2);
    EXPECT_EQ(chosen.Colour, ChartColor(9));
    EXPECT_EQ(chosen.Style, 1) << "dashed";
}

TEST(ColourLineDialogTest, TheCallerHidesColourOrStyle) {
    TSetColoursDlg dialog(nullptr);
    dialog.ShowStyle = false;
    dialog.Style = 5;
    dialog.show();
    // isVisible is also false while the parent window is hidden, so these checks need the show
    // above.
    EXPECT_FALSE(dialog.findChild<QComboBox*>("TypeBox")->isVisible());
    EXPECT_FALSE(dialog.findChild<QLabel*>("LType")->isVisible());
    EXPECT_TRUE(dialog.findChild<TColorComboBox*>("ColorBox")->isVisible());
    dialog.findChild<QPushButton*>("CancelBtn")->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.Style, 5);
}

} // namespace
