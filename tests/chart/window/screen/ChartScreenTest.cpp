/*
 * Tests the chart screen as a whole: how it lays out and draws its panes, hands names and dates to
 * them, saves and loads itself, and makes pictures and prints. The first group works on the
 * fixture's one screen; the second adds a path in a temporary home and further screens, so that
 * what one screen saves another can load. Panes are numbered from 1. Companies, RpiData,
 * ChartDefaults and the printer belong to the whole program rather than to the screen, so what a
 * test puts there outlives its screen.
 */
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QImageReader>
#include <QPrinter>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include "ChartNameChoice.h"
#include "ChartScreen.h"
#include "ChartScreenFixture.h"
#include "ChartTestSupport.h"
#include "ChartWindowTestSupport.h"
#include "Companies.h"
#include "FileKinds.h"
#include "Folders.h"
#include "Globals.h"
#include "PresentationSettings.h"
#include "PriceIndexes.h"
#include "ReportPrint.h"
#include "SafeFile.h"
#include "ScriptedMessageBox.h"
#include "TempHome.h"
#include "FileUtil.h"
#include "InputFile.h"

namespace {

// The result of the read is not looked at, so a caller asserts that the save was written before it
// compares the bytes.
std::string FileBytes(const std::string& path) {
    std::string bytes;
    ReadWholeFile(path, bytes, MaxDataFileBytes);
    return bytes;
}

TEST_F(ChartScreenTest, DivisionsResetByTheNumberOfCharts) {
    // A division is the bottom edge of a pane in percent of the height. Panes below the first take
    // 15 each, or 20 when there are only two: with four charts the first ends at 100 - 3 * 15 =
    // 55.
    const struct {
        int Charts;
        std::vector<double> Divisions;
    } cases[] = {
        {2, {80, 100}}, {3, {70, 85, 100}}, {4, {55, 70, 85, 100}}, {5, {40, 55, 70, 85, 100}}};
    for (const auto& c : cases) {
        screen->SetChartCount(c.Charts);
        screen->ResetDivisions();
        for (int i = 1; i <= c.Charts; ++i)
            EXPECT_EQ(screen->Division(i), c.Divisions[static_cast<size_t>(i - 1)])
                << c.Charts << " charts, division " << i;
    }
    // The panes stack by their divisions.
    screen->SetChartCount(4);
    screen->ResetDivisions();
    // Pane 2 begins where pane 1 ends, and 55% of 600 pixels is 330. The last pane has to end at
    // exactly 600, so that rounding leaves no strip uncovered.
    screen->LayoutPanes();
    EXPECT_EQ(screen->Pane(1).PaneTop, 0);
    EXPECT_EQ(screen->Pane(2).PaneTop, 330);
    EXPECT_EQ(screen->Pane(4).PaneTop + screen->Pane(4).PaneHeight, 600);
}

TEST_F(ChartScreenTest, TheLayoutFollowsTheWidth) {
    // A narrow screen draws thin lines whatever the choice, with a small scale font.
    screen->SetLineWidth(2);
    screen->resize(200, 300);
    screen->LayoutPanes();
    EXPECT_EQ(screen->Pane(1).Settings.LineWidth, 1);
    // At 96 dots an inch this is 200 * 96 / 96 / 96 = 2 in whole numbers, and 2 + 4 = 6 lies
    // within the limits 5 and 14. The resolution is asked for because it differs between desktops.
    const int expected = std::clamp(200 * 96 / screen->logicalDpiX() / 96 + 4, 5, 14);
    EXPECT_EQ(screen->FontSize(), expected);
    // The owner's layout keeps room for a chart; the panel never resizes what sizes it.
    (new QVBoxLayout(owner.get()))->addWidget(screen);
    // Activating the layout gives the owner its minimum size now, without waiting for events. The
    // resize to 60 by 40 is then held at that minimum.
    owner->layout()->activate();
    owner->resize(60, 40);
    EXPECT_GE(owner->width(), 150);
    EXPECT_GE(owner->height(), 80);
}

TEST_F(ChartScreenTest, QuartersKeepAndRestoreTheHeaderAndDateChoices) {
    // Both choices start off because quarters turn them on; choices that were already on could not
    // show that the old ones are given back.
    screen->SetFullHeader(false);
    screen->SetDatesOnSecondary(false);
    screen->SetQuarters(true);
    EXPECT_TRUE(screen->Settings().FullHeader);
    EXPECT_TRUE(screen->Settings().DatesOnSecondary);
    EXPECT_TRUE(screen->Pane(2).ShowDates);
    screen->SetQuarters(false);
    EXPECT_FALSE(screen->Settings().FullHeader);
    EXPECT_FALSE(screen->Settings().DatesOnSecondary);

    screen->SetChartCount(3);
    screen->SetActivePane(4);
    EXPECT_EQ(screen->ActivePane(), 1) << "a pane beyond the charts shown gives pane 1";
    screen->SetActivePane(3);
    EXPECT_TRUE(screen->Pane(3).Settings.Active);
    EXPECT_FALSE(screen->Pane(1).Settings.Active);
}

TEST_F(ChartScreenTest, ExposingCopiesTheImageAndAResizeDrawsOnce) {
    ShowPrices(3);
    owner->show();
    screen->repaint();
    // Counted after a first repaint, so that the drawing called for by ShowPrices and show() is
    // not counted against the repaints below.
    const int drawn = screen->DrawCount();
    const QImage before = screen->Bitmap();
    // Uncovering and repainting the panel only copies the image.
    screen->repaint();
    screen->update();
    // update() only queues a paint, so the events have to run before the count is read; repaint()
    // paints at once.
    QApplication::processEvents();
    EXPECT_EQ(screen->DrawCount(), drawn);
    EXPECT_EQ(screen->Bitmap(), before);
    // A new size is laid out and drawn once, however many resize events came.
    screen->resize(700, 500);
    screen->resize(640, 480);
    QApplication::processEvents();
    screen->repaint();
    EXPECT_EQ(screen->DrawCount(), drawn + 1);
    EXPECT_EQ(screen->Bitmap().size(), QSize(640, 480));
}

TEST_F(ChartScreenTest, NamesGoIntoEveryPaneAndTheActivePaneTakesItsPrices) {
    ShowPrices(2);
    const TNameData other = TestChartName("Beta Oil", "BOLX", 40);
    screen->SetScreenName(2, other);
    EXPECT_EQ(screen->Pane(2).Name(2).Record().Name, "Beta Oil");
    EXPECT_EQ(screen->Pane(1).Settings.ActiveName, 1) << "a pane on another name keeps it";
    // SetScreenName puts the name into the panes' slot 2 but leaves them on name 1. SelectName
    // turns them to it and brings in its 40 prices.
    screen->SelectName(2);
    EXPECT_EQ(screen->ActiveName(), 2);
    EXPECT_EQ(screen->Pane(1).Prices().Count, 40);
    EXPECT_EQ(screen->ActiveCode(), "BOLX");
    screen->SelectName(0);
    EXPECT_EQ(screen->Pane(2).Settings.ActiveName, 0);
    screen->SetScreenName(7, other); // no such slot
    EXPECT_EQ(screen->ShownItemsText(), "Price; Price");
}

TEST_F(ChartScreenTest, SwappingPanesExchangesTheirWholeCharts) {
    ShowPrices(2);
    // The panes are made to differ both in what they plot and in a setting, so that a swap of only
    // one of the two would fail.
    screen->Pane(2).PlotName(1).Block(pkPrice).SetShown(false);
    screen->Pane(2).PlotName(1).Block(pkRSI).SetShown(true);
    screen->Pane(2).Settings.ChartType = ChartIndicator;
    screen->SwapPanes(1, 2);
    EXPECT_TRUE(screen->Pane(1).PlotName(1).Shows(pkRSI));
    EXPECT_EQ(screen->Pane(1).Settings.ChartType, ChartIndicator);
    EXPECT_TRUE(screen->Pane(2).PlotName(1).Shows(pkPrice));
    EXPECT_EQ(screen->ShownItemsText(), "RSI; Price");
}

TEST_F(ChartScreenTest, NamesOfTheOpenFileAndTheTablesTakeTheirPricesFromMemory) {
    // The file holds 60 prices and the chart names start with 10, so the count tells where a
    // name's prices came from.
    WriteCompaniesFile(CompaniesPathOf("shares"), {{"Alpha Mining", "ALMX"}}, 60);
    ASSERT_TRUE(Companies.LoadFromFile(CompaniesPathOf("shares")));
    // These two globals mark the file as open under its short name, the same name that the chart
    // names carry in CompaniesFile.
    FileOpen[KindCompanies] = true;
    FileShortName[KindCompanies] = "shares";
    TNameData name = TestChartName("Alpha Mining", "ALMX", 10);
    name.Record().CompaniesFile = "shares";
    // The right file but a name that is not in it, so there are no prices to take.
    TNameData stranger = TestChartName("Stranger", "STR", 10);
    stranger.Record().CompaniesFile = "shares";
    TNameData rpi = TestChartName("RPI", "", 1);
    rpi.Record().CompaniesFile = "RPI";
    RpiData.Clear();
    // Row 2, month 1 is month 12 + 1 = 13 counted from January 1982, and the series holds 82.61 as
    // 8261.
    RpiData.Values[2][1] = 82.61; // January 1983
    screen->SetScreenName(1, name);
    screen->SetScreenName(2, stranger);
    screen->SetScreenName(3, rpi);
    EXPECT_TRUE(screen->RefreshNamesFromOpenFile());
    EXPECT_EQ(screen->ScreenName(1).Record().Count, 60);
    EXPECT_EQ(screen->Pane(1).Prices().Count, 60);
    EXPECT_EQ(screen->ScreenName(2).Record().Count, 10)
        << "a name not in the file keeps its prices";
    EXPECT_EQ(screen->ScreenName(3).Record().Count, RpiData.LastMonthIndex());
    EXPECT_EQ(screen->ScreenName(3).Number(NameSeriesClose, 13), 8261);
    EXPECT_FALSE(screen->RefreshNamesFromOpenFile()) << "nothing changed the second time";
    // The table is shared, so it is emptied again for the tests that follow.
    RpiData.Clear();
}

TEST_F(ChartScreenTest, ANameOfAnotherFileIsReadAgainFromIt) {
    // WriteCompaniesFile leaves the open document empty, so the 75 prices have to be read from the
    // disc.
    WriteCompaniesFile(CompaniesPathOf("other"), {{"Gamma", "GAM"}}, 75);
    TNameData name = TestChartName("Gamma", "GAM", 10);
    name.Record().CompaniesFile = "other";
    screen->SetScreenName(1, name);
    screen->RefreshNames();
    EXPECT_EQ(screen->ScreenName(1).Record().Count, 75);
    EXPECT_EQ(screen->ScreenName(1).Record().CompaniesFile, "other");
    EXPECT_EQ(screen->Pane(1).Prices().Count, 75);
}

TEST_F(ChartScreenTest, LockedDatesFollowTheActivePane) {
    ShowPrices(3);
    screen->SetLockDates(true);
    // The later date comes first in this call. Panes 2 and 3 take 01Feb14 to 01Mar14 as fixed
    // dates.
    screen->LockDates(Day("01Mar14"), Day("01Feb14"));
    EXPECT_EQ(screen->Pane(2).Settings.FirstDate, Day("01Feb14"));
    EXPECT_EQ(screen->Pane(3).Settings.LastDate, Day("01Mar14"));
    EXPECT_EQ(screen->Pane(3).Settings.DateMethod, DatesFixed);
    EXPECT_NE(screen->Pane(1).Settings.FirstDate, Day("01Feb14")) << "the active pane is not moved";
    screen->SetLockDates(false);
    // With the lock off the call does nothing: pane 2 stays at 01Feb14 and does not go to 01Mar14.
    screen->LockDates(Day("01Apr14"), Day("01Mar14"));
    EXPECT_EQ(screen->Pane(2).Settings.FirstDate, Day("01Feb14"));
}

TEST_F(ChartScreenTest, CompactingMovesValidChartsUpOverEmptyOnes) {
    ShowPrices(3);
    // A pane without valid scales counts as empty. Pane 3 moves up into its place, the count falls
    // from 3 to 2, and the divisions are set again so that pane 2 reaches the bottom at 100.
    screen->Pane(2).SetScalesValid(false);
    screen->CompactPanes();
    EXPECT_EQ(screen->ChartCount(), 2);
    EXPECT_TRUE(screen->Pane(2).Settings.ScalesValid);
    EXPECT_FALSE(screen->Pane(3).Settings.ScalesValid);
    EXPECT_EQ(screen->Division(2), 100);
}

// ---- Screen files ----

class ChartScreenFileTest : public ChartScreenTest {
protected:
    ChartScreenFileTest() { path = home.Sub("miners.sc1"); }

    // A fresh screen beside the one under test, as another chart window holds it.
    std::unique_ptr<TScreenData> OtherScreen() {
        // The screen has a Qt parent and is also owned by the returned pointer. A child deleted
        // first takes itself off its parent, so the pointer has to go before the owner does.
        auto other = std::make_unique<TScreenData>(owner.get());
        other->resize(800, 600);
        other->PaintingEnabled = true;
        return other;
    }

    std::string path;
};

TEST_F(ChartScreenFileTest, AScreenSavedAndLoadedIsTheSameScreenByteForByte) {
    ShowPrices(2);
    screen->SetScreenName(ComparisonNameSlot, TestChartName("Index", "IDX", 50));
    TChartData& pane = screen->Pane(2);
    pane.Line(3) = TLineData();
    pane.Line(3).FirstDate = Day("06Jan14");
    pane.Line(3).LastDate = Day("20Jan14");
    pane.Line(3).FirstPrice = 101.5;
    pane.Line(3).LastPrice = 104.25;
    pane.Line(3).Style = psDot;
    pane.Line(3).Shown = true;
    pane.PlaceNewText("Breakout");
    pane.PlotName(1).Average(2).Shown = true;
    pane.PlotName(1).Average(2).Period = 21;
    // A screen holds its charts to the active chart's dates, as a loaded one does.
    const TPaneSettings& active = screen->ActivePaneData().Settings;
    screen->LockDates(active.LastDate, active.FirstDate);
    screen->UpdateScreen();
    screen->Description = "Miners, weekly with trend";
    ASSERT_EQ(screen->SaveToFile(path, false), SaveWritten);
    const std::string bytes = FileBytes(path);
    // The description is the first line of the file and ends at a carriage return. It has 25
    // characters and 24 are kept, so the last letter is lost.
    EXPECT_EQ(bytes.substr(0, bytes.find('\r')), "Miners, weekly with tren") << "24 characters";

    auto other = OtherScreen();
    ASSERT_TRUE(other->LoadFromFile(path));
    EXPECT_EQ(other->ChartCount(), 2);
    EXPECT_EQ(other->Description, "Miners, weekly with tren");
    EXPECT_EQ(other->ScreenName(1).Record().Name, "Alpha Mining");
    EXPECT_EQ(other->ScreenName(ComparisonNameSlot).Record().Name, "Index");
    TChartData& back = other->Pane(2);
    EXPECT_EQ(back.Line(3).Style, psDot);
    EXPECT_DOUBLE_EQ(back.Line(3).LastPrice, 104.25);
    EXPECT_GE(back.FindTextByCaption("Breakout"), 1);
    EXPECT_EQ(back.PlotName(1).Average(2).Period, 21);
    EXPECT_TRUE(back.Settings.ScalesValid);
    EXPECT_EQ(back.Prices().Count, 120);

    // Saving the loaded screen again is the widest check: a stored value that loading lost or
    // altered makes the bytes differ, even if none of the lines above looks at it.
    const std::string again = home.Sub("again.sc1");
    ASSERT_EQ(other->SaveToFile(again, false), SaveWritten);
    EXPECT_TRUE(FileBytes(again) == bytes) << "saved again, the file is the same";
}

TEST_F(ChartScreenFileTest, ADamagedOrShortFileChangesNothing) {
    ShowPrices(3);
    TScriptedMessageBox box({mrOk});
    // These 152 bytes are enough to be taken for a screen file, so the user is told that it is
    // corrupt; the 99 bytes further down are not.
    WriteFileSafely(path, std::string(150, 'x') + "\r\n");
    EXPECT_FALSE(screen->LoadFromFile(path));
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Heading, "Corrupt Screen File");
    EXPECT_EQ(box.Last().Message, "File name: " + path +
                                      "\r\rEither this is not a screen file or the data is "
                                      "corrupt.\r\rThis screen cannot be loaded.");
    EXPECT_EQ(screen->ChartCount(), 3);
    EXPECT_EQ(screen->ScreenName(1).Record().Name, "Alpha Mining");

    // A screen file cut short is damaged too, however much of it is there.
    ASSERT_EQ(screen->SaveToFile(path, false), SaveWritten);
    const std::string whole = FileBytes(path);
    // The first message used up the one scripted answer, so the second needs an answer of its own.
    box.Answer({mrOk});
    WriteFileSafely(path, whole.substr(0, whole.size() - 200));
    EXPECT_FALSE(OtherScreen()->LoadFromFile(path));
    EXPECT_EQ(box.Count(), 2u);

    // Files too short to be screen files are passed over without a word.
    WriteFileSafely(path, std::string(99, '1'));
    EXPECT_FALSE(screen->LoadFromFile(path));
    EXPECT_FALSE(screen->LoadFromFile(home.Sub("missing.sc1")));
    EXPECT_FALSE(screen->LoadFromFile(""));
    EXPECT_EQ(box.Count(), 2u);
}

TEST_F(ChartScreenFileTest, NoFirstNameOrNoRoomLeavesTheFileAsItWas) {
    ShowPrices(1);
    ASSERT_EQ(screen->SaveToFile(path, false), SaveWritten);
    const std::string good = FileBytes(path);
    auto empty = OtherScreen();
    // The new screen has been given no names, so there is no first name to save, while path still
    // holds the good file.
    EXPECT_EQ(empty->SaveToFile(path, false), SaveFailed);
    EXPECT_EQ(empty->SaveToFile("", false), SaveFailed);
    EXPECT_TRUE(FileBytes(path) == good) << "an empty screen never replaces a good file";

    // Reports 1999 bytes free whatever the path. The check that follows is an EXPECT, which
    // carries on after a failure, so the query is taken away again in either case.
    SetFreeSpaceQuery([](const std::string&) -> std::uintmax_t { return 1999; });
    EXPECT_EQ(screen->SaveToFile(home.Sub("full.sc1"), false), SaveDiscFull);
    SetFreeSpaceQuery(nullptr);
    EXPECT_FALSE(std::filesystem::exists(home.Sub("full.sc1")));
}

TEST_F(ChartScreenFileTest, AScreenWithoutItsFirstNameTakesTheDefaultName) {
    ShowPrices(1);
    screen->SetScreenName(2, TestChartName("Beta Oil", "BOLX", 40));
    // Passing true leaves the first name out of the file. On loading, slot 1 is filled from
    // DefaultName with its 30 prices, while slot 2 still comes from the file.
    ASSERT_EQ(screen->SaveToFile(path, true), SaveWritten);
    EXPECT_EQ(FileBytes(path).find("Alpha Mining"), std::string::npos);
    auto other = OtherScreen();
    other->DefaultName = TestChartName("Gamma Gold", "GGX", 30).Record();
    ASSERT_TRUE(other->LoadFromFile(path));
    EXPECT_EQ(other->ScreenName(1).Record().Name, "Gamma Gold");
    EXPECT_EQ(other->ScreenName(2).Record().Name, "Beta Oil");
    EXPECT_EQ(other->Pane(1).Prices().Count, 30);
}

// ---- Pictures and printing ----

TEST_F(ChartScreenFileTest, PicturesAreWrittenByTheirExtensionWithFrameAndFooter) {
    screen->resize(600, 400);
    ShowPrices(2);
    const struct {
        const char* Name;
        const char* Format;
    } cases[] = {{"a.png", "png"}, {"b.PNG", "png"},  {"c.gif", "gif"},  {"d.jpg", "jpeg"},
                 {"e.bmp", "bmp"}, {"f.jpeg", "bmp"}, {"g.chart", "bmp"}};
    // The extension is matched whatever its case, and one that is not known, .jpeg among them,
    // gives a bitmap.
    for (const auto& c : cases) {
        const std::string file = home.Sub(c.Name);
        ASSERT_EQ(screen->PrintOrSaveChart(file, 1), SaveWritten) << c.Name;
        QImageReader reader(QString::fromStdString(file));
        EXPECT_EQ(reader.format(), QByteArray(c.Format)) << c.Name;
        const QImage picture = reader.read();
        ASSERT_FALSE(picture.isNull()) << c.Name;
        // The picture adds 10 pixels left, right and above the chart and 20 below it for the
        // footer: 600 + 20 by 400 + 30.
        EXPECT_EQ(picture.size(), QSize(620, 430)) << c.Name;
        if (QByteArray(c.Format) == "jpeg") continue; // lossy: colours are near, not equal
        EXPECT_EQ(picture.pixel(0, 0), qRgb(0, 0, 0)) << c.Name << ": the frame";
        EXPECT_EQ(picture.pixel(310, 210), screen->Bitmap().pixel(300, 200))
            << c.Name << ": the chart at (10, 10)";
        // The footer lies in the rows under the chart, which ends at row 409. A pixel unlike the
        // bare margin at (5, 420) shows that something is written there, without tying the test to
        // a font or a text.
        bool footer = false;
        for (int x = 10; x < 300 && !footer; ++x)
            for (int y = 416; y < 429 && !footer; ++y)
                footer = picture.pixel(x, y) != picture.pixel(5, 420);
        EXPECT_TRUE(footer) << c.Name << ": the footer line is written";
    }
    EXPECT_NE(screen->PrintOrSaveChart(home.Sub("no/such/folder/x.png"), 1), SaveWritten);
}

TEST_F(ChartScreenFileTest, APictureForPrintingIsMonochromeAndNoPaneIsActive) {
    screen->resize(600, 400);
    ShowPrices(2);
    // Drawing for print changes the panes for a moment, so the active mark and the header's
    // Printing flag are both checked afterwards.
    const QImage mono = screen->ChartPicture(true);
    EXPECT_EQ(mono.format(), QImage::Format_Mono);
    EXPECT_EQ(mono.size(), QSize(620, 430));
    EXPECT_TRUE(screen->Pane(screen->ActivePane()).Settings.Active)
        << "the active pane is marked again after the picture";
    EXPECT_FALSE(screen->Pane(1).Header().Printing);
}

TEST_F(ChartScreenFileTest, ChartsPrintInCopiesOnTheDesktopPrinter) {
    ShowPrices(1);
    const std::string pdf = home.Sub("chart.pdf");
    QPrinter& printer = Printer();
    // Output goes to a PDF, so no real printer is needed and the file's size shows that a page was
    // made. The page starts as portrait while the defaults ask for landscape, so there is an
    // orientation to give back.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setPageOrientation(QPageLayout::Portrait);
    ChartDefaults.Landscape = 1;
    EXPECT_EQ(screen->PrintOrSaveChart("", 0), SaveWritten) << "copies 0 still prints one";
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait)
        << "the printer's orientation is given back";
    printer.setOutputFileName(QString());

    // A tenth of the page stays free on each side: 1000 by 700 leaves 100 to 900 across and 70 to
    // 630 down.
    const QRect landscape = ChartPrintRectangle(1000, 700, true);
    EXPECT_EQ(landscape, QRect(QPoint(100, 70), QPoint(900, 630)));
    // In portrait the width sets the height: 560 / 1.414 is about 396, centred on the page from
    // 500 - 198 = 302 to 500 + 198 = 698.
    const QRect portrait = ChartPrintRectangle(700, 1000, false);
    EXPECT_EQ(portrait, QRect(QPoint(70, 302), QPoint(630, 698)));
}

} // namespace
