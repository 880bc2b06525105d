/*
 * Tests the dialog that copies one company's dates and values from another companies file into the
 * open one. The fixture writes a source and a target file that share one date, opens the target
 * and points the dialog at the source's Bolt. A test then shows the dialog, which fills in the
 * counts, sets boxes or a target name and presses OK, with any message box answers scripted
 * beforehand. What was stored is read back from the global Companies.
 */
#include "CopyDatesValuesDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Companies.h"
#include "CompaniesTestKit.h"
#include "Globals.h"
#include "MessageBox.h"
#include "ScriptedMessageBox.h"

namespace {

class CopyDatesValuesDialogTest : public TCompaniesTest {
protected:
    CopyDatesValuesDialogTest() {
        // A close made by MakeFile is ten times the date's position plus the company's: Bolt is
        // first here, so 13Apr98 closes at 20 + 1 = 21, while in the target, where Bolt is second,
        // the same day closes at 22. The last digit tells a copied price from a kept one.
        other = MakeFile("other", {"Bolt", "Cedar"}, {"30Mar98", "13Apr98", "27Apr98"});
        MakeFile("mine", {"Acme", "Bolt"}, {"06Apr98", "13Apr98"});
        Open("mine");
        dialog.SourceFile = other;
        dialog.SourceName = "Bolt";
    }
    QString Shown(const char* name) { return dialog.findChild<QLabel*>(name)->text(); }
    QCheckBox* Box(const char* name) { return dialog.findChild<QCheckBox*>(name); }

    std::string other;
    TCopyDatesValuesDlg dialog;
};

} // namespace

TEST_F(CopyDatesValuesDialogTest, CountsWhatTheMergeWouldDoAndMergesEverySeriesOnOk) {
    dialog.show();
    EXPECT_EQ(dialog.findChild<QLineEdit*>("CopyFromName")->text(), "Bolt");
    EXPECT_EQ(dialog.findChild<QComboBox*>("CopyToName")->currentText(), "Bolt");
    EXPECT_EQ(Shown("NumReplaceValues"), "1");
    EXPECT_EQ(Shown("NumZeroValues"), "0");
    // The new dates are 30Mar98 and 27Apr98; with the two existing ones they make the DateCount of
    // 4 expected after OK.
    EXPECT_EQ(Shown("NumNewDates"), "2");
    EXPECT_EQ(Shown("ExistingDates"), "2");
    EXPECT_EQ(Shown("ExistingValues"), "2");
    EXPECT_TRUE(Box("OverwriteBox")->isEnabled());
    EXPECT_FALSE(Box("AskAddBox")->isEnabled());
    Box("AddDatesBox")->click();
    EXPECT_TRUE(Box("AskAddBox")->isEnabled());
    Box("OverwriteBox")->click();
    dialog.findChild<QPushButton*>("OKBtn")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Companies.Prices.DateCount, 4);
    EXPECT_DOUBLE_EQ(Close("Bolt", "30Mar98"), 11);
    EXPECT_DOUBLE_EQ(Close("Bolt", "13Apr98"), 21);
    EXPECT_DOUBLE_EQ(Close("Bolt", "27Apr98"), 31);
    EXPECT_EQ(genSwitch.Calls, std::vector<std::string>{"changed"});
}

TEST_F(CopyDatesValuesDialogTest, ATypedNewNameIsCountedAsNewAndAnEmptyNameRefused) {
    dialog.show();
    auto* target = dialog.findChild<QComboBox*>("CopyToName");
    target->setEditText("Newco");
    EXPECT_EQ(Shown("ExistingValues"), "0");
    // A new name has no value of its own on 06Apr98 and the source has none to give, so that date
    // is counted as zero; Bolt had both dates filled and showed 0.
    EXPECT_EQ(Shown("NumZeroValues"), "1");
    EXPECT_FALSE(Box("OverwriteBox")->isEnabled());
    target->setEditText("");
    TScriptedMessageBox box({mrOk});
    dialog.findChild<QPushButton*>("OKBtn")->click();
    EXPECT_EQ(box.Last().Heading, "Incomplete Information");
    EXPECT_TRUE(dialog.isVisible());
    target->setEditText("Newco");
    dialog.findChild<QPushButton*>("OKBtn")->click();
    ASSERT_EQ(Companies.IndexOfName("Newco"), 3);
    EXPECT_EQ(Companies.Prices.Company[3].Code, "BOL");
    EXPECT_DOUBLE_EQ(Close("Newco", "13Apr98"), 21);
}

// A price that the target's range would round is asked about before anything is stored: Cancel
// leaves the dialog open with nothing stored, Yes widens the range and keeps every digit.
TEST_F(CopyDatesValuesDialogTest, PricesTheTargetsRangeWouldRoundAreAskedAboutFirst) {
    Open("other");
    TCompanyRec& bolt = Companies.Prices.Company[1];
    // Decimals and scale go together, 100 being ten to the power 2, and are set before SetPrice so
    // that 21.05 is stored with both digits.
    bolt.PriceDecimals = 2;
    bolt.PriceScale = 100;
    double price = 21.05;
    Companies.Prices.SetPrice(SeriesClose, 1, price, 2);
    ASSERT_EQ(Companies.SaveToFile(other), 0);
    Open("mine");
    dialog.show();
    Box("OverwriteBox")->click();
    TScriptedMessageBox box({mrCancel, mrYes});
    dialog.findChild<QPushButton*>("OKBtn")->click();
    EXPECT_EQ(box.Last().Heading, "Prices Would Lose Digits");
    EXPECT_EQ(box.Last().Message.substr(0, 38), "1 price for Bolt would lose digits: it");
    EXPECT_EQ(box.Last().Buttons, mbYesNoCancel);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_DOUBLE_EQ(Close("Bolt", "13Apr98"), 22);
    dialog.findChild<QPushButton*>("OKBtn")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Companies.Prices.Company[2].PriceDecimals, 2);
    EXPECT_DOUBLE_EQ(Close("Bolt", "13Apr98"), 21.05);
    // Widening converts the prices already there too: 12 is still 12 after the decimals change.
    EXPECT_DOUBLE_EQ(Close("Bolt", "06Apr98"), 12);
}

// The copy over a name whose range cannot hold the copied close (Bolt keeps three decimals, up
// to 64; the other file's Bolt closed at 150 on the 13th): the dialog counts the day as
// replaced, and OK tells what the range cannot hold before anything is stored. No leaves that
// day as it was, close and volume; Yes widens the range and the day is replaced whole, as
// counted.
TEST_F(CopyDatesValuesDialogTest, ACloseTheTargetsRangeCannotHoldIsToldAndTheDayCopiedWhole) {
    Open("other");
    double close = 150;
    double volume = 5000;
    Companies.Prices.SetPrice(SeriesClose, 1, close, 2);
    Companies.Prices.SetPrice(SeriesVolume, 1, volume, 2);
    ASSERT_EQ(Companies.SaveToFile(other), 0);
    Open("mine");
    TDatePrices& p = Companies.Prices;
    // The stored values, the decimals and the scale have to change together, so that Bolt's 12 and
    // 22 still read the same at three decimals.
    p.RescaleSeries(2, 1, 3);
    p.Company[2].PriceDecimals = 3;
    p.Company[2].PriceScale = 1000;
    // No comes first because it leaves Bolt as it was, so the Yes round starts from the same
    // prices and range.
    for (const int answer : {mrNo, mrYes}) {
        dialog.show();
        EXPECT_EQ(Shown("NumReplaceValues"), "1");
        // Clicked in both rounds, which relies on the box being cleared when the dialog is shown
        // again; a tick left over would be turned off here.
        Box("OverwriteBox")->click();
        TScriptedMessageBox box({answer});
        dialog.findChild<QPushButton*>("OKBtn")->click();
        ASSERT_EQ(box.Count(), 1u);
        EXPECT_EQ(box.Last().Heading, "Prices Too Large");
        EXPECT_EQ(box.Last().Message.rfind("1 price for Bolt is too large for its price range, "
                                           "which holds prices up to 64.\r\rWiden the range",
                                           0),
                  0u)
            << box.Last().Message;
        EXPECT_EQ(box.Last().Buttons, mbYesNoCancel);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        const bool widened = answer == mrYes;
        EXPECT_EQ(p.Company[2].PriceDecimals, widened ? 2 : 3);
        EXPECT_DOUBLE_EQ(Close("Bolt", "13Apr98"), widened ? 150 : 22);
        EXPECT_DOUBLE_EQ(p.GetPrice(SeriesVolume, 2, 2), widened ? 5000 : 0);
        EXPECT_DOUBLE_EQ(Close("Bolt", "06Apr98"), 12);
    }
}
