#include "SeriesMerge.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>
#include <filesystem>
#include <map>

#include "Companies.h"
#include "CompaniesFile.h"
#include "CompaniesSeries.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "InputFile.h"
#include "MergeJournal.h"
#include "PriceMerge.h"
#include "SafeFile.h"
#include "TextCompare.h"

namespace fs = std::filesystem;

namespace {

constexpr int HashFilesChecked = 5;
constexpr int LastTempNumber = 99;
constexpr const char* BackupEnding = ".premerge";
constexpr std::uint64_t MaxJournalBytes = 1 << 20;

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Remove(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    return !ec;
}

bool Rename(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

int Percent(double part, double whole) {
    return whole <= 0 ? 0 : std::min(100, static_cast<int>(std::lround(part / whole * 100)));
}

// A file of the Companies data folder.
std::string InFolder(const std::string& name) {
    return AddBackslash(DataPaths[KindCompanies]) + name;
}

std::string FileName(const std::string& path) {
    return fs::path(path).filename().string();
}

std::string LetterCaption(int letter) {
    return std::string(1, static_cast<char>(std::toupper(SeriesLetter(letter))));
}

// The description of a merged file.
std::string MergedDescription(int letter) {
    if (letter == 0) return "Names starting: 0-9";
    return "Names starting:  " + LetterCaption(letter);
}

// The companies document becomes an empty file of that path, not yet saved.
void StartDocument(const std::string& path, const std::string& description) {
    Companies.NewFile();
    FileOpen[KindCompanies] = true;
    FileSaved[KindCompanies] = true;
    FilePath[KindCompanies] = path;
    FileShortName[KindCompanies] = FileNameNoExt(path);
    FileDescription[KindCompanies] = description;
}

void ForgetDocument() {
    Companies.NewFile();
    FileOpen[KindCompanies] = false;
    FileSaved[KindCompanies] = true;
    FilePath[KindCompanies].clear();
    FileShortName[KindCompanies].clear();
    FileDescription[KindCompanies].clear();
}

// What a file holds of a name: its code and a digest of its dated values (day, then open,
// close, high, low and volume), enough to tell whether two files hold the same prices.
struct TNamePrices {
    bool Found = false;
    std::string Code;
    size_t Rows = 0;
    size_t Digest = 0;
    bool operator==(const TNamePrices&) const = default;
};

TNamePrices ReadNamePrices(const std::string& file, const std::string& name) {
    TNamePrices prices;
    TCompanyRec record;
    TCodeRows dates{};
    int count = 0;
    Companies.ReadEntryFromFile(file, name, "", record, dates, count);
    if (!SameTextNoCase(record.Name, name)) return prices;
    prices.Found = true;
    prices.Code = record.Code;
    std::string values;
    for (int i = 1; i <= count; ++i) {
        std::array<double, 6> row{TDatePrices::DateInBlock(dates, i)};
        bool any = false;
        int n = 1;
        for (int series : {SeriesOpen, SeriesClose, SeriesHigh, SeriesLow, SeriesVolume}) {
            row[static_cast<size_t>(n)] = RecordSeriesValue(record, series, i);
            any = any || row[static_cast<size_t>(n++)] != 0;
        }
        if (!any) continue;
        ++prices.Rows;
        values.append(reinterpret_cast<const char*>(row.data()), sizeof row);
    }
    prices.Digest = std::hash<std::string>{}(values);
    return prices;
}

std::string NameKey(const std::string& name) {
    std::string key = name;
    for (char& c : key)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

} // namespace

std::vector<std::string> SeriesFilesOfLetter(const std::string& prefix, int letter) {
    std::vector<std::string> files;
    int missing = 0;
    for (int nn = 1; nn <= LastSeriesNumber && missing < MissingSeriesFilesAllowed; ++nn) {
        const std::string path = SeriesFilePath(prefix, letter, nn);
        if (Exists(path))
            files.push_back(path);
        else
            ++missing;
    }
    return files;
}

bool TSeriesMerge::Step() {
    if (died_) return false;
    if (DieAfterFileSteps >= 0 && steps_ >= DieAfterFileSteps) {
        died_ = true;
        return false;
    }
    ++steps_;
    return true;
}

void TSeriesMerge::Run(int letter, TSeriesMergeView& view) {
    Merged = Stopped = died_ = false;
    steps_ = 0;
    std::string problem;
    if (!Recover(problem)) {
        if (!died_) view.LetterLeft("", problem);
        return;
    }
    bool hashFiles = false;
    for (int nn = 1; nn <= HashFilesChecked; ++nn)
        hashFiles = hashFiles || Exists(SeriesFilePath(Prefix, 0, nn));
    for (int l = 0; l < SeriesLetters && !Stopped && !died_; ++l) {
        if (letter != l && !(letter == MergeAllLetters && (l > 0 || hashFiles))) continue;
        view.ShowLetter(letter == MergeAllLetters ? Percent(l, SeriesLetters) : 100,
                        LetterCaption(l));
        const bool split = l == 1 && !hashFiles && SeriesFilesOfLetter(Prefix, 0).empty();
        MergeLetter(l, split, view);
    }
    if (!died_) ForgetDocument();
}

void TSeriesMerge::MergeLetter(int letter, bool splitHash, TSeriesMergeView& view) {
    TLetterFiles files;
    files.Old = SeriesFilesOfLetter(Prefix, letter);
    if (files.Old.empty()) return;
    std::string reason;
    if (!WriteMergedFiles(letter, splitHash, files, view, reason)) {
        if (died_) return;
        ForgetDocument();
        for (const TTarget& target : files.New)
            Remove(target.Temp);
        if (!Stopped || !reason.empty()) view.LetterLeft(LetterCaption(letter), reason);
        return;
    }
    if (Commit(letter, files))
        Merged = true;
    else if (!died_)
        view.LetterLeft(LetterCaption(letter),
                        "The merged files could not take the places of the old ones. The merge "
                        "is finished the next time files are merged.");
}

bool TSeriesMerge::WriteMergedFiles(int letter, bool splitHash, TLetterFiles& files,
                                    TSeriesMergeView& view, std::string& reason) {
    std::vector<std::vector<std::string>> names(files.Old.size());
    for (size_t i = 0; i < files.Old.size(); ++i) {
        if (!Companies.ListFileNames(files.Old[i], 2)) {
            reason = "The file " + fs::path(files.Old[i]).filename().string() + " cannot be read.";
            return false;
        }
        names[i] = Companies.ChoiceList;
    }
    // The letter's own names, then (splitting 'a') the names not beginning with a letter.
    const std::vector<int> groups =
        splitHash ? std::vector<int>{letter, 0} : std::vector<int>{letter};
    for (int group : groups) {
        int number = 0;
        const auto save = [&]() {
            if (number == 0 || Companies.Prices.CompanyCount == 0) return true;
            if (!Step()) return false;
            const std::string temp = FilePath[KindCompanies];
            files.New.push_back({temp, SeriesFilePath(Prefix, group, number)});
            if (Companies.SaveToFile(temp) != 0) {
                reason =
                    "The merged file " + fs::path(temp).filename().string() + " cannot be saved.";
                return false;
            }
            return true;
        };
        const auto start = [&]() {
            if (!save()) return false;
            if (++number > LastTempNumber) {
                Stopped = true;
                reason = "More than 99 merged files would be needed.";
                return false;
            }
            // Merged files are written under the name they take, marked before the extension
            // (the companies file writer keeps the extension).
            StartDocument(InFolder(MergingName(SeriesFileName(Prefix, group, number))),
                          MergedDescription(group));
            return true;
        };
        if (!start()) return false;
        for (size_t i = 0; i < files.Old.size(); ++i) {
            const std::string& old = files.Old[i];
            view.ShowFile(Percent(static_cast<double>(i + 1), 10),
                          fs::path(old).filename().string());
            const int n = static_cast<int>(names[i].size());
            for (int j = 0; j < n; ++j) {
                const std::string& name = names[i][static_cast<size_t>(j)];
                if (splitHash && (group == 0) == NameStartsWithLetter(name, letter)) continue;
                view.ShowName(Percent(j + 1, n), name);
                if (Companies.Prices.CompanyCount > NamesPerFile && !start()) return false;
                TPriceMerge merge;
                merge.SeriesKind = MergeOCHLV;
                merge.SetTarget(name);
                merge.LoadSourceFromFile(old, name, "");
                merge.Overwrite = merge.AddDates = true;
                merge.AskAdd = false;
                if (merge.Merge() != TMergeResult::Merged) {
                    reason = "The prices of " + name + " cannot be copied.";
                    return false;
                }
                view.ProcessMessages();
                if (view.StopRequested()) {
                    Stopped = true;
                    return false;
                }
            }
        }
        if (!save()) return false;
    }
    ForgetDocument();
    return MergedFilesHold(files, reason);
}

// Nothing is replaced unless the merged files, each read whole, hold every name of the old files
// with every price. Each file is read once: the merged ones for their names, the old files, then
// the merged ones again for the prices of the names each holds.
bool TSeriesMerge::MergedFilesHold(const TLetterFiles& files, std::string& reason) {
    std::map<std::string, std::string> mergedInto;
    for (const TTarget& target : files.New) {
        const std::string& merged = target.Temp;
        if (!IsCompaniesFile(merged) || !Companies.ListFileNames(merged, 2)) {
            reason = "The merged file " + FileName(merged) + " is not a whole Companies file.";
            return false;
        }
        for (const std::string& name : Companies.ChoiceList)
            mergedInto.emplace(NameKey(name), merged);
    }
    std::map<std::string, TNamePrices> expected;
    std::map<std::string, std::vector<std::string>> byMergedFile;
    for (const std::string& old : files.Old) {
        if (!Companies.ListFileNames(old, 2)) {
            reason = "The file " + FileName(old) + " cannot be read.";
            return false;
        }
        const std::vector<std::string> names = Companies.ChoiceList;
        for (const std::string& name : names) {
            const std::string key = NameKey(name);
            expected[key] = ReadNamePrices(old, name);
            const auto into = mergedInto.find(key);
            if (into == mergedInto.end() || !expected[key].Found) {
                reason = "The merged files do not hold " + name + ".";
                return false;
            }
            byMergedFile[into->second].push_back(name);
        }
    }
    for (const auto& [merged, held] : byMergedFile)
        for (const std::string& name : held)
            if (ReadNamePrices(merged, name) != expected[NameKey(name)]) {
                reason = "The merged files do not hold every price of " + name + ".";
                return false;
            }
    return true;
}

bool TSeriesMerge::Commit(int letter, const TLetterFiles& files) {
    TMergeJournal journal;
    for (const std::string& old : files.Old)
        journal.Old.push_back(FileName(old));
    for (const TTarget& target : files.New)
        journal.New.push_back({FileName(target.Temp), FileName(target.Path)});
    const std::string path = InFolder(MergeJournalName(Prefix, letter));
    if (!Step() || !WriteFileSafely(path, MergeJournalText(journal))) return false;
    return ApplyJournal(journal, path);
}

// From the journal on the merge is finished, never undone: the merged files are complete. The
// old files go only once the merged files that replace them are found, whole, and holding every
// name and price of the old files still there; any other journal is refused and nothing touched.
bool TSeriesMerge::FinishJournal(int letter, std::string& problem) {
    const std::string path = InFolder(MergeJournalName(Prefix, letter));
    std::string text;
    TMergeJournal journal;
    if (!ReadWholeFile(path, text, MaxJournalBytes)) {
        problem = "The record of a merge cut short, " + FileName(path) + ", cannot be read.";
        return false;
    }
    const std::string& folder = DataPaths[KindCompanies];
    if (!ReadMergeJournal(text, Prefix, letter, folder, journal, problem)) return false;
    TLetterFiles now;
    std::string reason;
    if (!LocateJournalFiles(journal, now, reason) || !MergedFilesHold(now, reason)) {
        problem = MergeJournalRefusal(Prefix, letter, folder,
                                      "names merged files that cannot take the place of the old "
                                      "files:\r" +
                                          reason);
        return false;
    }
    return ApplyJournal(journal, path);
}

// The old files kept aside, the merged files put in their places, the journal marked so, the
// old files removed, then the journal.
bool TSeriesMerge::ApplyJournal(TMergeJournal journal, const std::string& path) {
    const auto remaining =
        std::count_if(journal.New.begin(), journal.New.end(),
                      [](const TMergeTarget& t) { return Exists(InFolder(t.Temp)); });
    // No merged file has taken its place yet: the old files may still stand under their names.
    if (remaining == static_cast<long>(journal.New.size()))
        for (const std::string& name : journal.Old) {
            const std::string old = InFolder(name);
            if (Exists(old) && !Exists(old + BackupEnding))
                if (!Step() || !Rename(old, old + BackupEnding)) return false;
        }
    for (const TMergeTarget& target : journal.New)
        if (Exists(InFolder(target.Temp)))
            if (!Step() || !Rename(InFolder(target.Temp), InFolder(target.Name))) return false;
    if (!journal.Placed) {
        journal.Placed = true;
        if (!Step() || !WriteFileSafely(path, MergeJournalText(journal))) return false;
    }
    for (const std::string& name : journal.Old)
        if (Exists(InFolder(name) + BackupEnding))
            if (!Step() || !Remove(InFolder(name) + BackupEnding)) return false;
    return Step() && Remove(path);
}

// Where the files a journal names stand now. A merged file lies under its temporary name until
// it takes its series name; under that name it is the merged file only once every merged file
// has been placed, or when the old file of that name has been kept aside as a backup (or there
// was none). An old file lies under its backup name, else under its own unless a merged file
// took it; missing, it was removed once every merged file stood in its place.
bool TSeriesMerge::LocateJournalFiles(const TMergeJournal& journal, TLetterFiles& now,
                                      std::string& reason) const {
    const auto isOld = [&journal](const std::string& name) {
        return std::find(journal.Old.begin(), journal.Old.end(), name) != journal.Old.end();
    };
    std::vector<std::string> placed;
    for (const TMergeTarget& target : journal.New) {
        const std::string name = InFolder(target.Name);
        if (Exists(InFolder(target.Temp))) {
            now.New.push_back({InFolder(target.Temp), name});
        } else if (Exists(name) &&
                   (journal.Placed || !isOld(target.Name) || Exists(name + BackupEnding))) {
            now.New.push_back({name, name});
            placed.push_back(target.Name);
        } else {
            reason = "The merged file " + target.Temp + " is missing.";
            return false;
        }
    }
    for (const std::string& name : journal.Old) {
        const std::string old = InFolder(name);
        if (Exists(old + BackupEnding))
            now.Old.push_back(old + BackupEnding);
        else if (std::find(placed.begin(), placed.end(), name) == placed.end() && Exists(old))
            now.Old.push_back(old);
    }
    return true;
}

bool TSeriesMerge::Recover(std::string& problem) {
    problem.clear();
    std::vector<int> journals;
    std::vector<std::string> strays;
    std::error_code ec;
    for (fs::directory_iterator it(DataPaths[KindCompanies], ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const int letter = MergeJournalLetter(Prefix, name);
        if (letter >= 0)
            journals.push_back(letter);
        else if (IsMergingName(Prefix, name))
            strays.push_back(it->path().string());
    }
    for (int letter : journals)
        if (!FinishJournal(letter, problem)) {
            if (problem.empty())
                problem = "A merge of the letter " + LetterCaption(letter) +
                          " cut short before could not be finished.";
            return false;
        }
    // Merged files written by a run cut short before its journal: the old files stand.
    for (const std::string& stray : strays)
        if (Exists(stray) && (!Step() || !Remove(stray))) return false;
    return true;
}
