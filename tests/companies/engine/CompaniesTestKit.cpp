#include "CompaniesTestKit.h"

#include <cctype>
#include <filesystem>
#include <sstream>

#include "Companies.h"
#include "CompaniesServices.h"
#include "DownloadSettings.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "PriceDataList.h"
#include "Report.h"
#include "ReportExport.h"
#include "WatchFile.h"
#include "WebPageList.h"

namespace {

std::string TrimFields(const std::string& line) {
    std::string out;
    // The added tab closes the last field, so that an empty last cell is kept rather than dropped
    // by getline. It also yields at least one field for an empty line, so there is always a final
    // tab to remove below.
    std::istringstream in(line + "\t");
    for (std::string field; std::getline(in, field, '\t');) {
        const size_t first = field.find_first_not_of(' ');
        const size_t last = field.find_last_not_of(' ');
        out += (first == std::string::npos ? "" : field.substr(first, last - first + 1)) + "\t";
    }
    out.pop_back();
    return out;
}

} // namespace

std::vector<std::string> TrimmedReportLines(const TMyReport& report) {
    std::istringstream in(ReportText(report, SeparatorTab));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // The carriage return goes before the trimming; left in place, it would shield the blanks
        // in front of it from being cut.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(TrimFields(line));
    }
    return lines;
}

void TCompaniesGenSwitch::FileChanged(int kind) {
    Calls.push_back("changed");
    FileSaved[static_cast<size_t>(kind)] = false;
}

bool TCompaniesGenSwitch::OpenNamedFile(int kind, const std::string& path) {
    // The question comes before the call is recorded: a modified file gives "ask" and then "open
    // alpha", and a refusal leaves "ask" alone with the document untouched.
    if (!AskSaveModified(kind)) return false;
    Calls.push_back("open " + FileNameNoExt(path));
    if (kind != KindCompanies || !Companies.LoadFromFile(path)) return false;
    // As the program does: the windows reload in full, then the flag is cleared.
    FilesReloaded = true;
    CompSwitch().RefreshAll();
    FilesReloaded = false;
    return true;
}

bool TCompaniesGenSwitch::SaveFile(int kind) {
    Calls.push_back("save");
    // SaveToFile returns 0 on success. The file is marked saved only then, so after a failure it
    // still counts as modified.
    if (kind != KindCompanies || Companies.SaveToFile(FilePath[KindCompanies]) != 0) return false;
    FileSaved[KindCompanies] = true;
    return true;
}

bool TCompaniesGenSwitch::AskSaveModified(int kind) {
    // A saved file raises no question and leaves no "ask" in Calls. A true answer only lets the
    // caller go on; nothing is saved here.
    if (FileSaved[static_cast<size_t>(kind)]) return true;
    Calls.push_back("ask");
    return AskAnswer;
}

TCompaniesTest::TCompaniesTest() {
    DataPaths[KindCompanies] = home.Sub("Companies");
    DataPaths[KindWatch] = home.Sub("Watch");
    DataPaths[KindWeb] = home.Sub("Web");
    for (const std::string& folder :
         {DataPaths[KindCompanies], DataPaths[KindWatch], DataPaths[KindWeb]})
        std::filesystem::create_directories(folder);
    // Lists left in memory would be saved into the new, empty folders on their first load.
    WatchList = TWatchFile();
    WebPageList = TWebPageList();
    Companies.NewFile();
    FileOpen[KindCompanies] = false;
    FileShortName[KindCompanies].clear();
    FilePath[KindCompanies].clear();
    FileLocked[KindCompanies] = false;
    FilesReloaded = false;
    UpdateCancelled = false;
    CompanyNameIndex.Clear();
    PriceIndex.Clear();
    MiscDown = TOptMiscDown();
    ClearSecurityID(CurrentSecurity);
    // The switch is a member of this fixture, so the registered pointer is good only until the
    // destructor takes it back.
    SetGenSwitch(&genSwitch);
}

TCompaniesTest::~TCompaniesTest() {
    SetGenSwitch(nullptr);
    Companies.NewFile();
    FileOpen[KindCompanies] = false;
    FileShortName[KindCompanies].clear();
    CompanyNameIndex.Clear();
    PriceIndex.Clear();
    // Saved by the member's initialiser, before the test could change it. MiscDown has no such
    // copy and goes back to its defaults instead.
    MiscOper = savedMiscOper;
    MiscDown = TOptMiscDown();
    ClearSecurityID(CurrentSecurity);
    UpdateCancelled = false;
    FilesReloaded = false;
}

std::string TCompaniesTest::CompaniesPath(const std::string& shortName) const {
    return DataPaths[KindCompanies] + "/" + shortName + ".oc1";
}

std::string TCompaniesTest::MakeFile(const std::string& shortName,
                                     const std::vector<std::string>& names,
                                     const std::vector<std::string>& dates) {
    // The file is written from the document and the globals of the open file.
    const bool wasOpen = FileOpen[KindCompanies];
    const std::string openPath = FilePath[KindCompanies];
    Companies.NewFile();
    FileLocked[KindCompanies] = false;
    FileDescription[KindCompanies] = shortName + " file";
    TDatePrices& p = Companies.Prices;
    for (const std::string& date : dates)
        p.AddDate(date);
    for (size_t n = 0; n < names.size(); ++n) {
        // Records count from 1, so after adding at the end CompanyCount is itself the index of the
        // new record.
        p.InsertCompany(p.CompanyCount + 1);
        TCompanyRec& rec = p.Company[static_cast<size_t>(p.CompanyCount)];
        rec.Name = names[n];
        std::string code = names[n].substr(0, 3);
        for (char& c : code)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        rec.Code = code;
        for (int d = 1; d <= p.DateCount; ++d) {
            // The second name on the second date gets 2 + 20 = 22, so with fewer than ten names
            // each close points to one name and date.
            double value = static_cast<double>(n + 1) + 10.0 * d;
            p.SetPrice(SeriesClose, p.CompanyCount, value, d);
        }
    }
    const std::string path = CompaniesPath(shortName);
    // A fatal assertion cannot be used in a function that returns a value, so a failed save is
    // reported and the path is still returned.
    EXPECT_EQ(Companies.SaveToFile(path), 0) << path;
    Companies.NewFile();
    FileOpen[KindCompanies] = false;
    if (wasOpen) {
        // The file is read again from disk, so changes not yet saved in it are lost.
        EXPECT_TRUE(Companies.LoadFromFile(openPath));
    }
    return path;
}

void TCompaniesTest::Open(const std::string& shortName) {
    // The file is loaded directly, so nothing is added to the switch's Calls. A failure leaves
    // only this function; the calling test carries on.
    ASSERT_TRUE(Companies.LoadFromFile(CompaniesPath(shortName))) << shortName;
}

double TCompaniesTest::Close(const std::string& name, const std::string& date) {
    const int record = Companies.IndexOfName(name);
    const int index = Companies.Prices.IndexOfDate(date);
    // Index 0 means not found. The -1 keeps a missing name or date apart from a date that is there
    // with a price of 0.
    if (record == 0 || index == 0) return -1;
    return Companies.Prices.GetPrice(SeriesClose, record, index);
}
