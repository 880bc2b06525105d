/*
 * Holds the open companies file in memory: its companies with their prices, and the results that
 * point to them by record number. A load reads into a spare image, swaps it with the live tables,
 * sets the program's file state from the header and only then runs the repairs, which may mark the
 * file unsaved again. Edits by name go through the price table, the results and the shared name
 * index, then report the change. Record 0 stands for no company throughout, and names and codes
 * are held cut to 24 and 16 characters.
 */
#include "Companies.h"

#include <utility>

#include "CompaniesFile.h"
#include "CompaniesServices.h"
#include "DownloadListServices.h"
#include "FileKinds.h"
#include "FileRead.h"
#include "FileUtil.h"
#include "Globals.h"
#include "Numbers.h"
#include "OldCompaniesText.h"
#include "PresentationSettings.h"
#include "QuickSort.h"
#include "SwitchServices.h"
#include "TextCompare.h"

TCompanies Companies;
std::string CompaniesSubVersion;
// Each request serves one load: the repair that reads the flag clears it before it tries the list.
bool AddCodesRequest = false;
bool UpdateNamesRequest = false;

namespace {

// Searching back from position 0 tests only the start of the name. Case counts, so "total:" is not
// taken for a total.
bool IsTotalName(const std::string& name) {
    return name.rfind("Total:", 0) == 0;
}

bool IsOcvFile(const std::string& fileName) {
    return SameTextNoCase(ExtNoDot(fileName), "ocv");
}

int CompareDays(const TResultRec& a, const TResultRec& b) {
    return a.Day < b.Day ? -1 : (a.Day > b.Day ? 1 : 0);
}

} // namespace

// Defined here, where TCompaniesImage is a complete type, as destroying the image held by load_
// requires.
TCompanies::TCompanies() = default;
TCompanies::~TCompanies() = default;

// ---- Document ----

void TCompanies::NewFile() {
    PrevFile[KindCompanies].clear();
    NextFile[KindCompanies].clear();
    CompaniesCloseOnly = false;
    Prices.Clear();
    Results.Clear();
    FileSaved[KindCompanies] = true;
}

// Swapping hands the former tables to the image, so nothing is copied and the next load reads over
// them. The saved flag set here describes the file as read; repairs must therefore come
// afterwards.
void TCompanies::TakeImage(TCompaniesImage& image, const std::string& fileName) {
    std::swap(Prices, image.Prices);
    std::swap(Results, image.Results);
    const TCompaniesFileHeader& h = image.Header;
    FileDescription[KindCompanies] = h.Description;
    FileLocked[KindCompanies] = h.Locked;
    Resort = h.Resort;
    NextFile[KindCompanies] = SafeLinkName(h.NextFile);
    PrevFile[KindCompanies] = SafeLinkName(h.PrevFile);
    CompaniesCloseOnly = h.CloseOnly;
    FileShortName[KindCompanies] = FileNameNoExt(fileName);
    FilePath[KindCompanies] = fileName;
    FileOpen[KindCompanies] = true;
    FileSaved[KindCompanies] = true;
}

// The image is made at the first load and kept for later ones.
TCompaniesImage& TCompanies::LoadImage() {
    if (!load_) load_ = std::make_unique<TCompaniesImage>();
    return *load_;
}

bool TCompanies::LoadFromFile(const std::string& fileName) {
    if (fileName.empty() || IsOcvFile(fileName)) return false;
    if (!IsCompaniesFile(fileName)) return ReadOldCompaniesFile(fileName);
    TCompaniesImage& image = LoadImage();
    struct stat seen;
    // The read fills only the image, so a failure leaves the open tables and the file state as
    // they were.
    if (!ReadCompaniesFile(fileName, image.Header, image.Results, image.Prices, nullptr, &seen))
        return false;
    TakeImage(image, fileName);
    FileRead[KindCompanies].Remember(fileName, seen);
    RunRepairs();
    return true;
}

int TCompanies::SaveToFile(const std::string& fileName, const TBackupChain& backups) {
    return WriteCompaniesFile(fileName, backups);
}

void TCompanies::InsertEntry(int position) {
    Prices.InsertCompany(position);
}

// Both tables must drop the same record, or results would go on pointing to a company that is
// gone.
void TCompanies::DeleteEntry(int record) {
    if (Prices.CompanyCount == 0) return;
    Prices.DeleteCompany(record);
    Results.DeleteCompanyResults(record);
}

// ---- Names ----

int TCompanies::IndexOfName(const std::string& name) const {
    for (int c = 1; c <= Prices.CompanyCount; ++c)
        if (SameTextNoCase(Prices.Company[c].Name, name)) return c;
    return 0;
}

bool TCompanies::NameInUse(const std::string& name, const std::string& except) const {
    // Stored names are cut to 24 characters, so both texts are cut alike before comparing; a
    // longer name would otherwise never match its stored form.
    const std::string wanted = name.substr(0, 24);
    const std::string skipped = except.substr(0, 24);
    for (int c = 1; c <= Prices.CompanyCount; ++c) {
        const std::string& held = Prices.Company[c].Name;
        if (SameTextNoCase(held, wanted) && !SameTextNoCase(held, skipped)) return true;
    }
    return false;
}

bool TCompanies::CodeInUse(const std::string& code, const std::string& except) const {
    // The same rule as for names, with the 16 characters a code keeps.
    const std::string wanted = code.substr(0, 16);
    const std::string skipped = except.substr(0, 16);
    for (int c = 1; c <= Prices.CompanyCount; ++c) {
        const std::string& held = Prices.Company[c].Code;
        if (SameTextNoCase(held, wanted) && !SameTextNoCase(held, skipped)) return true;
    }
    return false;
}

void TCompanies::AddName(const std::string& name, const std::string& code, double samplePrice) {
    if (!FileOpen[KindCompanies] || NameInUse(name, "") || Prices.CompanyCount >= MaxCompanies)
        return;
    // The new company goes behind the last one, so after the insertion its record number equals
    // the raised count.
    InsertEntry(Prices.CompanyCount + 1);
    TCompanyRec& rec = Prices.Company[Prices.CompanyCount];
    rec.Name = name.substr(0, 24);
    rec.Code = code.substr(0, 16);
    rec.PriceDecimals = PriceDecimalsForValue(samplePrice);
    // The scale is derived from the decimals; whoever changes one must change the other.
    rec.PriceScale = PowerOfTen(rec.PriceDecimals);
    GenSwitch().FileChanged(KindCompanies);
    CompSwitch().AddToNameIndex(FileShortName[KindCompanies], rec.Name, rec.Code, "", 0, 0);
}

void TCompanies::RenameName(const std::string& oldName, const std::string& newName) {
    if (!FileOpen[KindCompanies]) return;
    const int record = IndexOfName(oldName);
    if (record == 0) return;
    TCompanyRec& rec = Prices.Company[record];
    // The index entry is looked up under the old name, so this has to happen before the record is
    // renamed. A missing entry does not stop the renaming.
    const int entry = CompSwitch().NameIndexOf(FileShortName[KindCompanies], rec.Name);
    if (entry >= 0) CompSwitch().DeleteNameIndexEntry(entry);
    rec.Name = newName.substr(0, 24);
    GenSwitch().FileChanged(KindCompanies);
    CompSwitch().AddToNameIndex(FileShortName[KindCompanies], rec.Name, rec.Code, "", 0, 0);
}

void TCompanies::RemoveName(const std::string& name) {
    if (!FileOpen[KindCompanies]) return;
    const int record = IndexOfName(name);
    if (record == 0) return;
    const int entry =
        CompSwitch().NameIndexOf(FileShortName[KindCompanies], Prices.Company[record].Name);
    // Without an index entry the company stays in the file and no change is reported.
    if (entry < 0) return;
    CompSwitch().DeleteNameIndexEntry(entry);
    DeleteEntry(record);
    GenSwitch().FileChanged(KindCompanies);
}

// ---- Results ----

std::string TCompanies::ResultCompanyName(const TResultRec& result) const {
    // A result without a valid company has an empty name, which is also what the sort by name
    // compares.
    if (!Prices.ValidCompany(result.Company)) return "";
    return Prices.Company[result.Company].Name;
}

// Sorts by name then day for 'A', by day then name for 'D'; any other letter leaves the order
// alone but still clears the request. For 'D', days 5, 3, 5 of companies B, C, A first become 3,
// 5, 5, then the run of fives is sorted by name: 3 C, 5 A, 5 B.
void TCompanies::SortResults(int& position) {
    Results.NeedsSort = false;
    const char order = Results.SortOrder;
    if ((order != 'A' && order != 'D') || Results.Count == 0) return;
    const bool remembered = Results.Valid(position);
    // A copy, since sorting moves the records and the position would then show another result.
    const TResultRec kept = remembered ? Results.Result[position] : TResultRec();

    auto byName = [this](const TResultRec& a, const TResultRec& b) {
        return CompareTextNoCase(ResultCompanyName(a), ResultCompanyName(b));
    };
    auto& r = Results.Result;
    const int count = Results.Count;
    if (order == 'A')
        QuickSortItems(r, 1, count, byName);
    else
        QuickSortItems(r, 1, count, CompareDays);

    // Each run of an equal first key is put in order of the second key.
    int first = 1;
    while (first <= count) {
        int last = first;
        while (last < count && (order == 'A' ? SameTextNoCase(ResultCompanyName(r[last + 1]),
                                                              ResultCompanyName(r[first]))
                                             : r[last + 1].Day == r[first].Day))
            ++last;
        if (last > first) {
            if (order == 'A')
                QuickSortItems(r, first, last, CompareDays);
            else
                QuickSortItems(r, first, last, byName);
        }
        first = last + 1;
    }

    if (!remembered) return;
    for (int p = 1; p <= count; ++p) {
        // Among identical results the first one found takes the position.
        if (TResults::SameResult(r[p], kept)) {
            position = p;
            return;
        }
    }
}

// ---- Choice lists ----

bool TCompanies::BuildChoiceList(int kind) {
    // Other kinds leave the list empty and still return true.
    ChoiceList.clear();
    if (kind == 2) {
        for (int p = 1; p <= Prices.CompanyCount; ++p)
            ChoiceList.push_back(Prices.Company[Prices.Order[1][p]].Name);
    } else if (kind == 5) {
        ChoiceList = {"Final", "Interim"};
    }
    return true;
}

bool TCompanies::BuildResultsChoiceList(int record) {
    ChoiceList.clear();
    // Lines follow the table but skip other companies: if only results 2 and 5 belong to the
    // record, they become the first and second lines. A line's place is therefore not a result
    // number.
    for (int p = 1; p <= Results.Count; ++p) {
        const TResultRec& r = Results.Result[p];
        if (r.Company != record) continue;
        ChoiceList.push_back(r.Date + "  [" + (r.Kind == 'I' ? "Interim" : "Final") + "]");
    }
    return true;
}

// ---- Repairs ----

void TCompanies::FillCodesFromList() {
    if (!AddCodesRequest) return;
    // Cleared even when no list can be selected, so a later load does not try again.
    AddCodesRequest = false;
    TDownloadListServices& list = DownloadListServices();
    if (!list.SelectCurrentSourceList()) return;
    for (int c = 1; c <= Prices.CompanyCount; ++c) {
        TCompanyRec& rec = Prices.Company[c];
        // Totals get no code, and a code already present is never replaced.
        if (IsTotalName(rec.Name) || !rec.Code.empty()) continue;
        rec.Code = list.CodeOfName(rec.Name).substr(0, 16);
        // Only a file that gained a code is saved again.
        if (!rec.Code.empty()) MarkOrderChanged();
    }
}

void TCompanies::FillNamesFromList() {
    if (!UpdateNamesRequest) return;
    UpdateNamesRequest = false;
    TDownloadListServices& list = DownloadListServices();
    if (!list.SelectCurrentSourceList()) return;
    for (int c = 1; c <= Prices.CompanyCount; ++c) {
        TCompanyRec& rec = Prices.Company[c];
        if (IsTotalName(rec.Name) || rec.Code.empty()) continue;
        // Cut before comparing, so a long list name equal to the stored one in its first 24
        // characters counts as unchanged. A difference in case alone does rename the company.
        const std::string name = list.NameOfCode(rec.Code).substr(0, 24);
        // Names tell the companies of a file apart: one held by another company stays put.
        if (name.empty() || name == rec.Name || NameInUse(name, rec.Name)) continue;
        rec.Name = name;
        MarkOrderChanged();
    }
}

// A name or code changed on loading: the file is saved again, and its name and code orders are
// sorted once the repairs are done.
void TCompanies::MarkOrderChanged() {
    FileSaved[KindCompanies] = false;
    Resort = true;
}

// A result without a company (0) is kept as it stands: only a link past the names is mended,
// and only a mended file is saved again.
void TCompanies::CheckResultLinks() {
    for (int p = 1; p <= Results.Count; ++p) {
        TResultRec& r = Results.Result[p];
        // With 40 companies, a link to 41 becomes 0 while the result itself stays.
        if (r.Company != 0 && !Prices.ValidCompany(r.Company)) {
            r.Company = 0;
            FileSaved[KindCompanies] = false;
        }
    }
}

// A file the program kept sorted reads back in order: it is saved again only when sorting
// moved a name.
void TCompanies::ResortIfNeeded() {
    // While Building is set the request stays pending, because Resort is not cleared.
    if (!Resort || Building) return;
    // A copy of both orders from before the sort, to tell afterwards whether anything moved.
    const auto orders = Prices.Order;
    // SortOrder wants a position to carry along; none matters here, so a throwaway serves both
    // calls.
    int position = 0;
    Prices.SortOrder(1, position);
    Prices.SortOrder(2, position);
    if (Prices.Order != orders) FileSaved[KindCompanies] = false;
    Resort = false;
}

// The order matters: codes filled first can be used to look up names, and sorting comes last
// because either step may ask for it.
void TCompanies::RunRepairs() {
    FillCodesFromList();
    FillNamesFromList();
    CheckResultLinks();
    ResortIfNeeded();
}
