/*
 * Tests the transactions window through its commands: an action or key opens the modal transaction
 * dialog, queued steps fill and close it, and the test then checks the grid, the stored
 * transactions, the holdings, the modified flags and the files written for transfers and bank
 * postings. WithDialog carries this pattern, queuing the steps before it triggers the command.
 * Entries put straight into the store with Add need a RefreshWindow before the grid shows them,
 * and Select has to precede a command that acts on a row. Later tests place the window in a main
 * window to check the status bar and sorting, and confirm that OK on an unchanged entry alters
 * nothing.
 */
#include "TransactionsWindow.h"

#include <cmath>
#include <functional>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "BankAccount.h"
#include "DataGrid.h"
#include "DateTimeEdits.h"
#include "DialogTestKit.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Globals.h"
#include "MdiWindows.h"
#include "MessageBox.h"
#include "OperationSettings.h"
#include "NumberEdits.h"
#include "PortfolioTestKit.h"
#include "ScriptedMessageBox.h"
#include "SwitchServices.h"
#include "TotalDialog.h"
#include "TakeoverDialog.h"
#include "TransactionDialog.h"
#include "Win1252.h"

namespace {

class TransactionsWindowTest : public TPortfolioTest {
protected:
    // The portfolio is marked as saved last, after the security and the window have been set up,
    // so that a test can tell from the flag whether a command modified it.
    TransactionsWindowTest() {
        acme = Security("Acme", 100);
        PortStop.Method = 0;
        window = new TEnterTransactions;
        window->resize(900, 500);
        ShowActive(*window);
        window->ShowContents();
        FileSaved[KindPortfolio] = true;
    }
    // The dialog is hidden before the window that shows it is deleted. Tests that hand the window
    // over to a main window set the pointer to null after deleting that, and deleting null here
    // does nothing.
    ~TransactionsWindowTest() override {
        TransactionDlg().hide();
        delete window;
        PortStop = savedStop;
    }

    // Runs the command; the dialog it shows modally is filled and closed by the steps.
    void WithDialog(const char* command, const std::function<void(TTransactionDlg&)>& steps) {
        bool ran = false;
        // The command blocks while its dialog is open, so the steps are queued first and run in
        // the dialog's event loop. A failed ASSERT inside the steps leaves just the steps, and the
        // reject that follows still closes the dialog so that the command can return.
        QTimer::singleShot(0, [&] {
            TTransactionDlg& dlg = TransactionDlg();
            ShowActive(dlg);
            steps(dlg);
            ran = true;
            if (dlg.isVisible()) dlg.reject();
        });
        Trigger(command);
        // A command that never opened the dialog would otherwise pass unnoticed, as none of the
        // checks in the steps would have run.
        EXPECT_TRUE(ran) << command;
    }
    void Trigger(const char* command) {
        QAction* action = window->findChild<QAction*>(QString::fromLatin1(command));
        ASSERT_NE(action, nullptr) << command;
        action->trigger();
    }
    // A purchase or sale entered through the dialog.
    void Enter(TTransactionDlg& dlg, const char* type, const char* date, const char* number,
               const char* price) {
        Choose(Find<QComboBox>(dlg, "TransType"), type);
        Type(Find<QComboBox>(dlg, "TransSecurityBox"), "Acme");
        Type(Find<TDateEdit>(dlg, "DateEdit"), date);
        Type(Find<TNumberEdit>(dlg, "PriceEachEdit"), price);
        Type(Find<TNumberEdit>(dlg, "NumSharesEdit"), number);
        Click(Find<QPushButton>(dlg, "OKBtn"));
    }
    TDataGrid& Grid() { return *window->MainGrid(); }
    void Select(int entry) {
        // Grid entries are counted from 1 and the window's handler is called directly after the
        // move, so that the next command works on the row just selected.
        Grid().GotoEntry(entry);
        window->MainGridNewlySelectedCell();
    }

    TScriptedMessageBox unexpected;
    // This initialiser runs before the constructor's body, so it keeps the options as they were
    // before Method is set to 0 there.
    TOptPortStop savedStop = PortStop;
    TEnterTransactions* window = nullptr;
    int acme = 0;
};

} // namespace

TEST_F(TransactionsWindowTest, EntriesAddedAndEditedShowInTheGridAndTheHoldingFollows) {
    EXPECT_EQ(1, Grid().EntryCount); // the blank row
    WithDialog("AddBtn",
               [&](TTransactionDlg& dlg) { Enter(dlg, "Buy", "01Jan10", "1000", "100"); });
    ASSERT_EQ(1, CurrentPortfolio.Transactions->Count);
    // The grid has one row more than there are transactions, because of the blank one.
    EXPECT_EQ(2, Grid().EntryCount);
    EXPECT_EQ("Acme", Grid().GetCellString(0, 1));
    // Cells are addressed by column, then row. Column 2 holds the type letter padded to four
    // characters, and column 5 the amount: 1000 shares at 100p are 1000.00.
    EXPECT_EQ("   B", Grid().GetCellString(2, 1));
    EXPECT_DOUBLE_EQ(1000, Grid().GetCellReal(5, 1));
    EXPECT_DOUBLE_EQ(1000, Sec(acme).NumberHeld);
    EXPECT_FALSE(FileSaved[KindPortfolio]);
    // The blank row stays highlighted for the next entry.
    EXPECT_EQ(2, Grid().CurrentEntry());

    WithDialog("AddBtn",
               [&](TTransactionDlg& dlg) { Enter(dlg, "Sell", "01Jan12", "500", "200"); });
    EXPECT_DOUBLE_EQ(500, Sec(acme).NumberHeld);
    // Half of the 1000 shares are sold, taking half of the 1000.00 cost with them. The sale brings
    // 500 x 200p = 1000.00, so the gain is 1000 - 500 = 500 and 500 of book cost remains.
    EXPECT_NEAR(500, Sec(acme).BookCost, 1e-9);
    EXPECT_NEAR(500, Sec(acme).GainOnDisposals, 1e-9);

    // A higher price for the sale: the gain follows.
    Select(2);
    WithDialog("EditBtn", [&](TTransactionDlg& dlg) {
        EXPECT_EQ("Edit transaction", dlg.windowTitle());
        Type(Find<TNumberEdit>(dlg, "PriceEachEdit"), "300");
        Click(Find<QPushButton>(dlg, "OKBtn"));
    });
    // The sale now brings 500 x 300p = 1500.00 against the same cost of 500, hence a gain of 1000.
    EXPECT_DOUBLE_EQ(1500, Grid().GetCellReal(5, 2));
    EXPECT_NEAR(1000, Sec(acme).GainOnDisposals, 1e-9);

    // Deleting the purchase, after confirming it.
    Select(1);
    WithDialog("DeleteBtn", [&](TTransactionDlg& dlg) {
        EXPECT_EQ("Delete", Find<QPushButton>(dlg, "OKBtn")->text());
        Click(Find<QPushButton>(dlg, "OKBtn"));
    });
    EXPECT_EQ(1, CurrentPortfolio.Transactions->Count);
    // The sale stays although its purchase is gone, so the holding goes negative: it is worked out
    // again from the entries that remain.
    EXPECT_DOUBLE_EQ(-500, Sec(acme).NumberHeld);
}

// A security's name or a reference the file cannot hold is refused at OK, its characters shown,
// and nothing is stored: names of seven Cyrillic letters never become one security "???????".
// What the file holds ("é", "€", "£") is stored as typed and reads back so from the saved file.
TEST_F(TransactionsWindowTest, TypedTextTheFileCannotHoldIsRefusedAndWhatItHoldsIsKept) {
    struct TCase {
        const char* Security;
        const char* Reference;
        const char* Shown; // in the message, UTF-8
    };
    // The message names the characters in the order they occur, each with its code point. The
    // first two rows differ in their last letter, which must not make a difference, and the third
    // has a valid name with a reference that is refused.
    const TCase refused[] = {
        {"Газпром", "R1", "\"Г\" (U+0413), \"а\" (U+0430)"},
        {"Газпрок", "R2", "\"Г\" (U+0413), \"а\" (U+0430)"},
        {"Acme", "Рефер", "\"Р\" (U+0420), \"е\" (U+0435)"},
    };
    const auto fill = [](TTransactionDlg& dlg, const char* security, const char* reference) {
        Choose(Find<QComboBox>(dlg, "TransType"), "Buy");
        TypeKeys(Find<QComboBox>(dlg, "TransSecurityBox"), QString::fromUtf8(security));
        Type(Find<TDateEdit>(dlg, "DateEdit"), "01Apr21");
        TypeKeys(Find<QLineEdit>(dlg, "RefEdit"), QString::fromUtf8(reference));
        Type(Find<TNumberEdit>(dlg, "PriceEachEdit"), "10");
        Type(Find<TNumberEdit>(dlg, "NumSharesEdit"), "100");
    };
    for (const TCase& c : refused) {
        SCOPED_TRACE(c.Security + std::string(" ") + c.Reference);
        // One answer for the mouse click and one for the Enter that repeats it; the count checked
        // after each shows that one message came per attempt.
        TScriptedMessageBox box({mrOk, mrOk});
        WithDialog("AddBtn", [&](TTransactionDlg& dlg) {
            fill(dlg, c.Security, c.Reference);
            QTest::mouseClick(Find<QPushButton>(dlg, "OKBtn"), Qt::LeftButton);
            EXPECT_TRUE(dlg.isVisible());
            ASSERT_EQ(1u, box.Count());
            EXPECT_EQ("Invalid Character", box.Last().Heading);
            // The message arrives in Windows-1252 and is turned into UTF-8 to be compared with the
            // expected text, which is written in UTF-8.
            const std::string shown = Win1252ToUtf8(box.Last().Message);
            EXPECT_NE(std::string::npos, shown.find(c.Shown)) << shown;
            // Enter says it again, and still stores nothing.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_TRUE(dlg.isVisible());
            EXPECT_EQ(2u, box.Count());
        });
        // Acme is the one security left, so the refused name was not added either, not even ahead
        // of the transaction.
        EXPECT_EQ(0, CurrentPortfolio.Transactions->Count);
        EXPECT_EQ(1, CurrentPortfolio.Securities->Count);
    }

    WithDialog("AddBtn", [&](TTransactionDlg& dlg) {
        fill(dlg, "Café €", "Réf £ß");
        QTest::mouseClick(Find<QPushButton>(dlg, "OKBtn"), Qt::LeftButton);
        EXPECT_FALSE(dlg.isVisible());
    });
    ASSERT_EQ(1, CurrentPortfolio.Transactions->Count);
    ASSERT_EQ(0, CurrentPortfolio.SaveToFile(FilePath[KindPortfolio]));
    // The file is read into a second portfolio, so the checks below see what was written to disk
    // and not what is still in memory.
    ASSERT_TRUE(SecondPortfolio.LoadFromFile(FilePath[KindPortfolio]));
    const TTransactionRec& read = SecondPortfolio.Transactions->Records[1];
    EXPECT_EQ("Caf\xE9 \x80", SecondPortfolio.SecurityName(read.SecurityNo));
    // The literal is split because a hex escape takes in every hex digit that follows: written in
    // one piece, the letter f would become part of the escape.
    EXPECT_EQ("R\xE9"
              "f \xA3\xDF",
              read.Reference.Str());
    EXPECT_DOUBLE_EQ(100, read.Shares);
}

TEST_F(TransactionsWindowTest, AFullTableTakesNoMoreEntries) {
    // Only the count is raised; no records are filled in. It is set back to 0 at the end so that
    // the window is not deleted over a table that claims 2500 entries.
    CurrentPortfolio.Transactions->Count = MaxTransactions;
    TScriptedMessageBox box({mrOk});
    // The command is triggered without queued steps, since it is expected to end with the message
    // and open no dialog.
    Trigger("AddBtn");
    EXPECT_EQ("Portfolio File Full", box.Last().Heading);
    EXPECT_EQ("There is no room to enter more transactions in this file.\r\rThe maximum number "
              "is 2500.\r\rYou may need to delete some old securities that have been sold or "
              "start another Portfolio.",
              box.Last().Message);
    EXPECT_FALSE(TransactionDlg().isVisible());
    CurrentPortfolio.Transactions->Count = 0;
}

TEST_F(TransactionsWindowTest, EntriesMadeByTheProgramCannotBeEdited) {
    const struct {
        char Type;
        const char* Heading;
    } cases[] = {{'t', "Share Transfer"},
                 {'e', "Company Demerger"},
                 {'k', "Company Takeover"},
                 {'X', "Name Change"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Type);
        // The table is emptied on every pass, so the entry added is the first and Select(1) finds
        // it.
        CurrentPortfolio.Transactions->Count = 0;
        Add(acme, c.Type, "01Jan10", 100, 0, 0, "spouse");
        window->RefreshWindow();
        Select(1);
        TScriptedMessageBox box({mrOk});
        Trigger("EditBtn");
        EXPECT_EQ(c.Heading, box.Last().Heading);
        EXPECT_FALSE(TransactionDlg().isVisible());
    }
}

TEST_F(TransactionsWindowTest, AnEditBeforeATransferWarnsAndGoesOn) {
    Add(acme, 'B', "01Jan10", 1000, 100, 1000);
    Add(acme, 'T', "01Jan12", -1000, 0, 0, "-");
    window->RefreshWindow();
    Select(1);
    // The warning is answered with OK and the dialog opens all the same; WithDialog fails if it
    // does not. The steps then cancel, as the edit itself is not the point here.
    TScriptedMessageBox box({mrOk});
    WithDialog("EditBtn", [&](TTransactionDlg& dlg) { dlg.reject(); });
    EXPECT_EQ("Transaction Predates Transfer", box.Last().Heading);
    EXPECT_NE(std::string::npos, box.Last().Message.find("If you edit this entry"));
}

namespace {

// A linked file's name is kept in 16 bytes. Each name beside the file that its first 16 bytes,
// or its first whole letters, would name.
struct TLinkCase {
    const char* Chosen;
    const char* Beside;
    bool Linked;
};
// The limit is counted in bytes, not letters. In the last case the bytes run a = 1, then two for
// each Zhe, so the eighth Zhe fills bytes 16 and 17; cutting at a whole letter would leave a and
// seven Zhe, which is the name of the file beside it.
const TLinkCase LinkCases[] = {
    {"household-2024-a", "household-2024-ab", true},
    {"household-2024-ab", "household-2024-a", false},
    {"\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96", // 8 x Zhe, 16 bytes
     "\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96", true},
    {"a\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96", // 17: byte 16 in a letter
     "a\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96", false},
};

// Replaces the whole list. InsertEntry raises Count, so the entry filled in on the next line is
// the one just added, counted from 1; the order of the names is the order in the list.
void Associate(TAssocFiles& files, std::initializer_list<const char*> names) {
    files.InitEmpty();
    for (const char* name : names) {
        files.InsertEntry(files.Count + 1);
        files.Entries[static_cast<size_t>(files.Count)].FileName = name;
    }
}

} // namespace

TEST_F(TransactionsWindowTest, ATransferIsWrittenIntoThePortfolioChosenOrRefusedAtTheChoice) {
    for (const TLinkCase& c : LinkCases) {
        SCOPED_TRACE(c.Chosen);
        CurrentPortfolio.Transactions->Count = 0;
        Add(acme, 'B', "01Jan10", 1000, 100, 1000);
        window->RefreshWindow();
        // Both files are written afresh on every pass. The second pass needs this, because its
        // neighbour is the file that received two entries in the first.
        PortfolioFile(c.Chosen);
        PortfolioFile(c.Beside);
        Associate(*CurrentPortfolio.PortFiles, {c.Chosen, c.Beside});
        const int before = CurrentPortfolio.Transactions->Count;
        const std::string item = std::string(c.Chosen) + ".ac7";
        TScriptedMessageBox box({mrOk, mrOk});
        WithDialog("AddBtn", [&](TTransactionDlg& dlg) {
            Choose(Find<QComboBox>(dlg, "TransType"), "Transfer");
            Type(Find<QComboBox>(dlg, "TransSecurityBox"), "Acme");
            Type(Find<TDateEdit>(dlg, "DateEdit"), "01Jan12");
            Type(Find<TNumberEdit>(dlg, "NumSharesEdit"), "100");
            auto* list = Find<QComboBox>(dlg, "TransPort");
            Choose(list, QString::fromStdString(item));
            // A name of more than 16 bytes is refused as soon as it is chosen, and the list goes
            // back to its first item. The OK that follows then finds no portfolio chosen, which
            // brings the second message and leaves the dialog open.
            if (!c.Linked) {
                ASSERT_EQ(1u, box.Count());
                EXPECT_EQ("File Name Too Long", box.Last().Heading);
                // The name is compared as FileNameText renders it, since the message is not UTF-8
                // and cannot hold the Cyrillic names as they are.
                EXPECT_NE(std::string::npos,
                          box.Last().Message.find("[" + FileNameText(item) + "] is too long"));
                EXPECT_NE(std::string::npos, box.Last().Message.find("at most 16 bytes"));
                EXPECT_EQ(0, list->currentIndex());
            }
            Click(Find<QPushButton>(dlg, "OKBtn"));
            EXPECT_EQ(!c.Linked, dlg.isVisible());
        });
        EXPECT_EQ(c.Linked ? 0u : 2u, box.Count());
        // The transfer adds one entry to the open portfolio when the link can hold the name;
        // otherwise the table keeps the purchase alone.
        EXPECT_EQ(c.Linked ? before + 1 : before, CurrentPortfolio.Transactions->Count);
        // The chosen file holds the counterpart and the purchase it carries; no other file is
        // written.
        EXPECT_EQ(c.Linked ? 2 : 0, TransactionsInFile(c.Chosen));
        EXPECT_EQ(0, TransactionsInFile(c.Beside));
    }
}

TEST_F(TransactionsWindowTest, ATransferFromAPortfolioWhoseNameTheLinkCannotHoldIsRefused) {
    for (const TLinkCase& c : LinkCases) {
        SCOPED_TRACE(c.Chosen);
        // Here the long name is that of the open portfolio. The counterpart written into the other
        // file has to name its source in the same 16 bytes, so the limit applies in this direction
        // too.
        FileShortName[KindPortfolio] = c.Chosen;
        FilePath[KindPortfolio] = PortfolioPath(c.Chosen);
        // The file starts out empty on each pass, so the counts checked at the end belong to this
        // pass alone.
        PortfolioFile("spouse");
        Associate(*CurrentPortfolio.PortFiles, {"spouse"});
        CurrentPortfolio.Transactions->Count = 0;
        Add(acme, 'B', "01Jan10", 1000, 100, 1000);
        window->RefreshWindow();
        TScriptedMessageBox box({mrOk});
        WithDialog("AddBtn", [&](TTransactionDlg& dlg) {
            Choose(Find<QComboBox>(dlg, "TransType"), "Transfer");
            Type(Find<QComboBox>(dlg, "TransSecurityBox"), "Acme");
            Type(Find<TDateEdit>(dlg, "DateEdit"), "01Jan12");
            Type(Find<TNumberEdit>(dlg, "NumSharesEdit"), "100");
            Choose(Find<QComboBox>(dlg, "TransPort"), "spouse.ac7");
            // The portfolio chosen is a valid one, so nothing is refused at the choice; the open
            // file's name is checked at OK.
            Click(Find<QPushButton>(dlg, "OKBtn"));
            EXPECT_EQ(!c.Linked, dlg.isVisible());
        });
        if (!c.Linked) {
            EXPECT_EQ("File Name Too Long", box.Last().Heading);
            EXPECT_NE(std::string::npos,
                      box.Last().Message.find("this Portfolio file [" +
                                              FileNameText(std::string(c.Chosen) + ".ac7") +
                                              "] is too long"));
        }
        EXPECT_EQ(c.Linked ? 2 : 1, CurrentPortfolio.Transactions->Count);
        // An accepted transfer writes two entries, the counterpart and the purchase it carries; a
        // refused one leaves the other file empty.
        EXPECT_EQ(c.Linked ? 2 : 0, TransactionsInFile("spouse"));
    }
}

// An earlier entry changed posts the later transfers again: from a portfolio whose name the
// counterparts' link cannot hold (named so outside the program), it is refused and the other
// portfolio keeps what it had.
TEST_F(TransactionsWindowTest,
       AnEarlierEntryChangedInAPortfolioWhoseNameTheLinkCannotHoldPostsNothing) {
    // The transfer is first made under a short name, so that the other portfolio really holds a
    // counterpart whose survival can be checked later.
    FileShortName[KindPortfolio] = "pa";
    FilePath[KindPortfolio] = PortfolioPath("pa");
    PortfolioFile("spouse");
    Associate(*CurrentPortfolio.PortFiles, {"spouse"});
    CurrentPortfolio.Transactions->Count = 0;
    Add(acme, 'B', "01Jan10", 1000, 100, 1000);
    window->RefreshWindow();
    {
        TScriptedMessageBox box({mrOk, mrOk});
        WithDialog("AddBtn", [&](TTransactionDlg& dlg) {
            Choose(Find<QComboBox>(dlg, "TransType"), "Transfer");
            Type(Find<QComboBox>(dlg, "TransSecurityBox"), "Acme");
            Type(Find<TDateEdit>(dlg, "DateEdit"), "01Jan12");
            Type(Find<TNumberEdit>(dlg, "NumSharesEdit"), "100");
            Choose(Find<QComboBox>(dlg, "TransPort"), "spouse.ac7");
            Click(Find<QPushButton>(dlg, "OKBtn"));
        });
    }
    ASSERT_EQ(2, TransactionsInFile("spouse"));
    // The whole file is kept as bytes, so that the comparison at the end catches any rewrite of it
    // and not just a change in the number of entries.
    const std::string spouse = ReadFixture(PortfolioPath("spouse"));
    // The open portfolio takes a 17-byte name behind the dialog's back, after the transfer was
    // recorded. The check at entry can no longer catch it, which leaves the one made when
    // transfers are posted again.
    FileShortName[KindPortfolio] = "household-2024-ab";
    FilePath[KindPortfolio] = PortfolioPath("household-2024-ab");

    TScriptedMessageBox box({mrOk, mrOk, mrOk});
    Select(1);
    WithDialog("EditBtn", [&](TTransactionDlg& dlg) {
        // Changing the number bought from 1000 to 1200 affects what the later transfer carries, so
        // OK has to post that transfer again.
        Type(Find<TNumberEdit>(dlg, "NumSharesEdit"), "1200");
        Click(Find<QPushButton>(dlg, "OKBtn"));
    });
    EXPECT_EQ("File Name Too Long", box.Last().Heading);
    EXPECT_EQ(spouse, ReadFixture(PortfolioPath("spouse")));
}

TEST_F(TransactionsWindowTest, APurchasePostsIntoTheBankFileOfferedOrIsRefusedAtOK) {
    for (const TLinkCase& c : LinkCases) {
        SCOPED_TRACE(c.Chosen);
        // Neither file is open, so an accepted purchase has to be written into the bank file on
        // disk. Both are created afresh on each pass, which clears the entry the first pass posted
        // to the file that the second pass has as its neighbour.
        BankFile(c.Chosen, false);
        BankFile(c.Beside, false);
        // The first associated bank file is offered, by its whole name.
        Associate(*CurrentPortfolio.BankFiles, {c.Chosen, c.Beside});
        // Purchases of earlier passes stay in the table here, so the count is compared with its
        // value at the start of the pass.
        const int before = CurrentPortfolio.Transactions->Count;
        TScriptedMessageBox box({mrOk});
        WithDialog("AddBtn", [&](TTransactionDlg& dlg) {
            Choose(Find<QComboBox>(dlg, "TransType"), "Buy");
            Type(Find<QComboBox>(dlg, "TransSecurityBox"), "Acme");
            Type(Find<TDateEdit>(dlg, "DateEdit"), "01Jan10");
            Type(Find<TNumberEdit>(dlg, "PriceEachEdit"), "100");
            Type(Find<TNumberEdit>(dlg, "NumSharesEdit"), "100");
            auto* list = Find<QComboBox>(dlg, "TransBank");
            EXPECT_EQ(std::string(c.Chosen) + ".ba3", list->currentText().toStdString());
            // The long name came up as the dialog's own offer and was not picked from the list, so
            // no refusal has been given yet. OK is where it is caught, with a single message and
            // the focus moved to the list.
            Click(Find<QPushButton>(dlg, "OKBtn"));
            EXPECT_EQ(!c.Linked, dlg.isVisible());
            if (c.Linked) return;
            EXPECT_EQ("File Name Too Long", box.Last().Heading);
            EXPECT_NE(std::string::npos,
                      box.Last().Message.find("[" + FileNameText(std::string(c.Chosen) + ".ba3") +
                                              "] is too long"));
            EXPECT_TRUE(list->hasFocus());
        });
        EXPECT_EQ(c.Linked ? 0u : 1u, box.Count());
        EXPECT_EQ(c.Linked ? before + 1 : before, CurrentPortfolio.Transactions->Count);
        EXPECT_EQ(c.Linked ? 1 : 0, BankEntriesInFile(c.Chosen));
        EXPECT_EQ(0, BankEntriesInFile(c.Beside));
    }
}

TEST_F(TransactionsWindowTest, RaisingTheFirstEntryOrdersByHandAndMovesNothing) {
    Add(acme, 'B', "01Jan10", 1000, 100, 1000);
    Add(acme, 'S', "01Jan12", -10, 100, -10);
    CurrentPortfolio.Transactions->SortState.Letter = 'D';
    window->RefreshWindow();
    Select(1);
    EXPECT_FALSE(window->findChild<QAction*>("UpBtn")->isEnabled());
    // Triggering a disabled action does nothing, so the handler is called directly to see what it
    // does on the first row. The order becomes the manual one, 'M', but no entry changes place.
    window->Edit_RaiseClick();
    EXPECT_EQ('M', CurrentPortfolio.Transactions->SortState.Letter);
    EXPECT_EQ(1, CurrentPortfolio.Transactions->DisplayOrder[1]);
    Select(2);
    Trigger("Edit_Raise");
    // DisplayOrder maps a row of the grid to the position of its record. Raising row 2 puts record
    // 2 in row 1, the records themselves stay where they are, and the highlight moves up with the
    // entry.
    EXPECT_EQ(2, CurrentPortfolio.Transactions->DisplayOrder[1]);
    EXPECT_EQ(1, Grid().CurrentEntry());
    EXPECT_EQ("   S", Grid().GetCellString(2, 1));
}

TEST_F(TransactionsWindowTest, TheTotalOfDealingCostsIsEditedAndKept) {
    CurrentPortfolio.DealingCostsTotal = 12.5;
    bool ran = false;
    // This command opens a different dialog, a child of the window, so the steps are queued here
    // and not through WithDialog. If the child is not found the ASSERT leaves before ran is set,
    // and the check after the command fails as well.
    QTimer::singleShot(0, [&] {
        auto* dlg = window->findChild<TTotalDlg*>();
        ASSERT_NE(dlg, nullptr);
        ShowActive(*dlg);
        EXPECT_EQ("Total Dealing Costs", dlg->windowTitle());
        EXPECT_EQ("12.50", Shown(Find<TNumberEdit>(*dlg, "AmountEdit")));
        Type(Find<TNumberEdit>(*dlg, "AmountEdit"), "0");
        Click(Find<QPushButton>(*dlg, "OKBtn"));
        ran = true;
    });
    Trigger("TotalCostsBtn");
    EXPECT_TRUE(ran);
    EXPECT_DOUBLE_EQ(0, CurrentPortfolio.DealingCostsTotal);
    EXPECT_FALSE(FileSaved[KindPortfolio]);
    // The action's tip quotes the total in brackets, so it has to be renewed when the total
    // changes; the former 12.50 would not match.
    EXPECT_NE(std::string::npos,
              window->findChild<QAction*>("TotalCostsBtn")->toolTip().toStdString().find("0.00]"));
}

TEST_F(TransactionsWindowTest, RightsSoldNilPaidShowThePriceTheyWereSoldAt) {
    // 250 rights sold at 40p for 100.00 while the shares stood at 180p: the record keeps 180p
    // for the capital gains test, the row shows the 40p of the sale.
    const int l = Add(acme, 'L', "01Jun15", -250, 180, -100);
    Trans(l).Ratios[RatioCashPerShare] = 40;
    window->RefreshWindow();
    // Columns 3, 4 and 5 are price, number and amount. The number and amount are stored as -250
    // and -100 but shown without their signs.
    EXPECT_DOUBLE_EQ(40, Grid().GetCellReal(3, 1));
    EXPECT_DOUBLE_EQ(250, Grid().GetCellReal(4, 1));
    EXPECT_DOUBLE_EQ(100, Grid().GetCellReal(5, 1));
}

TEST_F(TransactionsWindowTest, ATakeoverEnteredThroughTheWindowStoresItsSuccessorEntry) {
    const int fresh = Security("New plc");
    Add(acme, 'B', "01Jan10", 1000, 100, 1000);
    window->RefreshWindow();
    WithDialog("AddBtn", [&](TTransactionDlg& dlg) {
        Type(Find<QComboBox>(dlg, "TransSecurityBox"), "Acme");
        Type(Find<TDateEdit>(dlg, "DateEdit"), "01Jun15");
        // The takeover dialog opens modally on top of the transaction dialog, so its own steps are
        // queued from within the first dialog's steps, just before the click that opens it.
        QTimer::singleShot(0, [&] {
            TMergeTakeDlg& events = MergeTakeDlg();
            ShowActive(events);
            Type(Find<TNumberEdit>(events, "OldShareEdit"), "1");
            Type(Find<QComboBox>(events, "DemerSecurity01Box"), "New plc");
            Type(Find<TNumberEdit>(events, "NewShare01Edit"), "2");
            Type(Find<TNumberEdit>(events, "TakePrice01Edit"), "60");
            Click(Find<QPushButton>(events, "OKBtn"));
        });
        Click(Find<QPushButton>(dlg, "TakeoverBtn"));
    });
    // The three are the purchase, the takeover as record 2 and the successor entry, which is
    // looked up from the takeover because its position is not fixed.
    ASSERT_EQ(3, CurrentPortfolio.Transactions->Count);
    const int k = TTransactionStore::FindTakeoverEntry(1, Trans(2));
    ASSERT_GT(k, 0);
    // Two new shares for one old turn 1000 into 2000. The successor takes over the old cost of
    // 1000.00; the takeover price of 60p, which would make 1200.00, does not enter into it.
    EXPECT_DOUBLE_EQ(2000, Trans(k).Shares);
    EXPECT_NEAR(1000, Trans(k).Cost, 1e-9);
    EXPECT_DOUBLE_EQ(0, Sec(acme).NumberHeld);
    EXPECT_DOUBLE_EQ(2000, Sec(fresh).NumberHeld);
    EXPECT_NEAR(1000, Sec(fresh).BookCost, 1e-9);
    EXPECT_EQ(4, Grid().EntryCount);
}

namespace {

// Records what the windows tell the status bar and the active name.
class TStatusRecorder : public TGenSwitchServices {
public:
    int Statuses = 0;
    int Count = -1; // the count the latest status showed
    std::vector<std::string> Names;
    void ShowRowStatus(int, int count, int) override {
        ++Statuses;
        Count = count;
    }
    void SetActiveName(const std::string& name, const std::string&, int) override {
        Names.push_back(name);
    }
};

} // namespace

// Behind another window of the main window, a refresh (after a change made elsewhere) leaves the
// status bar and the active name to the window in front.
TEST_F(TransactionsWindowTest, ARefreshBehindAnotherWindowLeavesStatusAndActiveNameAlone) {
    Add(acme, 'B', "01Jan10", 1000, 100, 1000);
    window->RefreshWindow();
    Select(1);
    auto* main = new QMainWindow();
    auto* area = new QMdiArea(main);
    main->setCentralWidget(area);
    main->show();
    ShowMdiWindow(window, 102);
    // A plain widget shown second comes to the front, which leaves the transactions window behind
    // it.
    ShowMdiWindow(new QWidget(), 101);
    ShowActive(*main);
    // The recorder is put in after all windows are shown, so the calls made while setting up are
    // not counted.
    TStatusRecorder recorder;
    SetGenSwitch(&recorder);

    window->RefreshWindow();
    EXPECT_EQ(recorder.Statuses, 0);
    EXPECT_TRUE(recorder.Names.empty());

    // The same refresh is repeated with the window in front. It shows that the silence before was
    // due to the window's place and not to a recorder that hears nothing.
    area->setActiveSubWindow(MdiFrameOf(window));
    window->RefreshWindow();
    EXPECT_GT(recorder.Statuses, 0);
    EXPECT_EQ(recorder.Names, std::vector<std::string>{"Acme"});
    SetGenSwitch(nullptr);
    delete main; // the window goes with it
    // The main window owned it by now, so the fixture's destructor must not delete it a second
    // time.
    window = nullptr;
}

// Brought forward, a window is resized while its contents are covered; shown again, its grid
// takes the layout of its new size, as after an ordinary resize.
TEST_F(TransactionsWindowTest, ContentsShownAfterAResizeWhileCoveredTakeTheNewSize) {
    window->HideContents();
    window->resize(1100, 800);
    window->ShowContents();
    const QRect shown = Grid().geometry();
    // Resizing to the size a window already has does nothing, so it goes one pixel wider and back
    // to force a real resize. The layout this gives is the reference for the one made while the
    // contents were covered.
    window->resize(1101, 800);
    window->resize(1100, 800);
    EXPECT_EQ(Grid().geometry(), shown);
}

// After an add made through the dialog the status shows the new count at once, and while the
// new entry waits at the bottom for the window to be left the date column claims no order.
TEST_F(TransactionsWindowTest, AnAddShowsTheNewCountAndNoSortArrowUntilTheListIsSorted) {
    // The entry added later is dated two years before this one, so date order and order of entry
    // differ and a sort can be seen.
    Add(acme, 'B', "01Jan12", 1000, 100, 1000);
    CurrentPortfolio.Transactions->SortState.Letter = 'D';
    auto* main = new QMainWindow();
    auto* area = new QMdiArea(main);
    main->setCentralWidget(area);
    main->show();
    ShowMdiWindow(window, 102);
    ShowActive(*main);
    window->RefreshWindow();
    EXPECT_EQ(1, Grid().SortColumn);
    TStatusRecorder recorder;
    SetGenSwitch(&recorder);

    WithDialog("AddBtn", [&](TTransactionDlg& dlg) { Enter(dlg, "Buy", "01Jan10", "500", "100"); });
    // The status counts transactions and leaves out the blank row. Two is the number after the
    // add, so the status was renewed once the entry was stored.
    EXPECT_EQ(recorder.Count, 2);
    EXPECT_DOUBLE_EQ(500, Grid().GetCellReal(5, 2)); // the new entry, at the bottom
    // -1 stands for no sorted column: the new entry has the earlier date but is still in the
    // bottom row, so an arrow on the date column would be wrong.
    EXPECT_EQ(-1, Grid().SortColumn);

    // Left, the window sorts its list and shows the order again.
    QEvent leave(QEvent::WindowDeactivate);
    // The event is sent straight to the window, so the test does not depend on the desktop really
    // moving the activation elsewhere. After it, record 2, dated 01Jan10, stands in row 1.
    QApplication::sendEvent(window, &leave);
    EXPECT_EQ(1, Grid().SortColumn);
    EXPECT_EQ(2, CurrentPortfolio.Transactions->DisplayOrder[1]);
    SetGenSwitch(nullptr);
    delete main;
    window = nullptr;
}

// Insert in the list adds an entry through the dialog; Delete deletes the highlighted one after
// the dialog's question.
TEST_F(TransactionsWindowTest, InsertAddsAndDeleteDeletesAfterItsQuestion) {
    const auto withDialog = [](const std::function<void(TTransactionDlg&)>& steps) {
        // The steps are captured by copy because the parameter refers to a temporary made from the
        // caller's lambda, which is gone by the time the timer fires. What that lambda itself
        // captures by reference lives in the test and is still there.
        QTimer::singleShot(0, [steps] {
            TTransactionDlg& dlg = TransactionDlg();
            ShowActive(dlg);
            steps(dlg);
            if (dlg.isVisible()) dlg.reject();
        });
    };
    withDialog([&](TTransactionDlg& dlg) { Enter(dlg, "Buy", "01Jan10", "1000", "100"); });
    // The key press returns after the dialog it opened has closed, so the count can be checked on
    // the next line.
    QTest::keyClick(&Grid(), Qt::Key_Insert);
    ASSERT_EQ(1, CurrentPortfolio.Transactions->Count);

    Select(1);
    bool asked = false;
    withDialog([&](TTransactionDlg& dlg) {
        // The wording of the button shows that the dialog was opened to delete; nothing is removed
        // until it is pressed.
        asked = Find<QPushButton>(dlg, "OKBtn")->text() == "Delete";
        Click(Find<QPushButton>(dlg, "OKBtn"));
    });
    QTest::keyClick(&Grid(), Qt::Key_Delete);
    EXPECT_TRUE(asked);
    EXPECT_EQ(0, CurrentPortfolio.Transactions->Count);
}

// An entry opened for editing and closed with Enter on OK or a click on OK, nothing touched,
// leaves the portfolio and the bank file it posted to as they were; a new price is stored,
// posted to the bank and marks both modified.
TEST_F(TransactionsWindowTest, AnEntryClosedUnchangedLeavesThePortfolioAndItsBankUnmodified) {
    BankFile("cash", true);
    // The bank file becomes one of the portfolio's own as the first entry posts to it.
    TScriptedMessageBox box({mrYes});
    WithDialog("AddBtn", [&](TTransactionDlg& dlg) {
        Choose(Find<QComboBox>(dlg, "TransType"), "Buy");
        Type(Find<QComboBox>(dlg, "TransSecurityBox"), "Acme");
        Type(Find<TDateEdit>(dlg, "DateEdit"), "01Jan10");
        // The cost does not come out in whole pence: 1000 x 123.4567p is 1234.567, posted as
        // -1234.57. An OK that worked the entry out again from rounded figures would show up as a
        // change.
        Type(Find<TNumberEdit>(dlg, "PriceEachEdit"), "123.4567");
        Type(Find<TNumberEdit>(dlg, "NumSharesEdit"), "1000");
        Choose(Find<QComboBox>(dlg, "TransBank"), "cash.ba3");
        Click(Find<QPushButton>(dlg, "OKBtn"));
    });
    WithDialog("AddBtn",
               [&](TTransactionDlg& dlg) { Enter(dlg, "Sell", "01Jan12", "500", "200"); });
    ASSERT_EQ(2, CurrentPortfolio.Transactions->Count);
    // The sale was entered without choosing a bank file, yet it posted to the same one, because
    // the dialog offers it.
    ASSERT_EQ(2, BankAccount.Transactions->Count);
    EXPECT_EQ("cash", Trans(1).BankFile.Str());
    // Counts bank entries that match an amount to within half a penny, so a stale posting and a
    // doubled one can both be told from a single correct one.
    const auto posted = [](double amount) {
        const TBankTransactions& bank = *BankAccount.Transactions;
        int found = 0;
        for (int i = 1; i <= bank.Count; ++i)
            if (std::abs(bank.At(i).Amount - amount) < 0.005) ++found;
        return found;
    };
    EXPECT_EQ(1, posted(-1234.57));
    // The entries added take their sorted places when a command first holds the rows.
    Select(1);
    WithDialog("EditBtn", [](TTransactionDlg& dlg) { dlg.reject(); });

    const struct {
        const char* How;
        std::function<void(TTransactionDlg&)> Close;
    } closes[] = {
        {"Enter on OK",
         [](TTransactionDlg&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }},
        {"a click on OK", [](TTransactionDlg& dlg) { Click(Find<QPushButton>(dlg, "OKBtn")); }},
    };
    for (const auto& close : closes)
        for (int entry : {1, 2}) {
            SCOPED_TRACE(std::string(close.How) + ", entry " + std::to_string(entry));
            // Both flags are set again on each pass, so a mark left by one way of closing cannot
            // be taken for the next one's.
            FileSaved[KindPortfolio] = FileSaved[KindBank] = true;
            const TTransactionRec before = Trans(entry);
            Select(entry);
            bool closed = false;
            WithDialog("EditBtn", [&](TTransactionDlg& dlg) {
                // Opened for editing, the dialog has its focus on OK, which is why Enter sent to
                // the focus widget presses it.
                EXPECT_EQ("OKBtn", QApplication::focusWidget()->objectName());
                close.Close(dlg);
                closed = dlg.result() == QDialog::Accepted;
            });
            EXPECT_TRUE(closed);
            EXPECT_TRUE(FileSaved[KindPortfolio]);
            EXPECT_TRUE(FileSaved[KindBank]);
            EXPECT_TRUE(Trans(entry) == before);
            EXPECT_EQ(2, BankAccount.Transactions->Count);
        }

    FileSaved[KindPortfolio] = FileSaved[KindBank] = true;
    Select(1);
    WithDialog("EditBtn", [&](TTransactionDlg& dlg) {
        Type(Find<TNumberEdit>(dlg, "PriceEachEdit"), "150");
        Click(Find<QPushButton>(dlg, "OKBtn"));
    });
    EXPECT_FALSE(FileSaved[KindPortfolio]);
    EXPECT_FALSE(FileSaved[KindBank]);
    // 1000 x 150p is 1500.00. The posting is replaced and not added to: the bank still has two
    // entries, none of the old amount and one of the new.
    EXPECT_DOUBLE_EQ(1500, Trans(1).Cost);
    EXPECT_EQ(2, BankAccount.Transactions->Count);
    EXPECT_EQ(0, posted(-1234.57));
    EXPECT_EQ(1, posted(-1500));
}

// Unchanged OKs, each after entries of other bank files, neither mark nor post: not the last
// bank file used, not the transfer of the entries that predate it. The file the transfer went
// to can no longer be read: posting it again would say so.
TEST_F(TransactionsWindowTest, UnchangedOKsAfterOtherEntriesMarkAndPostNothing) {
    BankFile("cash", true);
    PortfolioFile("spouse");
    CurrentPortfolio.PortFiles->InsertEntry(1);
    CurrentPortfolio.PortFiles->Entries[1].FileName = "spouse";
    // A type beginning with T is the transfer, which takes a portfolio and no price, hence the
    // null price; the purchases take a bank file instead.
    const auto enter = [&](const char* type, const char* date, const char* number,
                           const char* price, const char* file) {
        WithDialog("AddBtn", [&](TTransactionDlg& dlg) {
            Choose(Find<QComboBox>(dlg, "TransType"), type);
            Type(Find<QComboBox>(dlg, "TransSecurityBox"), "Acme");
            Type(Find<TDateEdit>(dlg, "DateEdit"), date);
            if (price != nullptr) Type(Find<TNumberEdit>(dlg, "PriceEachEdit"), price);
            Type(Find<TNumberEdit>(dlg, "NumSharesEdit"), number);
            Choose(Find<QComboBox>(dlg, *type == 'T' ? "TransPort" : "TransBank"), file);
            Click(Find<QPushButton>(dlg, "OKBtn"));
        });
    };
    {
        TScriptedMessageBox box({mrYes}); // cash becomes one of the portfolio's bank files
        enter("Buy", "01Jan10", "1000", "100", "cash.ba3");
        enter("Buy", "01Jan11", "500", "120", "- None -");
        enter("Transfer", "01Jan12", "300", nullptr, "spouse.ac7");
    }
    // The transfer keeps the name of the other portfolio in the same BankFile field that purchases
    // use for their bank file. The last bank file is "-", left by the purchase entered with none.
    ASSERT_EQ(3, CurrentPortfolio.Transactions->Count);
    ASSERT_EQ("spouse", Trans(3).BankFile.Str());
    EXPECT_EQ("-", CurrentPortfolio.LastBankFile.Str());
    const std::string spouse = PortfolioPath("spouse");
    // The file is made unreadable, so a transfer posted again would bring up a message and the
    // text checked at the end would not survive a successful write.
    WriteFixture(spouse, "not a portfolio");
    Select(3);
    // Opening and cancelling once lets the entries take their sorted places, so that rows keep
    // their positions through the loop.
    WithDialog("EditBtn", [](TTransactionDlg& dlg) { dlg.reject(); });

    // The order moves back and forth between the purchase with a bank file, the one without and
    // the transfer, so each OK follows an entry that used a different file.
    for (int entry : {1, 2, 1, 3, 2}) {
        SCOPED_TRACE(entry);
        FileSaved[KindPortfolio] = FileSaved[KindBank] = true;
        const int position = CurrentPortfolio.Transactions->DisplayOrder[entry];
        const TTransactionRec before = Trans(position);
        const std::string last = CurrentPortfolio.LastBankFile.Str();
        TScriptedMessageBox box;
        // The two purchases predate the transfer and bring one warning each, which is answered.
        // The transfer gets no answer prepared, as no message should appear for it.
        if (entry < 3) box.Answer({mrOk});
        Select(entry);
        WithDialog("EditBtn", [&](TTransactionDlg& dlg) {
            Click(Find<QPushButton>(dlg, "OKBtn"));
            EXPECT_EQ(QDialog::Accepted, dlg.result());
        });
        EXPECT_EQ(box.Headings(), entry < 3 ? std::vector<std::string>{"Transaction Predates "
                                                                       "Transfer"}
                                            : std::vector<std::string>{});
        EXPECT_TRUE(FileSaved[KindPortfolio]);
        EXPECT_TRUE(FileSaved[KindBank]);
        EXPECT_TRUE(Trans(position) == before);
        // Closing an unchanged entry must not make its bank file the last one used, because
        // nothing was posted.
        EXPECT_EQ(last, CurrentPortfolio.LastBankFile.Str());
        EXPECT_EQ(1, BankAccount.Transactions->Count);
    }
    EXPECT_EQ("not a portfolio", ReadFixture(spouse));
}

// A takeover opened for editing and closed on OK unchanged leaves the portfolio unmodified and
// its entries as they were.
TEST_F(TransactionsWindowTest, ATakeoverClosedUnchangedLeavesThePortfolioUnmodified) {
    Security("New plc");
    Add(acme, 'B', "01Jan10", 1000, 100, 1000);
    window->RefreshWindow();
    WithDialog("AddBtn", [&](TTransactionDlg& dlg) {
        Type(Find<QComboBox>(dlg, "TransSecurityBox"), "Acme");
        Type(Find<TDateEdit>(dlg, "DateEdit"), "01Jun15");
        QTimer::singleShot(0, [&] {
            TMergeTakeDlg& events = MergeTakeDlg();
            ShowActive(events);
            // Three old shares for seven new give 1000 x 7 / 3 = 2333.33..., which has no exact
            // value. A record worked out again on OK by a different route would then differ from
            // the one stored.
            Type(Find<TNumberEdit>(events, "OldShareEdit"), "3");
            Type(Find<QComboBox>(events, "DemerSecurity01Box"), "New plc");
            Type(Find<TNumberEdit>(events, "NewShare01Edit"), "7");
            Type(Find<TNumberEdit>(events, "TakePrice01Edit"), "61.3");
            Click(Find<QPushButton>(events, "OKBtn"));
        });
        Click(Find<QPushButton>(dlg, "TakeoverBtn"));
    });
    ASSERT_EQ(3, CurrentPortfolio.Transactions->Count);
    const int k = TTransactionStore::FindTakeoverEntry(1, Trans(2));
    ASSERT_GT(k, 0);
    int row = 0;
    // Commands work on grid rows while Trans takes record positions, so the row that shows record
    // 2, the takeover, has to be looked up.
    for (int entry = 1; entry <= 3; ++entry)
        if (CurrentPortfolio.Transactions->DisplayOrder[entry] == 2) row = entry;
    ASSERT_GT(row, 0);
    // Editing a takeover opens the takeover dialog directly, without the transaction dialog, so
    // WithDialog cannot be used. A null argument leaves the fields untouched.
    const auto edit = [&](const char* shares) {
        Select(row);
        bool ran = false;
        QTimer::singleShot(0, [&] {
            TMergeTakeDlg& events = MergeTakeDlg();
            ShowActive(events);
            if (shares != nullptr) Type(Find<TNumberEdit>(events, "NewShare01Edit"), shares);
            QTest::keyClick(Find<QPushButton>(events, "OKBtn"), Qt::Key_Return);
            EXPECT_EQ(QDialog::Accepted, events.result());
            ran = true;
            if (events.isVisible()) events.reject();
        });
        Trigger("EditBtn");
        EXPECT_TRUE(ran);
    };
    edit(nullptr); // the entries take their sorted places
    FileSaved[KindPortfolio] = true;
    const TTransactionRec takeover = Trans(2);
    const TTransactionRec successor = Trans(k);
    // Another entry was posted to a bank file last.
    CurrentPortfolio.LastBankFile = "cash";
    // The last bank file was set to another name just before, so this OK also shows that an
    // unchanged takeover does not replace it with its own.
    edit(nullptr);
    EXPECT_EQ("cash", CurrentPortfolio.LastBankFile.Str());
    EXPECT_TRUE(FileSaved[KindPortfolio]);
    EXPECT_TRUE(Trans(2) == takeover);
    EXPECT_TRUE(Trans(k) == successor);
    edit("8");
    EXPECT_FALSE(FileSaved[KindPortfolio]);
    // With eight new shares for three old the successor holds 1000 x 8 / 3 = 2666.67 shares. The
    // changed edit shows that the flag and the records do respond when there is something to
    // store.
    EXPECT_DOUBLE_EQ(8000.0 / 3, Trans(k).Shares);
}
