/*
 * Works out price file names by counting back from an availability day. AvailabilityDate gives the
 * day after which nothing is out yet, PriceFileName steps to the business day before it, and
 * WalkBack repeats this for the lists. Days are whole numbers held in doubles, and only weekends
 * are skipped, not holidays. TakeSource sets the timing and naming fields but not FirstKnownDay,
 * which the caller sets.
 */
#include "DateNamedFiles.h"

#include <cmath>
#include <filesystem>

#include "Clock.h"
#include "DataSources.h"
#include "Dates.h"
#include "DayFiles.h"
#include "Folders.h"

namespace {

// 1 Sunday to 7 Saturday; day 0 (1 January 1900) was a Monday.
int Weekday(double day) {
    const long long d = std::llround(day);
    // Adding 7 keeps the remainder positive for days before day 0: day -3 gives -2, then 5, and so
    // 6, a Friday.
    return static_cast<int>(((d + 1) % 7 + 7) % 7) + 1;
}

std::string Padded(long long value, size_t width) {
    std::string text = std::to_string(value);
    // Pads but does not cut: 99 in width 3 becomes "099", and a longer number keeps all its
    // digits.
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

} // namespace

void TDateNamedFiles::TakeSource(const TMasterFile& source) {
    DaysAvailable = source.DaysAvailable;
    DayReady = source.DayReady;
    TimeReady = source.TimeReady;
    DateStyle = source.DateStyle;
    Extension = source.PriceFile.Extension;
    DownloadFolder = source.Folder;
}

int TDateNamedFiles::SourceFrequency(const TMasterFile& source) {
    return source.Method == MethodInternet ? source.SaveInterval : 1;
}

double TDateNamedFiles::AvailabilityDate(int frequency) const {
    const TDateTime now = NowDateTime();
    double day = TextToDay(SystemDateToText(now));
    if (DayReady > 0) day -= DayReady;
    // With DayReady 1 and TimeReady 0.75, Wednesday at 10:00 gives Tuesday, so the newest file is
    // Monday's. After 18:00 it gives Wednesday, and Tuesday's file is the newest.
    if (now - std::floor(now) > TimeReady) day += 1;
    // Moves back to the last Saturday unless the day is one: Wednesday is 4, and four days back is
    // Saturday. PriceFileName then steps to the Friday.
    if (frequency == WeeklyFrequency && Weekday(day) != 7) day -= Weekday(day);
    return day;
}

std::string TDateNamedFiles::PriceFileName(double& day) const {
    // Sunday and Monday go back to Friday; the other days go back by one, Saturday to Friday too.
    // The caller's day is changed, and WalkBack relies on that.
    switch (Weekday(day)) {
    case 1:
        day -= 2;
        break;
    case 2:
        day -= 3;
        break;
    default:
        day -= 1;
    }
    return FileNameOfDay(day);
}

std::string TDateNamedFiles::FileNameOfDay(double day) const {
    int d = 0, m = 0, yy = 0;
    DayToDMY(day, d, m, yy);
    const long long year = std::stoll(FullYearDateText(DayToText(day)).substr(5));
    const std::string dd = Padded(d, 2), mm = Padded(m, 2);
    std::string name;
    // For 5 March 2003, styles 1 to 6 give 050303, 0503103, 05032003, 030305, 1030305 and
    // 20030305.
    switch (DateStyle) {
    case 1:
        name = dd + mm + Padded(yy, 2);
        break;
    case 2:
        name = dd + mm + Padded(year - 1900, 3);
        break;
    case 3:
        name = dd + mm + Padded(year, 4);
        break;
    case 4:
        name = Padded(yy, 2) + mm + dd;
        break;
    case 5:
        name = Padded(year - 1900, 3) + mm + dd;
        break;
    case 6:
        name = Padded(year, 4) + mm + dd;
        break;
    default:
        return "";
    }
    return name + "." + Extension;
}

std::string TDateNamedFiles::LatestFileName(int frequency) const {
    // A weekly source publishes only the Fridays' files: its newest is the last Friday's.
    double day = AvailabilityDate(frequency == WeeklyFrequency ? WeeklyFrequency : 1);
    return PriceFileName(day);
}

std::string TDateNamedFiles::LatestDateText(int frequency) const {
    return DayToText(AvailabilityDate(frequency) - 1);
}

template <typename F> void TDateNamedFiles::WalkBack(int frequency, F&& keep) const {
    const int step = frequency == WeeklyFrequency ? WeeklyFrequency : 1;
    double day = AvailabilityDate(step);
    // The counter runs over days, not files: with DaysAvailable 20 a daily source gives 20 files,
    // a weekly one 3 (counters 1, 8 and 15).
    for (int counter = 1; counter <= DaysAvailable; counter += step) {
        const std::string name = PriceFileName(day);
        if (!keep(name, day)) return;
        // PriceFileName has already moved the day. A daily walk takes off nothing more; a weekly
        // one goes six days from Friday to the Saturday before, ready for the next step.
        day -= step - 1;
    }
}

std::vector<std::string> TDateNamedFiles::BuildFileList(const std::string& lastDateText,
                                                        int frequency) const {
    const double last = TextToDay(lastDateText);
    std::vector<std::string> files;
    WalkBack(frequency, [&](const std::string& name, double day) {
        // The walk is newest first, so the first day that is not newer ends it. Inserting at the
        // front turns the order to oldest first.
        if (TextToDay(DayToText(day)) <= last) return false;
        files.insert(files.begin(), name);
        return true;
    });
    return files;
}

std::vector<std::string> TDateNamedFiles::OfferedFiles(int frequency) const {
    std::vector<std::string> files;
    WalkBack(frequency, [&](const std::string& name, double) {
        files.push_back(name);
        return true;
    });
    return files;
}

bool TDateNamedFiles::IsMissing(const std::string& fileName) const {
    if (DownloadFolder.empty()) return true;
    std::error_code ec;
    // With the error code overload a failed look-up does not throw; the file then counts as
    // missing.
    return !std::filesystem::exists(AddBackslash(DownloadFolder) + fileName, ec);
}

std::string TDateNamedFiles::Label(const std::string& fileName) const {
    return DownloadFolder.empty() ? fileName : fileName + RefusedMark(DownloadFolder, fileName);
}

bool TDateNamedFiles::IsWanted(const std::string& fileName) const {
    return IsMissing(fileName) && DateFromStyledText(DateStyle, fileName) >= FirstKnownDay;
}
