// The companies file's list windows whose dialogs edit or delete (names and results), each on
// the road of ListWindowCases.h: the entry a dialog showed is the one changed or deleted in the
// saved file. With "Matching Files" on and the portfolio of the same name open, deleting a name
// first asks on screen whether to delete it from both files.

#include <functional>
#include <memory>
#include <string>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "ChartEntryDialog.h"
#include "Companies.h"
#include "CompaniesTestKit.h"
#include "CompanyNamesWindow.h"
#include "DateTimeEdits.h"
#include "Dates.h"
#include "DialogTestKit.h"
#include "FileKinds.h"
#include "Globals.h"
#include "ListWindowCases.h"
#include "MessageBox.h"
#include "NumberEdits.h"
#include "QtMessageBox.h"
#include "ResultsDialog.h"
#include "ResultsWindow.h"
#include "ScriptedMessageBox.h"

namespace {

using TTexts = TListWindowCase::TTexts;

constexpr const char* FileName = "names";

// Made by the fixture: what a case's steps use of it.
std::function<void(const TTexts& names)> MakeNamesFile;
std::function<std::string()> NamesPath;

void OK(QDialog& dlg) {
    Click(Find<QPushButton>(dlg, "OKBtn"));
}

std::string Text(const QString& text) {
    return text.toStdString();
}

// The open companies file saved and read back; the entries of what was read.
std::function<TTexts()> SavedAs(const std::function<TTexts(const TCompanies&)>& read) {
    return [read] {
        EXPECT_EQ(0, Companies.SaveToFile(NamesPath()));
        auto back = std::make_unique<TCompanies>();
        EXPECT_TRUE(back->LoadFromFile(NamesPath()));
        return read(*back);
    };
}

TTexts NamesRead(const TCompanies& file) {
    TTexts texts;
    const TDatePrices& p = file.Prices;
    for (int n = 1; n <= p.CompanyCount; ++n) {
        const TCompanyRec& rec = p.Company[static_cast<size_t>(n)];
        texts.push_back(rec.Name + (rec.Code == "NEW" ? " NEW" : ""));
    }
    return texts;
}

// ---- The windows ----

TListWindowCase Names() {
    TListWindowCase c;
    c.Name = "Names";
    c.Seed = [](const TTexts& keys) { MakeNamesFile(keys); };
    c.Make = [] { return new TEnterCompNames; };
    c.Dialog = []() -> QDialog& { return ChartEntryDlg(); };
    c.Add = [](QDialog& dlg, const std::string& key) {
        Type(Find<QLineEdit>(dlg, "NameEdit"), QString::fromStdString(key));
        Type(Find<QLineEdit>(dlg, "CodeEdit"), QString::fromStdString(key.substr(0, 3)));
        OK(dlg);
    };
    c.Shown = [](QDialog& dlg) { return Text(Find<QLineEdit>(dlg, "NameEdit")->text()); };
    c.Edit = [shown = c.Shown](QDialog& dlg, const std::string& key) {
        EXPECT_EQ(key, shown(dlg));
        Type(Find<QLineEdit>(dlg, "CodeEdit"), "NEW");
        OK(dlg);
    };
    c.Saved = SavedAs(NamesRead);
    c.Edited = [](const std::string& key) { return key + " NEW"; };
    c.EditRoad = {"EditBtn"};
    c.DeleteRoad = {"DeleteBtn"};
    return c;
}

// The file is matched with the open portfolio of its name: the question whether to delete the
// name from both files comes on screen first, and is answered No (this file only).
TListWindowCase NamesMatchedWithPortfolio() {
    TListWindowCase c = Names();
    c.Name = "NamesMatchedWithPortfolio";
    c.Edit = nullptr;
    c.DeleteRoad = {nullptr, Qt::Key_Delete};
    c.BeforeDelete = [] {
        MiscOper.MatchingFiles = true;
        FileOpen[KindPortfolio] = true;
        FileShortName[KindPortfolio] = FileName;
        static TQtMessageBox onScreen;
        SetMessageBoxService(&onScreen);
    };
    c.Question = [](QWidget* question) {
        auto* box = qobject_cast<QMessageBox*>(question);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ("Delete Name", box->text().toStdString());
        Click(Find<QPushButton>(*box, "NoBtn"));
    };
    return c;
}

// Results sort by the company's name and then by date.
TListWindowCase Results() {
    TListWindowCase c;
    c.Name = "Results";
    c.Seed = [](const TTexts& keys) {
        MakeNamesFile({"Alpha", "Bravo", "Charlie", "Delta", "Echo"});
        TResults& r = Companies.Results;
        for (const std::string& key : keys) {
            r.InsertEntry(r.Count + 1);
            TResultRec& rec = r.Result[static_cast<size_t>(r.Count)];
            rec.Company = Companies.IndexOfName(key);
            rec.Date = "31Dec20";
            rec.Day = TextToDay("31Dec20");
            rec.Kind = 'F';
            rec.Sales = 100;
        }
    };
    c.Make = [] { return new TEnterResults; };
    c.Dialog = []() -> QDialog& { return ResultsDlg(); };
    c.Add = [](QDialog& dlg, const std::string& key) {
        Choose(Find<QComboBox>(dlg, "TypeBox"), "Final");
        Choose(Find<QComboBox>(dlg, "CompanyBox"), QString::fromStdString(key));
        Type(Find<TDateEdit>(dlg, "DateEdit"), "31Dec20");
        Type(Find<TNumberEdit>(dlg, "SalesEdit"), "100");
        OK(dlg);
    };
    c.Shown = [](QDialog& dlg) { return Text(Find<QComboBox>(dlg, "CompanyBox")->currentText()); };
    c.Edit = [shown = c.Shown](QDialog& dlg, const std::string& key) {
        EXPECT_EQ(key, shown(dlg));
        Type(Find<TNumberEdit>(dlg, "SalesEdit"), "300");
        OK(dlg);
    };
    c.Saved = SavedAs([](const TCompanies& file) {
        TTexts texts;
        for (int n = 1; n <= file.Results.Count; ++n) {
            const TResultRec& r = file.Results.Result[static_cast<size_t>(n)];
            texts.push_back(file.ResultCompanyName(r) + " " + r.Date + " " +
                            std::to_string(r.Sales));
        }
        return texts;
    });
    c.Edited = [](const std::string& key) { return key + " 31Dec20 300"; };
    c.EditRoad = {nullptr, Qt::Key_Return};
    c.DeleteRoad = {"PopupDelete"};
    return c;
}

class CompanyListWindowsShownEntryTest
    : public TCompaniesTest,
      public ::testing::WithParamInterface<TListWindowCase (*)()> {
protected:
    CompanyListWindowsShownEntryTest() {
        MiscOper.MatchingFiles = false;
        MakeNamesFile = [this](const TTexts& names) {
            MakeFile(FileName, names, {"04Jan21", "11Jan21"});
            Open(FileName);
            FileOpen[KindCompanies] = true;
            FileShortName[KindCompanies] = FileName;
            FilePath[KindCompanies] = CompaniesPath(FileName);
        };
        NamesPath = [this] { return CompaniesPath(FileName); };
    }
    ~CompanyListWindowsShownEntryTest() override {
        FileOpen[KindPortfolio] = false;
        FileShortName[KindPortfolio].clear();
        MakeNamesFile = nullptr;
        NamesPath = nullptr;
    }

    TScriptedMessageBox unexpected;
};

} // namespace

TEST_P(CompanyListWindowsShownEntryTest, TheEntryTheDialogShowedIsTheOneChangedInTheSavedFile) {
    TListWindowCase c = GetParam()();
    c.Kind = KindCompanies;
    RunShownEntryRoad(c);
}

INSTANTIATE_TEST_SUITE_P(CompanyWindows, CompanyListWindowsShownEntryTest,
                         ::testing::Values(&Names, &NamesMatchedWithPortfolio, &Results),
                         [](const ::testing::TestParamInfo<TListWindowCase (*)()>& info) {
                             return std::string(info.param().Name);
                         });
