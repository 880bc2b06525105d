#include "CompaniesFile.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "Companies.h"
#include "Dates.h"
#include "FileKinds.h"
#include "FileRead.h"
#include "FileUtil.h"
#include "Globals.h"
#include "InputFile.h"
#include "Numbers.h"
#include "PresentationSettings.h"
#include "PriceCodes.h"
#include "SafeFile.h"
#include "TextCompare.h"

namespace {

int32_t GetInt(const char* p) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(p[i]);
    return static_cast<int32_t>(v);
}

double GetDouble(const char* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(p[i]);
    double d;
    std::memcpy(&d, &v, sizeof d);
    return d;
}

void PutInt(char* p, int32_t value) {
    auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i, v >>= 8)
        p[i] = static_cast<char>(v & 0xFF);
}

void PutDouble(char* p, double value) {
    uint64_t v;
    std::memcpy(&v, &value, sizeof v);
    for (int i = 0; i < 8; ++i, v >>= 8)
        p[i] = static_cast<char>(v & 0xFF);
}

// A string[width]: a length byte, then the characters. A length beyond the width is damage.
bool GetShort(const char* p, int width, std::string& out) {
    const int length = static_cast<unsigned char>(p[0]);
    if (length > width) return false;
    out.assign(p + 1, static_cast<size_t>(length));
    return true;
}

// Writes the text cut to the width; the bytes after it stay zero.
void PutShort(char* p, int width, const std::string& text) {
    const size_t length = std::min(text.size(), static_cast<size_t>(width));
    p[0] = static_cast<char>(length);
    std::memcpy(p + 1, text.data(), length);
}

// 50 rows, each a string[104]. Codes a short row lacks are empty codes.
bool GetRows(const char* p, TCodeRows& rows) {
    for (int r = 0; r < RowCount; ++r, p += RowChars + 1) {
        const int length = static_cast<unsigned char>(p[0]);
        if (length > RowChars) return false;
        char* row = rows.data() + r * RowChars;
        // Full rows, nearly all of them, are copied at a size the compiler knows: a copy of
        // unknown size costs more to start than 104 bytes take to move.
        if (length == RowChars) {
            std::memcpy(row, p + 1, RowChars);
            continue;
        }
        const int kept = length & ~1;
        std::memcpy(row, p + 1, static_cast<size_t>(kept));
        std::memset(row + kept, EmptyCodeByte, static_cast<size_t>(RowChars - kept));
    }
    return true;
}

void PutRows(char* p, const TCodeRows& rows) {
    for (int r = 0; r < RowCount; ++r, p += RowChars + 1) {
        p[0] = static_cast<char>(RowChars);
        std::memcpy(p + 1, rows.data() + r * RowChars, RowChars);
    }
}

bool ParseHeader(const char* p, TCompaniesFileHeader& h) {
    if (!GetShort(p + 0x00, 4, h.Tag) || !GetShort(p + 0x05, 24, h.Description) ||
        !GetShort(p + 0x20, 24, h.NextFile) || !GetShort(p + 0x39, 24, h.PrevFile))
        return false;
    h.Locked = p[0x1E] != 0;
    h.Resort = p[0x1F] != 0;
    h.NameCount = GetInt(p + 0x54);
    h.DateCount = GetInt(p + 0x58);
    h.ResultCount = GetInt(p + 0x5C);
    h.CloseOnly = p[0x60] != 0;
    h.Version = p[0x61];
    h.SortKey = p[0x62];
    return true;
}

bool HasOrderArrays(char version) {
    return static_cast<unsigned char>(version) > 'A';
}

bool ParseRecord(const char* p, TCompanyRec& rec) {
    if (!GetShort(p, 16, rec.Code) || !GetShort(p + 17, 24, rec.Name)) return false;
    rec.PriceDecimals = GetInt(p + 44);
    rec.VolumeDecimals = GetInt(p + 48);
    rec.PriceScale = GetDouble(p + 56);
    rec.VolumeScale = GetDouble(p + 64);
    for (int s = 0; s < SeriesCount; ++s)
        if (!GetRows(p + 72 + s * AxisSize, rec.Series[s])) return false;
    return true;
}

bool ParseResult(const char* p, TResultRec& r) {
    if (!GetShort(p + 4, 7, r.Date)) return false;
    r.Company = GetInt(p);
    r.Day = GetDouble(p + 16);
    r.Kind = p[24];
    r.Sales = GetInt(p + 28);
    r.GrossProfit = GetInt(p + 32);
    r.OperatingProfit = GetInt(p + 36);
    r.ProfitBeforeTax = GetInt(p + 40);
    r.NetProfit = GetInt(p + 44);
    r.Earnings = GetDouble(p + 48);
    r.Dividend = GetDouble(p + 56);
    return true;
}

bool ParseOrder(const char* p, int count, std::array<int32_t, MaxCompanies + 1>& order) {
    for (int i = 1; i <= count; ++i, p += 4) {
        const int32_t record = GetInt(p);
        if (record < 1 || record > count) return false;
        order[i] = record;
    }
    return true;
}

// Reads the body a part at a time into one block small enough to stay in the processor's
// cache while each part is decoded into the store: the file's bytes are copied once on their
// way in, not into a copy of the whole file first, with few calls to the system. A file
// shorter than its counts say is refused.
bool ReadBody(std::istream& in, const TCompaniesFileHeader& h, TResults& results,
              TDatePrices& prices) {
    constexpr int RecordsARead = 8;
    // Counted first, so that clearing after a failure reaches every record written.
    prices.CompanyCount = h.NameCount;
    std::vector<char> block;
    const auto read = [&](int size) {
        block.resize(static_cast<size_t>(size));
        return static_cast<bool>(in.read(block.data(), size));
    };
    if (!read(AxisSize) || !GetRows(block.data(), prices.Dates)) return false;
    for (int first = 1; first <= h.NameCount; first += RecordsARead) {
        const int count = std::min(RecordsARead, h.NameCount - first + 1);
        if (!read(count * CompanyRecordSize)) return false;
        for (int k = 0; k < count; ++k)
            if (!ParseRecord(&block[static_cast<size_t>(k * CompanyRecordSize)],
                             prices.Company[first + k]))
                return false;
    }
    if (!read(h.ResultCount * ResultRecordSize)) return false;
    for (int r = 1; r <= h.ResultCount; ++r)
        if (!ParseResult(&block[static_cast<size_t>((r - 1) * ResultRecordSize)],
                         results.Result[r]))
            return false;
    if (HasOrderArrays(h.Version)) {
        if (!read(8 * h.NameCount) || !ParseOrder(block.data(), h.NameCount, prices.Order[1]) ||
            !ParseOrder(block.data() + 4 * h.NameCount, h.NameCount, prices.Order[2]))
            return false;
    }
    prices.DateCount = h.DateCount;
    prices.SortKey = h.SortKey;
    results.Count = h.ResultCount;
    return true;
}

bool ValidCounts(const TCompaniesFileHeader& h) {
    return h.NameCount >= 0 && h.NameCount <= MaxCompanies && h.DateCount >= 0 &&
           h.DateCount <= MaxDates && h.ResultCount >= 0 && h.ResultCount <= MaxResults;
}

// The bytes after the header that the counts call for.
size_t BodySize(const TCompaniesFileHeader& h) {
    const size_t names = static_cast<size_t>(h.NameCount);
    return AxisSize + names * CompanyRecordSize +
           static_cast<size_t>(h.ResultCount) * ResultRecordSize +
           (HasOrderArrays(h.Version) ? 8 * names : 0);
}

// The first three bytes of a binary companies file: a tag of two characters or more that
// begins "oc" in any case.
bool HasCompaniesTag(const char* p) {
    return static_cast<unsigned char>(p[0]) >= 2 && LowCaseText(std::string(p + 1, 2)) == "oc";
}

bool ReadHeaderBytes(std::istream& in, std::vector<char>& bytes) {
    bytes.assign(CompaniesHeaderSize, 0);
    return static_cast<bool>(in.read(bytes.data(), CompaniesHeaderSize));
}

std::vector<char> HeaderBytes(const TCompaniesFileHeader& h) {
    std::vector<char> b(CompaniesHeaderSize, 0);
    PutShort(&b[0x00], 4, h.Tag);
    PutShort(&b[0x05], 24, h.Description);
    b[0x1E] = h.Locked ? 1 : 0;
    b[0x1F] = h.Resort ? 1 : 0;
    PutShort(&b[0x20], 24, h.NextFile);
    PutShort(&b[0x39], 24, h.PrevFile);
    PutInt(&b[0x54], h.NameCount);
    PutInt(&b[0x58], h.DateCount);
    PutInt(&b[0x5C], h.ResultCount);
    b[0x60] = h.CloseOnly ? 1 : 0;
    b[0x61] = h.Version;
    b[0x62] = h.SortKey;
    return b;
}

void RecordBytes(const TCompanyRec& rec, std::vector<char>& b) {
    b.assign(CompanyRecordSize, 0);
    PutShort(&b[0], 16, rec.Code);
    PutShort(&b[17], 24, rec.Name);
    PutInt(&b[44], rec.PriceDecimals);
    PutInt(&b[48], rec.VolumeDecimals);
    PutDouble(&b[56], rec.PriceScale);
    PutDouble(&b[64], rec.VolumeScale);
    for (int s = 0; s < SeriesCount; ++s)
        PutRows(&b[72 + s * AxisSize], rec.Series[s]);
}

void ResultBytes(const TResultRec& r, std::vector<char>& b) {
    b.assign(ResultRecordSize, 0);
    PutInt(&b[0], r.Company);
    PutShort(&b[4], 7, r.Date);
    PutDouble(&b[16], r.Day);
    b[24] = r.Kind;
    PutInt(&b[28], r.Sales);
    PutInt(&b[32], r.GrossProfit);
    PutInt(&b[36], r.OperatingProfit);
    PutInt(&b[40], r.ProfitBeforeTax);
    PutInt(&b[44], r.NetProfit);
    PutDouble(&b[48], r.Earnings);
    PutDouble(&b[56], r.Dividend);
}

void Write(std::ostream& out, const std::vector<char>& bytes) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void WriteBody(std::ostream& out, const TDatePrices& prices, const TResults& results) {
    std::vector<char> b(AxisSize);
    PutRows(b.data(), prices.Dates);
    Write(out, b);
    for (int c = 1; c <= prices.CompanyCount; ++c) {
        RecordBytes(prices.Company[c], b);
        Write(out, b);
    }
    for (int r = 1; r <= results.Count; ++r) {
        ResultBytes(results.Result[r], b);
        Write(out, b);
    }
    b.assign(static_cast<size_t>(4 * prices.CompanyCount), 0);
    for (int a = 1; a <= 2; ++a) {
        for (int i = 1; i <= prices.CompanyCount; ++i)
            PutInt(&b[4 * (i - 1)], prices.Order[a][i]);
        Write(out, b);
    }
}

} // namespace

bool ReadCompaniesFile(const std::string& fileName, TCompaniesFileHeader& header, TResults& results,
                       TDatePrices& prices, std::string* copy, struct stat* seen) {
    results.Clear();
    TInputFile file(fileName, MaxCompaniesFileBytes);
    file.KeepCopy(copy);
    if (seen && !file.Look(*seen)) *seen = {};
    std::istream& in = file.Stream();
    std::vector<char> bytes;
    const auto fail = [&] {
        prices.Clear();
        results.Clear();
        return false;
    };
    if (!file || !ReadHeaderBytes(in, bytes)) return fail();
    header = TCompaniesFileHeader();
    const bool headerRead = ParseHeader(bytes.data(), header);
    CompaniesSubVersion = std::string(1, bytes[0x61]);
    if (!headerRead || !ValidCounts(header)) return fail();
    // The records the file fills are written whole: only the others need clearing.
    prices.ClearFrom(header.NameCount + 1);
    if (!ReadBody(in, header, results, prices)) return fail();
    return true;
}

bool ReadCompaniesHeader(const std::string& fileName, TCompaniesFileHeader& header) {
    TInputFile file(fileName, AnyFileSize, HeadBytes);
    std::vector<char> bytes;
    if (!file || !ReadHeaderBytes(file.Stream(), bytes)) return false;
    header = TCompaniesFileHeader();
    return ParseHeader(bytes.data(), header);
}

bool IsCompaniesHeaderOfSize(const char* header, std::uint64_t size) {
    TCompaniesFileHeader h;
    return HasCompaniesTag(header) && ParseHeader(header, h) && ValidCounts(h) &&
           size == CompaniesHeaderSize + BodySize(h);
}

bool IsCompaniesFile(const std::string& fileName) {
    // The tag's three bytes, and no more: a file of another kind is told apart by them.
    const TRandomAccessFile file(fileName, AnyFileSize);
    char tag[3] = {};
    return file.ReadAt(0, tag, sizeof tag) && HasCompaniesTag(tag);
}

namespace {

// The parts of a file that opening it would refuse, beyond its records: the results' dates and
// the order arrays, which follow the records.
bool OrdersAndResultsRead(const char* tail, const TCompaniesFileHeader& h) {
    const char* p = tail;
    for (int r = 1; r <= h.ResultCount; ++r, p += ResultRecordSize)
        if (static_cast<unsigned char>(p[4]) > 7) return false;
    if (!HasOrderArrays(h.Version)) return true;
    for (int i = 1; i <= 2 * h.NameCount; ++i, p += 4) {
        const int32_t record = GetInt(p);
        if (record < 1 || record > h.NameCount) return false;
    }
    return true;
}

// The header and date axis of a file that is not locked and that opening it as the document
// would accept, beyond its records; head holds the header and the axis as read.
bool PeekableHead(const TRandomAccessFile& file, const char* head, TCompaniesFileHeader& h,
                  TCodeRows& dates) {
    if (file.Size() < CompaniesHeaderSize || !ParseHeader(head, h) || h.Locked || !ValidCounts(h) ||
        file.Size() < CompaniesHeaderSize + BodySize(h) ||
        !GetRows(head + CompaniesHeaderSize, dates))
        return false;
    const size_t recordsEnd =
        CompaniesHeaderSize + AxisSize + static_cast<size_t>(h.NameCount) * CompanyRecordSize;
    std::vector<char> tail(CompaniesHeaderSize + BodySize(h) - recordsEnd);
    return file.ReadAt(recordsEnd, tail.data(), tail.size()) &&
           OrdersAndResultsRead(tail.data(), h);
}

// The number of the code at date index p (1..2600) of a series of rows; 0 beyond a short
// row's codes. False for a row longer than its field.
bool NumberInRows(const char* rows, int p, int& number) {
    const char* row = rows + static_cast<size_t>((p - 1) / CodesPerRow) * (RowChars + 1);
    const int length = static_cast<unsigned char>(row[0]);
    if (length > RowChars) return false;
    const int at = 2 * ((p - 1) % CodesPerRow);
    number = at + 2 <= (length & ~1) ? CodeBytesToNumber(row + 1 + at) : 0;
    return true;
}

constexpr size_t RecordHeadSize = 72; // code, name, decimals and scales: the series follow

// The bytes of a record a peek reads, in one read: its head and the rows of closes up to the
// latest date chosen (a second read for the rows alone costs more than the bytes it skips).
size_t PeekedRecordSize(const std::vector<int>& dateIndexes) {
    const int latest = dateIndexes.empty() ? 0 : *std::ranges::max_element(dateIndexes);
    const size_t rows = latest > 0 ? static_cast<size_t>((latest - 1) / CodesPerRow + 1) : 0;
    return RecordHeadSize + rows * (RowChars + 1);
}

bool PeekRecordHead(const char* rec, TFilePrice& price) {
    if (!GetShort(rec, 16, price.Code) || !GetShort(rec + 17, 24, price.Name)) return false;
    price.PriceDecimals = GetInt(rec + 44);
    price.PriceScale = GetDouble(rec + 56);
    return true;
}

bool PeekClose(const char* rec, int p, TFilePrice& price) {
    int number = 0;
    if (p > 0 && !NumberInRows(rec + RecordHeadSize, p, number)) return false;
    price.Close = number == 0 ? 0 : number / price.PriceScale;
    return true;
}

// The names of the file with their closes at each date index; false for a damaged record or
// a failed read.
bool PeekRecords(const TRandomAccessFile& file, int nameCount, const std::vector<int>& at,
                 std::vector<std::vector<TFilePrice>>& read) {
    read.assign(at.size(), std::vector<TFilePrice>(static_cast<size_t>(nameCount)));
    std::vector<char> rec(PeekedRecordSize(at));
    TFilePrice price;
    for (size_t c = 0; c < static_cast<size_t>(nameCount); ++c) {
        const std::uint64_t offset = CompaniesHeaderSize + AxisSize + c * CompanyRecordSize;
        if (!file.ReadAt(offset, rec.data(), rec.size()) || !PeekRecordHead(rec.data(), price))
            return false;
        for (size_t k = 0; k < at.size(); ++k) {
            if (!PeekClose(rec.data(), at[k], price)) return false;
            read[k][c] = price;
        }
    }
    return true;
}

} // namespace

bool PeekCompaniesPrices(const std::string& fileName, const std::vector<TChooseDate>& chooseDates,
                         std::vector<std::string>& dateTexts,
                         std::vector<std::vector<TFilePrice>>& prices) {
    dateTexts.assign(chooseDates.size(), "-");
    prices.assign(chooseDates.size(), {});
    // Files are replaced by a rename when saved, never rewritten in place; a file cut short
    // while it is read gives a failed read, so no names.
    const TRandomAccessFile file(fileName, MaxCompaniesFileBytes);
    std::vector<char> head(CompaniesHeaderSize + AxisSize);
    const size_t headSize = static_cast<size_t>(std::min<std::uint64_t>(file.Size(), head.size()));
    if (!file.IsOpen() || headSize < 3 || !file.ReadAt(0, head.data(), headSize) ||
        !HasCompaniesTag(head.data()))
        return false;
    TCompaniesFileHeader h;
    TCodeRows dates;
    if (!PeekableHead(file, head.data(), h, dates)) return true;
    std::vector<int> at;
    for (const TChooseDate& choose : chooseDates)
        at.push_back(choose(dates, h.DateCount));
    std::vector<std::vector<TFilePrice>> read;
    if (!PeekRecords(file, h.NameCount, at, read)) return true;
    for (size_t k = 0; k < at.size(); ++k)
        if (at[k] > 0) dateTexts[k] = DayToText(TDatePrices::DateInBlock(dates, at[k]));
    prices = std::move(read);
    return true;
}

bool PeekCompaniesPrices(const std::string& fileName, const TChooseDate& chooseDate,
                         std::string& dateText, std::vector<TFilePrice>& prices) {
    std::vector<std::string> dateTexts;
    std::vector<std::vector<TFilePrice>> lists;
    const bool peeked = PeekCompaniesPrices(fileName, {chooseDate}, dateTexts, lists);
    dateText = dateTexts.front();
    prices = std::move(lists.front());
    return peeked;
}

std::string SafeLinkName(const std::string& name) {
    return name.empty() || IsPlainFileName(name) ? name : "";
}

int WriteCompaniesFile(const std::string& fileName, const TBackupChain& backups) {
    const TDatePrices& prices = Companies.Prices;
    const TResults& results = Companies.Results;
    TCompaniesFileHeader h;
    h.Tag = UpCaseText(KindsTable.Extension[KindCompanies]);
    h.Description = FileDescription[KindCompanies];
    h.Locked = FileLocked[KindCompanies];
    h.Resort = Companies.Resort;
    h.NextFile = NextFile[KindCompanies];
    h.PrevFile = PrevFile[KindCompanies];
    h.NameCount = prices.CompanyCount;
    h.DateCount = prices.DateCount;
    h.ResultCount = results.Count;
    h.CloseOnly = CompaniesCloseOnly;
    h.Version = KindsTable.SubVersion[KindCompanies][0];
    h.SortKey = prices.SortKey;

    TSafeFileWriter file(fileName, backups, TFileAccess::Like, &FileRead[KindCompanies]);
    if (!file.IsOpen()) return file.Status();
    Write(file.Stream(), HeaderBytes(h));
    WriteBody(file.Stream(), prices, results);
    if (file.Commit()) FileSaved[KindCompanies] = true;
    return file.Status();
}
