/*
 * Drives the bank transactions window as a user would, through its commands and dialogs, and
 * checks the table, the grid, the balance text and the saved state that result. The fixture opens
 * the window through the bank switch on an empty file called "Current". Entries go in through the
 * dialog, or straight into the table followed by a refresh of the window. The table's balance is a
 * running total that must follow each change, and several tests trace it step by step. Later tests
 * cover what reaches the window from elsewhere: transfers, portfolio postings, a currency change
 * and copying from another file.
 */
#include <memory>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "BalanceDialog.h"
#include "BankFigures.h"
#include "BankReport.h"
#include "BankSwitch.h"
#include "BankTestKit.h"
#include "BankTransactionDialog.h"
#include "BankTransactionsWindow.h"
#include "CopyNamesDialog.h"
#include "BankPosting.h"
#include "DataGrid.h"
#include "DateTimeEdits.h"
#include "Dates.h"
#include "DialogTestKit.h"
#include "FileKinds.h"
#include "Globals.h"
#include "ModalDialogs.h"
#include "NumberEdits.h"
#include "ReportChoices.h"
#include "Win1252.h"

namespace {

class BankTransactionsWindowTest : public TBankTest {
protected:
    // Opening is a method of its own because the fatal assertions of GoogleTest need a function
    // returning void and cannot stand in a constructor. TBankTest has by then set up the main
    // window and the open file.
    BankTransactionsWindowTest() { Open(); }
    // The dialog is one shared object that outlives each test, so it is hidden lest a failed test
    // leave it showing for the next.
    ~BankTransactionsWindowTest() override { BankTransactionDlg().hide(); }

    void Open() {
        TBankSwitch::Instance().ShowTransactionsWindow();
        window = Form<TEnterBankTransactions>(BankTransactionsWindowTag);
        ASSERT_NE(window, nullptr);
    }
    TDataGrid& Grid() { return *window->MainGrid(); }
    void Select(int entry) {
        Grid().GotoEntry(entry);
        // Called outright after the move, so that the balance text and the buttons are up to date
        // when a test looks at them.
        window->MainGridNewlySelectedCell();
    }
    void Trigger(const char* command) {
        // Commands are found by their object names. A wrong name fails here, with the name in the
        // message, before the null pointer is used.
        QAction* action = window->findChild<QAction*>(QString::fromLatin1(command));
        ASSERT_NE(action, nullptr) << command;
        action->trigger();
    }
    // Runs the command; its dialog is filled by the steps.
    void WithDialog(const char* command, const std::function<void(TBankTransactionDlg&)>& steps) {
        TBankTransactionDlg& dlg = BankTransactionDlg();
        ::WithDialog(*window, command, dlg, [&] { steps(dlg); });
    }
    // The field is "DebitEdit" or "CreditEdit" and decides the sign: 12.5 typed as a debit is
    // stored as -12.5.
    static void Enter(TBankTransactionDlg& dlg, const char* category, const char* date,
                      const char* field, const char* amount) {
        Choose(Find<QComboBox>(dlg, "CategoryBox"), category);
        Type(Find<TDateEdit>(dlg, "DateEdit"), date);
        Type(Find<TNumberEdit>(dlg, field), amount);
    }
    static void OK(TBankTransactionDlg& dlg) { Click(Find<QPushButton>(dlg, "OKBtn")); }

    // Not owned here. TBankTest's destructor deletes the window with its frame.
    TEnterBankTransactions* window = nullptr;
};

} // namespace

TEST_F(BankTransactionsWindowTest, TheSwitchOpensOneWindowAndClosesItWithTheBankFile) {
    EXPECT_EQ(window->windowTitle().toStdString(), "Enter Bank Transactions: Current");
    // A second request finds the window already open, so the count of forms stays at one.
    TBankSwitch::Instance().ShowTransactionsWindow();
    EXPECT_EQ(OpenMdiForms().size(), 1);
    EXPECT_TRUE(MdiFrameOf(window)->isMaximized());
    // Print with the grid in front goes to no bank report.
    EXPECT_EQ(TBankSwitch::Instance().PrintOrSaveActive(0, "", 1), -1);

    TBankSwitch::Instance().ShowTransactionsReport();
    ASSERT_NE(FindOpenWindow(BankTransactionsReportTag), nullptr);
    // A closed bank file is imitated by these two flags and the notice that follows. The switch
    // then closes both the grid and the report, and clears FilesReloaded itself.
    FileOpen[KindBank] = false;
    FilesReloaded = true;
    TBankSwitch::Instance().BankDataChanged();
    // Lets deletions that were put off until the event loop take place before the windows are
    // counted.
    QApplication::processEvents();
    EXPECT_TRUE(OpenMdiForms().isEmpty());
    EXPECT_FALSE(FilesReloaded);
}

// A description or reference the bank file cannot hold is refused at OK, its characters shown,
// and nothing is stored; what the file holds ("ü", "£", "€") is stored as typed and reads back
// so from the saved file.
TEST_F(BankTransactionsWindowTest, TypedTextTheFileCannotHoldIsRefusedAndWhatItHoldsIsKept) {
    struct TCase {
        const char* Field;
        const char* Typed;
        const char* Shown; // in the message, UTF-8
    };
    // Windows-1252 has "Ö" but neither "ğ" nor "№", so the message has to name the character that
    // is really at fault.
    const TCase refused[] = {
        {"DescriptionEdit", "Öğretmen", "\"ğ\" (U+011F)"},
        {"ReferenceEdit", "№ 5", "\"№\" (U+2116)"},
    };
    for (const TCase& c : refused) {
        SCOPED_TRACE(c.Field);
        // A fresh message box for each case, so its count starts from zero and exactly one refusal
        // is expected.
        TScriptedMessageBox refusals({mrOk});
        WithDialog("AddBtn", [&](TBankTransactionDlg& dlg) {
            Enter(dlg, "Cash deposit", "01Jan20", "CreditEdit", "100");
            TypeKeys(Find<QLineEdit>(dlg, c.Field), QString::fromUtf8(c.Typed));
            QTest::mouseClick(Find<QPushButton>(dlg, "OKBtn"), Qt::LeftButton);
            EXPECT_TRUE(dlg.isVisible());
            ASSERT_EQ(refusals.Count(), 1u);
            EXPECT_EQ(refusals.Last().Heading, "Invalid Character");
            const std::string shown = Win1252ToUtf8(refusals.Last().Message);
            EXPECT_NE(shown.find(c.Shown), std::string::npos) << shown;
            // The focus returns to the field holding the character, ready for correcting it.
            EXPECT_EQ(QApplication::focusWidget(), Find<QLineEdit>(dlg, c.Field));
        });
        EXPECT_EQ(Table().Count, 0);
    }

    WithDialog("AddBtn", [&](TBankTransactionDlg& dlg) {
        Enter(dlg, "Cash deposit", "01Jan20", "CreditEdit", "100");
        TypeKeys(Find<QLineEdit>(dlg, "DescriptionEdit"), QStringLiteral("M\u00fcller \u00a3"));
        TypeKeys(Find<QLineEdit>(dlg, "ReferenceEdit"), QStringLiteral("\u20ac 5"));
        QTest::mouseClick(Find<QPushButton>(dlg, "OKBtn"), Qt::LeftButton);
        EXPECT_FALSE(dlg.isVisible());
    });
    ASSERT_EQ(Table().Count, 1);
    ASSERT_EQ(BankAccount.SaveToFile(FilePath[KindBank]), 0);
    auto back = std::make_unique<TBankAccount>();
    back->InitEmpty();
    ASSERT_TRUE(back->LoadFromFile(FilePath[KindBank]));
    // The file holds one byte for each character, in Windows-1252: FC is "ü", A3 is "£" and 80 is
    // "€".
    EXPECT_EQ(back->Transactions->At(1).Description.Str(), "M\xFCller \xA3");
    EXPECT_EQ(back->Transactions->At(1).Reference.Str(), "\x80 5");
}

TEST_F(BankTransactionsWindowTest, EntriesAddedEditedAndDeletedShowWithTheBalanceAfterThem) {
    // With no entries yet, the whole balance is the opening one. The withdrawal of 12.5 then takes
    // it to 37.5.
    Table().Balance = 50; // an opening balance
    WithDialog("AddBtn", [&](TBankTransactionDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle().toStdString(), "Add bank transaction");
        Enter(dlg, "Cash withdrawal", "02Jan20", "DebitEdit", "12.5");
        Type(Find<QLineEdit>(dlg, "ReferenceEdit"), "CHQ 1");
        OK(dlg);
    });
    ASSERT_EQ(Table().Count, 1);
    EXPECT_DOUBLE_EQ(Table().Balance, 37.5);
    EXPECT_EQ(Grid().GetCellString(0, 1), "Wdwl");
    // Column 3 shows a debit without its sign; column 4, for credits, stays empty.
    EXPECT_DOUBLE_EQ(Grid().GetCellReal(3, 1), 12.5);
    EXPECT_EQ(Grid().GetCellString(4, 1), "");
    EXPECT_EQ(Grid().GetCellString(5, 1), "CHQ 1");
    EXPECT_FALSE(FileSaved[KindBank]);
    EXPECT_EQ(window->windowTitle().toStdString(), "Enter Bank Transactions: Current (+)");

    WithDialog("AddBtn", [&](TBankTransactionDlg& dlg) {
        Enter(dlg, "Cash deposit", "01Jan20", "CreditEdit", "100");
        OK(dlg);
    });
    // The blank row shows the balance total; an entry the total less the entries after it.
    ShowActive(main);
    // Two entries make row 3 the blank one. The total is 50 - 12.5 + 100 = 137.50.
    Select(3);
    // The literal is split because a hexadecimal escape takes in every hex digit after it; in one
    // piece, the digits of the amount would become part of the escape.
    EXPECT_EQ(gen.Balance, "\xA3"
                           "137.50");
    // The withdrawal is still in row 1, as it was added first. Its balance is the total less the
    // deposit after it: 137.50 - 100 = 37.50.
    Select(1);
    EXPECT_EQ(gen.Balance, "\xA3"
                           "37.50");

    WithDialog("EditBtn", [&](TBankTransactionDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle().toStdString(), "Edit bank transaction");
        // Typing a credit empties the debit field, so an entry never carries both. The withdrawal
        // of 12.5 becomes a receipt of 20.
        Type(Find<TNumberEdit>(dlg, "CreditEdit"), "20");
        EXPECT_EQ(Shown(Find<TNumberEdit>(dlg, "DebitEdit")), "");
        OK(dlg);
    });
    // Sorted by date before the dialog came, the entry edited is the one highlighted.
    EXPECT_EQ(Table().At(1).Description, "");
    // The deposit of 01Jan20 has moved to the first place, and the edited entry, dated a day
    // later, to the second. The balance goes from 137.5 to 137.5 + 12.5 + 20 = 170.
    EXPECT_DOUBLE_EQ(Table().At(1).Amount, 100);
    EXPECT_DOUBLE_EQ(Table().At(2).Amount, 20);
    EXPECT_DOUBLE_EQ(Table().Balance, 170);
    EXPECT_EQ(Table().At(2).Reference, "CHQ 1");

    WithDialog("DeleteBtn", [&](TBankTransactionDlg& dlg) {
        EXPECT_EQ(Find<QPushButton>(dlg, "OKBtn")->text().toStdString(), "&Delete");
        OK(dlg);
    });
    ASSERT_EQ(Table().Count, 1);
    // The edited entry is still the highlighted one and is the one deleted: 170 - 20 = 150.
    EXPECT_DOUBLE_EQ(Table().Balance, 150);
    EXPECT_EQ(Table().At(1).DateText, "01Jan20");
}

// Enter presses the button drawn as the default: Cancel when deleting, which keeps the entry;
// OK when editing.
TEST_F(BankTransactionsWindowTest, EnterPressesTheButtonDrawnAsTheDefault) {
    WithDialog("AddBtn", [&](TBankTransactionDlg& dlg) {
        Enter(dlg, "Cash deposit", "01Jan20", "CreditEdit", "100");
        OK(dlg);
    });
    ASSERT_EQ(Table().Count, 1);
    // Deleting comes both before and after editing, since the same dialog serves both and has to
    // set its default button anew each time.
    const struct {
        const char* Command;
        const char* Default;
        const char* Other;
        int Result;
    } cases[] = {{"DeleteBtn", "CancelBtn", "OKBtn", QDialog::Rejected},
                 {"EditBtn", "OKBtn", "CancelBtn", QDialog::Accepted},
                 {"DeleteBtn", "CancelBtn", "OKBtn", QDialog::Rejected}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command);
        Select(1);
        WithDialog(c.Command, [&](TBankTransactionDlg& dlg) {
            EXPECT_TRUE(Find<QPushButton>(dlg, c.Default)->isDefault());
            EXPECT_FALSE(Find<QPushButton>(dlg, c.Other)->isDefault());
            // The key goes to whichever widget has the focus, not to a chosen button, so the
            // dialog itself decides what Enter presses.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(dlg.result(), c.Result);
        });
        // Holds for all three cases: the two deletions are cancelled, and the edit is accepted
        // with nothing changed.
        EXPECT_EQ(Table().Count, 1);
    }
}

// Sorted by date, the new entry goes to the end of the table before it is sorted; a full file
// that would drop it again at once refuses it before its amount reaches the balance.
TEST_F(BankTransactionsWindowTest, AFullFileRefusesAnEntryOlderThanAllAndKeepsItsBalance) {
    const double first = TextToDay("01Jan10");
    // One entry of amount 1 for each day from 01Jan10, until the table is full.
    for (int i = 0; i < MaxBankEntries; ++i)
        Table().AddEntry(8, "Day", 1, DayToText(first + i));
    window->RefreshWindow();
    box.Answer({mrOk});
    Trigger("AddBtn"); // none is older than the deletion date: the file is full
    EXPECT_EQ(box.Last().Heading, "Bank File Full");

    // The entries of 01Jan10 and 02Jan10 are now older than the deletion date, so there are two
    // that may make room. The day is set directly, so the older entries have to be counted again.
    Table().DeletionDay = TextToDay("03Jan10");
    Table().CountOlder();
    const double total = Table().Balance;
    // The message comes while the dialog is being answered, so its answer must be waiting
    // beforehand.
    box.Answer({mrOk});
    WithDialog("AddBtn", [&](TBankTransactionDlg& dlg) {
        Enter(dlg, "Cash deposit", "01Jan09", "CreditEdit", "500");
        OK(dlg);
    });
    EXPECT_NE(box.Last().Message.find("This new transaction was dated 01Jan09."),
              std::string::npos);
    EXPECT_EQ(Table().Count, MaxBankEntries);
    // Comparing with the total taken before the attempt shows that the refused 500 was never
    // added.
    EXPECT_DOUBLE_EQ(Table().Balance, total);

    // A later one goes in, and the oldest leaves with its amount kept in the balance.
    WithDialog("AddBtn", [&](TBankTransactionDlg& dlg) {
        Enter(dlg, "Cash deposit", "01Jan25", "CreditEdit", "500");
        OK(dlg);
    });
    EXPECT_EQ(Table().Count, MaxBankEntries);
    // The entry that left had an amount of 1, which stays in the total; only the new 500 is added.
    EXPECT_DOUBLE_EQ(Table().Balance, total + 500);
    EXPECT_EQ(Table().At(1).DateText, "02Jan10");
}

TEST_F(BankTransactionsWindowTest, ATransferDebitHereIsACreditInTheOtherFileAndBothAreSaved) {
    WithDialog("AddBtn", [&](TBankTransactionDlg& dlg) {
        Enter(dlg, "Transfer", "05Jan20", "DebitEdit", "100");
        QComboBox* files = Find<QComboBox>(dlg, "TransferBox");
        ASSERT_TRUE(files->isVisible());
        // findText returns -1 when the text is not in the list.
        EXPECT_EQ(files->findText("Current"), -1); // not the open file itself
        Choose(files, "Savings");
        // The description is filled in from the chosen file and locked, so it cannot disagree with
        // where the transfer went.
        EXPECT_EQ(Find<QLineEdit>(dlg, "DescriptionEdit")->text().toStdString(), "To: Savings");
        EXPECT_FALSE(Find<QLineEdit>(dlg, "DescriptionEdit")->isEnabled());
        EXPECT_EQ(Find<QLabel>(dlg, "LTransfer")->text().toStdString(), "Trans&fer to");
        OK(dlg);
    });
    ASSERT_EQ(Table().Count, 1);
    EXPECT_EQ(Table().At(1).Description, "To: Savings");
    // An ordinary entry leaves the file unsaved; a transfer saves this file along with the other
    // one. The title therefore has no "(+)".
    EXPECT_TRUE(FileSaved[KindBank]);
    EXPECT_EQ(window->windowTitle().toStdString(), "Enter Bank Transactions: Current");
    // The entry expected in the other file has the opposite sign, +100 for the -100 here, with the
    // same date and a description naming this file.
    TBankEntry credit = Entry(10, "From: Current", "05Jan20", 100);
    EXPECT_EQ(BankAccount.CountEntriesInFile("Savings", credit), 1);

    // A credit here is a debit there, described with "To:".
    WithDialog("AddBtn", [&](TBankTransactionDlg& dlg) {
        Enter(dlg, "Transfer", "06Jan20", "CreditEdit", "40");
        Choose(Find<QComboBox>(dlg, "TransferBox"), "Savings");
        EXPECT_EQ(Find<QLabel>(dlg, "LTransfer")->text().toStdString(), "Trans&fer from");
        OK(dlg);
    });
    // The same rule the other way round: +40 here needs -40 in "Savings".
    EXPECT_EQ(BankAccount.CountEntriesInFile("Savings", Entry(10, "To: Current", "06Jan20", -40)),
              1);
    // The category alone is no transfer: the dialog asks for the file.
    box.Answer({mrOk});
    WithDialog("AddBtn", [&](TBankTransactionDlg& dlg) {
        Enter(dlg, "Transfer", "07Jan20", "DebitEdit", "1");
        OK(dlg);
        EXPECT_TRUE(dlg.isVisible());
    });
    EXPECT_EQ(box.Last().Heading, "Incomplete Information");
    // The refused transfer stored nothing, so only the two completed ones are there.
    EXPECT_EQ(Table().Count, 2);
}

TEST_F(BankTransactionsWindowTest, RaisingTheFirstOrLoweringTheLastOnlyOrdersByHand) {
    Add(8, "A", "01Jan20", 1);
    Add(8, "B", "02Jan20", 2);
    window->RefreshWindow();
    // The buttons are off there; the commands still order by hand.
    Select(1);
    EXPECT_FALSE(window->findChild<QAction*>("UpBtn")->isEnabled());
    // The first entry cannot go higher, so the order stays the same, yet the sort letter still
    // becomes 'M'.
    window->Edit_RaiseClick();
    EXPECT_EQ(Table().SortState.Letter, 'M');
    EXPECT_EQ(Table().At(1).Description, "A");
    // Put back to another letter, so that the 'M' found after lowering must come from that command
    // and not from the raise before it.
    Table().SortState.Letter = 'D';
    Select(2);
    window->Edit_LowerClick();
    EXPECT_EQ(Table().SortState.Letter, 'M');
    // Now the second entry is raised for real. B comes first, and the highlight moves to row 1
    // with it.
    Trigger("UpBtn");
    EXPECT_EQ(Table().At(1).Description, "B");
    EXPECT_EQ(Grid().CurrentEntry(), 1);
}

TEST_F(BankTransactionsWindowTest, TheBalancesDialogSetsTheBalanceTotal) {
    Add(8, "In", "01Jan20", 200);
    Add(7, "Out", "02Jan20", -80);
    window->RefreshWindow();
    // Set up before the command is triggered, as the command does not return until the dialog has
    // closed.
    WhenModal<TBalanceDlg>([](TBalanceDlg* dlg) {
        ShowActive(*dlg);
        EXPECT_EQ(Shown(Find<TNumberEdit>(*dlg, "ReceiptsEdit")), "200.00");
        EXPECT_EQ(Shown(Find<TNumberEdit>(*dlg, "PaymentsEdit")), "80.00");
        Type(Find<TNumberEdit>(*dlg, "OpeningEdit"), "50");
        // The current balance follows as the opening one is typed: 50 + 200 - 80 = 170. OK then
        // stores that total in the table.
        EXPECT_EQ(Shown(Find<TNumberEdit>(*dlg, "CurrentEdit")), "170.00");
        Click(Find<QPushButton>(*dlg, "OKBtn"));
    });
    Trigger("BalanceBtn");
    EXPECT_DOUBLE_EQ(Table().Balance, 170);
    EXPECT_FALSE(FileSaved[KindBank]);
}

// An entry or the balances closed with Enter on OK, nothing changed, leave the file as saved.
TEST_F(BankTransactionsWindowTest, AnEntryOrTheBalancesClosedUnchangedLeaveTheFileSaved) {
    Add(8, "In", "01Jan20", 200);
    window->RefreshWindow();
    Select(1);
    // The entry added takes its sorted place when a command first holds the rows; the file is
    // then saved.
    WithDialog("EditBtn", [](TBankTransactionDlg& dlg) { dlg.reject(); });
    // Set only after the first, cancelled edit, so that any later change of the flag comes from
    // the steps being tested.
    FileSaved[KindBank] = true;
    WithDialog("EditBtn", [](TBankTransactionDlg& dlg) {
        QTest::keyClick(Find<QPushButton>(dlg, "OKBtn"), Qt::Key_Return);
    });
    EXPECT_TRUE(FileSaved[KindBank]) << "edit";
    WhenModal<TBalanceDlg>([](TBalanceDlg* dlg) {
        ShowActive(*dlg);
        QTest::keyClick(Find<QPushButton>(*dlg, "OKBtn"), Qt::Key_Return);
    });
    Trigger("BalanceBtn");
    EXPECT_TRUE(FileSaved[KindBank]) << "balances";
}

// The portfolio windows post into the open bank file and tell the bank switch; the window
// shows the posting, and its balance agrees with the report over the same dates.
TEST_F(BankTransactionsWindowTest, PostingsFromThePortfolioShowAndAgreeWithTheReport) {
    Add(8, "Deposit", "01Mar21", 1000);
    window->RefreshWindow();
    TBankPosting posting;
    // Without this callback the window would not hear of the postings, which bypass its own
    // commands.
    posting.OnBankChanged = [] { TBankSwitch::Instance().BankDataChanged(); };
    posting.Post("Current", Entry(1, "Acme plc", "10Apr21", -600));
    posting.ForgetOldPosting();
    // The name differs in case from the open file's, yet the posting reaches the same file, as the
    // count of three shows.
    posting.Post("current", Entry(5, "Acme plc", "01Jun21", 12.34));
    ASSERT_EQ(Table().Count, 3);
    // Three entries and the blank row after them.
    EXPECT_EQ(Grid().EntryCount, 4);
    EXPECT_EQ(Grid().GetCellString(1, 3), "Acme plc");

    Trigger("Edit_SortDate");
    ShowActive(main);
    // The last entry by date has none after it, so its balance is the whole total, which the
    // report's closing figure has to match.
    Select(3);
    // The specification is filled in directly, without the dialog, so the texts and the day
    // numbers must be kept in step by hand.
    BankReportSpec.DateKind = DateChoiceTaxYear;
    BankReportSpec.FromDateText = "06Apr21";
    BankReportSpec.ToDateText = "05Apr22";
    BankReportSpec.FromDay = TextToDay("06Apr21");
    BankReportSpec.ToDay = TextToDay("05Apr22");
    const TBankReportFigures f = BankReportFigures(BankAccount, BankReportSpec);
    ASSERT_EQ(f.Lines.size(), 2u);
    // The deposit of 01Mar21 falls before the tax year and so becomes the opening balance. The two
    // postings are the lines: 1000 - 600 + 12.34 = 412.34.
    EXPECT_DOUBLE_EQ(f.Opening, 1000);
    EXPECT_DOUBLE_EQ(f.Closing, 412.34);
    EXPECT_EQ(gen.Balance, BalanceText(f.Closing, "\xA3"));
}

namespace {

// The portfolio area's currency dialog, answered as the user would.
class TCurrencyAnswer : public TPortSwitchServices {
public:
    // Writes the new name and symbol even when it answers false, so the caller must work on copies
    // or ignore them after a cancel. The expectations hold for the second call too, which shows
    // that the cancelled one changed nothing.
    bool AskBankCurrency(std::string& name, std::string& symbol) override {
        EXPECT_EQ(name, "Sterling");
        EXPECT_EQ(symbol, "\xA3");
        name = "Euro";
        symbol = "E";
        return accept;
    }
    bool accept = false;
};

} // namespace

TEST_F(BankTransactionsWindowTest, TheBankCurrencyChangesOnlyOnOk) {
    TCurrencyAnswer answer;
    SetPortSwitch(&answer);
    TBankSwitch::Instance().ChooseCurrency();
    EXPECT_EQ(BankAccount.CurrencyName, "Sterling");
    EXPECT_TRUE(FileSaved[KindBank]);
    answer.accept = true;
    TBankSwitch::Instance().ChooseCurrency();
    // Removed before answer goes out of scope, or the global switch would point at a destroyed
    // object.
    SetPortSwitch(nullptr);
    EXPECT_EQ(BankAccount.CurrencyName, "Euro");
    EXPECT_EQ(Table().CurrencySymbol, "E");
    EXPECT_FALSE(FileSaved[KindBank]);
    EXPECT_EQ(window->windowTitle().toStdString(), "Enter Bank Transactions: Current (+)");
}

// Every transaction of another bank file comes in through the copy dialog, sorted into the
// window's order.
TEST_F(BankTransactionsWindowTest, TransactionsAreCopiedFromAnotherBankFile) {
    // These two entries are written out under the name "Savings"; the account is then emptied and
    // given one entry of its own, to be the file copied into.
    Add(1, "Rent", "05Jan24", -500);
    Add(1, "Pay", "01Jan24", 2000);
    ASSERT_EQ(BankAccount.SaveToFile(PathOf("Savings")), 0);
    BankAccount.InitEmpty();
    FileOpen[KindBank] = true;
    Add(1, "Gas", "03Jan24", -40);
    // The account was replaced underneath the window, so the refresh runs with this flag raised.
    // It is lowered again before the copying starts.
    FilesReloaded = true;
    window->RefreshWindow();
    FilesReloaded = false;
    WhenModal<TCopyNamesDlg>([](TCopyNamesDlg* dlg) {
        auto* files = dlg->findChild<QListWidget*>("FileBox");
        const auto found = files->findItems("Savings.ba3", Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty());
        files->setCurrentItem(found.first());
        dlg->findChild<QPushButton*>("OKBtn")->click();
        // Closes a dialog that did not accept the choice, so the test fails on the counts below
        // instead of waiting for ever.
        if (dlg->isVisible()) dlg->reject();
    });
    Trigger("Edit_CopyFromFile");
    ASSERT_EQ(Table().Count, 3);
    // The amounts copied are added to the one already there: -40 - 500 + 2000 = 1460.
    EXPECT_DOUBLE_EQ(Table().Balance, 1460);
    EXPECT_EQ(Grid().EntriesInUse, 3);
}
