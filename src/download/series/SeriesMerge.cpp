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
#include "MergeFileMoves.h"
#include "MergeJournal.h"
#include "MessageBox.h"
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
        if (died_) return;
        view.LetterLeft(HeldLetters(), problem);
    }
    bool hashFiles = false;
    for (int nn = 1; nn <= HashFilesChecked; ++nn)
        hashFiles = hashFiles || Exists(SeriesFilePath(Prefix, 0, nn));
    for (int l = 0; l < SeriesLetters && !Stopped && !died_; ++l) {
        if (letter != l && !(letter == MergeAllLetters && (l > 0 || hashFiles))) continue;
        if (Held[static_cast<size_t>(l)]) continue;
        view.ShowLetter(letter == MergeAllLetters ? Percent(l, SeriesLetters) : 100,
                        LetterCaption(l));
        // Not into '#' files while a problem holds that letter.
        const bool split =
            l == 1 && !hashFiles && !Held[0] && SeriesFilesOfLetter(Prefix, 0).empty();
        MergeLetter(l, split, view);
    }
    if (!died_) ForgetDocument();
}

void TSeriesMerge::MergeLetter(int letter, bool splitHash, TSeriesMergeView& view) {
    TLetterFiles files;
    files.Old = SeriesFilesOfLetter(Prefix, letter);
    if (files.Old.empty()) return;
    std::string reason;
    TMergeJournal journal;
    const std::string path = InFolder(MergeJournalName(Prefix, letter));
    if (!WriteMergedFiles(letter, splitHash, files, view, reason) ||
        !SealFiles(files, journal, reason) || !WriteJournal(path, journal, reason)) {
        if (died_) return;
        ForgetDocument();
        for (const TTarget& target : files.New)
            Remove(target.Temp);
        if (!Stopped || !reason.empty()) view.LetterLeft(LetterCaption(letter), reason);
        return;
    }
    if (ApplyJournal(journal, path, reason))
        Merged = true;
    else if (!died_)
        view.LetterLeft(LetterCaption(letter),
                        "The merged files could not take the places of the old ones:\r" + reason +
                            "\r\rNo file was lost. The merge is finished the next time the "
                            "download list is shown, or files are merged.");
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

// The journal of the letter's files as they stand, each with the size and digest it has now. No
// name the merge would take may be in use by anything else: the backup name of an old file, or a
// series name that no old file has.
bool TSeriesMerge::SealFiles(const TLetterFiles& files, TMergeJournal& journal,
                             std::string& reason) const {
    journal = {};
    for (const std::string& old : files.Old) {
        TMergeOld entry{FileName(old), {}};
        if (PathTaken(old + BackupEnding)) {
            reason = "The file " + entry.Name + BackupEnding + " is in the way of a backup of " +
                     entry.Name + ".";
            return false;
        }
        if (!SealFile(old, entry.Seal, reason)) return false;
        journal.Old.push_back(entry);
    }
    for (const TTarget& target : files.New) {
        TMergeTarget entry{FileName(target.Temp), FileName(target.Path), {}};
        const bool old =
            std::find(files.Old.begin(), files.Old.end(), target.Path) != files.Old.end();
        if (!old && PathTaken(target.Path)) {
            reason = "The merged file " + entry.Temp + " would replace " + entry.Name +
                     ", which is not one of the files merged.";
            return false;
        }
        if (!SealFile(target.Temp, entry.Seal, reason)) return false;
        journal.New.push_back(entry);
    }
    return true;
}

bool TSeriesMerge::WriteJournal(const std::string& path, const TMergeJournal& journal,
                                std::string& reason) {
    if (!Step()) return false;
    if (WriteFileSafely(path, MergeJournalText(journal))) return true;
    reason = "The record of the merge, " + FileName(path) + ", cannot be written.";
    return false;
}

// From the journal on the merge is finished, never undone: the merged files are complete. The
// journal must be the user's own, in a state the merge can leave, and name files that are the
// user's own and still as the merge found or wrote them; the merged files must still hold every
// name and price of the old files there. Any other journal is refused and nothing touched.
bool TSeriesMerge::FinishJournal(int letter, std::string& problem) {
    const std::string path = InFolder(MergeJournalName(Prefix, letter));
    const std::string& folder = DataPaths[KindCompanies];
    std::string text;
    std::string why;
    if (!ReadOwnFile(path, Owner, MaxJournalBytes, text, why)) {
        problem = MergeJournalRefusal(Prefix, letter, folder, "is not one to act on:\r" + why);
        return false;
    }
    TMergeJournal journal;
    if (!ReadMergeJournal(text, Prefix, letter, folder, journal, problem)) return false;
    TLetterFiles now;
    std::string reason;
    if (!CheckJournalFiles(journal, now, reason) || !MergedFilesHold(now, reason)) {
        problem = MergeJournalRefusal(Prefix, letter, folder,
                                      "names merged files that cannot take the place of the old "
                                      "files:\r" +
                                          reason);
        return false;
    }
    if (ApplyJournal(journal, path, why)) return true;
    if (!died_)
        problem = "The record of a merge cut short, " + MergeJournalName(Prefix, letter) +
                  ", could not be finished:\r" + why +
                  "\r\rNo file was lost. The merge is finished the next time the download list "
                  "is shown.";
    return false;
}

// The old files kept aside, the merged files put in their places, the journal marked so, the
// old files removed, then the journal. The names were seen free when the journal was written or
// checked; a rename never takes one that something has taken since, but stops there, with why.
bool TSeriesMerge::ApplyJournal(TMergeJournal journal, const std::string& path, std::string& why) {
    if (BeforeRenames) BeforeRenames();
    const auto remaining =
        std::count_if(journal.New.begin(), journal.New.end(),
                      [](const TMergeTarget& t) { return Exists(InFolder(t.Temp)); });
    // No merged file has taken its place yet: the old files may still stand under their names.
    if (remaining == static_cast<long>(journal.New.size()))
        for (const TMergeOld& entry : journal.Old) {
            const std::string old = InFolder(entry.Name);
            if (Exists(old))
                if (!Step() || !RenameToFreeName(old, old + BackupEnding, why)) return false;
        }
    for (const TMergeTarget& target : journal.New)
        if (Exists(InFolder(target.Temp)))
            if (!Step() || !RenameToFreeName(InFolder(target.Temp), InFolder(target.Name), why))
                return false;
    if (!journal.Placed) {
        journal.Placed = true;
        if (!Step()) return false;
        if (!WriteFileSafely(path, MergeJournalText(journal))) {
            why = "The record " + FileName(path) + " cannot be written.";
            return false;
        }
    }
    for (const TMergeOld& entry : journal.Old)
        if (Exists(InFolder(entry.Name) + BackupEnding))
            if (!Step() || !RemoveFile(InFolder(entry.Name) + BackupEnding, why)) return false;
    return Step() && RemoveFile(path, why);
}

// What stands under a name of the folder: nothing, the sealed file, or another file of the
// user's; false, with why, for anything else.
bool TSeriesMerge::Look(TJournalFiles& files, const std::string& name, const TFileSeal& seal,
                        TFound& found, std::string& reason) {
    found = TFound::Nothing;
    const std::string path = InFolder(name);
    if (!PathTaken(path)) return true;
    bool same = false;
    if (!files.Matches(path, seal, same, reason)) return false;
    found = same ? TFound::Sealed : TFound::Other;
    return true;
}

// The files a journal names, checked as they stand against the steps of the merge: the old files
// are kept aside one after the other, then the merged files take their names one after the
// other, the journal is marked, then the backups go one after the other. A merged file lies
// under its temporary name, or under its series name once it has taken it, and is then the file
// the merge wrote; nothing else stands under a name it takes. An old file lies under its own
// name until it is kept aside, under its backup name until the backup goes, always as the merge
// read it. Any other state is refused. Where the files stand is given for the last check of
// their names and prices.
bool TSeriesMerge::JudgeJournalFiles(const TMergeJournal& journal, TJournalFiles& files,
                                     TLetterFiles& now, std::string& reason) {
    const auto isOld = [&journal](const std::string& name) {
        return std::any_of(journal.Old.begin(), journal.Old.end(),
                           [&name](const TMergeOld& old) { return old.Name == name; });
    };
    const std::string order = "The files do not stand as a merge leaves them: ";
    std::vector<std::string> placed;
    bool waiting = false;
    for (const TMergeTarget& target : journal.New) {
        TFound temp;
        TFound named;
        if (!Look(files, target.Temp, target.Seal, temp, reason) ||
            !Look(files, target.Name, target.Seal, named, reason))
            return false;
        if (temp != TFound::Nothing) {
            if (temp != TFound::Sealed) {
                reason = "The merged file " + target.Temp + " is not the one the merge wrote.";
                return false;
            }
            // Under the name it takes, only the old file of that name may still stand.
            if (journal.Placed || (named != TFound::Nothing && !isOld(target.Name))) {
                reason = order + target.Name + " stands where " + target.Temp + " is to go.";
                return false;
            }
            waiting = true;
            now.New.push_back({InFolder(target.Temp), InFolder(target.Name)});
        } else if (named == TFound::Sealed) {
            if (waiting) {
                reason = order + target.Name + " has taken its name before those before it.";
                return false;
            }
            placed.push_back(target.Name);
            now.New.push_back({InFolder(target.Name), InFolder(target.Name)});
        } else {
            reason = "The merged file " + target.Temp + " is missing.";
            return false;
        }
    }
    // Once a merged file has taken its name, every old file has been kept aside.
    const bool started = journal.Placed || !placed.empty();
    bool standing = false;
    bool kept = false;
    for (const TMergeOld& old : journal.Old) {
        const std::string backupName = old.Name + BackupEnding;
        // Under its name may stand the merged file that took it, looked at above.
        const bool taken = std::find(placed.begin(), placed.end(), old.Name) != placed.end();
        TFound file = TFound::Nothing;
        TFound backup;
        if ((!taken && !Look(files, old.Name, old.Seal, file, reason)) ||
            !Look(files, backupName, old.Seal, backup, reason))
            return false;
        if (backup != TFound::Nothing) {
            if (backup != TFound::Sealed) {
                reason = "The backup " + backupName + " is not the old file the merge kept aside.";
                return false;
            }
            if (file != TFound::Nothing || standing) {
                reason = order + (file != TFound::Nothing
                                      ? old.Name + " stands beside its backup " + backupName + "."
                                      : backupName + " was kept aside before the files before it.");
                return false;
            }
            kept = true;
            now.Old.push_back(InFolder(backupName));
        } else if (file != TFound::Nothing) {
            if (file != TFound::Sealed) {
                reason = "The old file " + old.Name + " is not the one the merge read.";
                return false;
            }
            if (started) {
                reason = order + old.Name + " was not kept aside before merged files came.";
                return false;
            }
            standing = true;
            now.Old.push_back(InFolder(old.Name));
        } else if (!journal.Placed || kept) {
            // Only the backups go, once every merged file has taken its name, in order.
            reason = taken ? "The backup " + backupName + " is missing."
                           : "The old file " + old.Name + " is missing.";
            return false;
        }
    }
    return true;
}

// Every file a journal names is looked at (its type, owner, size and head) before a byte of any
// is hashed, and the files are judged first by those alone: a file of zeros, of another size or
// another user's refuses the journal unhashed. Only then are the files judged by their digests,
// each hashed once, within what the names the journal gives can hold by its own account (a file
// stands under one of two names: the old file or its backup, the merged file's temporary name or
// the name it takes).
bool TSeriesMerge::CheckJournalFiles(const TMergeJournal& journal, TLetterFiles& now,
                                     std::string& reason) const {
    std::uint64_t budget = 0;
    for (const TMergeOld& old : journal.Old)
        budget += 2 * old.Seal.Size;
    for (const TMergeTarget& target : journal.New)
        budget += 2 * target.Seal.Size;
    TJournalFiles files(Owner, budget);
    for (const TMergeOld& old : journal.Old)
        for (const std::string& name : {old.Name, old.Name + BackupEnding})
            if (!files.Inspect(InFolder(name), reason)) return false;
    for (const TMergeTarget& target : journal.New)
        for (const std::string& name : {target.Temp, target.Name})
            if (!files.Inspect(InFolder(name), reason)) return false;
    if (!JudgeJournalFiles(journal, files, now, reason)) return false;
    now = {};
    files.HashFromNow();
    return JudgeJournalFiles(journal, files, now, reason);
}

// Each journal is judged on its own: one refused does not keep a sound one beside it from being
// finished. The merged files of a letter whose journal is refused stay with it; any other is
// left by a run cut short before its journal, with the old files standing, and goes. One that
// cannot go holds its letter alone; however many there are, one paragraph names a few.
bool TSeriesMerge::Recover(std::string& problem) {
    problem.clear();
    Held.fill(false);
    std::vector<int> journals;
    std::vector<std::string> strays;
    std::error_code ec;
    for (fs::directory_iterator it(DataPaths[KindCompanies], ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const int letter = MergeJournalLetter(Prefix, name);
        if (letter >= 0)
            journals.push_back(letter);
        else if (MergingNameLetter(Prefix, name) >= 0)
            strays.push_back(name);
    }
    std::sort(journals.begin(), journals.end());
    std::sort(strays.begin(), strays.end());
    std::array<bool, SeriesLetters> kept{};
    const auto tell = [&problem](const std::string& what) {
        problem += (problem.empty() ? "" : "\r\r") + what;
    };
    for (int letter : journals) {
        std::string why;
        if (FinishJournal(letter, why)) continue;
        if (died_) return false;
        tell(why);
        kept[static_cast<size_t>(letter)] = true;
        // Merging 'a' may have written '#' files.
        if (letter == 1) kept[0] = true;
    }
    Held = kept;
    std::vector<std::string> stuck;
    std::vector<std::string> whys;
    for (const std::string& stray : strays) {
        const int letter = MergingNameLetter(Prefix, stray);
        if (kept[static_cast<size_t>(letter)] || !PathTaken(InFolder(stray))) continue;
        if (!Step()) return false;
        std::string why;
        if (RemoveOwnFile(InFolder(stray), Owner, why)) continue;
        stuck.push_back(stray);
        whys.push_back(why);
        Held[static_cast<size_t>(letter)] = true;
    }
    if (!stuck.empty()) tell(StuckMergedFiles(stuck, whys));
    return problem.empty();
}

std::string TSeriesMerge::HeldLetters() const {
    std::string letters;
    for (int l = 0; l < SeriesLetters; ++l)
        if (Held[static_cast<size_t>(l)])
            letters += (letters.empty() ? "" : ", ") + LetterCaption(l);
    return letters;
}

// Why merged files left by a run cut short stay, and what holds their letters until they go.
std::string TSeriesMerge::StuckMergedFiles(const std::vector<std::string>& names,
                                           const std::vector<std::string>& whys) const {
    std::string letters;
    int count = 0;
    for (int l = 0; l < SeriesLetters; ++l)
        for (const std::string& name : names)
            if (MergingNameLetter(Prefix, name) == l) {
                letters += (letters.empty() ? "" : ", ") + LetterCaption(l);
                ++count;
                break;
            }
    const std::string ofLetters = (count == 1 ? "of the letter " : "of the letters ") + letters;
    const std::string& folder = DataPaths[KindCompanies];
    if (names.size() == 1)
        return "A merged file left by a merge cut short, " + names.front() +
               ", cannot be removed:\r" + whys.front() +
               "\r\rNo file of the series was changed on its account. Remove it from " + folder +
               " (or have its owner do so): until then no files " + ofLetters + " are merged.";
    return std::to_string(names.size()) +
           " merged files left by a merge cut short cannot be removed:\r" + SomeNames(whys) +
           "\r\rNo file of the series was changed on their account. Remove them from " + folder +
           " (or have their owner do so): until then no files " + ofLetters + " are merged.";
}
