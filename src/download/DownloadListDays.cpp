// The days the download list window's updates read, each judged as a day's prices first
// (DayPricesCheck.h): a file that is not the whole day is refused, or read as it is at the
// user's word; what a refusal leaves waits, and says how to go on; a refused day is read from
// what was kept of it until its own file comes, and never passed over without a word.

#include "DownloadListWindow.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "DataSources.h"
#include "Dates.h"
#include "DayFiles.h"
#include "DialupFacade.h"
#include "DownloadLocations.h"
#include "DownloadSwitch.h"
#include "FileKinds.h"
#include "Folders.h"
#include "Globals.h"
#include "MessageBox.h"
#include "SafeFile.h"
#include "SetupFile.h"
#include "TextCompare.h"

namespace fs = std::filesystem;

namespace {

std::string FileName(const std::string& path) {
    return fs::path(path).filename().string();
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Holds(const std::vector<std::string>& names, const std::string& name) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& held) { return SameNameNoCase(held, name); });
}

} // namespace

double TEnterMaster::DayOfFile(const std::string& name) const {
    return DateFromStyledText(MasterFiles.Source(source_).DateStyle, name);
}

double TEnterMaster::FirstKnownDayOfSource() {
    const TMasterFile& source = MasterFiles.Source(source_);
    return FirstKnownDay(source.Folder, source.PriceFile.Extension, source.DateStyle,
                         list_.GetListDate());
}

// The day's own file; what was kept of it when it was refused; a file handed to the program as
// it is.
std::string TEnterMaster::ReadPathOfDay() const {
    if (handedFile_) return reading_.Path;
    const fs::path path(reading_.Path);
    return DayFilePath(path.parent_path().string(), path.filename().string());
}

TPriceReadResult TEnterMaster::ReadDay(bool newerThanList) {
    TListPriceReader reader(list_, source_);
    reader.AllFiles = readAllFiles_;
    reader.ZeroOnNewDate = zeroOnNewDate_;
    reader.NewerThanList = newerThanList;
    askedShortDay_ = false;
    const TPriceReadResult read = reader.ReadFile(ReadPathOfDay(), *this);
    zeroOnNewDate_ = reader.ZeroOnNewDate;
    if (read.Read) indexStale_ = true;
    return read;
}

std::vector<TDayOfFile> TEnterMaster::LaterDays(const std::vector<std::string>& files,
                                                int i) const {
    std::vector<TDayOfFile> later;
    for (size_t j = static_cast<size_t>(i) + 1; j < files.size(); ++j) {
        const double day = DayOfFile(files[j]);
        later.push_back({files[j], day > 0 ? DayToText(day) : ""});
    }
    return later;
}

std::vector<TDayOfFile> TEnterMaster::LaterDaysInFolder(const std::string& folder,
                                                        const std::string& name) const {
    const double day = DayOfFile(name);
    if (day <= 0) return {};
    const TMasterFile& source = MasterFiles.Source(source_);
    std::vector<std::string> days =
        ListDayFiles(folder, source.PriceFile.Extension, source.DateStyle);
    std::erase_if(days, [&](const std::string& later) { return DayOfFile(later) <= day; });
    std::reverse(days.begin(), days.end());
    days.insert(days.begin(), name);
    return LaterDays(days, 0);
}

TRefusedDay TEnterMaster::RefusedDayOf(const TDayPricesCheck& check) const {
    TRefusedDay day;
    day.File = FileName(reading_.Path);
    day.Check = check;
    if (!handedFile_) day.KeptAs = FileName(RefusedFilePath(reading_.Path));
    day.Waiting = reading_.Waiting;
    day.Fetched = MasterFiles.Source(source_).Method == MethodInternet;
    return day;
}

// Nobody watching, the answer is No: nothing is read as it is without the user's word.
bool TEnterMaster::ReadShortDay(const TDayPricesCheck& check, const std::string& fileDate) {
    if (Automatic) return false;
    askedShortDay_ = true;
    const TDownloadReport question = BuildShortDayQuestion(RefusedDayOf(check), fileDate);
    return ShowTaskMessage(question.Heading, question.Message, true, mbYesNo, mtWarning, mrNo) ==
           mrYes;
}

void TEnterMaster::NoteInLog(const TDownloadReport& report) {
    std::vector<std::string> lines;
    std::istringstream text(report.Message);
    for (std::string line; std::getline(text, line, '\r');)
        lines.push_back(line);
    TDownSwitch::Instance().NoteInDownloadLog(source_, report.Heading, lines);
}

// The file is kept beside its name, as a download refused for what it holds is, so that the
// day's name is free and the next update asks for the day again; a file handed to the program
// is left as it is. Said in the download log, and to the user at the program unless the
// question about it said it already.
void TEnterMaster::RefuseDayFile(const TDayPricesCheck& check) {
    TRefusedDay day = RefusedDayOf(check);
    if (!handedFile_ && Exists(reading_.Path)) {
        std::error_code ec;
        fs::rename(reading_.Path, RefusedFilePath(reading_.Path), ec);
        if (ec) day.KeptAs.clear();
    }
    const TDownloadReport report = BuildRefusedDayReport(day);
    if (!handedFile_) NoteInLog(report);
    if (!Automatic && !askedShortDay_)
        ShowTaskMessage(report.Heading, report.Message, true, mbOK, mtWarning);
}

// The day's own file has been taken. A refused day read as it is gets its file back under its
// own name; what was kept of a refusal goes.
void TEnterMaster::TakeDayFile(const TPriceReadResult& read) {
    if (handedFile_) return;
    const std::string kept = RefusedFilePath(reading_.Path);
    std::error_code ec;
    if (read.ReadAsItIs && !Exists(reading_.Path)) fs::rename(kept, reading_.Path, ec);
    fs::remove(kept, ec);
}

// Every name a day that was taken lacked goes into the download log, and every name it gave
// more than once.
void TEnterMaster::NoteDayTaken(const TPriceReadResult& read) {
    if (!read.Repeated.empty()) {
        std::vector<std::string> names;
        for (const std::string& code : read.Repeated) {
            const std::string name = list_.NameOfCode(code);
            names.push_back(name.empty() ? code : code + " " + name);
        }
        NoteInLog(BuildRepeatedNamesNote(FileName(reading_.Path), names));
    }
    NoteLackingDay(read);
    if (read.Day.Priced == 0 || read.Day.Lacking.empty()) return;
    NoteInLog(
        BuildLackingNamesNote(FileName(reading_.Path), read.Day, read.FileDate, read.ReadAsItIs));
}

// The refused days of the source's folder that a run of these files would go past: dated after
// the list's day and before the run's newest day, and not among its files or the days named
// already.
std::vector<std::string>
TEnterMaster::SkippedRefusedDays(const std::vector<std::string>& files,
                                 const std::vector<std::string>& namedDays) {
    double newest = 0;
    for (const std::string& name : files)
        newest = std::max(newest, DayOfFile(name));
    const TMasterFile& source = MasterFiles.Source(source_);
    std::vector<std::string> skipped =
        RefusedDaysBetween(source.Folder, source.PriceFile.Extension, source.DateStyle,
                           TextToDay(list_.GetListDate()), newest);
    std::erase_if(skipped, [&](const std::string& day) {
        return Holds(files, day) || Holds(namedDays, day);
    });
    return skipped;
}

// The run, with the refused days it would go past put in their places by date: it reads them
// first and stops at them again, as nobody can choose to pass them.
std::vector<std::string>
TEnterMaster::WithRefusedDays(const std::vector<std::string>& files,
                              const std::vector<std::string>& refused) const {
    std::vector<std::string> run = files;
    for (const std::string& day : refused) {
        const auto later = std::find_if(run.begin(), run.end(), [&](const std::string& name) {
            return DayOfFile(name) > DayOfFile(day);
        });
        run.insert(later, day);
    }
    return run;
}

// The refused days the list went past, the user having read later days, are days without
// prices: named in the log and to the user.
void TEnterMaster::NamePassedDays(const std::vector<std::string>& skipped) {
    const double listDay = TextToDay(list_.GetListDate());
    std::vector<TDayOfFile> passed;
    for (const std::string& name : skipped)
        if (DayOfFile(name) < listDay) passed.push_back({name, DayToText(DayOfFile(name))});
    if (passed.empty()) return;
    const TDownloadReport report = BuildPassedDaysReport(passed);
    NoteInLog(report);
    if (!Automatic) ShowTaskMessage(report.Heading, report.Message, true, mbOK, mtInformation);
}

// Load prices reads nothing, but judges what arrived as the update will: a file that is not the
// day's prices is kept aside at once, so that its day is asked for again, and the user is told.
void TEnterMaster::JudgeLoadedDays(const std::vector<std::string>& arrived) {
    const std::string folder = MasterFiles.Source(source_).Folder;
    std::vector<std::string> byDate = arrived;
    std::sort(byDate.begin(), byDate.end(), [this](const std::string& a, const std::string& b) {
        return DayOfFile(a) < DayOfFile(b);
    });
    TListPriceReader reader(list_, source_);
    for (size_t i = 0; i < byDate.size(); ++i) {
        reading_ = {AddBackslash(folder) + byDate[i], LaterDays(byDate, static_cast<int>(i))};
        const TDayPricesCheck check = reader.JudgeFile(reading_.Path);
        if (check.IsDayOfPrices()) continue;
        askedShortDay_ = false;
        RefuseDayFile(check);
    }
}

// ---- A day taken with names lacking, asked again ----

void TEnterMaster::NoteLackingDay(const TPriceReadResult& read) {
    if (handedFile_ || MasterFiles.Source(source_).Method != MethodInternet ||
        DayOfFile(FileName(reading_.Path)) <= 0)
        return;
    const std::string note = LackingNamesPath(reading_.Path);
    std::error_code ec;
    if (read.Day.Priced == 0 || read.Day.LackingCodes.empty()) {
        fs::remove(note, ec);
        return;
    }
    TSafeFileWriter file(note);
    if (!file.IsOpen()) return;
    for (const std::string& code : read.Day.LackingCodes)
        file.Stream() << code << '\n';
    file.Commit();
}

std::vector<std::string> TEnterMaster::LackingDays() const {
    const std::string ending = LackingNamesPath("");
    std::vector<std::pair<double, std::string>> days;
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(MasterFiles.Source(source_).Folder, ec)) {
        const std::string name = item.path().filename().string();
        if (name.size() <= ending.size() || !name.ends_with(ending)) continue;
        const std::string day = name.substr(0, name.size() - ending.size());
        if (DayOfFile(day) > 0) days.emplace_back(DayOfFile(day), day);
    }
    std::sort(days.begin(), days.end());
    std::vector<std::string> names;
    for (auto& day : days)
        names.push_back(std::move(day.second));
    return names;
}

void TEnterMaster::AskLackingDaysAgain(const std::vector<std::string>& days) {
    const bool cancelled = UpdateCancelled;
    for (const std::string& day : days) {
        UpdateCancelled = false;
        AskDayAgain(day);
    }
    UpdateCancelled = cancelled;
}

// The day is asked once: its note goes whatever comes of it, and what came goes once read.
void TEnterMaster::AskDayAgain(const std::string& name) {
    const std::string folder = AddBackslash(MasterFiles.Source(source_).Folder);
    const std::string note = LackingNamesPath(folder + name);
    std::vector<std::string> codes;
    std::ifstream lines(note);
    for (std::string code; std::getline(lines, code);)
        if (!code.empty()) codes.push_back(code);
    lines.close();
    std::error_code ec;
    fs::remove(note, ec);
    if (codes.empty()) return;
    const std::string again = name + ".again";
    TDialupDlg facade(this);
    facade.DownloadDayAgain(source_, name, again);
    if (facade.SettingsChanged) SetupFile.Changed[SetupPartDown] = true;
    const std::string day = DayToText(DayOfFile(name));
    const bool fetched = !facade.Failed && Exists(folder + again);
    std::vector<std::string> filled;
    if (fetched) filled = FillLackingDay(folder + again, day, codes);
    fs::remove(folder + again, ec);
    fs::remove(RefusedFilePath(folder + again), ec);
    std::vector<std::string> filledNames, missingNames;
    for (const std::string& code : codes) {
        const std::string listed = list_.NameOfCode(code);
        const std::string shown = listed.empty() ? code : code + " " + listed;
        (Holds(filled, code) ? filledNames : missingNames).push_back(shown);
    }
    NoteInLog(BuildAskedAgainNote(name, day, fetched, filledNames, missingNames));
}

std::vector<std::string> TEnterMaster::FillLackingDay(const std::string& path,
                                                      const std::string& day,
                                                      const std::vector<std::string>& codes) {
    std::vector<std::string> filled;
    {
        THeldListChanges held(list_);
        if (!held.Held()) return {};
        const bool listDay = day == list_.GetListDate();
        TListPriceReader reader(list_, source_);
        filled = reader.FillLackingNames(path, day, codes);
        // The files' updates read the day from the list's price index.
        list_.LoadPriceIndex();
        if (!filled.empty()) UpdateCompaniesFiles(DataPaths[KindCompanies], "", true);
        if (!filled.empty() && listDay && !UpdateCancelled)
            UpdatePortfolioFiles(DataPaths[KindPortfolio], "", true, true);
        if (!filled.empty() && listDay && !UpdateCancelled && !held.Save()) UpdateCancelled = true;
    }
    list_.LoadPriceIndex();
    indexStale_ = false;
    LoadRows();
    ShowListDate();
    if (UpdateCancelled) filled.clear();
    return filled;
}
