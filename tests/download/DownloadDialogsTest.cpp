/*
 * Drives the dialogs of the price download as a user would, finding widgets by object name,
 * clicking and typing, then reading the dialog's result and fields. A message box is answered by a
 * TScriptedMessageBox, which has to exist before the click that raises the box. The clock and
 * UpdateCancelled are shared by the whole program, so the tests that change them set them back at
 * their end.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "Clock.h"
#include "Dates.h"
#include "Fixtures.h"
#include "Globals.h"
#include "ModalDialogs.h"
#include "NamePasswordDialog.h"
#include "PriceFilesDialog.h"
#include "ScriptedMessageBox.h"
#include "TempHome.h"
#include "UpdateProgressBox.h"

namespace {

// Walks the rows from top to bottom, so the names come in list order whatever order they were
// selected in and can be compared with an exact vector.
std::vector<std::string> Chosen(QListWidget& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->isSelected()) names.push_back(list.item(i)->text().toStdString());
    return names;
}

TEST(PriceFilesDialogTest, TheMissingFilesOfTheSourcesFrequencyAreOffered) {
    TTempHome home;
    // Wednesday 10 January 2024, after midnight: a weekly source's newest file is Friday 5th's.
    TFixedClock clock(DMYToDay(10, 1, 124) + 2 + 0.02);
    // The 0.02 is a fraction of a day, about 29 minutes. SetClock is given the address of a local,
    // so the clock is taken out again before the test returns.
    SetClock(&clock);
    WriteFixture(home.Sub("down/20240105.csv"), "x");
    TLoadDaysDlg dialog;
    dialog.Files.DaysAvailable = 20;
    dialog.Files.DayReady = 0;
    dialog.Files.DateStyle = 6;
    dialog.Files.DownloadFolder = home.Sub("down");
    dialog.Frequency = 7;
    dialog.show();
    auto* days = dialog.findChild<QListWidget*>("DaysBox");
    auto* all = dialog.findChild<QCheckBox*>("AllBox");
    // Counted back from 10 January, the Fridays 5 January, 29 December and 22 December (19 days)
    // lie within the 20 days available; 15 December is 26 days back and gets no row.
    ASSERT_EQ(days->count(), 3);
    EXPECT_EQ(days->item(0)->text(), "20240105.csv");
    EXPECT_EQ(days->item(2)->text(), "20231222.csv");
    EXPECT_EQ(Chosen(*days), (std::vector<std::string>{"20231229.csv", "20231222.csv"}));
    EXPECT_TRUE(all->isChecked());
    EXPECT_EQ(dialog.findChild<QLabel*>("TheseDays")->text(), "2");
    EXPECT_EQ(dialog.findChild<QLabel*>("AlreadyDays")->text(), "1");

    // The first row is the file already in the folder. Choosing it too makes the selection differ
    // from the missing files, which is what the box stands for.
    days->item(0)->setSelected(true);
    EXPECT_FALSE(all->isChecked());
    EXPECT_EQ(dialog.findChild<QLabel*>("TheseDays")->text(), "3");

    days->clearSelection();
    TScriptedMessageBox box({mrOk});
    dialog.findChild<QPushButton*>("OKBtn")->click();
    EXPECT_EQ(box.Last().Heading, "Select Date");
    EXPECT_EQ(box.Last().Message, "No date has been selected");
    EXPECT_TRUE(dialog.isVisible());

    all->click();
    dialog.findChild<QPushButton*>("OKBtn")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.FileList, (std::vector<std::string>{"20231229.csv", "20231222.csv"}));
    SetClock(nullptr);
}

TEST(NamePasswordDialogTest, ThePromptGivesUpAfterItsTimeOutUnlessSomethingIsTyped) {
    TRasPasswordDlg prompt;
    prompt.SetPlace("WebSite:", "https://data.example");
    prompt.SetName("ann");
    prompt.TimeOutMinutes = 2;
    prompt.show();
    auto* timer = prompt.findChild<QTimer*>("TimedOutTimer");
    auto* pass = prompt.findChild<QLineEdit*>("PassEdit");
    EXPECT_EQ(prompt.findChild<QLabel*>("LTxtWhere")->text(), "https://data.example");
    EXPECT_EQ(prompt.focusWidget(), pass) << "a name is there, so the password is asked for";
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 120000);
    // Stopped by hand, so that only the key press can account for the timer running again.
    timer->stop();
    QTest::keyClick(pass, Qt::Key_X);
    EXPECT_TRUE(timer->isActive()) << "a key starts the time-out again";
    // Calls the timer's handler directly instead of waiting two minutes.
    prompt.TimedOutTimerTimer();
    EXPECT_TRUE(prompt.TimedOut);
    EXPECT_EQ(prompt.result(), QDialog::Rejected);

    TRasPasswordDlg untimed;
    untimed.show();
    EXPECT_FALSE(untimed.findChild<QTimer*>("TimedOutTimer")->isActive());
    auto* name = untimed.findChild<QLineEdit*>("NameEdit");
    EXPECT_EQ(untimed.focusWidget(), name);
    QTest::keyClicks(name, "bob");
    // Return in the name field only moves on to the password; Return there accepts the dialog.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(untimed.focusWidget(), untimed.findChild<QLineEdit*>("PassEdit"));
    QTest::keyClicks(untimed.findChild<QLineEdit*>("PassEdit"), "pw");
    QTest::keyClick(untimed.findChild<QLineEdit*>("PassEdit"), Qt::Key_Return);
    EXPECT_EQ(untimed.result(), QDialog::Accepted);
    EXPECT_EQ(untimed.Name(), "bob");
    EXPECT_EQ(untimed.Password(), "pw");
}

TEST(UpdateProgressBoxTest, CancelAsksFirstAndMinimiseHidesTheProgram) {
    QMainWindow main;
    main.show();
    TEnterNamesDlg box(&main);
    box.show();
    UpdateCancelled = false;
    {
        // Lives in its own block so that its No is gone before the later Yes is scripted.
        TScriptedMessageBox answers({mrNo});
        box.findChild<QPushButton*>("CancelBtn")->click();
        EXPECT_EQ(answers.Last().Heading, "Cancel Update");
        EXPECT_FALSE(UpdateCancelled);
        EXPECT_TRUE(box.isVisible());
    }
    box.findChild<QPushButton*>("MinimiseBtn")->click();
    EXPECT_TRUE(main.isMinimized());
    {
        TScriptedMessageBox answers({mrYes});
        box.findChild<QPushButton*>("CancelBtn")->click();
        EXPECT_TRUE(UpdateCancelled);
        EXPECT_FALSE(box.isVisible());
    }
    UpdateCancelled = false;
}

} // namespace
