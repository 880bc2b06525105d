#include "OptionsFonts.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "ColorComboBox.h"
#include "FontSample.h"
#include "NumberEdits.h"
#include "OptionPagesKit.h"
#include "QtText.h"
#include "WidgetTestKit.h"

namespace {

class OptionsFontsTest : public TOptionPageTest<TOptionsFonts> {
protected:
    QComboBox* List(const char* name) { return Find<QComboBox>(name); }
    QCheckBox* Reset() { return Find<QCheckBox>("ResetBox"); }
    QComboBox* ZoomList() { return List("ZoomEdit"); }
    QLineEdit* Zoom() { return ZoomList()->lineEdit(); }
    // Keys go to the list, which hands them on to its edit.
    void TypeZoom(const char* keys) {
        ZoomList()->setFocus();
        Zoom()->selectAll();
        QTest::keyClicks(ZoomList(), QString::fromLatin1(keys));
    }
};

TEST_F(OptionsFontsTest, ShowsTheSettingsInMemory) {
    ReportFonts = {false, 20, 0x008000, 0x000080, 90};
    ReportFont.Size = 12;
    ReportFont.Color = 0xEFFFFF; // cream is not among the lists' sixteen colours
    Open();
    EXPECT_EQ(Shown("TitleSizeEdit"), "20");
    EXPECT_EQ(Shown("MainSizeEdit"), "12");
    EXPECT_EQ(List("TitleColorBox")->currentText(), "Green");
    EXPECT_EQ(List("HeadingColorBox")->currentText(), "Maroon");
    EXPECT_EQ(List("NormalColorBox")->currentIndex(), -1);
    EXPECT_EQ(List("NormalColorBox")->count(), 16);
    const int dpi = page->logicalDpiY();
    EXPECT_EQ(List("NormalColorBox")->view()->sizeHintForRow(0), (13 * dpi + 48) / 96);
    EXPECT_FALSE(Find<QCheckBox>("Underline")->isChecked());
    EXPECT_EQ(Zoom()->text(), "90");
    EXPECT_FALSE(Changed());
}

TEST_F(OptionsFontsTest, TheTitleIsNeverSmallerThanTheText) {
    TypeInto(Edit("MainSizeEdit"), "24");
    Enter(Edit("MainSizeEdit")->InnerEdit());
    EXPECT_EQ(ReportFont.Size, 24);
    EXPECT_EQ(ReportFonts.TitleSize, 24);
    EXPECT_EQ(Shown("TitleSizeEdit"), "24");
    EXPECT_TRUE(Changed());

    TypeInto(Edit("TitleSizeEdit"), "8");
    Edit("MainSizeEdit")->setFocus(); // leaving takes the size
    EXPECT_EQ(ReportFonts.TitleSize, 8);
    EXPECT_EQ(ReportFont.Size, 8);
    EXPECT_EQ(Shown("MainSizeEdit"), "8");

    // A smaller text leaves the title as it is; the spin steps the title.
    TypeInto(Edit("MainSizeEdit"), "6");
    Enter(Edit("MainSizeEdit")->InnerEdit());
    QTest::mouseClick(Edit("TitleSizeEdit")->Spin()->findChild<QToolButton*>("Up"), Qt::LeftButton);
    EXPECT_EQ(ReportFont.Size, 6);
    EXPECT_EQ(ReportFonts.TitleSize, 9);
}

// A size of 0 prints nothing and a title of hundreds of points leaves no room for the report:
// both sizes stay within what a report can be read and printed at.
TEST_F(OptionsFontsTest, SizesStayWithinWhatAReportCanPrint) {
    const struct {
        const char* Edit;
        const char* Typed;
        int Title, Main;
    } cases[] = {
        {"TitleSizeEdit", "999", 72, 10},
        {"MainSizeEdit", "0", 18, 6},
        {"MainSizeEdit", "100", 72, 72},
        {"TitleSizeEdit", "3", 6, 6},
    };
    for (const auto& c : cases) {
        window.setFocus(); // the last page takes its typed size as it loses the focus
        ReportFont.Size = 10;
        ReportFonts.TitleSize = 18;
        Open();
        TypeInto(Edit(c.Edit), c.Typed);
        Enter(Edit(c.Edit)->InnerEdit());
        EXPECT_EQ(ReportFonts.TitleSize, c.Title) << c.Edit << " " << c.Typed;
        EXPECT_EQ(ReportFont.Size, c.Main) << c.Edit << " " << c.Typed;
        EXPECT_EQ(Shown(c.Edit), QString::number(c.Edit[0] == 'T' ? c.Title : c.Main));
    }
}

// However tall the fonts, the sample shows all its rows: the title, the header row, the
// headings and the two report rows.
TEST_F(OptionsFontsTest, TheSampleHasRoomForEveryRow) {
    ReportFonts.TitleSize = 36;
    ReportFont.Size = 16;
    Open();
    auto* sample = Find<TFontSample>("SamplePanel");
    QApplication::processEvents(); // the window takes the page's new size
    EXPECT_GE(sample->height(), sample->sizeHint().height());
    const QImage image = sample->grab().toImage();
    const QRect inside = sample->contentsRect();
    int bands = 0, lastInk = -1;
    bool inBand = false;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        bool ink = false;
        for (int x = inside.left(); x <= inside.right() && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < 160;
        if (ink && !inBand) ++bands;
        if (ink) lastInk = y;
        inBand = ink;
    }
    EXPECT_GE(bands, 5);
    EXPECT_LT(lastInk, inside.bottom());
}

TEST_F(OptionsFontsTest, TheZoomTakesSixtyToOneHundredAndSixtyPerCent) {
    struct TCase {
        const char* Typed;
        int Stored;
        const char* Shown;
    };
    const TCase cases[] = {
        {"170", 100, "100"}, {"55", 100, "100"},    {"", 100, "100"},
        {"125", 125, "125"}, {"1a6x0", 160, "160"}, {"60", 60, "60"},
    };
    for (const TCase& c : cases) {
        TypeZoom(c.Typed);
        Enter(ZoomList());
        EXPECT_EQ(ReportFonts.Zoom, c.Stored) << c.Typed;
        EXPECT_EQ(Zoom()->text(), c.Shown) << c.Typed;
    }
    EXPECT_EQ(List("ZoomEdit")->count(), 10); // typed values are not added to the list

    // Leaving takes the zoom too; only a different zoom counts as a change.
    changes->clear();
    TypeZoom("60");
    Edit("TitleSizeEdit")->setFocus();
    EXPECT_FALSE(Changed());
    TypeZoom("80");
    Edit("TitleSizeEdit")->setFocus();
    EXPECT_EQ(ReportFonts.Zoom, 80);
    EXPECT_TRUE(Changed());
}

TEST_F(OptionsFontsTest, FontNamesComeFromTheScreen) {
    QComboBox* names = List("FontName");
    ASSERT_GE(names->count(), 2);
    for (int i = 1; i < names->count(); ++i)
        EXPECT_LE(QString::compare(names->itemText(i - 1), names->itemText(i), Qt::CaseInsensitive),
                  0);

    // A face not installed here stays the setting; the page shows and names the desktop's font
    // that reports use in its place.
    ReportFont.Name = "No Such Font Here";
    Open();
    names = List("FontName");
    const QString desktop = QFontInfo(QApplication::font()).family();
    EXPECT_NE(desktop, "Sans Serif");
    EXPECT_EQ(names->currentText(), desktop);
    const auto* note = Find<QLabel>("FontNote");
    EXPECT_TRUE(note->isVisibleTo(page));
    EXPECT_TRUE(note->text().contains("No Such Font Here") && note->text().contains(desktop))
        << note->text().toStdString();
    EXPECT_EQ(ReportFont.Name, "No Such Font Here");
    EXPECT_FALSE(Changed());

    Choose(names, 1);
    EXPECT_FALSE(note->isVisibleTo(page));
    EXPECT_EQ(ToQString(ReportFont.Name), names->itemText(1));
    EXPECT_TRUE(Changed());
    changes->clear();
    Choose(names, 1);
    EXPECT_FALSE(Changed());

    Open();
    EXPECT_EQ(List("FontName")->currentIndex(), 1);
}

TEST_F(OptionsFontsTest, ColoursAndUnderlineAreStoredAtOnce) {
    Choose(List("TitleColorBox"), "Red");
    Choose(List("HeadingColorBox"), "Teal");
    Choose(List("NormalColorBox"), "Navy");
    Find<QCheckBox>("Underline")->click();
    EXPECT_EQ(ReportFonts.TitleColor, 0x0000FF);
    EXPECT_EQ(ReportFonts.HeadingColor, 0x808000);
    EXPECT_EQ(ReportFont.Color, 0x800000);
    EXPECT_FALSE(ReportFonts.TitleUnderline);
    EXPECT_EQ(changes->count(), 4);
}

TEST_F(OptionsFontsTest, ResetGivesThePresetsAndStaysTickedUntilTheNextChange) {
    ReportFont = {"DejaVu Serif", 0x0000FF, 14};
    ReportFonts = {false, 30, 0, 0, 140};
    Open();
    Reset()->setFocus();
    QTest::keyClick(Reset(), Qt::Key_Space);
    EXPECT_EQ(ReportFont.Name, "Tahoma");
    EXPECT_EQ(ReportFont.Color, 0);
    EXPECT_EQ(ReportFont.Size, 10);
    EXPECT_EQ(ReportFonts, TOptReportFonts{});
    EXPECT_EQ(Shown("TitleSizeEdit"), "18");
    EXPECT_EQ(Shown("MainSizeEdit"), "10");
    EXPECT_EQ(Zoom()->text(), "100");
    EXPECT_TRUE(Reset()->isChecked());
    EXPECT_TRUE(Changed());

    // Visiting a field without changing it, or changing the zoom, leaves Reset ticked.
    TypeZoom("110");
    Enter(ZoomList());
    TypeInto(Edit("TitleSizeEdit"), "18");
    Reset()->setFocus();
    EXPECT_TRUE(Reset()->isChecked());
    Choose(List("HeadingColorBox"), "Black");
    EXPECT_FALSE(Reset()->isChecked());
}

TEST(FontSample, RowsAndColumnsAreSpacedAsTheReportSpacesThem) {
    struct TCase {
        int Title, Label, Char;
        TSampleLayout Expected;
    };
    const TCase cases[] = {
        // 16 × 1.1 gives lines of 18; a title of 29 gives 32, 32 / 18 × 1.5 = 2.67: 3 + 1 rows.
        {29, 16, 7, {18, 4, 72, 108, 126, 144, 119, 224}},
        // A title block of exactly 3 lines' height.
        {40, 20, 6, {22, 4, 88, 132, 154, 176, 102, 192}},
        // Tiny fonts still get lines of 4.
        {2, 2, 1, {4, 2, 8, 16, 20, 24, 17, 32}},
    };
    for (const TCase& c : cases) {
        const TSampleLayout got = SampleLayoutFor(c.Title, c.Label, c.Char);
        const TSampleLayout& want = c.Expected;
        EXPECT_EQ(got.LineHeight, want.LineHeight) << c.Title;
        EXPECT_EQ(got.TitleLines, want.TitleLines) << c.Title;
        EXPECT_EQ(got.HeaderTop, want.HeaderTop) << c.Title;
        EXPECT_EQ(got.HeadingsTop, want.HeadingsTop) << c.Title;
        EXPECT_EQ(got.Row1Top, want.Row1Top) << c.Title;
        EXPECT_EQ(got.Row2Top, want.Row2Top) << c.Title;
        EXPECT_EQ(got.Column2, want.Column2) << c.Title;
        EXPECT_EQ(got.Column3, want.Column3) << c.Title;
    }
}

} // namespace
