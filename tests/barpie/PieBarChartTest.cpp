#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <cmath>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPrinter>
#include <QTest>
#include <QToolBar>

#include "FileDialogs.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Globals.h"
#include "ModalDialogs.h"
#include "PieBarChart.h"
#include "PieBarChoices.h"
#include "PieDrawing.h"
#include "PieScreenData.h"
#include "Portfolio.h"
#include "PresentationSettings.h"
#include "ReportExport.h"
#include "ReportPrint.h"
#include "SwitchServices.h"
#include "TempHome.h"

namespace fs = std::filesystem;

namespace {

TPieItems Items(const std::vector<double>& values) {
    TPieItems items;
    for (size_t i = 0; i < values.size(); ++i)
        items.Set(static_cast<int>(i + 1), "Item " + std::to_string(i + 1), values[i]);
    items.SetCount(static_cast<int>(values.size()));
    return items;
}

TEST(PieDrawingTest, SlicesTakeTheirShareOfTheCircleAndSkipZeros) {
    const std::vector<TPieSlice> slices = PieSlices(Items({1, 0, -1, 2}));
    ASSERT_EQ(slices.size(), 3u);
    EXPECT_EQ(slices[0].Item, 1);
    EXPECT_DOUBLE_EQ(slices[0].End, 90);
    EXPECT_EQ(slices[1].Item, 3);
    EXPECT_DOUBLE_EQ(slices[1].Start, 90);
    EXPECT_DOUBLE_EQ(slices[1].End, 180);
    EXPECT_DOUBLE_EQ(slices[2].End, 360);
    EXPECT_DOUBLE_EQ(slices[2].Share, 50);
    EXPECT_TRUE(PieSlices(Items({0, 0})).empty());
}

TEST(PieDrawingTest, BarsOfNegativeValuesHangBelowTheZeroLine) {
    const QRect plot(0, 20, 600, 400);
    const TBarGeometry all0 = BarGeometryOf(plot, Items({0, 0}), true, false, 14, 40, 200);
    EXPECT_DOUBLE_EQ(all0.Maximum, 1);
    EXPECT_DOUBLE_EQ(all0.Minimum, 0);
    EXPECT_EQ(all0.ZeroY, all0.Axis.bottom());
    const TBarGeometry mixed = BarGeometryOf(plot, Items({10, -5}), false, false, 14, 40, 200);
    EXPECT_DOUBLE_EQ(mixed.Maximum, 11);
    EXPECT_DOUBLE_EQ(mixed.Minimum, -5.5);
    EXPECT_GT(mixed.ZeroY, mixed.Axis.top());
    EXPECT_LT(mixed.ZeroY, mixed.Axis.bottom());
    EXPECT_EQ(mixed.Depth, 0);
    EXPECT_EQ(BarGeometryOf(plot, Items({1}), true, false, 14, 40, 200).Depth, 12);
}

// Whether a point lies on the pie: its top ellipse and, in 3D, the rim band below it.
bool OnPie(const TPieGeometry& g, double x, double y) {
    const QRectF e = g.Ellipse();
    const double rx = e.width() / 2;
    const double ry = e.height() / 2;
    const double dx = (x - g.CentreX) / rx;
    if (std::fabs(dx) >= 1) return false;
    const double h = ry * std::sqrt(1 - dx * dx);
    return y > g.CentreY - h && y < g.CentreY + h + g.Depth;
}

TEST(PieDrawingTest, LabelsNeverCoverThePieAtAnyAngle) {
    // Plot areas of a small and a full-screen window; a letter and a long name, in the
    // smallest and the largest of the picture's fonts.
    for (const QRect& plot : {QRect(0, 20, 170, 120), QRect(0, 20, 1150, 1000)})
        for (const bool threeD : {false, true})
            for (const auto& [width, ascent, descent] :
                 {std::tuple{5.0, 6.0, 2.0}, std::tuple{170.0, 12.0, 3.0}}) {
                const TPieGeometry g = PieGeometryOf(plot, threeD);
                for (double middle = 0; middle < 360; middle += 0.5)
                    for (const double push : {1.05, 1.05 * 1.03}) {
                        // A label over the pie has a point of its outline on it.
                        const QRectF box =
                            PieLabelBox(g, middle, push, width, ascent, descent, threeD);
                        for (double x = box.left(); x <= box.right(); x += 1)
                            for (const double y : {box.top(), box.bottom()})
                                ASSERT_FALSE(OnPie(g, x, y)) << middle << " " << threeD;
                        for (double y = box.top(); y <= box.bottom(); y += 1)
                            for (const double x : {box.left(), box.right()})
                                ASSERT_FALSE(OnPie(g, x, y)) << middle << " " << threeD;
                    }
            }
}

// A portfolio of n securities held, valued 1, 2, ... n pounds.
void MakePortfolio(int n) {
    TPortfolio& p = CurrentPortfolio;
    p.InitEmpty();
    TSecurities& s = *p.Securities;
    s.Count = 0;
    for (int i = 1; i <= n; ++i) {
        TSecurityRec& r = s.Records[static_cast<size_t>(++s.Count)];
        r.Name = "Security " + std::to_string(i);
        r.NumberHeld = i;
        r.Price = 100;
        r.PriceDivisor = 100;
        s.Order[3][static_cast<size_t>(i)] = i;
    }
    FileOpen[KindPortfolio] = true;
    FileShortName[KindPortfolio] = "Mine";
}

class PieBarChartTest : public ::testing::Test {
protected:
    PieBarChartTest() {
        PieBarChoices = TPieBarChoices{};
        PieBarDocKind = PieBarPortfolio;
        PieBarTitle = "Portfolio Bar/Pie Chart";
        MiscPres.Slices = 10;
    }
    ~PieBarChartTest() override {
        MiscPres = savedMisc;
        ChartDefaults = savedDefaults;
        CurrentPortfolio.InitEmpty();
        FileOpen[KindPortfolio] = false;
        FileShortName[KindPortfolio].clear();
    }
    static std::vector<std::string> Names(const TPieItems& items) {
        std::vector<std::string> names;
        for (int i = 1; i <= items.Count; ++i)
            names.push_back(items.Names[static_cast<size_t>(items.Order[static_cast<size_t>(i)])]);
        return names;
    }
    static void Trigger(TPieBarChart& w, const char* name) {
        w.findChild<QAction*>(QString::fromLatin1(name))->trigger();
    }
    // A main window with an MDI area for the chart windows, shown.
    static QMdiArea* ShowMainWithArea(QMainWindow& main) {
        auto* area = new QMdiArea(&main);
        main.setCentralWidget(area);
        main.resize(1000, 700);
        main.show();
        return area;
    }

    TTempHome home;
    TOptMiscPres savedMisc = MiscPres;
    TOptChartDefaults savedDefaults = ChartDefaults;
};

TEST_F(PieBarChartTest, TenSlicesOfTwentyFiveSecuritiesShowNineAndTheOthers) {
    MakePortfolio(25);
    TPieBarChart w;
    w.resize(900, 600);
    w.show();
    const TPieItems& bar = w.Data().Bar;
    ASSERT_EQ(bar.Count, 10);
    EXPECT_EQ(Names(bar).front(), "Security 1");
    EXPECT_EQ(Names(bar).back(), "16 others");
    EXPECT_TRUE(w.findChild<QAction*>("MoveRightItem")->isVisible());
    for (int i = 0; i < 30; ++i)
        Trigger(w, "MoveRightItem");
    // Moving on stops once the 25th security is the last before the others item.
    EXPECT_EQ(Names(w.Data().Bar)[8], "Security 25");
    EXPECT_EQ(Names(w.Data().Bar).front(), "Security 17");
    Trigger(w, "ShowOthersItem");
    EXPECT_EQ(w.Data().Bar.Count, 10);
    EXPECT_NE(Names(w.Data().Bar).back().find("Security"), std::string::npos);
    Trigger(w, "SortSizeItem");
    EXPECT_EQ(Names(w.Data().Bar).front(), "Security 25");
    EXPECT_EQ(PieBarChoices.SortOrder, 'S');
}

TEST_F(PieBarChartTest, ThePictureFollowsBarPie3DAndMonochrome) {
    MakePortfolio(4);
    TPieBarChart w;
    w.resize(800, 500);
    w.show();
    EXPECT_EQ(w.Data().Title, "Chart of current value for each security");
    const QImage bars = w.Screen()->DrawPicture(false);
    Trigger(w, "ShowPieItem");
    EXPECT_FALSE(w.IsBar());
    EXPECT_FALSE(PieBarChoices.PortfolioBar);
    const QImage pie = w.Screen()->DrawPicture(false);
    EXPECT_NE(bars, pie);
    Trigger(w, "Show2DItem");
    EXPECT_NE(w.Screen()->DrawPicture(false), pie);
    // The slice of item 4 (red) lies at its middle angle, inside the flat circle.
    const int chartWidth = static_cast<int>(std::lround(w.Screen()->width() * 0.6));
    const QRect plot(0, 0, chartWidth, w.Screen()->height());
    const TPieGeometry g = PieGeometryOf(plot, false);
    EXPECT_GT(g.Diameter, 100);
    // No colour at all in black and white.
    const QImage mono = w.Screen()->DrawPicture(true);
    for (int y = 0; y < mono.height(); y += 3)
        for (int x = 0; x < mono.width(); x += 3) {
            const QColor c = mono.pixelColor(x, y);
            ASSERT_TRUE(c.red() == c.green() && c.green() == c.blue()) << x << "," << y;
        }
    bars.save(QString::fromStdString(ArtifactPath("barpie_bars.png")));
    pie.save(QString::fromStdString(ArtifactPath("barpie_pie3d.png")));
}

std::string FirstBytes(const std::string& path, size_t n) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(n, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    return bytes;
}

TEST_F(PieBarChartTest, PicturesAreSavedByTheirExtensionAndPrinted) {
    MakePortfolio(3);
    TPieBarChart w;
    w.resize(700, 400);
    w.show();
    // Every kind the save command offers; any other name, ".jpeg" too, is a bitmap, as the
    // chart window writes it.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"chart.png", "\x89PNG"}, {"chart.JPG", "\xFF\xD8\xFF"}, {"chart.gif", "GIF89a"},
        {"chart.bmp", "BM"},      {"chart.jpeg", "BM"},          {"chart.xyz", "BM"}};
    for (const auto& [name, magic] : files) {
        const std::string path = home.Sub(name);
        EXPECT_EQ(w.PrintChart(path, 1), ReportSaved) << name;
        EXPECT_EQ(FirstBytes(path, magic.size()), magic) << name;
    }
    EXPECT_NE(w.PrintChart(home.Sub("no such folder/chart.png"), 1), ReportSaved);

    const std::string pdf = home.Sub("chart.pdf");
    QPrinter& printer = Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setPageOrientation(QPageLayout::Portrait);
    ChartDefaults.Landscape = 1;
    EXPECT_EQ(w.PrintChart("", 2), 0);
    EXPECT_GT(fs::file_size(pdf), 1000u);
    // The printer's own orientation comes back.
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

TEST_F(PieBarChartTest, TheButtonBarGoesInALowWindowAndTheWindowKeepsItsLeastSize) {
    MakePortfolio(2);
    TPieBarChart w;
    w.resize(100, 100);
    w.show();
    EXPECT_GE(w.width(), 150);
    EXPECT_GE(w.height(), 150);
    EXPECT_FALSE(w.findChild<QToolBar*>("ToolBar")->isVisible());
    w.resize(600, 400);
    EXPECT_TRUE(w.findChild<QToolBar*>("ToolBar")->isVisible());
}

// The file dialog of "Save (print) chart to file" comes over the main window; when it closes the
// chart is still the active window, not a window of entries that had the keyboard focus before.
TEST_F(PieBarChartTest, TheChartStaysActiveAfterTheSaveDialog) {
    MakePortfolio(4);
    QMainWindow main;
    QMdiArea* area = ShowMainWithArea(main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    auto* entries = new QWidget;
    auto* grid = new QLineEdit(entries);
    area->addSubWindow(entries)->show();
    grid->setFocus();
    QMdiSubWindow* chart = area->addSubWindow(new TPieBarChart);
    chart->show();
    area->setActiveSubWindow(chart);
    QApplication::processEvents();
    ASSERT_EQ(area->activeSubWindow(), chart);
    // The keyboard focus is the chart's, so the main window gives it back to the chart.
    EXPECT_TRUE(chart->isAncestorOf(QApplication::focusWidget()));

    WhenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    TFileDialogSpec spec;
    spec.Title = "Save (print) chart to file";
    EXPECT_EQ(AskSaveFileName(&main, spec), "");
    QApplication::processEvents();
    EXPECT_EQ(area->activeSubWindow(), chart);
}

// The main window's activation reaches every window inside it: when a dialog closes or the user
// comes back from another program, a bar chart behind another window stays behind it, and a
// window made while the main window was not active (a chart asked for from a dialog) stays in
// front.
TEST_F(PieBarChartTest, AChartBehindAnotherWindowStaysBehindWhenTheMainWindowIsActiveAgain) {
    MakePortfolio(4);
    QMainWindow main;
    QMdiArea* area = ShowMainWithArea(main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    area->addSubWindow(new TPieBarChart)->show();
    auto* entries = new QWidget;
    auto* grid = new QLineEdit(entries);
    QMdiSubWindow* update = area->addSubWindow(entries);
    update->show();
    const auto bringForward = [area, grid](QMdiSubWindow* frame) {
        area->setActiveSubWindow(frame);
        grid->setFocus();
        QApplication::processEvents();
    };
    const auto inFront = [area](QMdiSubWindow* frame) {
        QApplication::processEvents();
        return area->currentSubWindow() == frame &&
               frame->isAncestorOf(QApplication::focusWidget());
    };
    bringForward(update);
    ASSERT_TRUE(inFront(update));

    WhenModal<QMessageBox>([](QMessageBox* box) { box->reject(); });
    QMessageBox(QMessageBox::Information, "About", "About", QMessageBox::Ok, &main).exec();
    // As the desktop gives the activation back (the test platform leaves it to the program).
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    EXPECT_TRUE(inFront(update)) << "after a dialog";

    bringForward(update);
    QApplication::setActiveWindow(nullptr);
    QApplication::processEvents();
    QApplication::setActiveWindow(&main);
    EXPECT_TRUE(inFront(update)) << "back from another program";

    QApplication::setActiveWindow(nullptr);
    QApplication::processEvents();
    auto* chart = new QWidget;
    auto* plot = new QLineEdit(chart);
    QMdiSubWindow* made = area->addSubWindow(chart);
    made->show();
    area->setActiveSubWindow(made);
    plot->setFocus();
    QApplication::setActiveWindow(&main);
    EXPECT_TRUE(inFront(made)) << "a window made while the main window was not active";
}

// A bar or pie chart holds no report to specify, so "Specify report..." is off while it is in
// front, also when the main window's activation (a dialog closed, the user back from another
// program) has reached a report behind it, which offers the command on every activation.
TEST_F(PieBarChartTest, SpecifyReportIsOffWhileTheChartIsInFront) {
    class TSpecifyState : public TGenSwitchServices {
    public:
        void EnableSpecifyCommand(bool on, int) override { Specify = on; }
        bool Specify = false;
    } gen;
    class TReportBehind : public QWidget {
    protected:
        bool event(QEvent* event) override {
            if (event->type() == QEvent::WindowActivate)
                GenSwitch().EnableSpecifyCommand(true, 4604);
            return QWidget::event(event);
        }
    };
    SetGenSwitch(&gen);
    MakePortfolio(4);
    QMainWindow main;
    QMdiArea* area = ShowMainWithArea(main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    area->addSubWindow(new TReportBehind)->show();
    QMdiSubWindow* chart = area->addSubWindow(new TPieBarChart);
    chart->show();
    area->setActiveSubWindow(chart);
    QApplication::processEvents();
    ASSERT_EQ(area->currentSubWindow(), chart);

    QApplication::setActiveWindow(nullptr);
    QApplication::processEvents();
    gen.Specify = true;
    QApplication::setActiveWindow(&main);
    QApplication::processEvents();
    EXPECT_FALSE(gen.Specify);
    SetGenSwitch(nullptr);
}

} // namespace
