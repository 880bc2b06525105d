// The start-up questions of the general switch: new prices are offered in the question box with
// its "Don't ask again", which quiets the question until a newer day's file is out; names due
// for refreshing are offered once their period has passed.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>

#include "Clock.h"
#include "ConfirmDownloadDialog.h"
#include "DataSources.h"
#include "Dates.h"
#include "DownloadList.h"
#include "DownloadSettings.h"
#include "GeneralSwitch.h"
#include "Globals.h"
#include "ModalDialogs.h"
#include "OperationSettings.h"
#include "SetupFile.h"
#include "TempHome.h"

namespace {

class StartUpQuestionsTest : public ::testing::Test {
protected:
    StartUpQuestionsTest() {
        // Wednesday 10 January 2024 at 20:00: that day's file is out.
        clock_.Set(DMYToDay(10, 1, 124) + 2 + 20.0 / 24);
        SetClock(&clock_);
        savedSources_ = MasterFiles;
        savedOper_ = MiscOper;
        savedDown_ = MiscDown;
        MasterFiles = TMasterFiles{};
        MasterFiles.SourceCount = 1;
        MasterFiles.CurrentSource = 1;
        TMasterFiles::PresetCorvantaClose(MasterFiles.Source(1));
        MasterFiles.Source(1).Folder = home_.Sub("CorvantaClose");
        MiscOper.UpdateCount = 0;
        MiscOper.UpdateDate.clear();
        SetupFile.Changed = {};
        gen_.MainWindow = &main_;
        // The start-up run: a No opens no download list.
        gen_.FirstIdleRunning = true;
    }
    ~StartUpQuestionsTest() override {
        DownloadList.Deselect();
        MasterFiles = savedSources_;
        MiscOper = savedOper_;
        MiscDown = savedDown_;
        SetupFile.Changed = {};
        SetClock(nullptr);
    }

    // Runs a question; true when the box came, which is answered No (ticking "Don't ask
    // again" when asked to).
    bool Asked(const std::function<void()>& question, bool dontAskAgain) {
        bool shown = false;
        QTimer::singleShot(0, qApp, [&shown, dontAskAgain] {
            auto* box = qobject_cast<TConfirmDownloadDlg*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            shown = true;
            if (dontAskAgain) box->findChild<QCheckBox*>(QStringLiteral("AskAgainBox"))->click();
            box->findChild<QPushButton*>(QStringLiteral("NoBtn"))->click();
        });
        question();
        QCoreApplication::processEvents();
        return shown;
    }

    TTempHome home_;
    TFixedClock clock_{0};
    QMainWindow main_;
    TGenSwitch gen_;

private:
    TMasterFiles savedSources_;
    TOptMiscOper savedOper_;
    TOptMiscDown savedDown_;
};

} // namespace

TEST_F(StartUpQuestionsTest, DontAskAgainQuietsThePricesQuestionUntilANewerFileIsOut) {
    const auto ask = [this] { gen_.AskDownloadPrices(false); };
    EXPECT_TRUE(Asked(ask, true));
    EXPECT_EQ(MiscOper.UpdateDate, "10Jan24");
    EXPECT_TRUE(SetupFile.Changed[SetupPartOper]) << "the tick is kept with the settings";
    EXPECT_FALSE(Asked(ask, false));
    // Asked for by the user, the question comes all the same.
    EXPECT_TRUE(Asked([this] { gen_.AskDownloadPrices(true); }, false));
    // Thursday evening: Thursday's file is out.
    clock_.Set(DMYToDay(11, 1, 124) + 2 + 20.0 / 24);
    EXPECT_TRUE(Asked(ask, false));
}

TEST_F(StartUpQuestionsTest, NamesAreOfferedWhenDueAndDontAskAgainWaitsAPeriod) {
    MiscDown.NamesInterval = 2;
    MiscDown.NamesDate = "03Jan24";
    const auto ask = [this] { gen_.AskUpdateNamesList(); };
    EXPECT_TRUE(Asked(ask, true));
    EXPECT_EQ(MiscDown.NamesDate, "10Jan24");
    EXPECT_TRUE(SetupFile.Changed[SetupPartDown]);
    EXPECT_FALSE(Asked(ask, false));
}
