// The main window as a desktop user meets it: pictures on the tool-bar buttons with their whole
// captions, the program's own icon on every window, and the standard keys.

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMdiSubWindow>
#include <QPointer>
#include <QShortcut>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include "CommandIcons.h"
#include "FileChoosers.h"
#include "FileKinds.h"
#include "Folders.h"
#include "GeneralSwitch.h"
#include "Globals.h"
#include "BankSwitch.h"
#include "CompanySwitch.h"
#include "ListReports.h"
#include "MainWindow.h"
#include "MdiWindows.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "PortfolioSwitch.h"
#include "SetupFile.h"
#include "Splash.h"
#include "SwitchServices.h"

namespace fs = std::filesystem;

namespace {

// True when the icon draws something at the size (an SVG that could not be read draws nothing).
bool Draws(const QIcon& icon, int size) {
    const QImage image = icon.pixmap(size, size).toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) return true;
    return false;
}

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        VarGloStartUp();
        TLogoWindow::MinimumShowMs = 0;
        Gen().WelcomeWanted = false;
        fs::remove_all(IniFilePath());
        fs::create_directories(IniFilePath());
        fs::remove_all(PortfolioDataPath());
        ClearLastFiles();
        CurrentPortfolio.InitEmpty();
        for (int kind = KindPortfolio; kind <= KindBank; ++kind)
            FileOpen[static_cast<size_t>(kind)] = false;
        SetGenSwitch(&Gen());
        form = new TMainForm();
        form->show();
        bool done = true;
        form->AppIdle(done);
        MiscOper.InitialPortfolioWindow = 0;
        QApplication::setActiveWindow(form);
    }
    void TearDown() override {
        Gen().Closing = true;
        delete form;
        Gen().Closing = false;
        SetGenSwitch(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (int kind = KindPortfolio; kind <= KindBank; ++kind)
            FileOpen[static_cast<size_t>(kind)] = false;
    }
    static TGenSwitch& Gen() { return TGenSwitch::Instance(); }

    // An open portfolio of one security with a change not yet saved.
    std::string OpenModifiedPortfolio() {
        CurrentPortfolio.InitEmpty();
        FileOpen[KindPortfolio] = true;
        CurrentPortfolio.AddSecurity("Acme plc", "ACM");
        const std::string path = AddBackslash(PortfolioDataPath()) + "keys.ac7";
        EXPECT_EQ(CurrentPortfolio.SaveToFile(path), 0);
        CurrentPortfolio.InitEmpty();
        FileOpen[KindPortfolio] = false;
        Gen().OpenFileAndShow(KindPortfolio, path);
        EXPECT_TRUE(FileOpen[KindPortfolio]);
        Gen().FileChanged(KindPortfolio);
        EXPECT_FALSE(FileSaved[KindPortfolio]);
        return path;
    }
    static void Type(QWidget* target, Qt::Key key) {
        QTest::keyClick(target, key, Qt::ControlModifier);
    }

    TMainForm* form = nullptr;
};

} // namespace

TEST_F(DesktopTest, EveryToolBarButtonShowsItsPictureAndItsWholeCaption) {
    int buttons = 0;
    for (QToolBar* bar : form->findChildren<QToolBar*>()) {
        if (bar->objectName() == "FileBar") continue; // file names, no commands
        for (QAction* item : bar->actions()) {
            if (item->isSeparator() || qobject_cast<QWidgetAction*>(item)) continue;
            SCOPED_TRACE(item->objectName().toStdString());
            ++buttons;
            EXPECT_TRUE(Draws(item->icon(), 24));
            EXPECT_TRUE(Draws(item->icon(), 16)) << "small buttons";
        }
    }
    EXPECT_GT(buttons, 100);

    // The single bar fits a screen 1366 pixels wide, and its buttons are as wide as their
    // picture and caption need.
    Gen().SetToolBarStyle(0);
    QCoreApplication::processEvents();
    auto* single = form->findChild<QToolBar*>("SingleToolBar");
    EXPECT_LE(single->sizeHint().width(), 1366);
    for (QAction* item : single->actions()) {
        auto* button = qobject_cast<QToolButton*>(single->widgetForAction(item));
        if (!button) continue;
        SCOPED_TRACE(item->objectName().toStdString());
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        EXPECT_GE(button->sizeHint().width(),
                  button->fontMetrics().horizontalAdvance(item->iconText()));
        if (button->isVisible()) {
            EXPECT_GE(button->width(), button->sizeHint().width());
        }
    }
}

TEST_F(DesktopTest, ThePicturesComeFromTheDesktopThemeWhereItHasThem) {
    // Standard commands look the theme's picture up by its freedesktop name; the program's own
    // commands show its drawings; an unknown command has none.
    EXPECT_FALSE(CommandIcon("Port_Open").isNull());
    EXPECT_TRUE(CommandIcon("NoSuchCommand").isNull());
    const fs::path theme = fs::path(IniFilePath()) / "icons";
    const fs::path actions = theme / "TestTheme" / "22x22" / "actions";
    fs::create_directories(actions);
    {
        QImage red(22, 22, QImage::Format_ARGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(QString::fromStdString((actions / "document-open.png").string())));
        QFile index(QString::fromStdString((theme / "TestTheme" / "index.theme").string()));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=TestTheme\nDirectories=22x22/actions\n\n"
                    "[22x22/actions]\nSize=22\nContext=Actions\nType=Fixed\n");
    }
    const QStringList paths = QIcon::themeSearchPaths();
    const QString name = QIcon::themeName();
    QIcon::setThemeSearchPaths({QString::fromStdString(theme.string())});
    QIcon::setThemeName("TestTheme");
    EXPECT_EQ(CommandIcon("Single_Open").name(), "document-open");
    EXPECT_EQ(CommandIcon("Single_Open").pixmap(22, 22).toImage().pixelColor(11, 11),
              QColor(Qt::red));
    EXPECT_NE(CommandIcon("Port_Trans").name(), "document-open");
    EXPECT_TRUE(Draws(CommandIcon("Port_Trans"), 22));
    QIcon::setThemeName(name);
    QIcon::setThemeSearchPaths(paths);
}

TEST_F(DesktopTest, EveryWindowShowsTheProgramsIconNeverQtsOwn) {
    const QImage program = ProgramIcon().pixmap(32, 32).toImage();
    ASSERT_TRUE(Draws(ProgramIcon(), 32));
    EXPECT_EQ(form->windowIcon().pixmap(32, 32).toImage(), program);
    auto* child = new QWidget();
    ShowMdiWindow(child, 301);
    QMdiSubWindow* frame = MdiFrameOf(child);
    ASSERT_NE(frame, nullptr);
    // The maximised child's menu button in the menu bar shows its frame's icon.
    EXPECT_EQ(frame->windowIcon().pixmap(32, 32).toImage(), program);
}

TEST_F(DesktopTest, CtrlQQuitsAndNoMainWindowCommandHoldsCtrlSOrCtrlO) {
    QStringList quit;
    for (QAction* item : form->findChildren<QAction*>()) {
        if (item->shortcut() == QKeySequence("Ctrl+Q")) quit << item->objectName();
        EXPECT_NE(item->shortcut(), QKeySequence("Ctrl+S")) << item->objectName().toStdString();
        EXPECT_NE(item->shortcut(), QKeySequence("Ctrl+O")) << item->objectName().toStdString();
    }
    for (QShortcut* key : form->findChildren<QShortcut*>())
        for (const char* taken : {"Ctrl+S", "Ctrl+O", "Ctrl+Q"})
            EXPECT_NE(key->key(), QKeySequence(taken)) << key->objectName().toStdString();
    EXPECT_EQ(quit, QStringList{"File_Exit"});
    Type(form, Qt::Key_Q);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(DesktopTest, CtrlSSavesTheOnlyOpenFileOrAsksWhichOneWithSeveralAndCtrlOAsksWhatToOpen) {
    OpenModifiedPortfolio();
    Type(form, Qt::Key_S);
    EXPECT_TRUE(FileSaved[KindPortfolio]);

    // With two files open and no window to tell which, the Save chooser asks.
    FileOpen[KindBank] = true;
    Type(form, Qt::Key_S);
    EXPECT_NE(form->findChild<TAskSaveFile*>(), nullptr);
    FileOpen[KindBank] = false;

    Type(form, Qt::Key_O);
    EXPECT_NE(form->findChild<TAskOpenFile*>(), nullptr);
}

TEST_F(DesktopTest, CtrlSInAWindowSavesWhatItsMenuShowsForTheKey) {
    OpenModifiedPortfolio();
    FileOpen[KindBank] = true; // the window, not the only open file, decides
    // The transactions window's grid takes every key; its popup shows Ctrl+S for the save.
    TPortSwitch::Instance().OpenTransactions();
    QWidget* window = ActiveMdiForm();
    ASSERT_NE(window, nullptr);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus && window->isAncestorOf(focus));
    Type(focus, Qt::Key_S);
    EXPECT_TRUE(FileSaved[KindPortfolio]);

    // A report makes the key live itself: it is carried out once, not lost between two owners.
    Gen().FileChanged(KindPortfolio);
    TPortSwitch::Instance().ShowTransactionsReport(nullptr);
    QWidget* report = FindOpenWindow(TagTransactionsList);
    ASSERT_NE(report, nullptr);
    report->setFocus();
    Type(QApplication::focusWidget(), Qt::Key_S);
    EXPECT_TRUE(FileSaved[KindPortfolio]);
    FileOpen[KindBank] = false;
}

// Ctrl+F4 closes the window in front, the focus in its grid, as its menu's "&Close window"
// shows; a report, which makes the key live itself, closes alone; so do the bar and pie charts
// of each kind.
TEST_F(DesktopTest, CtrlF4ClosesTheWindowInFrontWithTheFocusInItsGrid) {
    OpenModifiedPortfolio();
    ASSERT_TRUE(Gen().CreateNewFile(KindBank, "cash", ""));
    ASSERT_TRUE(Gen().CreateNewFile(KindCompanies, "shares", ""));
    const struct {
        const char* name;
        std::function<void()> open;
    } windows[] = {
        {"transactions", [] { TPortSwitch::Instance().OpenTransactions(); }},
        {"bank transactions", [] { TBankSwitch::Instance().ShowTransactionsWindow(); }},
        {"company prices", [] { TCompSwitch::Instance().OpenCompanyPrices(); }},
        {"transactions report", [] { TPortSwitch::Instance().ShowTransactionsReport(nullptr); }},
        {"portfolio bar chart", [] { TPortSwitch::Instance().ShowPortfolioBarPie(1); }},
        {"bank pie chart", [] { TBankSwitch::Instance().ShowBarPieChart(2); }},
        {"prices bar chart", [] { TCompSwitch::Instance().ShowPricesBarChart(); }},
        {"results bar chart", [] { TCompSwitch::Instance().ShowResultsBarChart(); }},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        TPortSwitch::Instance().OpenDividends();
        QPointer<QWidget> behind = ActiveMdiForm();
        w.open();
        QPointer<QWidget> window = ActiveMdiForm();
        ASSERT_TRUE(window && window != behind);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && window->isAncestorOf(focus));
        QTest::keyClick(focus, Qt::Key_F4, Qt::ControlModifier);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());
        EXPECT_FALSE(behind.isNull());
    }
}
