#pragma once

// The current chart name: the security last chosen for charting, where it was chosen (a
// portfolio file's securities, a companies file's names, or every name of every companies
// file), and its prices, read from its companies file into a chart name. One instance serves
// the whole run: the "Select Company Name" dialog shows and changes it, the chart windows, the
// company switch and the screens choose names through it without showing the dialog, and its
// four steps (previous file, previous name, next name, next file) move the charts on.

#include <array>
#include <string>
#include <vector>

#include "ChartNames.h"

// One line of a name list: two columns in the chosen order, the companies file that holds the
// name (without extension) and its data kind ('1' closes, '2' open, close and volume, '5' open,
// close, high, low and volume).
struct TNameLine {
    std::string First;
    std::string Second;
    std::string File;
    char Kind = '1';
};

class TChartNameChoice {
public:
    TChartNameChoice();

    // ---- What is chosen ----
    int ListKind = NameSourceAll; // 0 all companies, 1 a portfolio file, 2 a companies file
    std::string Name;             // at most 24 characters
    std::string Code;             // at most 16
    std::string CompaniesFile;    // the file holding the name, without extension
    // The list file of kinds 1 and 2 (with extension) and the folder of each kind.
    std::array<std::string, 3> ListFile;
    std::array<std::string, 3> Folder;
    // The files linked before and after the list file (without extension).
    std::string PrevLink;
    std::string NextLink;
    bool CodesFirst = false;
    // The letter filter of the all-companies list: empty for all, "0-9" or "A" to "Z".
    std::string Letter;
    // Portfolio lists include securities no longer held.
    bool AllNames = false;
    // The chosen name with its prices.
    TNameData Chosen;

    // ---- What the company switch keeps here ----
    bool UseWithoutShowing = false;
    std::string Prompt; // the dialog's caption for its next showing
    std::string RememberedName;
    std::string RememberedCode;

    // ---- Choosing without the dialog ----
    // The name of that companies file (name without extension) becomes the chosen one, with its
    // prices.
    void SelectName(const std::string& file, const std::string& name, const std::string& code);
    void SelectCompaniesFile(const std::string& file);
    void SelectPortfolioFile(const std::string& file);
    // Takes a chart window's name back, so that the steps start from it.
    void SetFromName(const TNameRecord& record);
    void PreviousFile() { Navigate(0); }
    void PreviousName() { Navigate(1); }
    void NextName() { Navigate(2); }
    void NextFile() { Navigate(3); }
    // Step 0 previous file, 1 previous name, 2 next name, 3 next file; ends with the new
    // name's prices.
    void Navigate(int step);
    // Clears the chosen name; with a name, reads its prices from the companies file (the RPI
    // and CPI tables from memory).
    void LoadPrices(const std::string& path, const std::string& name, const std::string& code);
    // The hints of the chart windows' navigation commands, handed to the company switch.
    void UpdateChartHints();
    std::array<std::string, 6> ChartHints() const;

    // ---- The list the dialog shows ----
    // The kind of file the list needs (all companies count as companies).
    int FileKind() const { return ListKind == NameSourcePortfolio ? 1 : 2; }
    std::string ListPath() const;
    // Lists the names of the list kind (the file's, or all companies' through the letter
    // filter) and selects the line of the name, code and file; no line when none matches.
    void FillNameList(const std::string& name, const std::string& code, const std::string& file);
    const std::vector<TNameLine>& Lines() const { return lines_; }
    int Row() const { return row_; }
    void SetRow(int row);
    // The name, code and companies file of line `row` become the chosen ones.
    void TakeLine(int row);
    // The first line whose second column begins with the text, without regard to case; -1.
    int FindSecondColumn(const std::string& text) const;
    // The order, the letter filter or the companies folder changed: the all-companies list is
    // built again when next needed.
    void MarkAllStale() { allStale_ = true; }
    // Reads the previous and next files linked to the list file.
    void ReadFileLinks();
    // The path of a companies file by its name without extension: the open file where it
    // lies, any other in the companies data folder.
    static std::string CompaniesPath(const std::string& file);

private:
    void ListFileLines();
    void ListAllCompanies();
    void Position(const std::string& name, const std::string& code, const std::string& file);
    void StepAcrossFiles(int step, bool startedAsPreviousName);
    // Asks for the file before or after the list file and keeps it as the link.
    void AskLink(bool next);
    // Stores a link in the list file's own document, which is opened for it when needed.
    void StoreLink(bool next, const std::string& link);
    void BackLinkAfterNextFile(const std::string& fileLeft);
    std::string IndexFileOf(const std::string& name, const std::string& code) const;

    std::vector<TNameLine> lines_;
    std::vector<TNameLine> all_;
    int row_ = -1;
    bool allStale_ = true;
    std::string allFolder_;
    int allIndexCount_ = -1;
    // What the file list was read from, so that it is not read again unchanged.
    std::string listedKey_;
};

// The program's one chart name.
TChartNameChoice& ChartNameChoice();
