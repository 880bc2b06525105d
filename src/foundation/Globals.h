#pragma once

// Program-wide state: the edition of this build, the program year, the state of each open
// document, the active security and the command line. Every module reads these; VarGloStartUp
// fixes them, with the folders, before any window exists.

#include <array>
#include <string>
#include <vector>

#include "FileKinds.h"

// ---- Editions ----

struct TEdition {
    int No;
    const char* FullTitle;
    const char* ShortTitle;
    const char* Code;
    const char* Version;
    const char* Folder;
};

// The entry of an edition number; numbers outside 1..8 give the "-" entry.
const TEdition& EditionEntry(int editionNo);

extern int EditionNo;
extern std::string EditionTitle;
extern std::string EditionShortTitle;
extern std::string EditionCode;
extern std::string EditionVersion;

extern int ProgramYear;
extern std::string BuildCode;
extern int FirstTaxYear;
extern int TaxYearCount;
extern int TaxYearsBack;
extern int YearPivot;

// Sets ProgramYear, BuildCode and the tax-year globals.
void SetCurrentYear();
// The per-kind document state as at the start: no file of any kind open, nothing unsaved.
void ClearFileStates();

// ---- Per-kind document state, indexed by file kind 1..10 ----

extern std::array<bool, KindCount + 1> FileOpen;
extern std::array<bool, KindCount + 1> FileSaved;
extern std::array<bool, KindCount + 1> FileLocked;
extern std::array<std::string, KindCount + 1> FilePath;
extern std::array<std::string, KindCount + 1> FileShortName;
extern std::array<std::string, KindCount + 1> FileDescription; // at most 24 characters
extern std::array<std::string, KindCount + 1> PrevFile;
extern std::array<std::string, KindCount + 1> NextFile;

// The open file of each kind is kept by its full path, FilePath: where it was opened from or
// last saved to, under its own name and extension; FileShortName is that name without folder
// and extension, by which data files name one another. The functions below are the one place
// the open file's name is made from them.

// The file of the kind is now the one at the path (opened, saved, created, renamed).
void SetDocumentFile(int kind, const std::string& path);
// The name, without folder, that the open file of the kind is saved under: the name it was
// opened or last saved under ("anyb.2024" stays "anyb.2024"), but a file of an older format, a
// backup copy or an imported file takes the kind's own extension, as its save writes it.
std::string DocumentFileName(int kind);
// Where a save of the open file of the kind writes: the folder it was opened from or last
// saved in (the kind's data folder for a file with no place yet) and DocumentFileName.
std::string DocumentFilePath(int kind);
// The open file's name as titles show it: without the kind's own extension ("smith"), or whole
// when it is saved under another ("anyb.2024").
std::string ShownFileName(int kind);
// Whether a file of the kind is open under the name (without folder; in any case).
bool IsOpenFileName(int kind, const std::string& fileName);
// Whether the bare name, as other files name a file of the kind (the name and the kind's
// extension), is the open file of the kind. A file saved under another extension is named by
// no other file.
bool IsOpenFileNamed(int kind, const std::string& bareName);

// The RPI (1) and CPI (2) tables.
extern std::array<bool, 3> IndexLoaded;
extern std::array<bool, 3> IndexSaved;

// A data file was replaced or rewritten in one go (opened, created, copied into, updated in a
// batch): the entry windows then rebuild from their first entry and their change notices skip
// the refresh chain. One flag for every kind; the switches' refreshes clear it.
extern bool FilesReloaded;

// The cancel flag of long runs over files, lines or names: the update progress box's Cancel
// sets it, each update command clears it when it starts, and every loop of such a run tests it
// before its next item. It stays set after a run until the next command clears it.
extern bool UpdateCancelled;

// ---- Fonts, the active security, command-line parameters ----

// A font as the settings files describe it; the Qt layer turns it into a QFont.
struct TFontSpec {
    std::string Name;
    int Color = 0; // 0x00BBGGRR
    int Size = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
};
extern TFontSpec PresentationFont;

struct TCurrentSecurityID {
    std::string Name; // at most 24 characters
    std::string Code; // at most 16 characters
    std::string Text3;
    std::string Text4;
};
extern TCurrentSecurityID CurrentSecurity;
void ClearSecurityID(TCurrentSecurityID& id);

// Parameters 1 to argc - 1 of a command line given in the folder: parameter 1, the file to
// open, is resolved against that folder (ResolveGivenFileName), as the program works in its own
// folder from its start on and a second copy hands the name to a copy that works elsewhere.
std::vector<std::string> CommandLineParameters(int argc, const char* const* argv,
                                               const std::string& folder);

class TCmdParams {
public:
    // Stores parameters 1..4 of the command line given in the start folder; absent ones are
    // empty.
    void ReadParams(int argc, const char* const* argv);
    // A second start's parameters replace the stored ones in order, at most four; stored
    // parameters beyond the number handed over keep their values.
    void HandOver(const std::vector<std::string>& params);
    const std::string& Param(int n) const { return params_.at(static_cast<size_t>(n)); }
    void Clear();

private:
    std::array<std::string, 5> params_; // 1..4
};
extern TCmdParams CmdParams;

// ---- Start-up ----

// Runs the module's start-up: edition, year, per-kind state, program folder (from the program
// file given, or from the running executable when empty), settings folder, backup folder.
void VarGloStartUp(const std::string& programFile = "");
