// A value a field cannot take, typed key by key into a real dialog and then Enter, or a click
// on OK: the dialog stays open, says what is wrong with which field, keeps the focus there, and
// nothing is stored. A value the field brings into range is shown before it is stored.

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "AdjustmentsDialog.h"
#include "BaseDateDialog.h"
#include "CgtCurrentSummaryDialog.h"
#include "Clock.h"
#include "Companies.h"
#include "CompaniesTestKit.h"
#include "Dates.h"
#include "DeletePricesDialog.h"
#include "DialogTestKit.h"
#include "Globals.h"
#include "LinesPlotDialog.h"
#include "MessageBox.h"
#include "NumberEdits.h"
#include "Portfolio.h"
#include "PortfolioUpdateDialog.h"
#include "PresentationSettings.h"
#include "PriceIndexes.h"
#include "PriceSpanDialog.h"
#include "RebaseDialog.h"
#include "ReportChoices.h"
#include "ScriptedMessageBox.h"
#include "StopLossDialog.h"
#include "TotalDialog.h"
#include "TransactionDialog.h"
#include "Transactions.h"

namespace {

// Zulu closes 12, 22 and 32 on 02Jan24, 03Jan24 and 04Jan24; a portfolio with nothing in it;
// today is 15Jun21.
class FieldEntryDialogsTest : public TCompaniesTest {
protected:
    // The setup replaces process-wide state: the close delay, the clock, the portfolio, the chart
    // defaults and the index table. The destructor undoes what later tests would trip over, so a
    // global changed here needs a matching line there.
    FieldEntryDialogsTest() {
        MakeFile("prices", {"Acme", "Zulu"}, {"02Jan24", "03Jan24", "04Jan24"});
        Open("prices");
        CurrentSecurity.Name = "Zulu";
        // A static member shared by all instances of the dialog, so 0 would carry over into other
        // tests; the destructor puts 2000 back.
        TAdjustmentsDlg::CloseDelayMs = 0;
        // The program gets a pointer to the member, not a copy, so it must be withdrawn before the
        // fixture's members are destroyed.
        SetClock(&clock_);
        // Run straight after the change of clock, here and in the destructor. Keep that order, so
        // that a date it takes comes from the clock then in force.
        VarRepStartUp();
        CurrentPortfolio.InitEmpty();
        PresetChartDefaults(ChartDefaults);
        MiscOper.ShowTransactionTime = true;
        // The rebase rows clear and refill the global index table; this copy is what the
        // destructor restores.
        rpi_.Assign(RpiData);
    }
    ~FieldEntryDialogsTest() override {
        // This dialog is reached through an accessor and never handed to dialog_, so destroying
        // the fixture does not take it off the screen.
        TransactionDlg().hide();
        TAdjustmentsDlg::CloseDelayMs = 2000;
        // Must happen in the destructor's body: clock_ is destroyed right after it, and the
        // pointer would then dangle.
        SetClock(nullptr);
        VarRepStartUp();
        CurrentPortfolio.InitEmpty();
        RpiData.Assign(rpi_);
    }

    // The dialog, kept until the next one, shown active.
    template <class T> T& Keep(std::unique_ptr<T> dialog) {
        // The reference is taken before the move. Moving a unique_ptr leaves the object where it
        // is, so the reference stays good after dialog_ takes over.
        T& kept = *dialog;
        // Destroys the dialog kept before. Pointers a test took to that one are dead from here on,
        // so a row's checks may run only between its own Open and the next call of Keep.
        dialog_ = std::move(dialog);
        ShowActive(kept);
        return kept;
    }
    // Searches the calls recorded by the kit's switch. Nothing in these tests empties that record,
    // so one "changed" also shows up in the later checks of the same test.
    bool FileMarkedChanged() const {
        for (const std::string& call : genSwitch.Calls)
            if (call == "changed") return true;
        return false;
    }

    // Every message shown, for a failure to tell.
    static std::string Said(const TScriptedMessageBox& box) {
        // Each message starts on its own line, so the text can follow a failure's own words
        // directly; with no message it is empty.
        std::string said;
        for (const TTaskMessage& message : box.Messages())
            said += "\n" + message.Heading + ": " + message.Message;
        return said;
    }

    TFixedClock clock_{TextToDay("15Jun21") + 2.5};
    // Holds the base class, so any dialog type fits. Tests that need the concrete type use the
    // reference Keep returns.
    std::unique_ptr<QDialog> dialog_;
    TIndexData rpi_;
};

} // namespace

// Each row runs twice with a freshly opened dialog, once for Enter and once for a click on OK.
// Open prepares valid surroundings, the row's keys are typed into its field, and NothingStored
// then reads the dialog or the global data to see that the old value survived.
TEST_F(FieldEntryDialogsTest, AValueAFieldCannotTakeLetsNoDialogAct) {
    struct TCase {
        const char* Dialog;
        std::function<QDialog&()> Open; // made, filled as the steps do, shown
        const char* Field;
        const char* Keys;
        const char* Heading;
        const char* Message; // its first line: the field's name and what was typed
        // Evaluated after the refusal, while the dialog still exists; in the Enter pass it is
        // evaluated again after the extra click.
        std::function<bool()> NothingStored;
    };
    // Filled by a row's Open and read by its NothingStored. They keep the concrete type, which the
    // QDialog reference returned by Open loses, and are set anew on each opening because Keep
    // destroys the former dialog.
    TAdjustmentsDlg* adjust = nullptr;
    TUpdatePortDlg* update = nullptr;
    TPriceSpanDlg* span = nullptr;
    TBaseDateDlg* base = nullptr;
    TAskPlotLinesDlg* lines = nullptr;
    // The flag picks the half of the dialog in use: true for the row that types a base date, false
    // for the one that types a fixed date.
    const auto priceSpan = [&](bool usePeriod) -> QDialog& {
        auto dialog = std::make_unique<TPriceSpanDlg>(nullptr);
        TMoversSpan values;
        values.UseSpan = usePeriod;
        dialog->SetValues("31Mar05", values);
        span = dialog.get();
        return Keep(std::move(dialog));
    };
    // The index holds 100 for Jan87, its base.
    const auto rebase = [&]() -> QDialog& {
        // Refilled on every opening, so each pass starts from a base value of 100 whatever the one
        // before did.
        RpiData.Clear();
        // The first index counts years from 1981 and the second is the month, so Jan87 is
        // Values[6][1]. BaseYear below holds the same year as two digits, 87.
        RpiData.Values[1987 - 1981][1] = 100;
        RpiData.BaseMonth = 1;
        RpiData.BaseYear = 87;
        RpiData.BaseValue = 100;
        return Keep(std::make_unique<TRebaseDlg>());
    };
    const TCase cases[] = {
        {"Adjust Company Prices",
         [&]() -> QDialog& {
             adjust = &Keep(std::make_unique<TAdjustmentsDlg>());
             // The multiplier is chosen and given a valid 2, so that the date is the only entry
             // left to object to.
             Click(Find<QRadioButton>(*adjust, "MultiplierBtn"));
             Type(Find<TNumberEdit>(*adjust, "MultiplierEdit"), "2");
             return *adjust;
         },
         "AdjustDate", "31Feb13", "Invalid Date", "Multiply prices before: 31Feb13 is not a date.",
         [&] { return Close("Zulu", "02Jan24") == 12 && !FileMarkedChanged(); }},
        {"Delete daily prices",
         [&]() -> QDialog& {
             QDialog& dialog = Keep(std::make_unique<TDeletePricesDlg>());
             Click(Find<QCheckBox>(dialog, "Day0Box"));
             return dialog;
         },
         "DateEdit", "31Feb13", "Invalid Date", "Date: 31Feb13 is not a date.",
         [&] { return Close("Acme", "02Jan24") == 11 && !FileMarkedChanged(); }},
        {"Update portfolio",
         [&]() -> QDialog& {
             auto dialog = std::make_unique<TUpdatePortDlg>();
             // Set before the dialog is shown; the check expects this same date in PriceDate after
             // the refusal.
             dialog->SetPriceDate("04Jan24");
             update = &Keep(std::move(dialog));
             // The field under test belongs to this choice, and the message names it by the
             // button's words, "Earlier date".
             Click(Find<QRadioButton>(*update, "EarlierDateBtn"));
             return *update;
         },
         "DateEdit", "30Feb03", "Invalid Date", "Earlier date: 30Feb03 is not a date.",
         [&] { return update->PriceDate == "04Jan24" && update->result() != QDialog::Accepted; }},
        {"Set date, period and filter: base date", [&]() -> QDialog& { return priceSpan(true); },
         "BaseDateEdit", "31Feb13", "Invalid Date", "Base date: 31Feb13 is not a date.",
         [&] { return span->result() != QDialog::Accepted; }},
        {"Set date, period and filter: fixed date", [&]() -> QDialog& { return priceSpan(false); },
         "FixedDateEdit", "30Feb03", "Invalid Date", "Fixed date: 30Feb03 is not a date.",
         [&] { return span->result() != QDialog::Accepted; }},
        {"Base date",
         [&]() -> QDialog& {
             // The last argument is the base date the dialog starts with; BaseDate() must still
             // give 03Jan24 after the refusal.
             base = &Keep(std::make_unique<TBaseDateDlg>(Companies.Prices, "04Jan24", "03Jan24"));
             return *base;
         },
         "DateEdit", "31Feb13", "Invalid Date", "Base date: 31Feb13 is not a date.",
         [&] { return base->BaseDate() == "03Jan24" && base->result() != QDialog::Accepted; }},
        {"CGT summary, current holdings",
         [&]() -> QDialog& {
             // A global the dialog could overwrite. It is set on each opening, so the check
             // compares against a known value.
             CGTCurDateText = "05Apr20";
             QDialog& dialog = Keep(std::make_unique<TCGTCurSumReportDlg>());
             Click(Find<QRadioButton>(dialog, "SumEarlierDateBtn"));
             return dialog;
         },
         "SumEntriesDate", "30Feb03", "Invalid Date", "Date: 30Feb03 is not a date.",
         [&] { return CGTCurDateText == "05Apr20" && dialog_->result() != QDialog::Accepted; }},
        {"Draw lines and text",
         [&]() -> QDialog& {
             auto dialog = std::make_unique<TAskPlotLinesDlg>(nullptr);
             dialog->FirstDataDate = TextToDay("02Jan14");
             dialog->LastDataDate = TextToDay("30Jun16");
             dialog->SetExpanded(true);
             lines = &Keep(std::move(dialog));
             // The first row is made current so that the typed date concerns Texts[0], the entry
             // whose Date the check expects to stay 0.
             Find<QListWidget>(*lines, "LinesListBox")->setCurrentRow(0);
             return *lines;
         },
         "TextDateEdit", "1000", "Invalid Date", "Date: 1000 is not a date.",
         [&] { return lines->Texts[0].Date == 0 && lines->result() != QDialog::Accepted; }},
        {"Rebase RPI: base date", [&]() -> QDialog& { return rebase(); }, "BaseDate", "Xyz87",
         "Invalid Date", "Base date: Xyz87 is not a month and year.",
         [&] { return RpiData.BaseValue == 100 && dialog_->result() != QDialog::Accepted; }},
        {"Rebase RPI: base value", [&]() -> QDialog& { return rebase(); }, "BaseValue", "0",
         "Invalid Number", "Base value: 0 is not above 0.",
         [&] { return RpiData.BaseValue == 100 && dialog_->result() != QDialog::Accepted; }},
        {"Transaction",
         [&]() -> QDialog& {
             // One shared dialog serves both passes, so what a new dialog would start with is
             // reset by hand before Prepare: mode, transaction, edit position and result. It does
             // not go through Keep, which would take ownership of it, and so is shown here
             // directly.
             TTransactionDlg& dialog = TransactionDlg();
             dialog.Mode = 0;
             TTransactions::ClearEntry(dialog.Transaction);
             dialog.EditPosition = 0;
             dialog.setResult(0);
             dialog.Prepare();
             ShowActive(dialog);
             return dialog;
         },
         "TimeEdit", "25:00", "Invalid Time", "Time: 25:00 is not a time of day.",
         [&] {
             // The entry was cleared on opening, so a TimeCode other than 0 would mean that the
             // refused time had been stored.
             return TransactionDlg().Transaction.TimeCode == 0 &&
                    TransactionDlg().result() != QDialog::Accepted;
         }},
    };
    for (const TCase& c : cases)
        for (TEntryAct act : {TEntryAct::Enter, TEntryAct::ClickOK}) {
            SCOPED_TRACE(std::string(c.Dialog) +
                         (act == TEntryAct::Enter ? ", Enter" : ", a click on OK"));
            // A new box for each pass, so the count starts at 0. It holds one answer, for the one
            // message expected.
            TScriptedMessageBox box({mrOk});
            QDialog& dialog = c.Open();
            // Looked up as a plain QWidget because the rows use different kinds of field; EditOf
            // then gives the line edit that holds the text and the focus.
            QWidget* field = Find<QWidget>(dialog, c.Field);
            TypeThenAct(field, QString::fromLatin1(c.Keys), act);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_TRUE(EditOf(field)->hasFocus());
            // The refused text must stay for the user to correct, not be blanked or replaced.
            // Trimming ignores any padding around it.
            EXPECT_EQ(EditOf(field)->text().trimmed(), QString::fromLatin1(c.Keys));
            EXPECT_TRUE(c.NothingStored());
            // Tested before Last() is used, which needs a message to return. A wrong count is
            // recorded and the loop goes on, where an ASSERT would leave the whole test and hide
            // the results of the remaining rows.
            if (box.Count() != 1u) {
                ADD_FAILURE() << "one message was expected" << Said(box);
                dialog.reject();
                continue;
            }
            EXPECT_EQ(box.Last().Heading, c.Heading);
            // Compares the text before the first carriage return, so further lines of advice do
            // not matter. Without a carriage return, find gives npos and substr takes the whole
            // message.
            EXPECT_EQ(box.Last().Message.substr(0, box.Last().Message.find('\r')), c.Message);
            if (act == TEntryAct::Enter) {
                // Then a click on OK: the same answer, and still nothing acts.
                box.Answer({mrOk});
                // Nothing is retyped: the same bad text must be refused a second time. The box
                // keeps its earlier message, hence a count of 2 below.
                QTest::mouseClick(Find<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
                EXPECT_TRUE(dialog.isVisible());
                EXPECT_TRUE(EditOf(field)->hasFocus());
                EXPECT_EQ(box.Count(), 2u) << Said(box);
                EXPECT_EQ(box.Last().Message.substr(0, box.Last().Message.find('\r')), c.Message);
                EXPECT_TRUE(c.NothingStored());
            }
            // Closes the dialog before the next opening, which matters for the shared transaction
            // dialog, since no later Keep destroys it.
            dialog.reject();
        }
}

// "Percent below maximum" holds at most 100: 150 shows as 100 and the dialog stays open; the next
// Enter or OK stores what is shown.
TEST_F(FieldEntryDialogsTest, AStopLossPercentAbove100IsShownAs100BeforeItIsStored) {
    for (TEntryAct act : {TEntryAct::Enter, TEntryAct::ClickOK}) {
        SCOPED_TRACE(act == TEntryAct::Enter ? "Enter" : "a click on OK");
        TScriptedMessageBox box;
        // The details are filled before the dialog is shown. The stop percent of 10 differs from
        // both 150 and 100, so the checks can tell an old value from a stored one.
        auto made = std::make_unique<TStopLossDlg>();
        made->Details.Price = 250;
        made->SetMethod(2);
        made->Details.StopPercent = 10;
        TStopLossDlg& dialog = Keep(std::move(made));
        auto* percent = Find<TNumberEdit>(dialog, "PercentEdit");
        // The first Enter or click only brings 150 down to 100; the checks that follow see "100.0"
        // on show and the dialog not yet accepted.
        TypeThenAct(percent, QStringLiteral("150"), act);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(Shown(percent), "100.0");
        EXPECT_TRUE(percent->InnerEdit()->hasFocus());
        // The same action again with nothing retyped, so what gets stored can only be the value
        // the user has been shown.
        if (act == TEntryAct::Enter)
            QTest::keyClick(percent->InnerEdit(), Qt::Key_Return);
        else
            QTest::mouseClick(Find<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.Details.StopPercent, 100);
        // The correction is made by showing it, without any message.
        EXPECT_EQ(box.Count(), 0u);
    }
}

// Letters reach a number field only when pasted: "Multiply by" 2x says so and nothing is
// multiplied.
TEST_F(FieldEntryDialogsTest, LettersPastedIntoMultiplyByAreNotANumber) {
    TScriptedMessageBox box({mrOk});
    TAdjustmentsDlg& dialog = Keep(std::make_unique<TAdjustmentsDlg>());
    Click(Find<QRadioButton>(dialog, "MultiplierBtn"));
    auto* multiplier = Find<TNumberEdit>(dialog, "MultiplierEdit");
    QApplication::clipboard()->setText(QStringLiteral("2x"));
    multiplier->InnerEdit()->setFocus(Qt::TabFocusReason);
    // With everything selected, the paste replaces the old content, leaving exactly "2x" in the
    // field.
    multiplier->InnerEdit()->selectAll();
    multiplier->InnerEdit()->paste();
    QTest::mouseClick(Find<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    // An ASSERT, because Last() below needs a message to return.
    ASSERT_EQ(box.Count(), 1u);
    EXPECT_EQ(box.Last().Message, "Multiply by: 2x is not a number.");
    EXPECT_TRUE(multiplier->InnerEdit()->hasFocus());
    EXPECT_EQ(Close("Zulu", "02Jan24"), 12);
    EXPECT_FALSE(FileMarkedChanged());
}

// A number field emptied (nothing, blanks, a lone sign or point) is not 0 taken unseen: Enter
// names the field and nothing is stored. "0" where 0 is allowed is stored; where it is not, the
// least value is shown first.
TEST_F(FieldEntryDialogsTest, AnEmptiedNumberFieldIsRefusedAndZeroIsStoredWhereAllowed) {
    TPriceSpanDlg* span = nullptr;
    TTotalDlg* total = nullptr;
    TStopLossDlg* stop = nullptr;
    // One table serves two loops: the first empties the field and uses Message and Unchanged, the
    // second types "0" and uses ZeroShown and ZeroStored.
    struct TCase {
        const char* Dialog;
        std::function<QDialog&()> Open;
        const char* Field;
        const char* Message;
        std::function<bool()> Unchanged;
        // Null where 0 is accepted as typed, so that the first Enter already closes the dialog.
        const char* ZeroShown; // after "0" and Enter
        // After the next Enter, when the dialog closed; none where the dialog itself wants more
        // than 0.
        std::function<bool()> ZeroStored;
    };
    const TCase cases[] = {
        {"Set date, period and filter",
         [&]() -> QDialog& {
             auto dialog = std::make_unique<TPriceSpanDlg>(nullptr);
             // Starting from 5 keeps the outcomes apart: a typed 0 is raised to 1, and 1 is what
             // Span() must return.
             dialog->SetValues("31Mar05", TMoversSpan{.Number = 5});
             span = &Keep(std::move(dialog));
             return *span;
         },
         "NumberEdit", "Number: The field cannot be left empty: type a number.",
         [&] { return span->result() != QDialog::Accepted; }, "1",
         [&] { return span->Span().Number == 1; }},
        {"Total dividends",
         [&]() -> QDialog& {
             auto dialog = std::make_unique<TTotalDlg>(nullptr);
             dialog->Mode = 1;
             // A starting amount other than 0, so that an empty field read as 0 would show up in
             // Unchanged.
             dialog->Amount = 12.5;
             total = &Keep(std::move(dialog));
             return *total;
         },
         "AmountEdit", "Amount: The field cannot be left empty: type a number.",
         [&] { return total->Amount == 12.5 && total->result() != QDialog::Accepted; }, nullptr,
         [&] { return total->Amount == 0; }},
        {"Stop loss",
         [&]() -> QDialog& {
             auto made = std::make_unique<TStopLossDlg>();
             made->Details.Price = 250;
             made->SetMethod(2);
             // The refusal must leave this 10. The row has no ZeroStored, so the second loop
             // passes over it.
             made->Details.StopPercent = 10;
             stop = &Keep(std::move(made));
             return *stop;
         },
         "PercentEdit", "Percent below maximum: The field cannot be left empty: type a number.",
         [&] { return stop->Details.StopPercent == 10 && stop->result() != QDialog::Accepted; },
         nullptr, nullptr},
    };
    for (const TCase& c : cases)
        // Backspace empties the field; blanks and a minus are keys it refuses.
        for (const char* keys : {"\b", "\b   ", "\b-", "\b."}) {
            // The keys are part of the trace because the four variants of a row share one expected
            // message.
            SCOPED_TRACE(std::string(c.Dialog) + ", \"" + keys + "\"");
            TScriptedMessageBox box({mrOk});
            QDialog& dialog = c.Open();
            QWidget* field = Find<QWidget>(dialog, c.Field);
            TypeThenAct(field, QString::fromLatin1(keys), TEntryAct::Enter);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_TRUE(EditOf(field)->hasFocus());
            EXPECT_TRUE(c.Unchanged());
            ASSERT_EQ(box.Count(), 1u) << Said(box);
            EXPECT_EQ(box.Last().Heading, "Invalid Number");
            // Compared whole, so nothing may follow the sentence, unlike the first-line comparison
            // made for the dates.
            EXPECT_EQ(box.Last().Message, c.Message);
            dialog.reject();
        }
    for (const TCase& c : cases) {
        // An empty std::function tests as false, which is how the row without a zero check is
        // skipped.
        if (!c.ZeroStored) continue;
        SCOPED_TRACE(std::string(c.Dialog) + ", \"0\"");
        TScriptedMessageBox box;
        QDialog& dialog = c.Open();
        QWidget* field = Find<QWidget>(dialog, c.Field);
        TypeThenAct(field, QStringLiteral("0"), TEntryAct::Enter);
        // For the period's number, the first Enter turns 0 into a visible 1 and the second accepts
        // it. For the total there is no such step, and Amount goes from 12.5 to 0 on the first
        // Enter.
        if (c.ZeroShown != nullptr) {
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(EditOf(field)->text().trimmed(), c.ZeroShown);
            QTest::keyClick(EditOf(field), Qt::Key_Return);
        }
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // The dialog has closed by now, but dialog_ still owns it, so its values can be read.
        EXPECT_TRUE(c.ZeroStored());
        EXPECT_EQ(box.Count(), 0u) << Said(box);
    }
}

// The period's number emptied, then the fixed date chosen and the period again: the number is
// still empty, not a 0 that OK would make 1 week, and OK names it. Left empty with the fixed date
// chosen, the period keeps its number.
TEST_F(FieldEntryDialogsTest, AnEmptiedNumberLeftForARadioButtonIsNamedByOK) {
    // Both passes empty the number and choose the fixed date; they differ in whether the period,
    // and with it the number, is in use again when OK is clicked.
    for (bool periodAgain : {true, false}) {
        SCOPED_TRACE(periodAgain ? "the period chosen again" : "the fixed date kept");
        TScriptedMessageBox box({mrOk});
        // A local dialog, destroyed at the end of each pass. It is declared after the box, so the
        // box outlives it.
        TPriceSpanDlg dialog(nullptr);
        dialog.SetValues("31Mar05", TMoversSpan{.Number = 5});
        ShowActive(dialog);
        auto* number = Find<TNumberEdit>(dialog, "NumberEdit");
        number->InnerEdit()->setFocus(Qt::TabFocusReason);
        // Selecting all lets a single Backspace empty the field, whatever the number's length.
        number->InnerEdit()->selectAll();
        QTest::keyClick(number->InnerEdit(), Qt::Key_Backspace);
        // The click leaves the emptied field without a complaint: the counts below allow one
        // message after OK in the first pass and none in the second.
        QTest::mouseClick(Find<QRadioButton>(dialog, "FixedBtn"), Qt::LeftButton);
        if (periodAgain) QTest::mouseClick(Find<QRadioButton>(dialog, "PeriodBtn"), Qt::LeftButton);
        // Holds in both passes: changing the choice must neither fill in a 0 nor bring the 5 back
        // on show.
        EXPECT_TRUE(number->InnerEdit()->text().trimmed().isEmpty());
        QTest::mouseClick(Find<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
        if (periodAgain) {
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_TRUE(number->InnerEdit()->hasFocus());
            ASSERT_EQ(box.Count(), 1u) << Said(box);
            EXPECT_EQ(box.Last().Message, "Number: The field cannot be left empty: type a number.");
            dialog.reject();
        } else {
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            // The field is still blank, yet the span carries the 5 given to SetValues, because a
            // number that is not in use is neither checked nor overwritten.
            EXPECT_EQ(dialog.Span().Number, 5);
            EXPECT_FALSE(dialog.Span().UseSpan);
            EXPECT_EQ(box.Count(), 0u) << Said(box);
        }
    }
}
