/*
 * Works with companies files beside the open document: lists their names, copies names into the
 * document or the portfolio, peeks at headers and fetches entries and closes. Full reads go
 * through ReadOtherFile into the one image that OtherFile returns, so reading another file
 * replaces what the last one left there, and a reference into the image is good only until then.
 * The header peeks leave that image alone. For the open file, links, entries and closes are taken
 * from memory instead of the disk.
 */
#include <cstring>

#include "Companies.h"
#include "CompaniesFile.h"
#include "CompaniesServices.h"
#include "DownloadListServices.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Globals.h"
#include "MessageBox.h"
#include "Numbers.h"
#include "OldCompaniesText.h"
#include "SwitchServices.h"
#include "TextCompare.h"

namespace {

// CopyFromFile tests the choice against this text first, so a company that bears this very name
// cannot be picked singly.
const char* const AllEntries = "All Entries";

// Copies the five series of a record read from another file onto this axis, date by date:
// a value whose date this axis does not hold is left out, so no value lands on another date.
void CopySeriesByDate(const TCompanyRec& from, const TDatePrices& source, TCompanyRec& to,
                      const TDatePrices& target) {
    // Both axes run in ascending date order, so t never has to go back and one pass over the two
    // is enough. With source days 10, 12, 15 and target days 11, 12, 20, only the value of day 12
    // is copied.
    int t = 1;
    for (int s = 1; s <= source.DateCount; ++s) {
        const std::string code = source.GetDateCode(s);
        while (t <= target.DateCount && target.GetDateCode(t) < code)
            ++t;
        // Every target date is now earlier than this source date, so the later source dates cannot
        // match either.
        if (t > target.DateCount) break;
        // t stays where it is, because the next source date may be the one it holds.
        if (target.GetDateCode(t) != code) continue;
        // The two-byte codes are copied as they stand, without scaling. The target record must
        // therefore have the decimals and scales of the source record before its values are read.
        for (int b = 0; b < SeriesCount; ++b)
            std::memcpy(to.Series[b].data() + 2 * (t - 1), from.Series[b].data() + 2 * (s - 1), 2);
    }
}

// The date whose closes a list of closes takes: none without dates; the newest for a target
// of 99,999 or more; otherwise the last on or before the target, unless that lies more than
// the tolerance before it.
int PriceDateIndex(const TCodeRows& dates, int dateCount, int toleranceDays, double targetDay) {
    if (dateCount <= 0) return 0;
    if (targetDay >= 99999) return dateCount;
    int p = 0;
    // The loop keeps the last date that qualifies, which is the nearest one only because the dates
    // ascend.
    for (int i = 1; i <= dateCount; ++i)
        if (TDatePrices::DateInBlock(dates, i) <= targetDay) p = i;
    // A date exactly the tolerance before the target still counts. With target 100 and tolerance
    // 5, day 95 is taken and day 94 gives 0.
    if (p > 0 && TDatePrices::DateInBlock(dates, p) < targetDay - toleranceDays) p = 0;
    return p;
}

} // namespace

bool IsCompaniesFormat(const std::string& fileName) {
    return IsCompaniesFile(fileName) || IsOldCompaniesText(fileName);
}

TCompaniesImage& TCompanies::OtherFile() {
    // Made at first use and then handed out again, so a new read overwrites the tables instead of
    // adding a second set.
    if (!other_) other_ = std::make_unique<TCompaniesImage>();
    return *other_;
}

bool TCompanies::IsOpenFile(const std::string& fileName) const {
    return IsOpenFileName(KindCompanies, FileNameOf(fileName));
}

// A file read for each of its names in turn is read once while it stays as it was.
bool TCompanies::ReadOtherFile(const std::string& fileName) {
    TCompaniesImage& image = OtherFile();
    // The image is handed back as the last read left it. Code that clears or changes it must call
    // Forget, or have reported a failed read, or the next caller gets the altered tables.
    if (otherRead_.Unchanged(fileName)) return true;
    std::string* copy = otherRead_.Begin(fileName);
    // Set only on a real read, so after a reuse it still describes the file that the image holds.
    otherIsText_ = !IsCompaniesFile(fileName);
    const bool read =
        otherIsText_ ? ReadOldCompaniesText(fileName, image, copy)
                     : ReadCompaniesFile(fileName, image.Header, image.Results, image.Prices, copy);
    otherRead_.Done(read);
    return read;
}

bool TCompanies::ListFileNames(const std::string& fileName, int kind) {
    ChoiceList.clear();
    if (!IsCompaniesFile(fileName)) {
        TOldTextHead head;
        // Old text files up to version 3 are refused with a message. When the head cannot be read,
        // the full read below decides.
        if (ReadOldTextHead(fileName, head) && head.Version <= 3) {
            ShowStandardMessage(4);
            // The image is cleared next, so the record of the last read must go as well. Otherwise
            // a request for that earlier file would count as unchanged and find no names.
            otherRead_.Forget();
            OtherFile().Prices.Clear();
            return false;
        }
    }
    if (!ReadOtherFile(fileName)) {
        OtherFile().Prices.Clear();
        return false;
    }
    const TDatePrices& p = OtherFile().Prices;
    const std::string shortName = FileNameNoExt(fileName);
    for (int i = 1; i <= p.CompanyCount; ++i) {
        const TCompanyRec& byRecord = p.Company[i];
        // Order[1] is the first display order stored with the file. Kinds 2 and 3 list in that
        // order, while kinds 0 and 1 follow the record numbers and put name, code and file into
        // one tabbed line.
        const TCompanyRec& byName = p.Company[p.Order[1][i]];
        switch (kind) {
        case 0:
            ChoiceList.push_back(byRecord.Name + "\t" + byRecord.Code + "\t" + shortName);
            break;
        case 1:
            ChoiceList.push_back(byRecord.Code + "\t" + byRecord.Name + "\t" + shortName);
            break;
        case 2:
            ChoiceList.push_back(byName.Name);
            break;
        case 3:
            ChoiceList.push_back(byName.Code);
            break;
        // Another kind leaves the list empty, yet the result is still true, because the file was
        // read.
        default:
            break;
        }
    }
    return true;
}

// Copies one chosen name, or all of them, to the end of the document or the portfolio. The result
// is false only when a single chosen name is already in use; a full target shows its own message
// and still gives true.
bool TCompanies::CopyFromFile(const std::string& fileName, int kind, const std::string& choice) {
    // The result can be ignored: a failed listing leaves the image with no companies, so the loop
    // below does not run. ChoiceList is refilled as a side effect.
    ListFileNames(fileName, kind);
    const TDatePrices& source = OtherFile().Prices;
    const bool all = choice == AllEntries;
    // The flag holds for one copy. It is read here and reset at the end, so a caller sets it anew
    // before each copy to the portfolio.
    const bool toPortfolio = CopyToPortfolio;
    TPortfolioCopyServices& portfolio = PortfolioCopyServices();
    // Kept for the message about a full file: with room for 3 names at the start, 3 have been
    // added once the limit is reached.
    const int countBefore = toPortfolio ? portfolio.SecurityCount() : Prices.CompanyCount;
    bool result = true;
    bool added = false;
    bool indexed = false;

    for (int i = 1; i <= source.CompanyCount; ++i) {
        const TCompanyRec& from = source.Company[i];
        if (!all && from.Name != choice) continue;
        const bool inUse =
            toPortfolio ? portfolio.SecurityNameInUse(from.Name) : NameInUse(from.Name, "");
        // Names already held are passed over silently when all are copied; only a single choice
        // gets the message.
        if (inUse) {
            if (!all) {
                ShowStandardMessage(1);
                result = false;
            }
            continue;
        }
        if (toPortfolio) {
            // Tested after the check for names in use, so a full target shows no message when it
            // already holds all the names.
            if (portfolio.SecurityCount() >= MaxCompanies) {
                ShowTaskMessage("Portfolio File Full",
                                "The Portfolio file is now full. " +
                                    std::to_string(MaxCompanies - countBefore) +
                                    " new securities added." + "\r" +
                                    "No room for any more securities.",
                                true, mbOK, mtWarning);
                // Leaves the loop but not the method, so the steps after the loop still run.
                break;
            }
            // The portfolio takes just the name and code, cut to 24 and 16 characters; no prices
            // go with them.
            portfolio.AppendSecurity(from.Name.substr(0, 24), from.Code.substr(0, 16));
        } else {
            if (Prices.CompanyCount >= MaxCompanies) {
                ShowTaskMessage("Companies File Full",
                                "The Companies file is now full. " +
                                    std::to_string(MaxCompanies - countBefore) +
                                    " new names added." + "\r" + "No room for any more names.",
                                true, mbOK, mtWarning);
                break;
            }
            InsertEntry(Prices.CompanyCount + 1);
            // The count is read again after the insertion, so that it points at the new last
            // record.
            TCompanyRec& to = Prices.Company[Prices.CompanyCount];
            to.Code = from.Code;
            to.Name = from.Name;
            // Decimals and scales go together with the codes copied below. A price of 12.5 at
            // scale 10 is stored as 125, and read at scale 100 it would come out as 1.25.
            to.PriceDecimals = from.PriceDecimals;
            to.VolumeDecimals = from.VolumeDecimals;
            to.PriceScale = from.PriceScale;
            to.VolumeScale = from.VolumeScale;
            // Names from an old text file come without their price series.
            if (!otherIsText_) CopySeriesByDate(from, source, to, Prices);
            added = true;
            if (!FileLocked[KindCompanies]) {
                // The index entry carries the newest date of the open document, or an empty text
                // when the document has no dates.
                CompSwitch().AddToNameIndex(FileShortName[KindCompanies], to.Name, to.Code,
                                            Prices.GetDateText(Prices.DateCount), 0, 0);
                indexed = true;
            }
        }
        // A single choice ends at its first match, even if a later record has the same name.
        if (!all) break;
    }

    // AddToNameIndex leaves the sorting to its caller, so it is done once after the whole run.
    if (indexed) CompSwitch().ResortNameIndex();
    if (added) GenSwitch().FileChanged(KindCompanies);
    CopyToPortfolio = false;
    return result;
}

bool TCompanies::IsFileFull(const std::string& fileName) {
    // Kind 2 gives one line per company, so the length of the list is the number of names. An
    // unreadable file gives an empty list and counts as not full. ChoiceList is overwritten.
    ListFileNames(fileName, 2);
    return ChoiceList.size() >= MaxCompanies;
}

// ---- Peeks at the header ----

std::string TCompanies::ReadFileTag(const std::string& fileName) {
    // The tag of a binary file is put in lower case, while that of a text file is returned as it
    // was read; "-" stands for an unreadable header.
    if (IsCompaniesFile(fileName)) {
        TCompaniesFileHeader h;
        return ReadCompaniesHeader(fileName, h) ? LowCaseText(h.Tag) : "-";
    }
    TOldTextHead head;
    return ReadOldTextHead(fileName, head) ? head.Tag : "-";
}

// An unreadable header counts as not locked, so callers must find out about a failed read by other
// means, as ReadPricesFromFile does through ReadOtherFile.
bool TCompanies::IsFileLocked(const std::string& fileName) {
    if (IsCompaniesFile(fileName)) {
        TCompaniesFileHeader h;
        return ReadCompaniesHeader(fileName, h) && h.Locked;
    }
    TOldTextHead head;
    return ReadOldTextHead(fileName, head) && head.Locked;
}

std::string TCompanies::ReadFileDescription(const std::string& fileName) {
    if (IsCompaniesFile(fileName)) {
        TCompaniesFileHeader h;
        return ReadCompaniesHeader(fileName, h) ? h.Description : "-";
    }
    TOldTextHead head;
    if (!ReadOldTextHead(fileName, head)) return "-";
    // Leading spaces are dropped. A description of nothing but spaces becomes empty, which stays
    // distinct from the "-" of an unreadable file.
    const size_t first = head.Description.find_first_not_of(' ');
    return first == std::string::npos ? "" : head.Description.substr(first);
}

void TCompanies::ReadFileLinks(const std::string& fileName, std::string& next,
                               std::string& previous) {
    // Cleared first, so that a header that cannot be read leaves both links empty and not with the
    // caller's old texts.
    next.clear();
    previous.clear();
    if (IsOpenFile(fileName)) {
        next = NextFile[KindCompanies];
        previous = PrevFile[KindCompanies];
    } else if (IsCompaniesFile(fileName)) {
        TCompaniesFileHeader h;
        if (!ReadCompaniesHeader(fileName, h)) return;
        next = SafeLinkName(h.NextFile);
        previous = SafeLinkName(h.PrevFile);
    } else {
        TOldTextHead head;
        if (!ReadOldTextHead(fileName, head)) return;
        next = SafeLinkName(head.NextFile);
        previous = SafeLinkName(head.PrevFile);
    }
}

// ---- Reading names of other files ----

void TCompanies::ReadEntryFromFile(const std::string& fileName, const std::string& name,
                                   const std::string& code, TCompanyRec& record, TCodeRows& dates,
                                   int& dateCount) {
    // The outputs are reset before any search, so each early return leaves a cleared record, empty
    // date rows and a count of 0.
    record.Clear();
    TDatePrices::GetDateRows(dates);
    dateCount = 0;
    const bool byCode = DownloadListServices().UpdateByCode() && !code.empty();

    const TDatePrices* source = &Prices;
    int found = 0;
    if (IsOpenFile(fileName)) {
        // In the open file, a code match anywhere goes before a name match, and the first match of
        // its sort is taken.
        for (int c = 1; byCode && found == 0 && c <= Prices.CompanyCount; ++c)
            if (SameTextNoCase(Prices.Company[c].Code, code)) found = c;
        for (int c = 1; found == 0 && c <= Prices.CompanyCount; ++c)
            if (SameTextNoCase(Prices.Company[c].Name, name)) found = c;
    } else {
        if (!ReadOtherFile(fileName)) return;
        source = &OtherFile().Prices;
        // This is a single pass without a stop, so the last record that matches by code or by name
        // is taken. If record 2 matches by code and record 5 by name, the result is 5.
        for (int c = 1; c <= source->CompanyCount; ++c) {
            const TCompanyRec& rec = source->Company[c];
            if ((byCode && SameTextNoCase(rec.Code, code)) || SameTextNoCase(rec.Name, name))
                found = c;
        }
    }
    if (found == 0) return;
    // Record and dates are copied out, so they stay valid when the image is read over later.
    record = source->Company[found];
    dates = source->Dates;
    dateCount = source->DateCount;
}

int TCompanies::ReadPricesFromFile(const std::string& fileName, int toleranceDays, double targetDay,
                                   std::string& dateText, std::vector<TFilePrice>& prices) {
    std::vector<std::string> dateTexts;
    std::vector<std::vector<TFilePrice>> lists;
    // The single day is passed as a list of one. The other overload sizes both result lists to the
    // number of days before it can return, so front() has an element.
    const int count = ReadPricesFromFile(fileName, toleranceDays, {targetDay}, dateTexts, lists);
    dateText = dateTexts.front();
    prices = std::move(lists.front());
    return count;
}

int TCompanies::ReadPricesFromFile(const std::string& fileName, int toleranceDays,
                                   const std::vector<double>& targetDays,
                                   std::vector<std::string>& dateTexts,
                                   std::vector<std::vector<TFilePrice>>& prices) {
    dateTexts.assign(targetDays.size(), "-");
    prices.assign(targetDays.size(), {});
    std::vector<TChooseDate> chooseDates;
    // One chooser is made for each target day. It captures the day and tolerance by value, because
    // it is called after the loop variable has gone.
    for (const double targetDay : targetDays)
        chooseDates.emplace_back([toleranceDays, targetDay](const TCodeRows& dates, int count) {
            return PriceDateIndex(dates, count, toleranceDays, targetDay);
        });
    const bool open = IsOpenFile(fileName);
    // A binary file that is not open needs only a few bytes of each record.
    if (!open && PeekCompaniesPrices(fileName, chooseDates, dateTexts, prices))
        return prices.empty() ? 0 : static_cast<int>(prices.front().size());
    // Reached by the open file and by files the peek did not answer. A locked file gives no prices
    // and the count 0.
    if (open ? FileLocked[KindCompanies] : IsFileLocked(fileName)) return 0;
    if (!open && !ReadOtherFile(fileName)) return 0;
    const TDatePrices& source = open ? Prices : OtherFile().Prices;

    for (size_t k = 0; k < chooseDates.size(); ++k) {
        const int p = chooseDates[k](source.Dates, source.DateCount);
        // Without a fitting date the text stays "-" and the closes are 0, but the companies are
        // still listed. The lists of all target days thus have the same length and record order.
        if (p > 0) dateTexts[k] = source.GetDateText(p);
        for (int c = 1; c <= source.CompanyCount; ++c) {
            const TCompanyRec& rec = source.Company[c];
            TFilePrice entry;
            entry.Name = rec.Name;
            entry.Code = rec.Code;
            entry.Close = p > 0 ? source.GetPrice(SeriesClose, c, p) : 0;
            entry.PriceDecimals = rec.PriceDecimals;
            entry.PriceScale = rec.PriceScale;
            prices[k].push_back(entry);
        }
    }
    return source.CompanyCount;
}
