// The portfolio's list windows whose dialogs edit or delete, each on the road of
// ListWindowCases.h: the entry a dialog showed is the one changed or deleted in the saved file.

#include <functional>
#include <string>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "AssocFileDialog.h"
#include "AssocFilesWindow.h"
#include "DateTimeEdits.h"
#include "Dates.h"
#include "DialogTestKit.h"
#include "DividendDialog.h"
#include "DividendsWindow.h"
#include "FileKinds.h"
#include "Globals.h"
#include "InstrumentDialog.h"
#include "InstrumentsWindow.h"
#include "ListWindowCases.h"
#include "NumberEdits.h"
#include "OperationSettings.h"
#include "PortfolioTestKit.h"
#include "ScriptedMessageBox.h"
#include "SectorDialog.h"
#include "SectorsWindow.h"
#include "SecuritiesWindow.h"
#include "SecurityDialog.h"
#include "TransactionDialog.h"
#include "TransactionsWindow.h"

namespace {

using TTexts = TListWindowCase::TTexts;

// The portfolio kit's ways to make securities and transactions, for the cases below.
struct TKit : TPortfolioTest {
    using TPortfolioTest::Add;
    using TPortfolioTest::Security;
};

// The last step of each case's Add and Edit. If the dialog refuses the entry and stays on screen,
// the runner rejects it after the steps, so the test goes on and fails on its later comparisons.
void OK(QDialog& dlg) {
    Click(Find<QPushButton>(dlg, "OKBtn"));
}

std::string Text(const QString& text) {
    return text.toStdString();
}

// The open portfolio saved and read back; the entries of what was read.
std::function<TTexts()> SavedAs(const std::function<TTexts(TPortfolio&)>& read) {
    // The reader is captured by value, since the returned function outlives this call. The path is
    // looked up at each call, not when the case is built. Reading goes into SecondPortfolio, so
    // the open portfolio and the window showing it are left in place while the file is checked.
    return [read] {
        EXPECT_EQ(0, CurrentPortfolio.SaveToFile(FilePath[KindPortfolio]));
        EXPECT_TRUE(SecondPortfolio.LoadFromFile(FilePath[KindPortfolio]));
        return read(SecondPortfolio);
    };
}

// Every key has its security, holding shares so that deleting an entry keeps it.
void SecuritiesHeld() {
    // The names must match the default Keys of TListWindowCase. The second and fourth are needed
    // here too, although no entry is seeded for them: the dialogs pick them later when the entries
    // are added.
    for (const char* key : {"Alpha", "Bravo", "Charlie", "Delta", "Echo"})
        TKit::Add(TKit::Security(key, 100), 'B', "01Jan10", 100, 100, 100);
}

// Finds a security by its exact name. The seeds store the result unchecked, so SecuritiesHeld has
// to run before them.
int SecurityOf(const std::string& key) {
    const TSecurities& s = *CurrentPortfolio.Securities;
    for (int n = 1; n <= s.Count; ++n)
        if (s.Records[static_cast<size_t>(n)].Name.Str() == key) return n;
    // Records are counted from 1, so 0 cannot be mistaken for a security.
    return 0;
}

// ---- The windows ----

TListWindowCase Transactions() {
    // The fields are filled in order: Edit takes a copy of Shown, so Shown must be set first, or
    // the copy would be empty and throw when called.
    TListWindowCase c;
    c.Name = "Transactions";
    // The purchases of 01Jan10 keep the securities; the entries are those of 01Feb10.
    c.Seed = [](const TTexts& keys) {
        // Makes the securities before the loop looks up their numbers.
        SecuritiesHeld();
        for (const std::string& key : keys)
            TKit::Add(SecurityOf(key), 'B', "01Feb10", 100, 100, 100);
    };
    // The runner takes ownership of the new window and deletes it when the road ends.
    c.Make = [] { return new TEnterTransactions; };
    // The written return type matters: without it the lambda would return a QDialog by value,
    // which cannot be copied. The runner calls this at every poll and compares addresses with the
    // modal window, so it must give the same dialog each time.
    c.Dialog = []() -> QDialog& { return TransactionDlg(); };
    // The values typed equal those of the seeded entries, so the new transaction differs from them
    // by its security alone.
    c.Add = [](QDialog& dlg, const std::string& key) {
        Choose(Find<QComboBox>(dlg, "TransType"), "Buy");
        Type(Find<QComboBox>(dlg, "TransSecurityBox"), QString::fromStdString(key));
        Type(Find<TDateEdit>(dlg, "DateEdit"), "01Feb10");
        Type(Find<TNumberEdit>(dlg, "PriceEachEdit"), "100");
        Type(Find<TNumberEdit>(dlg, "NumSharesEdit"), "100");
        OK(dlg);
    };
    c.Shown = [](QDialog& dlg) {
        return Text(Find<QComboBox>(dlg, "TransSecurityBox")->currentText());
    };
    // Shown is copied into the lambda because c is a local that is returned; a reference to it
    // would dangle.
    c.Edit = [shown = c.Shown](QDialog& dlg, const std::string& key) {
        // Checked before anything is typed, so a dialog opened on the wrong entry is reported here
        // as well as by the comparison of the file.
        EXPECT_EQ(key, shown(dlg));
        Type(Find<TNumberEdit>(dlg, "NumSharesEdit"), "300");
        OK(dlg);
    };
    // The purchases of 01Jan10 are read back as well: with three seeded entries there are eight
    // texts. They stand in the expected list too, so a command that touches one of them fails the
    // test.
    c.Saved = SavedAs([](TPortfolio& p) {
        TTexts texts;
        for (int n = 1; n <= p.Transactions->Count; ++n) {
            const TTransactionRec& t = p.Transactions->At(n);
            // The shares are cut to a whole number so that the text ends in "300", as Edited
            // spells it.
            texts.push_back(std::string(p.SecurityName(t.SecurityNo)) + " " + t.DateText.Str() +
                            " " + std::to_string(static_cast<int>(t.Shares)));
        }
        return texts;
    });
    // Has to be spelled exactly as Saved builds its texts, since the runner compares whole
    // strings: Bravo becomes "Bravo 01Feb10 300".
    c.Edited = [](const std::string& key) { return key + " 01Feb10 300"; };
    // An object name the runner looks up in the window; the action must exist and be enabled when
    // the entry is highlighted.
    c.EditRoad = {"EditBtn"};
    c.DeleteRoad = {"DeleteBtn"};
    return c;
}

TListWindowCase Dividends() {
    TListWindowCase c;
    c.Name = "Dividends";
    c.Seed = [](const TTexts& keys) {
        SecuritiesHeld();
        TDividends& d = *CurrentPortfolio.Dividends;
        // Each entry is appended behind the last one and then filled in place at the new Count. It
        // is cleared before its fields are set, so that nothing set here is wiped again.
        for (const std::string& key : keys) {
            d.InsertEntry(d.Count + 1);
            TDividendRec& rec = d.At(d.Count);
            TDividends::ClearEntry(rec);
            rec.SecurityNo = SecurityOf(key);
            rec.DateText = "01Jun10";
            // The record holds the date both as text and as a day number; filling it directly
            // means setting the two to the same day.
            rec.DateValue = TextToDay("01Jun10");
            rec.Net = 10;
            rec.BankFile = "-";
        }
    };
    c.Make = [] { return new TEnterDividends; };
    c.Dialog = []() -> QDialog& { return DividendDlg(); };
    c.Add = [](QDialog& dlg, const std::string& key) {
        Choose(Find<QComboBox>(dlg, "DiviType"), "Ordinary");
        Choose(Find<QComboBox>(dlg, "DiviSecurityName"), QString::fromStdString(key));
        Type(Find<TDateEdit>(dlg, "DateEdit"), "01Jun10");
        Type(Find<TNumberEdit>(dlg, "DiviNetEdit"), "10");
        OK(dlg);
    };
    // Reads the security box, as the key of a dividend is the name of its security.
    c.Shown = [](QDialog& dlg) {
        return Text(Find<QComboBox>(dlg, "DiviSecurityName")->currentText());
    };
    c.Edit = [shown = c.Shown](QDialog& dlg, const std::string& key) {
        EXPECT_EQ(key, shown(dlg));
        Type(Find<TNumberEdit>(dlg, "DiviNetEdit"), "30");
        OK(dlg);
    };
    // A text is name, date and net amount, so the edit from 10 to 30 turns "Bravo 01Jun10 10" into
    // "Bravo 01Jun10 30" and must leave the others alone.
    c.Saved = SavedAs([](TPortfolio& p) {
        TTexts texts;
        for (int n = 1; n <= p.Dividends->Count; ++n) {
            const TDividendRec& d = p.Dividends->At(n);
            texts.push_back(std::string(p.SecurityName(d.SecurityNo)) + " " + d.DateText.Str() +
                            " " + std::to_string(static_cast<int>(d.Net)));
        }
        return texts;
    });
    c.Edited = [](const std::string& key) { return key + " 01Jun10 30"; };
    c.EditRoad = {"EditBtn"};
    // Deleting goes by the popup's item while editing goes by EditBtn, so the two commands are
    // reached by different roads.
    c.DeleteRoad = {"PopupDelete"};
    return c;
}

TListWindowCase Securities() {
    TListWindowCase c;
    c.Name = "Securities";
    // These securities get no transactions, unlike those of SecuritiesHeld, because here they are
    // themselves the entries to be deleted.
    c.Seed = [](const TTexts& keys) {
        for (const std::string& key : keys)
            TKit::Security(key, 100);
    };
    c.Make = [] { return new TEnterSecurities; };
    c.Dialog = []() -> QDialog& { return SecurityDlg(); };
    c.Add = [](QDialog& dlg, const std::string& key) {
        Type(Find<QLineEdit>(dlg, "NameEdit"), QString::fromStdString(key));
        // The code is the first four letters of the name, "Brav" for Bravo, so it cannot be taken
        // for the "NEW" that marks the edited entry.
        Type(Find<QLineEdit>(dlg, "CodeEdit"), QString::fromStdString(key.substr(0, 4)));
        OK(dlg);
    };
    c.Shown = [](QDialog& dlg) { return Text(Find<QLineEdit>(dlg, "NameEdit")->text()); };
    c.Edit = [shown = c.Shown](QDialog& dlg, const std::string& key) {
        EXPECT_EQ(key, shown(dlg));
        Type(Find<QLineEdit>(dlg, "CodeEdit"), "NEW");
        OK(dlg);
    };
    // The codes other than the edited one do not matter here.
    c.Saved = SavedAs([](TPortfolio& p) {
        TTexts texts;
        for (int n = 1; n <= p.Securities->Count; ++n) {
            const TSecurityRec& s = p.Securities->Records[static_cast<size_t>(n)];
            texts.push_back(s.Name.Str() + (s.Code.Str() == "NEW" ? " NEW" : ""));
        }
        return texts;
    });
    c.Edited = [](const std::string& key) { return key + " NEW"; };
    // No action name, so the runner presses the key in the grid instead.
    c.EditRoad = {nullptr, Qt::Key_Return};
    c.DeleteRoad = {nullptr, Qt::Key_Delete};
    return c;
}

TListWindowCase Instruments() {
    TListWindowCase c;
    c.Name = "Instruments";
    c.Seed = [](const TTexts& keys) {
        TInstruments& t = *CurrentPortfolio.Instruments;
        for (const std::string& key : keys) {
            // InsertEntry comes before the reference is taken, since Count then points at the new
            // record.
            t.InsertEntry(t.Count + 1);
            TInstrumentRec& rec = t.Records[static_cast<size_t>(t.Count)];
            TInstruments::ClearEntry(rec);
            rec.Name = key;
        }
    };
    c.Make = [] { return new TEnterInstruments; };
    c.Dialog = []() -> QDialog& { return InstrumentDlg(); };
    c.Add = [](QDialog& dlg, const std::string& key) {
        Type(Find<QLineEdit>(dlg, "InstrumentName"), QString::fromStdString(key));
        Choose(Find<QComboBox>(dlg, "CGTScaleBox"), "Non-business");
        OK(dlg);
    };
    c.Shown = [](QDialog& dlg) { return Text(Find<QLineEdit>(dlg, "InstrumentName")->text()); };
    c.Edit = [shown = c.Shown](QDialog& dlg, const std::string& key) {
        EXPECT_EQ(key, shown(dlg));
        // Add chose the other scale, so this is a real change, and Saved shows it by the scale's
        // number.
        Choose(Find<QComboBox>(dlg, "CGTScaleBox"), "Business");
        OK(dlg);
    };
    c.Saved = SavedAs([](TPortfolio& p) {
        TTexts texts;
        for (int n = 1; n <= p.Instruments->Count; ++n) {
            const TInstrumentRec& t = p.Instruments->Records[static_cast<size_t>(n)];
            texts.push_back(t.Name.Str() + " " + std::to_string(t.CgtScale));
        }
        return texts;
    });
    // The 2 is the number under which the scale "Business" is expected to be saved.
    c.Edited = [](const std::string& key) { return key + " 2"; };
    c.EditRoad = {"Edit_EditEntry"};
    c.DeleteRoad = {"Edit_DeleteEntry"};
    return c;
}

TListWindowCase Sectors() {
    TListWindowCase c;
    c.Name = "Sectors";
    c.Seed = [](const TTexts& keys) {
        TSectors& s = *CurrentPortfolio.BusSectors;
        for (const std::string& key : keys) {
            s.InsertEntry(s.Count + 1);
            s.Names[static_cast<size_t>(s.Count)] = key;
        }
    };
    c.Make = [] { return new TEnterSectors; };
    c.Dialog = []() -> QDialog& { return SectorDlg(); };
    c.Add = [](QDialog& dlg, const std::string& key) {
        Type(Find<QLineEdit>(dlg, "SectorName"), QString::fromStdString(key));
        OK(dlg);
    };
    c.Shown = [](QDialog& dlg) { return Text(Find<QLineEdit>(dlg, "SectorName")->text()); };
    c.Edit = [shown = c.Shown](QDialog& dlg, const std::string& key) {
        EXPECT_EQ(key, shown(dlg));
        // Here the edit changes the key itself. "Bravo2" still sorts between Alpha and Charlie, so
        // the entry's place in name order is the same as before.
        Type(Find<QLineEdit>(dlg, "SectorName"), QString::fromStdString(key + "2"));
        OK(dlg);
    };
    c.Saved = SavedAs([](TPortfolio& p) {
        TTexts texts;
        for (int n = 1; n <= p.BusSectors->Count; ++n)
            texts.push_back(p.BusSectors->Names[static_cast<size_t>(n)].Str());
        return texts;
    });
    // The renamed entry replaces the old name in the expected list; finding "Bravo" as well would
    // fail the comparison.
    c.Edited = [](const std::string& key) { return key + "2"; };
    c.EditRoad = {"PopupEdit"};
    c.DeleteRoad = {nullptr, Qt::Key_Delete};
    return c;
}

// The associated bank files, chosen among the files of the bank folder and deleted, never
// edited; the file just added is deleted with the Delete key.
TListWindowCase AssocBankFiles() {
    // Edit, Edited and EditRoad stay unset. The runner then skips its whole edit part, and the
    // list expected after the delete is the seeded one.
    TListWindowCase c;
    c.Name = "AssocBankFiles";
    c.Seed = [](const TTexts& keys) {
        for (const std::string& key : keys)
            CurrentPortfolio.AddAssocBankFile(key, "");
    };
    c.Make = [] {
        auto* window = new TEnterAssocFiles;
        // The list is chosen before the runner shows the window and calls ShowContents.
        window->ShowList(true);
        return window;
    };
    c.Dialog = []() -> QDialog& { return AssocFileDlg(); };
    c.Add = [](QDialog& dlg, const std::string& key) {
        // The dialog offers the file with its extension, while the seeds, the grid and Shown use
        // the bare name: "Delta.ba3" is picked and "Delta" is expected afterwards.
        Choose(Find<QComboBox>(dlg, "NameBox"), QString::fromStdString(key + ".ba3"));
        OK(dlg);
    };
    c.Shown = [](QDialog& dlg) { return Text(Find<QComboBox>(dlg, "NameBox")->currentText()); };
    c.Saved = SavedAs([](TPortfolio& p) {
        TTexts texts;
        for (int n = 1; n <= p.BankFiles->Count; ++n)
            texts.push_back(p.BankFiles->Entries[static_cast<size_t>(n)].FileName);
        return texts;
    });
    c.DeleteRoad = {nullptr, Qt::Key_Delete};
    return c;
}

// The parameter is a function that makes the case, so each case is built inside its own test,
// after the fixture has set up the portfolio.
class ListWindowsShownEntryTest : public TPortfolioTest,
                                  public ::testing::WithParamInterface<TListWindowCase (*)()> {
protected:
    // The bank files are made for every key, so that the one added later can be found by the
    // associated files dialog.
    ListWindowsShownEntryTest() {
        MiscOper.MatchingFiles = false;
        PortStop.Method = 0;
        for (const char* name : {"Alpha", "Bravo", "Charlie", "Delta", "Echo"})
            BankFile(name, false);
    }
    ~ListWindowsShownEntryTest() override { PortStop = savedStop; }

    TScriptedMessageBox unexpected;
    // Initialised before the constructor's body runs, so it holds the settings as they were before
    // Method is set to 0; the destructor puts them back.
    TOptPortStop savedStop = PortStop;
};

} // namespace

TEST_P(ListWindowsShownEntryTest, TheEntryTheDialogShowedIsTheOneChangedInTheSavedFile) {
    // Kept in a local for the whole run, because the runner holds a reference to it and its timers
    // a pointer.
    TListWindowCase c = GetParam()();
    // All six windows edit the portfolio file, so its modified mark is the one to watch.
    c.Kind = KindPortfolio;
    RunShownEntryRoad(c);
}

INSTANTIATE_TEST_SUITE_P(PortfolioWindows, ListWindowsShownEntryTest,
                         ::testing::Values(&Transactions, &Dividends, &Securities, &Instruments,
                                           &Sectors, &AssocBankFiles),
                         [](const ::testing::TestParamInfo<TListWindowCase (*)()>& info) {
                             // Building a case only stores its functions, so reading the name here
                             // seeds nothing. The names become part of the test names and must be
                             // unique, with letters, digits or underscores only.
                             return std::string(info.param().Name);
                         });
