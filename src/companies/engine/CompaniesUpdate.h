#pragma once

// Prices copied into companies files: the last prices of a data source's download list (one new
// date in each file, the list's date, with the values the source's price layout gives) or the
// current prices of the open portfolio (one new date, the portfolio's price date). One file or
// every companies file of a folder is updated, one after another, through the open companies
// document; the prices window follows the run when it is open, the update progress box shows it
// and its Cancel stops it after the current name or file.

#include <string>
#include <utility>
#include <vector>

#include "PriceDigits.h"
#include "UpdateRunHost.h"

// The source of a run besides the data sources 1 to 5.
constexpr int SourceOpenPortfolio = -1;

// What a run asks of the prices window (tag 201) while it follows the run.
class TCompaniesUpdateWindow {
public:
    virtual ~TCompaniesUpdateWindow() = default;
    // A run begins: contents shown, commands updated, the main window repainted.
    virtual void PrepareForRun() = 0;
    virtual void ReloadForRun() = 0;
    // The heading row at the empty column after the last date takes the date (added to the file,
    // or found) and the first name row is selected; the date's index, 0 for no date.
    virtual int BeginUpdateColumn(const std::string& dateText) = 0;
    // The table shows the name at that display position, and the status bar its number.
    virtual void FollowName(int position, bool repaint) = 0;
    // The user typed in the window or started the run from it: the run may ask and warn.
    virtual bool Typed() const = 0;
};

// What a run asks of the rest of the program besides what every update run asks. The window a
// run from the open portfolio came from is the portfolio update window.
class TCompaniesUpdateHost : public TUpdateRunHost {
public:
    // The companies windows show the document again.
    virtual void RefreshCompaniesWindows() {}
};

class TUpdateCompPrices {
public:
    // The companies files of the folder being updated, by name.
    std::vector<std::string> FileList;
    // The run works through the open prices window, which follows it.
    bool UseWindow = false;
    // The data source whose download list updates the files.
    int UpdateSource = 0;
    // The caller has already offered to save the open companies file.
    bool SaveOffered = false;
    // Files saved, or changed in memory, by the last run.
    int FilesUpdated = 0;
    // The prices stored rounded to their names' ranges since the last run over files began (a
    // run over files asks nothing about them): for the one note that ends the caller's run.
    TRoundedPrices Rounded;

    void SetHost(TCompaniesUpdateHost* host) { host_ = host; }
    TCompaniesUpdateHost& Host() const;
    void SetWindow(TCompaniesUpdateWindow* window) { window_ = window; }
    bool WindowOpen() const { return window_ != nullptr; }

    void ListFiles(const std::string& folder, const std::string& extension);
    // Source 1..5 a download list, -1 the open portfolio; every companies file of the folder
    // (the files "rpi" and "cpi" left alone) or the one named (name and extension). A run over
    // other files than the open one first offers to save it, and opens it again at its end.
    void UpdateFiles(int source, const std::string& folder, bool allFiles,
                     const std::string& fileName);
    // The open document from the download list of the update source; the number of values
    // stored.
    int UpdateFromDownloadList();
    // The open document from the open portfolio's prices; the number of values stored.
    int UpdateFromPortfolio();

private:
    // One name's values of the run: the record and, per series, a value above 0.
    struct TNameValues {
        int Record = 0;
        std::vector<std::pair<int, double>> Values;
    };
    // Stores the values of each name, in display order, at the date, as the name's range keeps
    // them (those rounded are counted in Rounded), showing every progressStep-th name; the
    // window follows each name shown when followEach is set. The number stored.
    int StoreValues(const std::vector<TNameValues>& names, int dateIndex, int progressStep,
                    bool followEach);
    // The index of the run's date in the open document: the window's new column, or the date
    // added (or found) without it.
    int DateColumn(const std::string& dateText);
    bool RefusedAsLocked(const char* what) const;
    bool OfferToSaveOpenFile() const;
    void UpdateDocument(int source);
    void UpdateAllFiles(int source, const std::string& folder);
    void UpdateOneFile(int source, const std::string& folder, const std::string& fileName);

    TCompaniesUpdateHost* host_ = nullptr;
    TCompaniesUpdateWindow* window_ = nullptr;
};

// The program's one engine.
TUpdateCompPrices& UpdateCompPrices();
