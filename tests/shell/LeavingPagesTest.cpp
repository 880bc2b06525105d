// Leaving a page of a real dialog with real keys and clicks (another tab of an options dialog,
// another entry of a chart dialog's list, another line number) treats the page's fields as Enter
// does: a value brought into range is shown and the page stays; an impossible or empty value is
// named and the page stays; nothing is stored meanwhile.

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "CostSettings.h"
#include "Dates.h"
#include "DateTimeEdits.h"
#include "DialogTestKit.h"
#include "DownloadOptionsDialog.h"
#include "DownloadSettings.h"
#include "GeneralSwitch.h"
#include "Globals.h"
#include "LinesPlotDialog.h"
#include "MessageBox.h"
#include "ModalDialogs.h"
#include "NumberEdits.h"
#include "OperationOptionsDialog.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "PresentationOptionsDialog.h"
#include "PresentationSettings.h"
#include "ScriptedMessageBox.h"
#include "SetupFile.h"
#include "TaxRateOptionsDialog.h"
#include "TempHome.h"
#include "WatchDogArea.h"

namespace {

class LeavingPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetupFile.LoadAllSetupParts();
        for (int part = SetupPartOper; part <= SetupPartCost; ++part)
            ASSERT_TRUE(SetupFile.SaveSetupPart(part));
        SetupFile.Changed = {};
        CurrentPortfolio.InitEmpty();
        for (int kind = KindPortfolio; kind <= KindBank; ++kind)
            FileOpen[size_t(kind)] = false;
        // The stop loss page comes with the WatchDog.
        InstallWatchDog();
    }
    void TearDown() override {
        RemoveWatchDog();
        TGenSwitch::Instance().ClearCallbacks();
        SetupFile.LoadAllSetupParts();
    }

    TTempHome home;
};

enum TOptions { OptOperation, OptDownload, OptPresentation, OptTaxRates };

// Shows the options dialog on the page, runs the steps and cancels what is left open.
void WithOptions(TOptions kind, int page, const std::function<void(TOptionsDialog&)>& steps) {
    if (kind == OptPresentation) {
        bool shown = false;
        WhenModal<TOptPresDlg>([&](TOptPresDlg* dialog) {
            shown = true;
            ShowActive(*dialog);
            steps(*dialog);
            if (dialog->isVisible()) dialog->reject();
        });
        TGenSwitch::Instance().ShowPresentationOptions(page);
        EXPECT_TRUE(shown);
        return;
    }
    std::unique_ptr<TOptionsDialog> dialog;
    if (kind == OptOperation) dialog = std::make_unique<TOptOperDlg>(nullptr, page);
    if (kind == OptDownload) dialog = std::make_unique<TOptDownDlg>(nullptr, page);
    if (kind == OptTaxRates) dialog = std::make_unique<TOptCostDlg>(nullptr, page);
    ShowActive(*dialog);
    steps(*dialog);
    if (dialog->isVisible()) dialog->reject();
}

void ClickTab(TOptionsDialog& dialog, int tab) {
    QTabBar* bar = dialog.OptPages()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
}

// Draw Lines and Text over data of two and a half years, shown whole; its list of entries.
QListWidget* ShowLinesDialog(TAskPlotLinesDlg& dialog) {
    dialog.FirstDataDate = TextToDay("02Jan14");
    dialog.LastDataDate = TextToDay("30Jun16");
    dialog.SetExpanded(true);
    ShowActive(dialog);
    return Find<QListWidget>(dialog, "LinesListBox");
}

QLineEdit* EditOfField(QWidget* field) {
    if (auto* spin = qobject_cast<QSpinBox*>(field)) return spin->findChild<QLineEdit*>();
    return EditOf(field);
}

} // namespace

// Each options page's number and date fields, typed into and then another tab clicked.
TEST_F(LeavingPagesTest, AnOptionsPageIsLeftOnlyWhenItsFieldsTakeWhatTheyShow) {
    struct TCase {
        const char* Name;
        TOptions Kind;
        int Page;
        int OtherTab;
        const char* Field;
        const char* Keys;
        const char* Message; // its first line; empty: the value is brought into range
        const char* Shown;   // shown after the refused change of page
        std::function<double()> Setting;
        double Stored; // once the value brought into range is left with the page
    };
    const auto prepareStop = [] {
        PortStop.SameForAllFiles = true;
        PortStop.Method = 2;
        PortStop.Amount = 20;
    };
    const TCase cases[] = {
        {"stop loss 150", OptOperation, OperPageStopLoss, OperPageDeletions, "PortPercentEdit",
         "150", "", "100.0", [] { return PortStop.Amount; }, 100},
        {"dividends deletion date 31Feb01", OptOperation, OperPageDeletions, OperPageMiscell,
         "DiviDateEdit", "31Feb01", "OK to delete dividends entered before: 31Feb01 is not a date.",
         "31Feb01", [] { return TextToDay(DelDates.DividendsDate); }, 0},
        {"date step emptied", OptOperation, OperPageMiscell, OperPageDeletions, "DateStepEdit", "",
         "Automatic date step: The field cannot be left empty: type a number.", "",
         [] { return MiscOper.DateStep; }, 0},
        {"number of attempts emptied", OptDownload, DownPageInternet, DownPageMiscell,
         "AttemptsEdit", "",
         "Number of attempts: The field cannot be left empty: type a whole number from 1 to 99.",
         "", [] { return InternetConnection1.Attempts; }, 0},
        {"VAT rate a lone point", OptTaxRates, CostPageTaxRates, CostPageDealing, "TaxVATEdit", ".",
         "VAT rate: The field cannot be left empty: type a number.", ".",
         [] { return TaxRates.Vat; }, 0},
        {"pie slices 150", OptPresentation, PresPageMiscell, PresPageReportFonts, "MaxSlicesEdit",
         "150", "", "100", [] { return MiscPres.Slices; }, 100},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SetupFile.LoadAllSetupParts();
        prepareStop();
        InternetConnection1.NeverDial = false;
        const double before = c.Setting();
        TScriptedMessageBox box;
        if (*c.Message != '\0') box.Answer({mrOk});
        WithOptions(c.Kind, c.Page, [&](TOptionsDialog& dialog) {
            QWidget* field = Find<QWidget>(dialog, c.Field);
            ASSERT_NE(field, nullptr);
            QLineEdit* edit = EditOfField(field);
            edit->setFocus(Qt::TabFocusReason);
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromLatin1(c.Keys));
            if (*c.Keys == '\0') QTest::keyClick(edit, Qt::Key_Delete);
            ClickTab(dialog, c.OtherTab);
            EXPECT_EQ(dialog.OptPages()->currentIndex(), c.Page);
            EXPECT_TRUE(edit->hasFocus());
            QString shown = edit->text().trimmed();
            if (auto* spin = qobject_cast<QSpinBox*>(field)) shown.remove(spin->suffix());
            EXPECT_EQ(shown, QString::fromLatin1(c.Shown));
            EXPECT_EQ(c.Setting(), before);
            if (*c.Message != '\0') {
                ASSERT_EQ(box.Count(), 1u);
                EXPECT_EQ(box.Last().Message.substr(0, box.Last().Message.find('\r')), c.Message);
                return;
            }
            EXPECT_EQ(box.Count(), 0u);
            // Seen, the value goes with the page.
            ClickTab(dialog, c.OtherTab);
            EXPECT_EQ(dialog.OptPages()->currentIndex(), c.OtherTab);
            EXPECT_EQ(c.Setting(), c.Stored);
        });
    }
}

// Draw Lines and Text: a date the line cannot take keeps the line shown when its number changes,
// and a date it takes is still there when the line is shown again.
TEST_F(LeavingPagesTest, ALineIsLeftOnlyWhenItsDatesRead) {
    TScriptedMessageBox box({mrOk});
    TAskPlotLinesDlg dialog(nullptr);
    QListWidget* list = ShowLinesDialog(dialog);
    list->setCurrentRow(1);
    ASSERT_EQ(dialog.CurrentPage(), "LinesPage");
    auto* number = Find<TNumberEdit>(dialog, "LineItemEdit");
    auto* date = Find<QLineEdit>(dialog, "LineDate1Edit");
    const auto spin = [number](const char* arrow) {
        QTest::mouseClick(number->Spin()->findChild<QToolButton*>(QString::fromLatin1(arrow)),
                          Qt::LeftButton);
    };
    date->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(date, QStringLiteral("1000"));
    spin("Up");
    EXPECT_EQ(dialog.CurrentLine(), 1);
    EXPECT_EQ(Shown(number), "1");
    EXPECT_EQ(date->text(), "1000");
    EXPECT_TRUE(date->hasFocus());
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Message.substr(0, box.Last().Message.find('\r')),
              "End 1 date: 1000 is not a date.");

    // The list's other entries wait for it too.
    box.Answer({mrOk});
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(dialog.CurrentPage(), "LinesPage");
    EXPECT_EQ(box.Count(), 2u);
    EXPECT_TRUE(date->hasFocus());

    // Put right, the line keeps its date from one number to the next and back.
    date->selectAll();
    QTest::keyClicks(date, QStringLiteral("02Jan15"));
    spin("Up");
    EXPECT_EQ(dialog.CurrentLine(), 2);
    EXPECT_EQ(date->text(), "");
    spin("Down");
    EXPECT_EQ(dialog.CurrentLine(), 1);
    EXPECT_EQ(date->text(), "02Jan15");
    EXPECT_DOUBLE_EQ(dialog.Lines[0].FirstDate, TextToDay("02Jan15"));
    EXPECT_EQ(box.Count(), 2u);
}

// A number brought into range on one entry of a chart dialog is shown before another entry is
// chosen; a click on the list again then goes on.
TEST_F(LeavingPagesTest, AChartDialogsEntryIsLeftOnlyWhenItsFieldsTakeWhatTheyShow) {
    TScriptedMessageBox box;
    TAskPlotLinesDlg dialog(nullptr);
    QListWidget* list = ShowLinesDialog(dialog);
    list->setCurrentRow(2);
    ASSERT_EQ(dialog.CurrentPage(), "TrendPage");
    auto* offset = Find<TNumberEdit>(dialog, "TrendHiLoEdit");
    offset->InnerEdit()->setFocus(Qt::TabFocusReason);
    offset->InnerEdit()->selectAll();
    QTest::keyClicks(offset->InnerEdit(), QStringLiteral("1500"));
    const QRect textRow = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, textRow.center());
    EXPECT_EQ(dialog.CurrentPage(), "TrendPage");
    EXPECT_EQ(Shown(offset), "999");
    EXPECT_TRUE(offset->InnerEdit()->hasFocus());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, textRow.center());
    EXPECT_EQ(dialog.CurrentPage(), "TextPage");
    EXPECT_EQ(dialog.Trends[0].ChannelOffset, 999);
    EXPECT_EQ(box.Count(), 0u);
}

// A field left with Tab, Shift+Tab or a click on a choice beside it keeps what it cannot take, and
// OK names it: the dialog never acts on the value the field had before.
TEST_F(LeavingPagesTest, AFieldLeftForAnotherControlIsNamedByOK) {
    struct TCase {
        const char* Name;
        TOptions Kind;
        int Page;
        const char* Field;
        const char* Keys;
        const char* Message; // its first line
        std::function<double()> Setting;
    };
    const TCase cases[] = {
        {"dividends deletion date 31Feb01", OptOperation, OperPageDeletions, "DiviDateEdit",
         "31Feb01", "OK to delete dividends entered before: 31Feb01 is not a date.",
         [] { return TextToDay(DelDates.DividendsDate); }},
        {"date step emptied", OptOperation, OperPageMiscell, "DateStepEdit", "",
         "Automatic date step: The field cannot be left empty: type a number.",
         [] { return MiscOper.DateStep; }},
        {"number of attempts emptied", OptDownload, DownPageInternet, "AttemptsEdit", "",
         "Number of attempts: The field cannot be left empty: type a whole number from 1 to 99.",
         [] { return InternetConnection1.Attempts; }},
    };
    enum TLeave { Tab, ShiftTab };
    for (const TCase& c : cases) {
        for (TLeave leave : {Tab, ShiftTab}) {
            SCOPED_TRACE(std::string(c.Name) + (leave == Tab ? ", Tab" : ", Shift+Tab"));
            SetupFile.LoadAllSetupParts();
            FileOpen[KindPortfolio] = true;
            DelDates.SameDividends = true;
            InternetConnection1.NeverDial = false;
            const double before = c.Setting();
            TScriptedMessageBox box({mrOk, mrOk});
            WithOptions(c.Kind, c.Page, [&](TOptionsDialog& dialog) {
                QWidget* field = Find<QWidget>(dialog, c.Field);
                ASSERT_NE(field, nullptr);
                QLineEdit* edit = EditOfField(field);
                edit->setFocus(Qt::TabFocusReason);
                edit->selectAll();
                QTest::keyClicks(edit, QString::fromLatin1(c.Keys));
                if (*c.Keys == '\0') QTest::keyClick(edit, Qt::Key_Delete);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                                leave == Tab ? Qt::NoModifier : Qt::ShiftModifier);
                ASSERT_FALSE(edit->hasFocus());
                const auto shown = [field, edit] {
                    QString text = edit->text().trimmed();
                    if (auto* spin = qobject_cast<QSpinBox*>(field)) text.remove(spin->suffix());
                    return text;
                };
                EXPECT_EQ(shown(), QString::fromLatin1(c.Keys)) << "left as typed";
                EXPECT_EQ(box.Count(), 0u);
                QTest::mouseClick(Find<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
                ASSERT_TRUE(dialog.isVisible()); // else its pages and the field are gone
                EXPECT_TRUE(edit->hasFocus());
                EXPECT_EQ(shown(), QString::fromLatin1(c.Keys)) << "named as typed";
                // A second OK names it again: what was typed never gives way unseen.
                QTest::mouseClick(Find<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
                ASSERT_TRUE(dialog.isVisible());
                EXPECT_EQ(box.Count(), 2u);
                EXPECT_EQ(box.Last().Message.substr(0, box.Last().Message.find('\r')), c.Message);
                EXPECT_EQ(c.Setting(), before);
            });
            FileOpen[KindPortfolio] = false;
        }
    }
}
