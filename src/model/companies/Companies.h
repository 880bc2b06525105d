#pragma once

// The open companies file: the price histories of up to 500 names on one date axis and up to
// 2500 sets of published results. One instance, Companies, serves the whole program; the
// company windows, charts, download updates and reports all work on it.

#include <memory>
#include <string>
#include <vector>

#include "CompanyResults.h"
#include "DatePrices.h"
#include "FileReadCheck.h"
#include "PriceImport.h"
#include "SafeFile.h"

struct TCompaniesImage;
struct TCompaniesFileHeader;
class TTextIn;

// One name of another companies file, as the price checks read it.
struct TFilePrice {
    std::string Name; // at most 24 characters
    std::string Code; // at most 16 characters
    double Close = 0;
    int32_t PriceDecimals = 0;
    double PriceScale = 0;
};

class TCompanies {
public:
    TCompanies();
    ~TCompanies();
    TCompanies(const TCompanies&) = delete;
    TCompanies& operator=(const TCompanies&) = delete;

    // ---- Document ----

    // Empties the document: no links, not close-only, store and results cleared, saved.
    void NewFile();
    // Opens a companies file, binary or an older text file. On failure the open document and
    // its state stay as they were.
    bool LoadFromFile(const std::string& fileName);
    // WriteCompaniesFile.
    int SaveToFile(const std::string& fileName, const TBackupChain& backups = {});
    void InsertEntry(int position);
    void DeleteEntry(int record);
    // Reads the kind tag of an older text file and, from version 5, its version letter.
    static void ReadTextHeader(TTextIn& in);
    // Where a file is read before it replaces the open document: a store of its own, kept
    // between reads so that a large file is not allocated afresh each time.
    TCompaniesImage& LoadImage();
    // Puts a document read elsewhere in place of the open one, with the header's state; the
    // image then holds the previous document.
    void TakeImage(TCompaniesImage& image, const std::string& fileName);

    // ---- Names (nothing happens unless a companies file is open, except the look-ups) ----

    int IndexOfName(const std::string& name) const;
    bool NameInUse(const std::string& name, const std::string& except) const;
    bool CodeInUse(const std::string& code, const std::string& except) const;
    void AddName(const std::string& name, const std::string& code, double samplePrice);
    void RenameName(const std::string& oldName, const std::string& newName);
    void RemoveName(const std::string& name);

    // ---- Results ----

    // Sorts by the table's order and hands back the new place of the result at the position.
    void SortResults(int& position);
    // The name of a result's company; empty for none.
    std::string ResultCompanyName(const TResultRec& result) const;

    // ---- Choice lists (each clears the list first) ----

    bool BuildChoiceList(int kind);
    bool BuildResultsChoiceList(int record);

    // ---- Other companies files ----

    // Fills the choice list from another file: kind 0 name, code and file; 1 code, name and
    // file (record order); 2 names; 3 codes (the file's alphabetical order). False, with an
    // empty list, when the file cannot be read.
    bool ListFileNames(const std::string& fileName, int kind);
    // Copies the named entry, or every one for "All Entries"; false when a single named entry
    // was refused as a duplicate.
    bool CopyFromFile(const std::string& fileName, int kind, const std::string& choice);
    bool IsFileFull(const std::string& fileName);
    std::string ReadFileTag(const std::string& fileName);
    bool IsFileLocked(const std::string& fileName);
    std::string ReadFileDescription(const std::string& fileName);
    void ReadFileLinks(const std::string& fileName, std::string& next, std::string& previous);
    // One name's record with the file's date axis and number of dates; a cleared record, a
    // template axis and 0 dates when no record matches.
    void ReadEntryFromFile(const std::string& fileName, const std::string& name,
                           const std::string& code, TCompanyRec& record, TCodeRows& dates,
                           int& dateCount);
    // The closes of every name of a file on one date: the date chosen ("-" for none) and one
    // entry per name; the number of names.
    int ReadPricesFromFile(const std::string& fileName, int toleranceDays, double targetDay,
                           std::string& dateText, std::vector<TFilePrice>& prices);
    // The same on several days, the file read once: one date text and one list per day, the
    // names in the same order in each.
    int ReadPricesFromFile(const std::string& fileName, int toleranceDays,
                           const std::vector<double>& targetDays,
                           std::vector<std::string>& dateTexts,
                           std::vector<std::vector<TFilePrice>>& prices);
    // True when the file is the one open as the document (same short name).
    bool IsOpenFile(const std::string& fileName) const;

    // ---- Repairs after a file is read ----

    void FillCodesFromList();
    void FillNamesFromList();
    // A name or code was changed by a repair.
    void MarkOrderChanged();
    void CheckResultLinks();
    void ResortIfNeeded();
    void RunRepairs();

    // ---- Price imports ----

    void ClearImportBuffer() { Import.Clear(); }
    void ImportDelimitedFile(const std::string& fileName, int separator, int textColumn,
                             int dateColumn, int openColumn, int closeColumn, int highColumn,
                             int lowColumn, int volumeColumn) {
        Import.ImportDelimitedFile(fileName, separator, textColumn, dateColumn,
                                   {openColumn, closeColumn, highColumn, lowColumn, volumeColumn});
    }
    void ImportTextFile(const std::string& fileName, int layout) {
        Import.ImportTextFile(fileName, layout);
    }
    int DetectImportLayout(const std::string& fileName, int& rows) {
        return Import.DetectImportLayout(fileName, rows);
    }
    std::string ImportRowText(int kind, int row) const { return Import.ImportRowText(kind, row); }
    int ImportColumnDecimals(int column) const { return Import.ImportColumnDecimals(column); }

    TDatePrices Prices;
    TResults Results;
    std::vector<std::string> ChoiceList;
    TPriceImport Import;
    bool Building = false;        // a batch build runs: no re-sort after reading
    bool Resort = false;          // the orders are re-sorted when the file is next read
    bool CopyToPortfolio = false; // the next copy adds securities to the open portfolio

private:
    // Reads another file into the other-file image; false when it cannot be read.
    bool ReadOtherFile(const std::string& fileName);
    TCompaniesImage& OtherFile();

    std::unique_ptr<TCompaniesImage> other_;
    std::unique_ptr<TCompaniesImage> load_;
    bool otherIsText_ = false;
    // Whether the file the other-file image holds is still as it was read.
    TFileReadCheck otherRead_;
};

extern TCompanies Companies;

// True when the file is a companies file of either format, judged from its first block alone:
// the binary file's tag, or the head of an older text file.
bool IsCompaniesFormat(const std::string& fileName);

// The version letter of the last companies file read; empty for an old text file before
// version 5.
extern std::string CompaniesSubVersion;
// Fill empty codes from the download list at the next read.
extern bool AddCodesRequest;
// Replace names by the download list's names of their codes at the next read.
extern bool UpdateNamesRequest;
