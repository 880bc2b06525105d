/*
 * Holds the program-wide state and gives it its starting values in one pass, VarGloStartUp. The
 * per-kind arrays share one index, the file kind, and the functions that take a kind turn away
 * numbers outside 1..KindCount before they touch an array. SetDocumentFile stores path and short
 * name together, DocumentFileName makes the file's name from the two, and the folder, title and
 * "is it open" functions build on that name. VarGloStartUp empties CmdParams, so parameters have
 * to be read after it.
 */
#include "Globals.h"

#include <filesystem>

#include "FileRead.h"
#include "FileUtil.h"
#include "Folders.h"
#include "TextCompare.h"

int EditionNo = 3;
std::string EditionTitle;
std::string EditionShortTitle;
std::string EditionCode;
std::string EditionVersion;

// These values equal those SetCurrentYear assigns (2021 - 1906 = 115 for FirstTaxYear), so a
// change of year belongs in both places.
int ProgramYear = 2021;
std::string BuildCode = "2104";
int FirstTaxYear = 115;
int TaxYearCount = 12;
int TaxYearsBack = 10;
int YearPivot = 50;

std::array<bool, KindCount + 1> FileOpen{};
// Starts as false, which reads as unsaved, until ClearFileStates sets the entries to true.
std::array<bool, KindCount + 1> FileSaved{};
std::array<bool, KindCount + 1> FileLocked{};
std::array<std::string, KindCount + 1> FilePath;
std::array<std::string, KindCount + 1> FileShortName;
std::array<std::string, KindCount + 1> FileDescription;
std::array<std::string, KindCount + 1> PrevFile;
std::array<std::string, KindCount + 1> NextFile;
std::array<bool, 3> IndexLoaded{};
std::array<bool, 3> IndexSaved{};
bool FilesReloaded = false;
bool UpdateCancelled = false;

TFontSpec PresentationFont;
TCurrentSecurityID CurrentSecurity;
TCmdParams CmdParams;

namespace {

// EditionEntry uses the edition number as the index, so a row's place must equal its No.
const TEdition Editions[] = {
    {0, "-", "-", "-", "1.01", "Dummy"},
    {1, "Brandlewick 6", "Brandlewick 6", "BW6", "6.01", "Brandlewick 6"},
    {2, "Brandlewick 6 Plus", "Brandlewick 6 Plus", "BW6P", "6.01", "Brandlewick 6 Plus"},
    {3, "Brandlewick Quintrel 4", "Quintrel 4", "Qnt4", "4.01", "Quintrel 4"},
    {4, "Ravelline 2", "Ravelline 2", "RV2", "2.01", "Ravelline 2"},
    {5, "Brandlewick Mossgrove", "Mossgrove", "Mosg", "1.01", "Mossgrove"},
    {6, "Investment Fenwarden", "Fenwarden", "Club", "1.01", "Club"},
    {7, "Fenwarden Plus", "Fenwarden Plus", "FenP", "1.01", "Fenplus"},
    {8, "Brandlewick Analyst", "Brandlewick Analyst", "BWA", "1.01", "Dummy"},
};

} // namespace

const TEdition& EditionEntry(int editionNo) {
    // The bound 8 is the last row of the table and has to move with it; 0, 9 or -1 gives row 0.
    return editionNo >= 1 && editionNo <= 8 ? Editions[editionNo] : Editions[0];
}

void SetCurrentYear() {
    ProgramYear = 2021;
    BuildCode = "2104";
    FirstTaxYear = ProgramYear - 1906;
    TaxYearCount = 12;
    TaxYearsBack = 10;
}

void ClearSecurityID(TCurrentSecurityID& id) {
    id = TCurrentSecurityID{};
}

std::vector<std::string> CommandLineParameters(int argc, const char* const* argv,
                                               const std::string& folder) {
    std::vector<std::string> params;
    // Starts at 1 because argv[0] is not a parameter. A null pointer becomes an empty text, as a
    // std::string cannot be built from null.
    for (int i = 1; i < argc; ++i)
        params.emplace_back(argv[i] ? argv[i] : "");
    if (!params.empty()) params[0] = ResolveGivenFileName(params[0], folder);
    return params;
}

void TCmdParams::ReadParams(int argc, const char* const* argv) {
    const std::vector<std::string> given = CommandLineParameters(argc, argv, StartFolder());
    // The list counts from 0 and the slots from 1: with two parameters given, slots 1 and 2 take
    // given[0] and given[1], and slots 3 and 4 are emptied.
    for (size_t i = 1; i <= 4; ++i)
        params_[i] = i <= given.size() ? given[i - 1] : "";
}

void TCmdParams::HandOver(const std::vector<std::string>& params) {
    // One parameter handed over replaces slot 1 alone; a fifth is dropped.
    for (size_t i = 0; i < params.size() && i < 4; ++i)
        params_[i + 1] = params[i];
}

void TCmdParams::Clear() {
    params_.fill("");
}

void ClearFileStates() {
    FileOpen.fill(false);
    // True means nothing is waiting to be saved, which also holds for a kind with no file.
    FileSaved.fill(true);
    FileLocked.fill(false);
    for (auto* texts : {&FilePath, &FileShortName, &FileDescription, &PrevFile, &NextFile})
        texts->fill("");
    FileRead.fill(TFileRead());
}

void SetDocumentFile(int kind, const std::string& path) {
    if (kind < 1 || kind > KindCount) return;
    const auto k = static_cast<size_t>(kind);
    FilePath[k] = path;
    // Set together with the path, because DocumentFileName keeps the path's own extension only
    // while the two names agree.
    FileShortName[k] = FileNameNoExt(path);
}

std::string DocumentFileName(int kind) {
    if (kind < 1 || kind > KindCount) return "";
    const auto k = static_cast<size_t>(kind);
    const std::string& stored = FilePath[k];
    // A name given apart from the path ("corrupt") is the name the file is saved under.
    if (!stored.empty() && FileNameNoExt(stored) == FileShortName[k] &&
        SavesUnderOwnName(kind, stored))
        return std::filesystem::path(stored).filename().string();
    // Reached with no path, with a short name that differs from the path's, or when the save does
    // not keep the old extension.
    return FileShortName[k] + "." + KindsTable.Extension[k];
}

std::string DocumentFilePath(int kind) {
    if (kind < 1 || kind > KindCount) return "";
    const std::string& stored = FilePath[static_cast<size_t>(kind)];
    const std::string folder =
        stored.empty() ? DataPaths[kind] : std::filesystem::path(stored).parent_path().string();
    return AddBackslash(folder) + DocumentFileName(kind);
}

std::string ShownFileName(int kind) {
    if (kind < 1 || kind > KindCount) return "";
    const std::string name = DocumentFileName(kind);
    const std::string ext = ExtNoDot(name);
    // With the kind's own extension the point goes too: a nine-character name with a
    // three-character extension keeps 9 - 3 - 1 = 5 characters.
    if (!SameTextNoCase(ext, KindsTable.Extension[static_cast<size_t>(kind)])) return name;
    return name.substr(0, name.size() - ext.size() - 1);
}

bool IsOpenFileName(int kind, const std::string& fileName) {
    return kind >= 1 && kind <= KindCount && FileOpen[static_cast<size_t>(kind)] &&
           SameTextNoCase(DocumentFileName(kind), fileName);
}

bool IsOpenFileNamed(int kind, const std::string& bareName) {
    // The range test is needed here as well, since the extension is looked up before
    // IsOpenFileName makes its own test.
    return kind >= 1 && kind <= KindCount &&
           IsOpenFileName(kind, bareName + "." + KindsTable.Extension[static_cast<size_t>(kind)]);
}

void VarGloStartUp(const std::string& programFile) {
    CmdParams.Clear();
    PresentationFont = TFontSpec{};

    EditionNo = 3;
    // The texts are copied out of the row, so changing EditionNo later does not change them.
    const TEdition& edition = EditionEntry(EditionNo);
    EditionTitle = edition.FullTitle;
    EditionShortTitle = edition.ShortTitle;
    EditionCode = edition.Code;
    EditionVersion = edition.Version;

    SetCurrentYear();

    ClearFileStates();
    IndexLoaded.fill(false);
    IndexSaved.fill(true);

    SetProgramFolder(programFile);

    // The whole set is reset first; done after the next line, it would wipe entry 0 again.
    DataPaths = TOptDataPaths{};
    DataPaths[0] = AppDataPath();
    BackupPath = PresetBackupPath();

    ClearSecurityID(CurrentSecurity);
    YearPivot = 50;
}
