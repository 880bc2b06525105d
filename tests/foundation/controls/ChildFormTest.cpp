/*
 * Tests three pieces of window plumbing. A child form is put into a container and must follow its
 * size. The folder dialog is modal and holds up its caller, so a timer set beforehand finds it and
 * acts in the user's place. The tool bar hook turns a right-button release on an item, also one in
 * an open submenu, into an event for the main window, and a window class made for the tests notes
 * each such event.
 */
#include "ChildForm.h"

#include <filesystem>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "BrowseFolder.h"
#include "ToolBarHook.h"

namespace {

TEST(ChildForm, FillsTheContainerItIsShownIn) {
    QWidget host;
    host.resize(300, 200);
    auto* sheet = new QWidget(&host);
    sheet->setGeometry(10, 10, 200, 150);
    auto* page = new TChildForm(&host);
    EXPECT_FALSE(page->isWindow());
    EXPECT_TRUE(page->isHidden());
    host.show();
    // Qt shows child widgets along with their parent unless they were hidden explicitly; the page
    // has to stay hidden until ShowIn.
    EXPECT_FALSE(page->isVisible());

    page->ShowIn(sheet);
    // Layouts are normally applied from the event loop; activate does it at once, so the geometry
    // can be read straight away.
    sheet->layout()->activate();
    EXPECT_EQ(page->parentWidget(), sheet);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->geometry(), QRect(0, 0, 200, 150));
    sheet->resize(250, 120);
    sheet->layout()->activate();
    EXPECT_EQ(page->geometry(), QRect(0, 0, 250, 120));
}

// Ends the folder dialog once it shows, after the action.
void WhenFolderDialogShows(const std::function<void(QFileDialog*)>& act) {
    // The dialog does not exist yet when this is set, so it looks every 10 ms and sets itself
    // again until a file dialog is the active modal window. It must be called before
    // BrowseForFolder, which returns only when the dialog ends.
    QTimer::singleShot(10, [act] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return WhenFolderDialogShows(act);
        act(dialog);
    });
}

TEST(BrowseForFolder, OkTakesTheChosenFolderAndCancelLeavesIt) {
    // The process id keeps test runs at the same time out of each other's folders.
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("q4browse" + std::to_string(getpid()));
    std::filesystem::create_directories(base / "Prices");
    std::string folder = base.string();

    QString title;
    WhenFolderDialogShows([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        dialog->reject();
    });
    EXPECT_FALSE(BrowseForFolder(folder, "Select the data folder", 1234));
    EXPECT_EQ(folder, base.string());
    EXPECT_EQ(title, "Select the data folder");

    WhenFolderDialogShows([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->directory().absolutePath().toStdString(), base.string());
        dialog->setDirectory(QString::fromStdString((base / "Prices").string()));
        // accept is protected in QFileDialog, but as a slot it can be called by name.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    EXPECT_TRUE(BrowseForFolder(folder, "Select the data folder", 1234));
    EXPECT_EQ(folder, (base / "Prices").string());
    std::filesystem::remove_all(base);
}

// A main window that notes the right-clicked items it is told of.
class TNotedWindow : public QMainWindow {
public:
    struct TNote {
        QAction* Item;
        QPoint ScreenPoint;
    };
    std::vector<TNote> Notes;

protected:
    bool event(QEvent* event) override {
        if (event->type() == ToolItemRightClickEvent) {
            // The event type checked above is what allows the cast; returning true marks the event
            // as handled.
            const auto* click = static_cast<TToolItemRightClick*>(event);
            Notes.push_back({click->Item, click->ScreenPoint});
            return true;
        }
        return QMainWindow::event(event);
    }
};

class ToolBarHookTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallToolBarRightClickHook();
        window.setGeometry(100, 100, 500, 300);
        bar = window.addToolBar("Main");
        recent = bar->addAction("Recent");
        recent->setObjectName("RecentItem");
        reopen = new QMenu("Reopen", &window);
        file = reopen->addAction("prices.oc1");
        bar->addAction(reopen->menuAction());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // The hook is installed for no particular window, so each test takes it out again. After
    // NothingOnceRemoved this is the second removal, which must do no harm.
    void TearDown() override { RemoveToolBarRightClickHook(); }

    QWidget* ButtonOf(QAction* action) { return bar->widgetForAction(action); }
    void RightRelease(QWidget* widget, QPoint at) {
        QTest::mouseRelease(widget, Qt::RightButton, {}, at);
        // Delivers events that were posted rather than sent, so that the notes are complete when
        // the caller reads them.
        QApplication::processEvents();
    }

    TNotedWindow window;
    QToolBar* bar = nullptr;
    QAction* recent = nullptr;
    QMenu* reopen = nullptr;
    QAction* file = nullptr;
};

TEST_F(ToolBarHookTest, RightClickOnABarItemIsPassedToItsWindow) {
    QWidget* button = ButtonOf(recent);
    const QPoint at = button->rect().center();
    RightRelease(button, at);
    ASSERT_EQ(window.Notes.size(), 1u);
    EXPECT_EQ(window.Notes[0].Item, recent);
    EXPECT_EQ(window.Notes[0].ScreenPoint, button->mapToGlobal(at));

    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    RightRelease(bar, QPoint(bar->width() - 3, bar->height() / 2)); // no item there
    EXPECT_EQ(window.Notes.size(), 1u);
}

TEST_F(ToolBarHookTest, RightClickOnAnItemOfAnOpenSubmenu) {
    // popup returns at once, where exec would wait for the menu to close.
    reopen->popup(ButtonOf(reopen->menuAction())->mapToGlobal(QPoint(0, 24)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(reopen));
    RightRelease(reopen, reopen->actionGeometry(file).center());
    ASSERT_EQ(window.Notes.size(), 1u);
    EXPECT_EQ(window.Notes[0].Item, file);
    reopen->hide();
}

TEST_F(ToolBarHookTest, NothingOnceRemoved) {
    RemoveToolBarRightClickHook();
    RightRelease(ButtonOf(recent), ButtonOf(recent)->rect().center());
    EXPECT_TRUE(window.Notes.empty());
}

} // namespace
