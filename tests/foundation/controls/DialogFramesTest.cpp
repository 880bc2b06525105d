#include "DialogFrames.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A dialog of the program: its objectName is its class name.
class TSampleDlg : public QDialog {
    Q_OBJECT
public:
    TSampleDlg() {
        setObjectName("TSampleDlg");
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel("A dialog of the program", this));
    }
};

// A dialog that fits itself to the screen when it shows, as the options dialogs do.
class TFittingDlg : public TSampleDlg {
    Q_OBJECT
public:
    TFittingDlg() { setObjectName("TFittingDlg"); }

protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        setMaximumHeight(QWIDGETSIZE_MAX);
        resize(320, 200);
    }
};

bool Resizable(const QWidget* window) {
    return window->minimumSize() != window->maximumSize();
}

class DialogFramesTest : public ::testing::Test {
protected:
    void SetUp() override { qApp->installEventFilter(&frames); }
    void TearDown() override { qApp->removeEventFilter(&frames); }
    TDialogFrames frames;
};

} // namespace

TEST_F(DialogFramesTest, AProgramDialogKeepsItsSizeAndGrowsOnlyForContentsThatNeedMore) {
    TSampleDlg dialog;
    dialog.resize(300, 120);
    dialog.show();
    EXPECT_FALSE(Resizable(&dialog));
    EXPECT_EQ(dialog.size(), QSize(300, 120));

    // A page built later that needs more room than the dialog has.
    auto* wide = new QLabel("wide page", &dialog);
    wide->setMinimumSize(500, 300);
    dialog.layout()->addWidget(wide);
    // The page shows, then the dialog lays itself out again.
    for (int pass = 0; pass < 3; ++pass)
        QApplication::processEvents();
    EXPECT_FALSE(Resizable(&dialog));
    EXPECT_GE(dialog.width(), 500);
    EXPECT_GE(dialog.height(), 300);
}

TEST_F(DialogFramesTest, ADialogThatFitsItselfWhenShownIsFixedAtItsFittedSize) {
    TFittingDlg dialog;
    dialog.show();
    EXPECT_FALSE(Resizable(&dialog));
    EXPECT_EQ(dialog.size(), QSize(320, 200));
}

TEST_F(DialogFramesTest, DesktopDialogsAndDialogsWithASizeGripStayResizable) {
    QDialog plain; // the desktop's own dialogs are not the program's forms
    plain.resize(200, 100);
    plain.show();
    EXPECT_TRUE(Resizable(&plain));
    TSampleDlg gripped;
    gripped.setSizeGripEnabled(true);
    gripped.show();
    EXPECT_TRUE(Resizable(&gripped));
}

TEST_F(DialogFramesTest, AWindowTheUserSizesStaysResizableAndOffersMaximise) {
    TSampleDlg window;
    TDialogFrames::MakeResizable(window);
    window.resize(300, 120);
    window.show();
    EXPECT_TRUE(Resizable(&window));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    window.resize(500, 400);
    EXPECT_EQ(window.size(), QSize(500, 400));
}

#include "DialogFramesTest.moc"
