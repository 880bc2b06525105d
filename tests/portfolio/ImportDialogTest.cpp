#include "ImportDialog.h"

#include <algorithm>
#include <functional>
#include <sstream>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "DialogTestKit.h"
#include "FileKinds.h"
#include "Fixtures.h"
#include "Folders.h"
#include "Globals.h"
#include "MessageBox.h"
#include "PortfolioSwitch.h"
#include "PortfolioTestKit.h"
#include "ScriptedMessageBox.h"
#include "SwitchServices.h"

namespace {

// Remembers the files shown in the notes editor.
class TNotepadSwitch : public TGenSwitchServices {
public:
    std::vector<std::string> Shown;
    void OpenInNotepad(const std::string& path) override { Shown.push_back(path); }
};

class ImportDialogTest : public TPortfolioTest {
protected:
    ImportDialogTest() {
        WriteLinesCrLf(
            DataPaths[KindPortfolio] + "/trades.csv",
            {"Acme,12/03/2021,Buy,150,1000,1512.50,R1", "Acme,13/04/2021,Sell,200,400,795,R2"});
        std::vector<std::string> many;
        for (int i = 1; i <= 60; ++i)
            many.push_back("01/03/2021,B,10,1.5,15");
        WriteLinesCrLf(DataPaths[KindPortfolio] + "/many.txt", many);
        FileSaved[KindPortfolio] = true;
        SetGenSwitch(&gen);
    }
    ~ImportDialogTest() override { SetGenSwitch(nullptr); }
    // Runs the switch's import of the mode; the steps fill and close the dialog.
    bool Run(int mode, const std::function<void(TImportPortDlg&)>& steps) {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<TImportPortDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            steps(*dlg);
            ran = true;
            if (dlg->isVisible()) dlg->reject();
        });
        const bool ok = TPortSwitch::Instance().ShowImportDialog(mode);
        EXPECT_TRUE(ran);
        return ok;
    }
    static void Pick(TImportPortDlg& dlg, const char* file) {
        auto* files = Find<QListWidget>(dlg, "FileBox");
        const auto found = files->findItems(QString::fromLatin1(file), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << file;
        files->setCurrentItem(found.front());
    }
    TScriptedMessageBox box;
    TNotepadSwitch gen;
};

} // namespace

TEST_F(ImportDialogTest, AChosenFileIsReadByTheLayoutFoundAndCopiedOnOK) {
    const bool ok = Run(0, [](TImportPortDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle(), "Import transactions");
        EXPECT_TRUE(Find<QWidget>(dlg, "PriceInBox")->isVisible());
        Pick(dlg, "trades.csv");
        EXPECT_EQ(Find<QComboBox>(dlg, "SeparatorBox")->currentText(), "Comma");
        EXPECT_EQ(Find<QComboBox>(dlg, "LayoutBox")->currentText(), "Standard All");
        EXPECT_FALSE(Find<QComboBox>(dlg, "NameBox")->isEnabled());
        // Prices in pence, totals in pounds: the minor unit.
        EXPECT_EQ(Find<QComboBox>(dlg, "PriceInBox")->currentIndex(), 1);
        EXPECT_EQ(Find<QLabel>(dlg, "LImportFileLines")->text(), "Import file: (2 lines)");
        EXPECT_EQ(Find<QLabel>(dlg, "LEntriesToCopy")->text(), "Entries to copy: (2 transactions)");
        EXPECT_EQ(Find<QPlainTextEdit>(dlg, "OutputBox")->toPlainText().count('\n'), 2);
        Click(Find<QPushButton>(dlg, "ViewBtn"));
        Click(Find<QPushButton>(dlg, "OKBtn"));
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(gen.Shown, (std::vector<std::string>{DataPaths[KindPortfolio] + "/trades.csv"}));
    ASSERT_EQ(CurrentPortfolio.Transactions->Count, 2);
    const int acme = CurrentPortfolio.Securities->IndexOfName("Acme");
    EXPECT_EQ(Sec(acme).PriceDivisor, 100);
    EXPECT_DOUBLE_EQ(Sec(acme).NumberHeld, 600);
    EXPECT_FALSE(FileSaved[KindPortfolio]);
}

// Damaged rows are not copied, and every one is named by its line when the import ends.
TEST_F(ImportDialogTest, RowsThatDoNotReadAreNamedByTheirLines) {
    WriteLinesCrLf(DataPaths[KindPortfolio] + "/damaged.csv",
                   {"Acme,12/03/2021,Buy,150,1000,1512.50,R1", "Acme,12/03/2021,Buy",
                    "Acme,xx/03/2021,Buy,150,1000,1512.50,R3",
                    "Acme,13/04/2021,Sell,200,400,795,R4"});
    box.Answer({mrOk});
    Run(0, [this](TImportPortDlg& dlg) {
        Pick(dlg, "damaged.csv");
        Choose(Find<QComboBox>(dlg, "LayoutBox"), "Standard All");
        // Named before anything is filed.
        auto* leftOut = Find<QLabel>(dlg, "LLinesLeftOut");
        EXPECT_TRUE(leftOut->isVisible());
        EXPECT_TRUE(leftOut->text().contains("lines 2 and 3.")) << leftOut->text().toStdString();
        EXPECT_EQ(box.Count(), 0u);
        EXPECT_EQ(CurrentPortfolio.Transactions->Count, 0);
        Click(Find<QPushButton>(dlg, "OKBtn"));
    });
    EXPECT_EQ(CurrentPortfolio.Transactions->Count, 2);
    EXPECT_EQ(box.Last().Heading, "Import Incomplete");
    EXPECT_NE(box.Last().Message.find("lines 2 and 3."), std::string::npos) << box.Last().Message;
}

// A broker's file in UTF-8 reads as the user sees it: the pound signs no longer spoil the
// amounts, so the intended layout reads every line and the dividends go under their names.
TEST_F(ImportDialogTest, AUtf8FileFilesItsDividendsUnderTheirNames) {
    for (const std::string bom : {"", "\xEF\xBB\xBF"}) {
        SCOPED_TRACE(bom.empty() ? "without a BOM" : "with a BOM");
        CurrentPortfolio.InitEmpty();
        WriteFixture(DataPaths[KindPortfolio] + "/divi.csv",
                     bom + "Caf\xC3\xA9 & Co,01/06/2021,Ord,\xC2\xA3" "12.34,1.23,1000,D1,\r\n"
                           "Bolt PLC,01/12/2021,Scrip,\xC2\xA3" "5.00,0,1000,D2,\r\n"
                           "Caf\xC3\xA9 & Co,15/12/2021,Ord,\xE2\x82\xAC" "3.00,0.30,1000,D3,\r\n");
        const bool ok = Run(1, [](TImportPortDlg& dlg) {
            Pick(dlg, "divi.csv");
            EXPECT_EQ(Find<QComboBox>(dlg, "LayoutBox")->currentText(), "Standard All");
            EXPECT_TRUE(Find<QPlainTextEdit>(dlg, "InputBox")
                            ->toPlainText()
                            .startsWith(QString::fromUtf8("Caf\xC3\xA9 & Co,01/06/2021,Ord,\xC2\xA3")));
            EXPECT_TRUE(Find<QPlainTextEdit>(dlg, "OutputBox")
                            ->toPlainText()
                            .contains(QString::fromUtf8("Caf\xC3\xA9 & Co")));
            EXPECT_FALSE(Find<QLabel>(dlg, "LLinesLeftOut")->isVisible());
            Click(Find<QPushButton>(dlg, "OKBtn"));
        });
        EXPECT_TRUE(ok);
        const TSecurities& s = *CurrentPortfolio.Securities;
        EXPECT_EQ(s.IndexOfName("Ord"), 0);
        EXPECT_EQ(s.IndexOfName("Scrip"), 0);
        const int cafe = s.IndexOfName("Caf\xE9 & Co");
        ASSERT_GT(cafe, 0);
        const TDividends& d = *CurrentPortfolio.Dividends;
        ASSERT_EQ(d.Count, 3);
        int first = 0;
        for (int i = 1; i <= d.Count; ++i)
            if (d.At(i).Reference == "D1") first = i;
        ASSERT_GT(first, 0);
        EXPECT_EQ(d.At(first).SecurityNo, cafe);
        EXPECT_DOUBLE_EQ(d.At(first).Net, 12.34);
        EXPECT_DOUBLE_EQ(d.At(first).TaxCredit, 1.23);
    }
}

// Where no layout reads the file, the dialog says so and files nothing a layout misread.
TEST_F(ImportDialogTest, AFileNoLayoutReadsIsSaidToBeSoAndNothingMisreadIsFiled) {
    WriteLinesCrLf(DataPaths[KindPortfolio] + "/odd.csv",
                   {"Caf\xE9 & Co,01/06/2021,Ord,GBP 12.34,1.23,1000,D1,",
                    "Bolt PLC,01/12/2021,Scrip,GBP 5.00,0,1000,D2,"});
    box.Answer({mrOk});
    Run(1, [](TImportPortDlg& dlg) {
        Pick(dlg, "odd.csv");
        auto* leftOut = Find<QLabel>(dlg, "LLinesLeftOut");
        EXPECT_TRUE(leftOut->isVisible());
        EXPECT_TRUE(leftOut->text().startsWith("No layout reads this file"))
            << leftOut->text().toStdString();
        EXPECT_EQ(Find<QLabel>(dlg, "LEntriesToCopy")->text(), "Entries to copy: (0 dividends)");
        // The user's own choice of a layout is read as chosen; the note of the guess goes.
        Choose(Find<QComboBox>(dlg, "LayoutBox"), "Standard All");
        EXPECT_FALSE(leftOut->text().startsWith("No layout")) << leftOut->text().toStdString();
        EXPECT_TRUE(leftOut->text().contains("lines 1 and 2")) << leftOut->text().toStdString();
        Click(Find<QPushButton>(dlg, "OKBtn"));
    });
    EXPECT_EQ(CurrentPortfolio.Dividends->Count, 0);
    EXPECT_EQ(CurrentPortfolio.Securities->IndexOfName("Ord"), 0);
}

// Rows that only look unlike the layout's items (a one-letter name, a tax above the net) keep
// the guess from taking a layout, but where the user chooses the layout they are the user's
// entries, and filed.
TEST_F(ImportDialogTest, TheLayoutChosenByHandFilesTheRowsTheGuessLeftOut) {
    const struct {
        int Mode;
        std::vector<std::string> Lines;
        const char* Guessed;
        const char* Chosen;
    } cases[] = {
        {1,
         {"F,01/06/2021,Ord,2.00,0.20,100,D1,", "Acme,02/06/2021,Ord,4.00,6.00,100,D2,"},
         "Entries to copy: (0 dividends)",
         "Entries to copy: (2 dividends)"},
        {0,
         {"X,12/03/2021,Buy,150,1000,1512.50,R1", "X,13/04/2021,Sell,200,400,795,R2"},
         "Entries to copy: (0 transactions)",
         "Entries to copy: (2 transactions)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Mode);
        CurrentPortfolio.InitEmpty();
        WriteLinesCrLf(DataPaths[KindPortfolio] + "/short.csv", c.Lines);
        const bool ok = Run(c.Mode, [&c](TImportPortDlg& dlg) {
            Pick(dlg, "short.csv");
            auto* entries = Find<QLabel>(dlg, "LEntriesToCopy");
            EXPECT_EQ(entries->text(), c.Guessed);
            Choose(Find<QComboBox>(dlg, "SeparatorBox"), "Comma");
            Choose(Find<QComboBox>(dlg, "LayoutBox"), "Standard All");
            EXPECT_EQ(entries->text(), c.Chosen);
            Click(Find<QPushButton>(dlg, "OKBtn"));
        });
        EXPECT_TRUE(ok);
        EXPECT_EQ(box.Count(), 0u) << box.Last().Message;
        const int security = CurrentPortfolio.Securities->IndexOfName(c.Mode == 1 ? "F" : "X");
        EXPECT_GT(security, 0);
        if (c.Mode == 1) {
            ASSERT_EQ(CurrentPortfolio.Dividends->Count, 2);
            double tax = 0;
            for (int i = 1; i <= 2; ++i)
                tax += CurrentPortfolio.Dividends->At(i).TaxCredit;
            EXPECT_DOUBLE_EQ(tax, 6.20);
        } else {
            EXPECT_EQ(CurrentPortfolio.Transactions->Count, 2);
        }
    }
}

// The open portfolio and its backup lie in the folder listed, but hold nothing to import.
TEST_F(ImportDialogTest, TheListLeavesOutTheOpenPortfolioAndItsBackup) {
    PortfolioFile("mine");
    WriteLinesCrLf(DataPaths[KindPortfolio] + "/mine." + BackupExtension(KindPortfolio), {"x"});
    PortfolioFile("spouse");
    Run(0, [](TImportPortDlg& dlg) {
        QStringList shown;
        auto* files = Find<QListWidget>(dlg, "FileBox");
        for (int i = 0; i < files->count(); ++i)
            shown << files->item(i)->text();
        EXPECT_EQ(shown.join(' ').toStdString(), "many.txt spouse.ac7 trades.csv");
    });
}

TEST_F(ImportDialogTest, APositionSetByHandClearsTheLayoutAndDividendsGoUnderTheNameTyped) {
    const bool ok = Run(1, [this](TImportPortDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle(), "Import dividends");
        EXPECT_FALSE(Find<QWidget>(dlg, "PriceInBox")->isVisible());
        box.Answer({mrOk});
        Click(Find<QPushButton>(dlg, "OKBtn"));
        EXPECT_EQ(box.Last().Heading, "Incomplete Information");
        EXPECT_TRUE(dlg.isVisible());
        Pick(dlg, "many.txt");
        // More than 50 lines: the first 50, a blank line and the note.
        const QStringList input = Find<QPlainTextEdit>(dlg, "InputBox")->toPlainText().split('\n');
        ASSERT_EQ(input.size(), 52);
        EXPECT_EQ(input.back(), "[First 50 lines only shown]");
        Choose(Find<QComboBox>(dlg, "ItemBox1"), "Security name");
        EXPECT_EQ(Find<QComboBox>(dlg, "LayoutBox")->currentIndex(), -1);
        EXPECT_FALSE(Find<QComboBox>(dlg, "NameBox")->isEnabled());
        Choose(Find<QComboBox>(dlg, "LayoutBox"), "Standard One");
        EXPECT_EQ(Find<QComboBox>(dlg, "ItemBox1")->currentText(), "Date");
        EXPECT_TRUE(Find<QComboBox>(dlg, "NameBox")->isEnabled());
        // Rows without a name go under the name typed.
        Find<QComboBox>(dlg, "NameBox")->setCurrentText(QStringLiteral("Bolt PLC"));
        Click(Find<QPushButton>(dlg, "OKBtn"));
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(CurrentPortfolio.Dividends->Count, 60);
    EXPECT_EQ(CurrentPortfolio.Dividends->At(1).SecurityNo,
              CurrentPortfolio.Securities->IndexOfName("Bolt PLC"));
}

// Enter in the file list takes the file clicked there and moves on to OK, and Enter in a
// drop-down chooses there: neither runs the import, so that the layout found can be checked.
// Enter on OK then imports.
TEST_F(ImportDialogTest, EnterInTheFileListOrADropDownImportsNothing) {
    struct TCase {
        int Mode;
        const char* File;
        std::function<int()> Count;
    };
    const TCase cases[] = {
        {0, "trades.csv", [] { return CurrentPortfolio.Transactions->Count; }},
        {1, "many.txt", [] { return CurrentPortfolio.Dividends->Count; }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        const bool ok = Run(c.Mode, [&c](TImportPortDlg& dlg) {
            ShowActive(dlg);
            auto* files = Find<QListWidget>(dlg, "FileBox");
            Pick(dlg, c.File);
            files->setFocus();
            QTest::keyClick(files, Qt::Key_Return);
            ASSERT_TRUE(dlg.isVisible());
            EXPECT_TRUE(Find<QPushButton>(dlg, "OKBtn")->hasFocus());
            for (const char* name : {"SeparatorBox", "LayoutBox", "ItemBox1"}) {
                auto* list = Find<QComboBox>(dlg, name);
                list->setFocus();
                QTest::keyClick(list, Qt::Key_Return);
                ASSERT_TRUE(dlg.isVisible()) << name;
            }
            EXPECT_EQ(c.Count(), 0);
            Find<QPushButton>(dlg, "OKBtn")->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_FALSE(dlg.isVisible());
        });
        EXPECT_TRUE(ok);
        EXPECT_GT(c.Count(), 0);
    }
}

// Files that programs write today put a field holding the separator, a quote mark or a line
// end in quote marks: each such field is one field, without its marks, and a thousands
// separator within it is part of the amount. A line an unquoted separator splits into more
// fields than the file's other entries is named and never filed; a file whose every line has
// the same field more is read as the layout reads it. What is filed is what the saved
// portfolio holds when read back.
TEST_F(ImportDialogTest, QuotedFieldsAreFiledWholeAndLinesSplitOtherwiseAreLeftOut) {
    const struct {
        const char* What;
        int Mode;
        std::string Bytes;
        // Each entry read back: name, reference and amount (price or net).
        std::vector<std::string> Filed;
        const char* LeftOut; // what the dialog and the closing message name; "" for nothing
    } cases[] = {
        {"quoted transactions",
         0,
         "\"Alpha plc\",12/03/2021,Buy,1.50,1000,1512.50,\"Q2\"\r\n"
         "\"Smith, Jones plc\",13/03/2021,Buy,\"1,234.56\",10,\"12,345.60\",Q3\r\n"
         "Gamma plc,15/03/2021,Buy,1.50,1,000,1512.50,Q4\r\n"
         "\"Delta \"\"D\"\" plc\",16/03/2021,Buy,2.00,100,200.00,\"Q5\r\nmore\"\r\n",
         {"Alpha plc|Q2|1.5", "Smith, Jones plc|Q3|1234.56", "Delta \"D\" plc|Q5 more|2"},
         "line 3."},
        {"quoted dividends",
         1,
         "\"Smith, Jones plc\",01/06/2021,Ord,\"1,234.56\",12.34,1000,D1\n"
         "Alpha plc,01/07/2021,Ord,1,234.56,12.34,1000,D2\n"
         "Alpha plc,01/08/2021,Ord,34.56,3.45,1000,D3\n",
         {"Alpha plc|D3|34.56", "Smith, Jones plc|D1|1234.56"},
         "line 2."},
        {"the same field more on every line",
         0,
         "Alpha plc,12/03/2021,Buy,1.50,1000,1512.50,R1,GBP\n"
         "Beta plc,13/03/2021,Sell,2.00,400,795.00,R2,GBP\n",
         {"Alpha plc|R1|1.5", "Beta plc|R2|2"},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        CurrentPortfolio.InitEmpty();
        WriteFixture(DataPaths[KindPortfolio] + "/quoted.csv", c.Bytes);
        if (*c.LeftOut) box.Answer({mrOk});
        const bool ok = Run(c.Mode, [&c](TImportPortDlg& dlg) {
            Pick(dlg, "quoted.csv");
            EXPECT_EQ(Find<QComboBox>(dlg, "SeparatorBox")->currentText(), "Comma");
            EXPECT_EQ(Find<QComboBox>(dlg, "LayoutBox")->currentText(), "Standard All");
            auto* leftOut = Find<QLabel>(dlg, "LLinesLeftOut");
            EXPECT_EQ(leftOut->isVisible(), *c.LeftOut != '\0');
            EXPECT_TRUE(leftOut->text().contains(QString::fromLatin1(c.LeftOut)))
                << leftOut->text().toStdString();
            Click(Find<QPushButton>(dlg, "OKBtn"));
        });
        EXPECT_TRUE(ok);
        if (*c.LeftOut) {
            EXPECT_EQ(box.Last().Heading, "Import Incomplete");
            EXPECT_NE(box.Last().Message.find(c.LeftOut), std::string::npos) << box.Last().Message;
        }
        ASSERT_EQ(0, CurrentPortfolio.SaveToFile(PortfolioPath("quoted")));
        TPortfolio read{TPortfolio::TOwnFileState{}};
        ASSERT_TRUE(read.LoadFromFile(PortfolioPath("quoted")));
        std::vector<std::string> filed;
        const auto nameOf = [&read](int security) {
            return read.Securities->Records[static_cast<size_t>(security)].Name.Str();
        };
        const auto amount = [](double value) {
            std::ostringstream text;
            text << value;
            return text.str();
        };
        if (c.Mode == 0)
            for (int i = 1; i <= read.Transactions->Count; ++i) {
                const TTransactionRec& t = read.Transactions->At(i);
                filed.push_back(nameOf(t.SecurityNo) + "|" + t.Reference.Str() + "|" +
                                amount(t.Price));
            }
        else
            for (int i = 1; i <= read.Dividends->Count; ++i) {
                const TDividendRec& d = read.Dividends->At(i);
                filed.push_back(nameOf(d.SecurityNo) + "|" + d.Reference.Str() + "|" +
                                amount(d.Net));
            }
        std::sort(filed.begin(), filed.end());
        std::vector<std::string> expected = c.Filed;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(filed, expected);
        std::vector<std::string> names;
        for (int s = 1; s <= read.Securities->Count; ++s)
            names.push_back(nameOf(s));
        EXPECT_EQ(std::count(names.begin(), names.end(), "Gamma plc"), 0);
        EXPECT_EQ(std::count(names.begin(), names.end(), "\"Alpha plc\""), 0);
    }
}

// A file written in UTF-16 (with its mark) reads as its UTF-8 twin. In a UTF-8 file, a line an
// older program added in Windows-1252 is named and left out, and every other line is read as
// UTF-8: nothing is filed under a garbled name.
TEST_F(ImportDialogTest, FilesInOtherFormsReadAsWrittenAndLinesNotUtf8AreLeftOut) {
    const std::string utf8 = "M\xC3\xBCller AG,01/06/2021,Ord,\xC2\xA3"
                             "12.34,1.23,1000,D1\r\n"
                             "Caf\xC3\xA9,01/08/2021,Ord,\xE2\x82\xAC"
                             "3.00,0.30,500,D3\r\n";
    const struct {
        const char* What;
        std::string Bytes;
        std::vector<std::string> Filed;
        const char* LeftOut;
        const char* Lines;
    } cases[] = {
        {"UTF-16",
         Utf16Fixture(utf8),
         {"Caf\xE9|D3|3", "M\xFCller AG|D1|12.34"},
         "",
         "Import file: (2 lines)"},
        {"a line of Windows-1252 in UTF-8",
         "M\xC3\xBCller AG,01/06/2021,Ord,\xC2\xA3"
         "12.34,1.23,1000,D1\r\n"
         "M\xFCller AG,01/07/2021,Ord,\xA3"
         "5.00,0,1000,D2\r\n"
         "Caf\xC3\xA9,01/08/2021,Ord,\xE2\x82\xAC"
         "3.00,0.30,500,D3\r\n",
         {"Caf\xE9|D3|3", "M\xFCller AG|D1|12.34"},
         "Lines not copied because they are not written in UTF-8 as the rest of the file is: "
         "line 2.",
         "Import file: (3 lines)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        CurrentPortfolio.InitEmpty();
        WriteFixture(DataPaths[KindPortfolio] + "/forms.csv", c.Bytes);
        if (*c.LeftOut) box.Answer({mrOk});
        const bool ok = Run(1, [&c](TImportPortDlg& dlg) {
            Pick(dlg, "forms.csv");
            EXPECT_TRUE(
                Find<QPlainTextEdit>(dlg, "InputBox")
                    ->toPlainText()
                    .startsWith(QString::fromUtf8("M\xC3\xBCller AG,01/06/2021,Ord,\xC2\xA3")));
            EXPECT_EQ(Find<QComboBox>(dlg, "LayoutBox")->currentText(), "Standard All");
            EXPECT_EQ(Find<QLabel>(dlg, "LImportFileLines")->text().toStdString(), c.Lines);
            EXPECT_EQ(Find<QLabel>(dlg, "LLinesLeftOut")->text().toStdString(), c.LeftOut);
            Click(Find<QPushButton>(dlg, "OKBtn"));
        });
        EXPECT_TRUE(ok);
        if (*c.LeftOut) {
            EXPECT_EQ(box.Last().Message, c.LeftOut);
        }
        ASSERT_EQ(0, CurrentPortfolio.SaveToFile(PortfolioPath("forms")));
        TPortfolio read{TPortfolio::TOwnFileState{}};
        ASSERT_TRUE(read.LoadFromFile(PortfolioPath("forms")));
        std::vector<std::string> filed;
        for (int i = 1; i <= read.Dividends->Count; ++i) {
            const TDividendRec& d = read.Dividends->At(i);
            std::ostringstream entry;
            entry << read.Securities->Records[static_cast<size_t>(d.SecurityNo)].Name.Str() << '|'
                  << d.Reference.Str() << '|' << d.Net;
            filed.push_back(entry.str());
        }
        std::sort(filed.begin(), filed.end());
        EXPECT_EQ(filed, c.Filed);
        EXPECT_EQ(read.Securities->Count, 2);
    }
}
