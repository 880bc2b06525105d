/*
 * Walks a download list once per series letter and adds the entries whose name or code is not
 * found in that letter's files. The names already held are gathered and sorted first, then each
 * entry is looked up among them and, if new, goes into the first file with room. The global
 * Companies document is the shared working state: looking for room opens files into it, and a name
 * is added to whichever file is open then. Unsaved names are therefore saved before another file
 * takes the document, and once more at the end of a run.
 */
#include "SeriesBuild.h"

#include <algorithm>
#include <filesystem>

#include "Companies.h"
#include "CompaniesSeries.h"
#include "DownloadList.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Globals.h"
#include "MessageBox.h"
#include "PriceDataList.h"
#include "SwitchServices.h"
#include "TextCompare.h"
#include "Win1252.h"

namespace {

constexpr int FollowStep = 10;

bool LessNoCase(const std::string& a, const std::string& b) {
    return CompareTextNoCase(a, b) < 0;
}

// A path whose state cannot be read counts as absent, since the error is dropped and no exception
// leaves here.
bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

} // namespace

// The open price the price index holds for the name, else its close (lists of closes only never
// set the open), else the close of the file the name came from.
double TSeriesBuild::SamplePrice(const std::string& name, const std::string& code) const {
    const double open = PriceIndex.PriceOfSecurity(ValueOpen, name, code);
    if (open > 0) return open;
    const double close = PriceIndex.PriceOfSecurity(ValueClose, name, code);
    if (close > 0) return close;
    const auto fromFile = FileCloses.find(code);
    // With no entry for the code, the result is the index's own close, which is zero or less here.
    return fromFile == FileCloses.end() ? close : fromFile->second;
}

bool TSeriesBuild::Run(TDownloadList& list, TSeriesBuildView& view) {
    Added = 0;
    bool ok = true;
    for (int letter = 0; letter < SeriesLetters && ok && !UpdateCancelled; ++letter)
        ok = BuildLetter(letter, list, view);
    // A cancelled run still has ok true, so names added before the cancel are saved; after a
    // failure this save is skipped.
    if (ok && FileOpen[KindCompanies] && !FileSaved[KindCompanies])
        ok = GenSwitch().SaveFile(KindCompanies);
    return ok;
}

std::vector<std::string> TSeriesBuild::CollectNames(int letter) {
    std::vector<std::string> names;
    int missing = 0;
    // Missing numbers are counted over the whole walk, not in a row: a file found after a gap does
    // not reset the count. A cancel may leave the list partial, but BuildLetter then adds nothing
    // from it.
    for (int nn = 1;
         nn <= LastSeriesNumber && missing < MissingSeriesFilesAllowed && !UpdateCancelled; ++nn) {
        const std::string path = SeriesFilePath(Prefix, letter, nn);
        if (!Exists(path)) {
            ++missing;
            continue;
        }
        // The open file may hold names not yet saved.
        if (FileOpen[KindCompanies] && Companies.IsOpenFile(path)) {
            for (int c = 1; c <= Companies.Prices.CompanyCount; ++c) {
                const TCompanyRec& rec = Companies.Prices.Company[c];
                names.push_back(ByCode ? rec.Code : rec.Name);
            }
            continue;
        }
        Companies.ListFileNames(path, ByCode ? 3 : 2);
        names.insert(names.end(), Companies.ChoiceList.begin(), Companies.ChoiceList.end());
    }
    // The lookup in BuildLetter is a binary search, so it must use this same comparison.
    std::sort(names.begin(), names.end(), LessNoCase);
    return names;
}

bool TSeriesBuild::OpenSeriesFile(int letter, int number, TSeriesBuildView& view) {
    const std::string path = SeriesFilePath(Prefix, letter, number);
    if (FileOpen[KindCompanies] && Companies.IsOpenFile(path)) return true;
    if (FileOpen[KindCompanies] && !FileSaved[KindCompanies] &&
        !GenSwitch().SaveFile(KindCompanies))
        return false;
    if (Exists(path)) {
        if (!GenSwitch().OpenNamedFile(KindCompanies, path)) {
            ShowTaskMessage("Cannot Open File", "Cannot open Companies file " + FileNameText(path),
                            true, mbOK, mtWarning);
            return false;
        }
    } else {
        Companies.NewFile();
        FileOpen[KindCompanies] = true;
        // Nothing is on disk yet. While this stays true, neither the check above nor the end of
        // Run writes the new file.
        FileSaved[KindCompanies] = true;
        FilePath[KindCompanies] = path;
        FileShortName[KindCompanies] = FileNameNoExt(path);
        FileDescription[KindCompanies] = SeriesDescription(letter);
        GenSwitch().UpdateCommands();
        GenSwitch().UpdateFileBar(KindCompanies);
    }
    view.ShowFileName(std::filesystem::path(path).filename().string());
    return true;
}

int TSeriesBuild::FileWithRoom(int letter, int number, TSeriesBuildView& view) {
    for (int nn = number; nn <= LastSeriesNumber; ++nn) {
        if (!OpenSeriesFile(letter, nn, view)) return -1;
        // A file of 494 names takes one more; one of 495 sends the search to the next number. A
        // missing number is started as an empty file.
        if (Companies.Prices.CompanyCount < SeriesFileRoom) return nn;
    }
    return 0;
}

bool TSeriesBuild::BuildLetter(int letter, TDownloadList& list, TSeriesBuildView& view) {
    view.ShowNameProgress("Searching for new names");
    const std::vector<std::string> held = CollectNames(letter);
    const int count = list.EntryCount();
    int nn = 1;
    int ofLetter = 0;
    for (int i = 1; i <= count && !UpdateCancelled; ++i) {
        const std::string name = list.GetName(i);
        const std::string code = list.GetCode(i);
        const int index = LetterIndexOfName(name);
        if (index < letter) continue;
        // Each letter scans from the first entry: for index 2, entries of 0 and 1 are skipped and
        // the first of 3 ends the walk.
        if (index > letter) break;
        if (++ofLetter % FollowStep == 0) view.FollowEntry(i, count);
        view.ProcessMessages();
        if (std::binary_search(held.begin(), held.end(), ByCode ? code : name, LessNoCase))
            continue;
        const int room = FileWithRoom(letter, nn, view);
        if (room < 0) return false;
        if (room == 0) continue;
        // Later names of the letter start from this file, so full ones are not opened again.
        nn = room;
        const int before = Companies.Prices.CompanyCount;
        Companies.AddName(name, code, SamplePrice(name, code));
        // Only growth of the file counts as an added name.
        if (Companies.Prices.CompanyCount > before) ++Added;
    }
    return true;
}
