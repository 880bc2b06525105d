/*
 * Keeps the state of picking a share or index: which list is shown, its lines, the row in it, and
 * the chosen name with its prices. FillNameList builds the lines from the index of all companies,
 * a companies file or a portfolio, then Position looks up the wanted name. TakeLine copies a row
 * into Name, Code and CompaniesFile, and LoadPrices turns such a name into the record and prices
 * in Chosen. CodesFirst swaps the two columns of the lines, so code that needs the name or the
 * code must check it first. All users share one object, so its state lasts from one use to the
 * next.
 */
#include "ChartNameChoice.h"

#include <algorithm>
#include <filesystem>

#include "Companies.h"
#include "CompaniesServices.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "Numbers.h"
#include "Portfolio.h"
#include "PriceDataList.h"
#include "PriceIndexes.h"
#include "TextCompare.h"

namespace {

// Portfolio lists: names first or codes first, with or without securities no longer held.
constexpr int PortfolioNamesAll = 1;
constexpr int PortfolioCodesAll = 2;
constexpr int PortfolioNamesHeld = 3;
constexpr int PortfolioCodesHeld = 4;

std::string Cut(const std::string& text, size_t length) {
    return text.size() > length ? text.substr(0, length) : text;
}

// A list line from "first \t second \t file [\t kind]".
TNameLine SplitLine(const std::string& text) {
    // "Alpha \t ALP \t main \t 2" (without the blanks) gives First "Alpha", Second "ALP", File
    // "main" and Kind '2'. Missing fields keep the line's defaults, and text after a fourth tab is
    // dropped.
    TNameLine line;
    std::string* fields[] = {&line.First, &line.Second, &line.File};
    size_t start = 0;
    for (int f = 0; f < 4; ++f) {
        const size_t tab = text.find('\t', start);
        const std::string field =
            text.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        if (f < 3)
            *fields[f] = field;
        else if (!field.empty())
            line.Kind = field[0];
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return line;
}

char IndexKindChar(int kind) {
    // The kind becomes one digit, so 3 gives '3'; a number that does not fit in one digit counts
    // as '1'.
    return kind >= 0 && kind <= 9 ? static_cast<char>('0' + kind) : '1';
}

bool IsLetter(char c) {
    const char upper = UpCaseChar(c);
    return upper >= 'A' && upper <= 'Z';
}

// No letter lets every line through, and "0-9" takes all that does not begin with A to Z, an empty
// first column included. Otherwise `letter` must be upper case, as only the line's side is
// converted. With codes first it is the code that is tested.
bool PassesLetter(const TNameLine& line, const std::string& letter) {
    if (letter.empty()) return true;
    const char first = line.First.empty() ? '\0' : UpCaseChar(line.First[0]);
    if (letter == "0-9") return !IsLetter(first);
    return first == letter[0];
}

bool IsIndexFile(const std::string& file) {
    return SameNameNoCase(file, "rpi") || SameNameNoCase(file, "cpi");
}

// The text serves only to notice that a file has changed. It is empty when the time cannot be
// read, as for a missing file.
std::string FileTimeText(const std::string& path) {
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(path, ec);
    return ec ? std::string() : std::to_string(time.time_since_epoch().count());
}

} // namespace

TChartNameChoice& ChartNameChoice() {
    static TChartNameChoice choice;
    return choice;
}

TChartNameChoice::TChartNameChoice() = default;

std::string TChartNameChoice::CompaniesPath(const std::string& file) {
    if (file.empty() || !IsPlainFileName(file)) return {};
    // When the file asked for is the one already open, its own path is used, which need not be in
    // the usual folder.
    if (IsOpenFileNamed(KindCompanies, file) && !FilePath[KindCompanies].empty())
        return FilePath[KindCompanies];
    return CompaniesFilePath(file);
}

std::string TChartNameChoice::ListPath() const {
    const int kind = FileKind();
    const std::string& file = ListFile[static_cast<size_t>(kind)];
    // An empty result means there is no file to list, and ListFileLines then shows an empty list.
    if (file.empty() || !IsPlainFileName(file)) return {};
    return AddBackslash(Folder[static_cast<size_t>(kind)]) + file;
}

std::string TChartNameChoice::IndexFileOf(const std::string& name, const std::string& code) const {
    return CompanyNameIndex.FileOfSecurity(name, code);
}

// ---- Choosing without the dialog ----

void TChartNameChoice::SelectName(const std::string& file, const std::string& name,
                                  const std::string& code) {
    Name = Cut(name, 24);
    Code = Cut(code, 16);
    // Set before LoadPrices, which reads the member both for the record and to recognise the
    // inflation tables.
    CompaniesFile = file;
    LoadPrices(CompaniesPath(file), Name, Code);
}

void TChartNameChoice::SelectCompaniesFile(const std::string& file) {
    ListKind = NameSourceCompanies;
    // The kind of list has changed even when the file name is refused; the file listed before then
    // stays. The name is expected without its extension, which is added here.
    if (!IsPlainFileName(file)) return;
    ListFile[KindCompanies] = file + "." + KindsTable.Extension[KindCompanies];
}

void TChartNameChoice::SelectPortfolioFile(const std::string& file) {
    ListKind = NameSourcePortfolio;
    if (!IsPlainFileName(file)) return;
    ListFile[KindPortfolio] = file + "." + KindsTable.Extension[KindPortfolio];
}

void TChartNameChoice::SetFromName(const TNameRecord& record) {
    Chosen.SetRecord(record);
    // Must come before FileKind() is used below. A record of any other source kind falls back to
    // the list of all companies.
    ListKind = record.SourceKind == NameSourcePortfolio || record.SourceKind == NameSourceCompanies
                   ? record.SourceKind
                   : NameSourceAll;
    // "abc" gives "A" and "3x" gives "0-9"; a record made from the full list gives no letter.
    std::string letter;
    if (!record.AllNames && !record.Name.empty())
        letter = IsLetter(record.Name[0]) ? std::string(1, UpCaseChar(record.Name[0])) : "0-9";
    // The kept list of all companies was filtered by the old letter, so it has to be built again.
    if (letter != Letter) MarkAllStale();
    Letter = letter;
    if (ListKind != NameSourceAll && IsPlainFileName(record.SourceFile)) {
        const int kind = FileKind();
        ListFile[static_cast<size_t>(kind)] = record.SourceFile + "." + KindsTable.Extension[kind];
        if (!record.SourceFolder.empty()) Folder[static_cast<size_t>(kind)] = record.SourceFolder;
    }
    Name = record.Name;
    Code = record.Code;
    // The index is asked first, so a company that has moved to another file is found there; the
    // record's own file is used only when the index gives none.
    CompaniesFile = IndexFileOf(Name, Code);
    if (CompaniesFile.empty()) CompaniesFile = record.CompaniesFile;
    PrevLink = record.PreviousFile;
    NextLink = record.NextFile;
    FillNameList(Name, Code, CompaniesFile);
    UpdateChartHints();
}

void TChartNameChoice::LoadPrices(const std::string& path, const std::string& name,
                                  const std::string& code) {
    // Cleared first, so that a call with an empty name or without a path cannot leave the prices
    // of the previous choice.
    Chosen.Clear();
    if (name.empty()) return;
    TNameRecord& rec = Chosen.Record();
    rec.Name = Cut(name, 24);
    rec.Code = Cut(code, 16);
    rec.SourceKind = ListKind;
    // The list of all companies has no such flag of its own: there it means that no letter narrows
    // the list.
    rec.AllNames = ListKind == NameSourceAll ? Letter.empty() : AllNames;
    rec.CompaniesFile = Cut(CompaniesFile, 16);
    if (ListKind != NameSourceAll) {
        const int kind = FileKind();
        rec.SourceFile = Cut(FileNameNoExt(ListFile[static_cast<size_t>(kind)]), 16);
        const std::string& folder = Folder[static_cast<size_t>(kind)];
        // The folder is recorded only when it differs from the program's own, so an empty
        // SourceFolder stands for the usual one. SetFromName leaves its folder alone in that case.
        if (!folder.empty() && !IsSameFile(folder, DataPaths[kind])) rec.SourceFolder = folder;
        rec.PreviousFile = Cut(PrevLink, 16);
        rec.NextFile = Cut(NextLink, 16);
    }
    // The inflation tables are charted as the program holds them, saved or not.
    if (IsIndexFile(CompaniesFile)) {
        const int indexKind = SameNameNoCase(CompaniesFile, "cpi") ? IndexKindCpi : IndexKindRpi;
        Chosen.SetIndexPrices(IndexTable(indexKind));
        return;
    }
    // The record keeps its name and source but has no prices.
    if (path.empty()) return;
    TCompanyRec company;
    TCodeRows dates{};
    int dateCount = 0;
    Companies.ReadEntryFromFile(path, rec.Name, rec.Code, company, dates, dateCount);
    Chosen.SetPrices(company, dates, dateCount);
}

// ---- The list ----

void TChartNameChoice::FillNameList(const std::string& name, const std::string& code,
                                    const std::string& file) {
    if (ListKind == NameSourceAll)
        ListAllCompanies();
    else
        ListFileLines();
    Position(name, code, file);
}

void TChartNameChoice::ListFileLines() {
    const std::string path = ListPath();
    const int kind = FileKind();
    // Holds all that shapes the lines: kind, column order, all or held, path and file time. If any
    // of them changes, the file is read again; if none does, the lines in place are kept.
    const std::string key = std::to_string(kind) + (CodesFirst ? "C" : "N") +
                            (AllNames ? "A" : "H") + path + "|" + FileTimeText(path);
    // The all-companies list is kept while a file list is shown; it is built again later.
    MarkAllStale();
    if (key == listedKey_) return;
    listedKey_ = key;
    lines_.clear();
    if (path.empty()) return;
    std::vector<std::string>* list = nullptr;
    if (kind == KindPortfolio) {
        const int mode = AllNames ? (CodesFirst ? PortfolioCodesAll : PortfolioNamesAll)
                                  : (CodesFirst ? PortfolioCodesHeld : PortfolioNamesHeld);
        CurrentPortfolio.MergeFromFile(path, mode);
        list = &CurrentPortfolio.Choices;
    } else {
        Companies.ListFileNames(path, CodesFirst ? 1 : 0);
        list = &Companies.ChoiceList;
    }
    for (const std::string& text : *list)
        lines_.push_back(SplitLine(text));
}

void TChartNameChoice::ListAllCompanies() {
    // The lines are about to be replaced, so the next file list must not take them for its own.
    listedKey_.clear();
    const std::string folder = DataPaths[KindCompanies];
    // A different folder or number of entries also makes the kept list stale. An entry that
    // changes without altering the count is not noticed here and needs MarkAllStale.
    if (folder != allFolder_ || CompanyNameIndex.Count() != allIndexCount_) allStale_ = true;
    if (allStale_) {
        allFolder_ = folder;
        allIndexCount_ = CompanyNameIndex.Count();
        all_.clear();
        // This sorts the shared index itself, so it has to come before the entries are read by
        // position.
        if (CodesFirst)
            CompanyNameIndex.SortByCode();
        else
            CompanyNameIndex.SortByName();
        for (int n = 0; n < CompanyNameIndex.Count(); ++n) {
            const TPriceDataEntry& e = CompanyNameIndex.ReadEntry(n);
            if (e.Name.Str().empty()) continue;
            TNameLine line;
            line.First = CodesFirst ? e.Code.Str() : e.Name.Str();
            line.Second = CodesFirst ? e.Name.Str() : e.Code.Str();
            line.File = e.FileName.Str();
            line.Kind = IndexKindChar(e.Kind);
            if (PassesLetter(line, Letter)) all_.push_back(std::move(line));
        }
        allStale_ = false;
    }
    // A copy, so that all_ is still there for the next call while lines_ may be replaced by a file
    // list.
    lines_ = all_;
}

// Takes the first line that fits and leaves the row at -1 when none does. An empty code or file
// fits any line, and for a portfolio the file is not compared at all.
void TChartNameChoice::Position(const std::string& name, const std::string& code,
                                const std::string& file) {
    row_ = -1;
    const bool checkFile = ListKind != NameSourcePortfolio && !file.empty();
    for (size_t i = 0; i < lines_.size(); ++i) {
        const TNameLine& line = lines_[i];
        const std::string& lineName = CodesFirst ? line.Second : line.First;
        const std::string& lineCode = CodesFirst ? line.First : line.Second;
        if (!SameTextNoCase(lineName, name)) continue;
        if (!code.empty() && !SameTextNoCase(lineCode, code)) continue;
        if (checkFile && !SameNameNoCase(line.File, FileNameNoExt(file))) continue;
        row_ = static_cast<int>(i);
        return;
    }
}

void TChartNameChoice::SetRow(int row) {
    row_ = row >= 0 && row < static_cast<int>(lines_.size()) ? row : -1;
}

// A row outside the list clears the selection but leaves Name, Code and CompaniesFile as they
// were.
void TChartNameChoice::TakeLine(int row) {
    SetRow(row);
    if (row_ < 0) return;
    const TNameLine& line = lines_[static_cast<size_t>(row_)];
    Name = Cut(CodesFirst ? line.Second : line.First, 24);
    Code = Cut(CodesFirst ? line.First : line.Second, 16);
    CompaniesFile = line.File;
}

// Finds the first line whose second column begins with the text, in either case: "al" finds "ALP".
// An empty text fits the first line, and -1 means no match.
int TChartNameChoice::FindSecondColumn(const std::string& text) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
        const std::string& second = lines_[i].Second;
        if (second.size() >= text.size() && SameTextNoCase(second.substr(0, text.size()), text))
            return static_cast<int>(i);
    }
    return -1;
}
