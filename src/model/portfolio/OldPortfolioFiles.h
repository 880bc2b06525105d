#pragma once

// What the portfolio reader needs for the files of older versions beyond their record layouts:
// the currency lines and the bank accounts that only version 4 files hold, and the conversion
// that moves a version 4 portfolio's total into a companies file and its bank accounts into
// separate bank files.

#include <string>
#include <vector>

class TLineReader;
class TPortfolio;
struct TCurrencyRec;

// A version 4 file holds at most this many bank accounts.
constexpr int MaxOldBankAccounts = 5;

struct TOldBankEntry {
    int Account = 0; // 1..5
    std::string DateText;
    std::string Text; // at most 24 characters; a category prefix may come first
    double Amount = 0;
};

struct TOldBankAccount {
    std::string Name; // at most 20 characters
    double Balance = 0;
};

struct TOldBankData {
    std::vector<TOldBankEntry> Entries;
    std::vector<TOldBankAccount> Accounts; // the first MaxOldBankAccounts of the file's
};

// The currency lines of a version 4 header: symbol, minor-unit symbol, minor units.
void ReadVersion4Currency(TLineReader& in, TCurrencyRec& currency);
// The bank data that a version 4 file holds after its dividends. Every account is read, so
// that the lines after them are reached, but only the first five are kept: entries name no
// other.
void ReadOldBankData(TLineReader& in, TOldBankData& data);

// What the conversion asks of the windows around the documents. The Qt layer installs the real
// services; the default asks its questions through the message box, saves through the shared
// save command, accepts every proposed bank file name and shows no windows.
class TOldFileServices {
public:
    virtual ~TOldFileServices() = default;

    // "Save that file first?" for the open file of the kind; false on Cancel.
    virtual bool AskSaveModified(int kind);
    // Saves the open companies (2) or bank (3) file under its name; true when saved.
    virtual bool SaveFile(int kind);
    virtual void UpdateFileBar(int kind) { (void)kind; }
    virtual void CloseWindowsOfKind(int kind) { (void)kind; }
    virtual void RefreshCompanyWindows() {}
    // Opens, or brings up to date, the associated-files window on its bank-files list.
    virtual void ShowAssocBankFiles() {}
    virtual void CloseAssocFiles() {}
    virtual void RefreshMainWindow() {}
    // Lets the windows settle between the steps the user watches.
    virtual void Pause(double seconds) { (void)seconds; }
    // The "Create Separate Bank File" dialog, filled with a proposal; true on OK.
    virtual bool AskBankFileName(std::string& fileName, std::string& description) {
        (void)fileName, (void)description;
        return true;
    }
};

// The installed services; nullptr restores the default.
void SetOldFileServices(TOldFileServices* services);
TOldFileServices& OldFileServices();

// The steps after a version 4 file has been read: the total file opened or made, then the bank
// accounts split into bank files. A Cancel at either save question ends them.
void ConvertVersion4(TPortfolio& portfolio, const TOldBankData& bank);
// One bank file per old account, named by the user, with the portfolio's entries linked to it.
void SplitOldBankData(TPortfolio& portfolio, const TOldBankData& bank);
// After the steps that follow every load: the portfolio total's name added to the open total
// file.
void StoreVersion4Total(TPortfolio& portfolio);
// "Bank0001" to "Bank0999": the first name of no bank file in the Bank data folder; empty when
// all are taken.
std::string ProposeBankFileName();
