// The four steps through the names: within a portfolio or companies file, across to the files
// linked before and after it, or through the list of all companies fifty names at a time.

#include "ChartNameChoice.h"

#include <algorithm>

#include "ChartServices.h"
#include "Companies.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "SwitchServices.h"
#include "TextCompare.h"

namespace {

// These are the numbers the four step methods pass to Navigate, and the first list of moves there
// is indexed by them; the order must stay the same in all three.
constexpr int StepPreviousFile = 0;
constexpr int StepPreviousName = 1;
constexpr int StepNextName = 2;
constexpr int StepNextFile = 3;
// The file steps of the all-companies list move this many names.
constexpr int AllCompaniesPage = 50;

// No file shows as "-", so a hint for a missing link ends in "[-]".
std::string WithExtension(const std::string& file, int kind) {
    return file.empty() ? std::string("-") : file + "." + KindsTable.Extension[kind];
}

} // namespace

// Finds the current name in its list, moves from there, takes the new line and loads its prices.
// Both branches end with LoadPrices and then the hints, also when the list is empty; the empty
// name then leaves the chosen one cleared.
void TChartNameChoice::Navigate(int step) {
    if (ListKind == NameSourceAll) {
        ListAllCompanies();
        Position(Name, Code, CompaniesFile);
        const int moves[] = {-AllCompaniesPage, -1, 1, AllCompaniesPage};
        const int count = static_cast<int>(lines_.size());
        // A name not found (-1) counts as row 0. The result stays within the list: from row 20
        // fifty back gives 0, and from row 100 of 130 fifty forward gives 129. The upper bound is
        // held at 0 for an empty list, since clamp needs it not to be below the lower one.
        const int row = std::clamp(std::max(row_, 0) + moves[std::clamp(step, 0, 3)], 0,
                                   std::max(count - 1, 0));
        if (count == 0) {
            Name.clear();
            Code.clear();
            row_ = -1;
        } else {
            TakeLine(row);
        }
        LoadPrices(CompaniesPath(CompaniesFile), Name, Code);
        UpdateChartHints();
        return;
    }
    FillNameList(Name, Code, CompaniesFile);
    // Noted now because the step may be turned into a file step just below, and the previous file
    // must then be entered at its last name.
    const bool startedAsPreviousName = step == StepPreviousName;
    const int last = static_cast<int>(lines_.size()) - 1;
    // At the first line, or with no line found, the previous name lies in the previous file; past
    // the last line the next name lies in the next one. With no line found in a list that has
    // names, the next name is row -1 + 1, the first.
    if (step == StepPreviousName && row_ <= 0) step = StepPreviousFile;
    if (step == StepNextName && row_ >= last) step = StepNextFile;
    if (step == StepPreviousFile || step == StepNextFile)
        StepAcrossFiles(step, startedAsPreviousName);
    else
        row_ += step == StepPreviousName ? -1 : 1;
    if (lines_.empty()) {
        Name.clear();
        Code.clear();
        row_ = -1;
    } else {
        // When no linked file was entered the row is unchanged, so stepping past the end of the
        // last file keeps the same name.
        TakeLine(std::clamp(row_, 0, static_cast<int>(lines_.size()) - 1));
        // A companies list is itself the file holding the name; for a portfolio the file is looked
        // up by name and code.
        if (ListKind == NameSourceCompanies)
            CompaniesFile = FileNameNoExt(ListFile[KindCompanies]);
        else
            CompaniesFile = IndexFileOf(Name, Code);
    }
    LoadPrices(ListKind == NameSourceCompanies ? ListPath() : CompaniesPath(CompaniesFile), Name,
               Code);
    UpdateChartHints();
}

// Makes the linked file the list file and sets the row to start from. With no usable link it
// returns with the list and row as they were.
void TChartNameChoice::StepAcrossFiles(int step, bool startedAsPreviousName) {
    const bool next = step == StepNextFile;
    const int kind = FileKind();
    // The user is asked only when no link is known; AskLink may fill it, so the link is read after
    // this.
    if ((next ? NextLink : PrevLink).empty()) AskLink(next);
    const std::string link = next ? NextLink : PrevLink;
    if (link.empty() || !IsPlainFileName(link)) return;
    const std::string fileLeft = FileNameNoExt(ListFile[static_cast<size_t>(kind)]);
    ListFile[static_cast<size_t>(kind)] = link + "." + KindsTable.Extension[kind];
    FillNameList("", "", "");
    // Stepping back by name enters the previous file at its last name, so 12 lines give row 11; a
    // step by file starts at the first.
    row_ = !next && startedAsPreviousName ? static_cast<int>(lines_.size()) - 1 : 0;
    // From here the links are those of the file entered. BackLinkAfterNextFile needs them, as it
    // compares that file's own previous link with the file left.
    ReadFileLinks();
    if (next) BackLinkAfterNextFile(fileLeft);
}

// Both links are cleared first, so no path or no usable link leaves them empty instead of keeping
// those of another file.
void TChartNameChoice::ReadFileLinks() {
    PrevLink.clear();
    NextLink.clear();
    const std::string path = ListPath();
    if (path.empty()) return;
    const int kind = FileKind();
    std::string next;
    std::string previous;
    if (kind == KindPortfolio)
        TPortfolio::ReadFileLinks(path, next, previous);
    else
        Companies.ReadFileLinks(path, next, previous);
    const std::string current = FileNameNoExt(ListFile[static_cast<size_t>(kind)]);
    const std::string folder = AddBackslash(Folder[static_cast<size_t>(kind)]);
    // A link to the file itself, or to a file that is not there, counts as none.
    const auto usable = [&](const std::string& name) {
        return !name.empty() && IsPlainFileName(name) && !SameNameNoCase(name, current) &&
               !FindFileNoCase(folder + name + "." + KindsTable.Extension[kind]).empty();
    };
    if (usable(previous)) PrevLink = previous;
    if (usable(next)) NextLink = next;
}

void TChartNameChoice::AskLink(bool next) {
    const int kind = FileKind();
    std::string folder = Folder[static_cast<size_t>(kind)];
    std::string chosen;
    // Cancelling, or choosing the list file itself, leaves the link as it was.
    if (!ChartServices().ChooseLinkedFile(kind, next, folder, chosen)) return;
    const std::string link = FileNameNoExt(chosen);
    if (link.empty() || SameNameNoCase(link, FileNameNoExt(ListFile[static_cast<size_t>(kind)])))
        return;
    Folder[static_cast<size_t>(kind)] = folder;
    (next ? NextLink : PrevLink) = link;
    // The link is already set in memory, so the step can go on even when StoreLink does not get it
    // into the file.
    StoreLink(next, link);
}

// Writes the link into the current list file, so ListFile must already name the file that is to
// hold it.
void TChartNameChoice::StoreLink(bool next, const std::string& link) {
    if (link.empty()) return;
    const int kind = FileKind();
    const std::string current = FileNameNoExt(ListFile[static_cast<size_t>(kind)]);
    // A function rather than a value, because the answer is needed again after the file may have
    // been opened.
    const auto isOpen = [&] { return IsOpenFileNamed(kind, current); };
    // The link lives in the file itself: it is opened for it, after the modified question.
    if (!isOpen() &&
        (!GenSwitch().AskSaveModified(kind) || !GenSwitch().OpenNamedFile(kind, ListPath())))
        return;
    // Checked again after opening; a locked file is left unchanged. The global link arrays need
    // the leading :: because the class has methods of the same names.
    if (!isOpen() || FileLocked[static_cast<size_t>(kind)]) return;
    (next ? ::NextFile : ::PrevFile)[static_cast<size_t>(kind)] = link;
    GenSwitch().FileChanged(kind);
    GenSwitch().SaveFile(kind);
}

// After going from A to B by the next link, B's previous link becomes A, so the way back leads to
// where the user came from. Nothing is written when it already does.
void TChartNameChoice::BackLinkAfterNextFile(const std::string& fileLeft) {
    if (fileLeft.empty() || SameNameNoCase(fileLeft, PrevLink)) return;
    PrevLink = fileLeft;
    Chosen.Record().PreviousFile = fileLeft.substr(0, 16);
    StoreLink(false, fileLeft);
}

// ---- Hints ----

std::array<std::string, 6> TChartNameChoice::ChartHints() const {
    std::array<std::string, 6> hints;
    if (ListKind == NameSourceAll) {
        hints[0] = "Plot chart for name fifty names back in Company names list";
        hints[1] = "Plot chart for previous name in Company names list";
        hints[2] = "Plot chart for next name in Company names list";
        hints[3] = "Plot chart for name fifty names forward in Company names list";
    } else {
        const int kind = FileKind();
        const std::string kindName = kind == KindPortfolio ? "Portfolio" : "Companies";
        const std::string file =
            WithExtension(FileNameNoExt(ListFile[static_cast<size_t>(kind)]), kind);
        hints[0] = "Plot chart for first name in previous " + kindName + " file [" +
                   WithExtension(PrevLink, kind) + "]";
        hints[1] = "Plot chart for previous name in this " + kindName + " file [" + file + "]";
        hints[2] = "Plot chart for next name in this " + kindName + " file [" + file + "]";
        hints[3] = "Plot chart for first name in next " + kindName + " file [" +
                   WithExtension(NextLink, kind) + "]";
    }
    hints[4] = "Pause AutoPlot";
    hints[5] = "AutoPlot: Plot chart for next name after " +
               std::to_string(MiscOper.AutoPlotDelay) + " seconds";
    return hints;
}

void TChartNameChoice::UpdateChartHints() {
    ChartServices().NotifyChartHints(ChartHints());
}
