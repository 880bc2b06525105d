/*
 * Gives the bank window tests a program state of their own and puts the globals back afterwards.
 * The fixture's constructor points the data folder into the temporary home, installs the switches
 * and main window, and writes two empty bank files, one of which counts as open. The general
 * switch passes changes of the bank file on to the bank switch, so the windows refresh as entries
 * change. The destructor closes the windows while the switches are still installed, and only then
 * undoes the rest.
 */
#include "BankTestKit.h"

#include <filesystem>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "BankFigures.h"
#include "BankSwitch.h"
#include "Dates.h"
#include "FileKinds.h"
#include "Folders.h"
#include "Globals.h"
#include "ReportChoices.h"

void TBankGenSwitch::FileChanged(int kind) {
    TGenSwitchServices::FileChanged(kind);
    if (kind == KindBank) TBankSwitch::Instance().RefreshAllWindows();
}

void TBankGenSwitch::CloseWindowsOfKind(int kind) {
    // A window's tag holds its file kind in the hundreds: tags from 100 times the kind up to 99
    // more belong to it.
    for (QWidget* form : OpenMdiForms())
        if (WindowTag(form) / 100 == kind) delete MdiFrameOf(form);
}

// The account's own call returns 0 for success, which is turned into true here. Any other kind is
// refused.
bool TBankGenSwitch::SaveFile(int kind) {
    return kind == KindBank && BankAccount.SaveToFile(FilePath[KindBank]) == 0;
}

void TBankGenSwitch::ShowRowStatus(int row, int count, int maximum) {
    RowStatus =
        std::to_string(row) + " of " + std::to_string(count) + " [" + std::to_string(maximum) + "]";
}

TBankTest::TBankTest() {
    // Comes before the files are written, since PathOf builds their paths from this folder.
    DataPaths[KindBank] = home.Sub("Bank");
    std::filesystem::create_directories(DataPaths[KindBank]);
    DelDates.BankDate = "01Jan00";
    VarRepStartUp();
    SetGenSwitch(&gen);
    main.setCentralWidget(new QMdiArea);
    main.resize(1000, 700);
    main.show();
    TBankSwitch::Instance().MainWindow = &main;
    for (const std::string name : {"Savings", "Current"}) {
        BankAccount.InitEmpty();
        EXPECT_EQ(BankAccount.SaveToFile(PathOf(name)), 0);
    }
    // The account left in memory is empty, just as the file "Current" was written, so marking it
    // open and saved is true from the start.
    FileOpen[KindBank] = true;
    FilePath[KindBank] = PathOf("Current");
    FileShortName[KindBank] = "Current";
    FileSaved[KindBank] = true;
    FilesReloaded = false;
}

TBankTest::~TBankTest() {
    for (QWidget* form : OpenMdiForms())
        delete MdiFrameOf(form);
    TBankSwitch::Instance().MainWindow = nullptr;
    SetGenSwitch(nullptr);
    BankAccount.InitEmpty();
    FileOpen[KindBank] = false;
    FilePath[KindBank].clear();
    FileShortName[KindBank].clear();
    // The saved paths and dates are members initialised before the constructor's body changed the
    // globals, so they hold the earlier values.
    DataPaths = savedPaths;
    DelDates = savedDates;
    VarRepStartUp();
}

TBankEntry TBankTest::Entry(int category, const std::string& description, const std::string& date,
                            double amount, const std::string& reference) {
    TBankEntry e;
    // The category is kept in one byte, so it must lie between 0 and 255.
    e.Category = static_cast<uint8_t>(category);
    e.Description = description;
    e.Reference = reference;
    e.DateText = date;
    e.DayNumber = TextToDay(date);
    e.Amount = amount;
    return e;
}

void TBankTest::Add(int category, const std::string& description, const std::string& date,
                    double amount, const std::string& reference) {
    InsertBankEntry(Table(), Table().Count + 1,
                    Entry(category, description, date, amount, reference));
}

std::string TBankTest::PathOf(const std::string& name) const {
    return DataPaths[KindBank] + "/" + name + ".ba3";
}
