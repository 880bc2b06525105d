/*
 * Builds the table of save routes that the tests run. Each route pairs a Prepare, which puts an
 * old version on disc and a different new one in memory, with a Save that replaces the one by the
 * other. Both work on the program's global documents, settings and folders, so routes must run one
 * at a time, and Prepare has to come before each Save. The helpers at the top fill those documents
 * with small, repeatable contents; the two at the end read back what a save left on disc.
 */
#include "SaveRoutes.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "BankAccount.h"
#include "Companies.h"
#include "DataSources.h"
#include "DocumentSave.h"
#include "DownloadList.h"
#include "FileKinds.h"
#include "Folders.h"
#include "Globals.h"
#include "IniFile.h"
#include "InputFile.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "PriceIndexes.h"
#include "ReportExport.h"
#include "SafeFile.h"
#include "SetupFile.h"
#include "SwitchServices.h"
#include "WatchFile.h"
#include "WebPageList.h"

namespace fs = std::filesystem;

namespace {

// The list of the download-list routes; another list object than the program's, so that the
// routes never disturb its selection.
TDownloadList routeList;

std::string Folder(const std::string& path) {
    // Does nothing when the folder is already there, so a Prepare can call it on each run.
    fs::create_directories(path);
    return path;
}

void FillPortfolio(int securities, const char* description) {
    TPortfolio& p = CurrentPortfolio;
    p.InitEmpty();
    FileDescription[KindPortfolio] = description;
    TSecurities& s = *p.Securities;
    for (int i = 1; i <= securities; ++i) {
        // Entries count from 1, and each has to be inserted before its record can be filled.
        s.InsertEntry(i);
        TSecurityRec& rec = s.Records[static_cast<size_t>(i)];
        rec.Name = "Security " + std::to_string(i);
        rec.Code = "S" + std::to_string(i);
        rec.Price = 100 + i;
    }
}

void FillCompanies(int names, const char* description) {
    Companies.NewFile();
    FileOpen[KindCompanies] = true;
    FileDescription[KindCompanies] = description;
    for (int i = 1; i <= names; ++i)
        Companies.AddName("Name " + std::to_string(i), "C" + std::to_string(i), 10.0 + i);
}

void FillBank(int entries) {
    BankAccount.InitEmpty();
    // Versions of the account differ by their number of entries alone, 2 against 300 in the bank
    // route.
    for (int i = 1; i <= entries; ++i)
        BankAccount.Transactions->AddEntry(1, "Entry " + std::to_string(i), i, "01Jan20");
}

TBankEntry Posting() {
    TBankEntry entry;
    entry.Category = 1;
    entry.Description = "Posted";
    entry.DateText = "02Jan20";
    entry.Amount = 12.5;
    return entry;
}

void FillIndex(double value) {
    RpiData.Clear();
    // Each month of a year holds the start value plus the year, so a start of 80 gives 81 for year
    // 1 and a start of 90 gives 91. Every filled value therefore differs between the old and the
    // new version.
    for (int year = 1; year <= 20; ++year)
        for (int month = 1; month <= 12; ++month)
            RpiData.Values[static_cast<size_t>(year)][static_cast<size_t>(month)] = value + year;
}

TWatchEntry Watched(const char* name) {
    TWatchEntry entry;
    entry.Name = name;
    entry.HighAlarm = 12.5;
    return entry;
}

// One download-list record: code, name and a close.
std::string ListRecord(const std::string& code, double close) {
    TDownloadEntry e;
    e.Code = code;
    e.Name = "Name of " + code;
    e.Close = close;
    // The record is laid out by hand as texts with a length byte in front. Code "K100" puts 4 in
    // byte 0 and its letters in bytes 1 to 4; "Name of K100" puts 12 in byte 17 and its letters in
    // bytes 18 to 29. The replacements swap equal counts of bytes, so the record keeps its fixed
    // size.
    std::string bytes(DownloadRecordSize, '\0');
    bytes[0] = static_cast<char>(e.Code.size());
    bytes.replace(1, e.Code.size(), e.Code.Str());
    bytes[17] = static_cast<char>(e.Name.size());
    bytes.replace(18, e.Name.size(), e.Name.Str());
    return bytes;
}

// A list of the given codes, in code order by its header but not sorted yet.
void WriteList(const std::vector<std::string>& codes) {
    // The header is a record of the same size in front of the entries. Its name is cut down to the
    // single letter F by a length of 1; the old letters behind it lie beyond that length.
    std::string bytes = ListRecord("???????", 0);
    bytes[17] = 1;
    bytes[18] = 'F';
    for (std::size_t i = 0; i < codes.size(); ++i)
        bytes += ListRecord(codes[i], static_cast<double>(i));
    WriteFileSafely(routeList.FileName(), bytes);
}

void OpenRouteList(const std::string& root, const std::vector<std::string>& codes) {
    // The source must be described before the list is selected, and the list selected before
    // WriteList, which asks routeList for the file name. The second OpenList takes in the file
    // just written. Closing it at the end leaves the save to start with no file open.
    MasterFiles.SourceCount = 1;
    MasterFiles.Source(1).Name = "Source";
    MasterFiles.Source(1).Folder = Folder(root + "/down");
    MasterFiles.Source(1).ListFile = "list";
    routeList.SelectList(1);
    routeList.OpenList(1);
    WriteList(codes);
    routeList.OpenList(1);
    routeList.CloseFile();
}

std::vector<std::string> Codes(int count, int step) {
    std::vector<std::string> codes;
    // With a step that shares no factor with the count, each code comes up once but out of order:
    // for 300 and 7 the list begins K100, K107, K114, and entry 43 wraps round to K101. A step of
    // 1 gives codes already in order. Up to 900 codes have three digits, so their text order is
    // their number order.
    for (int i = 0; i < count; ++i)
        codes.push_back("K" + std::to_string((i * step) % count + 100));
    return codes;
}

// The report's lines; the title tells the versions apart.
int SaveReport(const std::string& path, const char* title, int lines) {
    TMyReport r;
    r.Title = title;
    for (int i = 0; i < lines; ++i) {
        r.AddText("Line " + std::to_string(i), 12);
        r.EndLine();
    }
    // The result is a code and not a truth value, so the route compares it with ReportSaved.
    return SaveReportFile(r, SeparatorTab, path);
}

// The operation settings at their presets, but for the routes' data folders, so that every
// run writes the same file.
void ResetOperationSettings() {
    const TOptDataPaths paths = DataPaths;
    ReadOperSetup(TIniFile());
    DataPaths = paths;
}

template <typename Writer> bool SaveKind(int kind, const std::string& path, Writer writer) {
    // Set at each save, so that no earlier change to MiscOper decides whether a backup is made.
    MiscOper.KeepBackup = true;
    return SaveFileOfKind(kind, path, writer);
}

} // namespace

std::vector<TSaveRoute> SaveRoutes(const std::string& root) {
    // The folders are only named here. Each Prepare creates its own, because a test may empty the
    // root between runs.
    DataPaths[KindPortfolio] = root + "/port";
    DataPaths[KindCompanies] = root + "/comp";
    DataPaths[KindBank] = root + "/bank";
    DataPaths[KindWatch] = root + "/watch";
    DataPaths[KindIndex] = root + "/index";
    DataPaths[KindWeb] = root + "/web";
    // Must be set before IniFilePath is asked below, or the settings routes would aim at the
    // user's own settings folder.
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);

    std::vector<TSaveRoute> routes;
    const auto portfolioWriter = [](const std::string& p, const TBackupChain& b) {
        return CurrentPortfolio.SaveToFile(p, b);
    };
    const std::string portfolio = root + "/port/fund.ac7";
    // The fields go in by position: name, target, Prepare and Save, then Reports, SaysDiscFull,
    // NeedsRoom and RecordSize, where those left out keep their defaults. The lambdas copy the
    // local paths they use, because they are called after this function has returned.
    routes.push_back({"portfolio", portfolio,
                      [=] {
                          Folder(DataPaths[KindPortfolio]);
                          FillPortfolio(2, "Old");
                          // The old version is written directly, without a backup chain; the
                          // tested save goes through SaveKind, which hands one to the writer.
                          CurrentPortfolio.SaveToFile(portfolio);
                          FillPortfolio(120, "New");
                      },
                      [=] { return SaveKind(KindPortfolio, portfolio, portfolioWriter); }});

    const std::string companies = root + "/comp/shares.oc1";
    routes.push_back({"companies", companies,
                      [=] {
                          Folder(DataPaths[KindCompanies]);
                          FillCompanies(1, "Old");
                          Companies.SaveToFile(companies);
                          FillCompanies(4, "New");
                      },
                      [=] {
                          return SaveKind(KindCompanies, companies,
                                          [](const std::string& p, const TBackupChain& b) {
                                              return Companies.SaveToFile(p, b);
                                          });
                      }});

    const std::string bank = root + "/bank/acct.ba3";
    const auto bankWriter = [](const std::string& p, const TBackupChain& b) {
        return BankAccount.SaveToFile(p, b);
    };
    routes.push_back({"bank", bank,
                      [=] {
                          Folder(DataPaths[KindBank]);
                          FillBank(2);
                          BankAccount.SaveToFile(bank);
                          FillBank(300);
                      },
                      [=] { return SaveKind(KindBank, bank, bankWriter); }});

    routes.push_back({"bank posting", bank,
                      [=] {
                          Folder(DataPaths[KindBank]);
                          FillBank(300);
                          BankAccount.SaveToFile(bank);
                          // With the account in memory emptied, the 300 entries stand only in the
                          // file, and the posting has to work from there.
                          BankAccount.InitEmpty();
                      },
                      [] {
                          MiscOper.KeepBackup = true;
                          // The account is given by its bare name, so DataPaths[KindBank] must
                          // lead to the same file as the route's target.
                          return BankAccount.UpdateFileOnDisk("acct", 0, Posting(), Posting());
                      }});

    const std::string rpi = root + "/index/rpi.ix1";
    routes.push_back({"index", rpi,
                      [] {
                          Folder(DataPaths[KindIndex]);
                          FillIndex(80);
                          WriteIndexFile(IndexKindRpi);
                          FillIndex(90);
                      },
                      [=] {
                          return SaveKind(KindRpi, rpi,
                                          [](const std::string&, const TBackupChain& b) {
                                              // The path is ignored because the index kind already
                                              // settles which file is written; it has to be the
                                              // one in rpi.
                                              return WriteIndexFile(IndexKindRpi, b);
                                          });
                      },
                      true});

    routes.push_back({"watch", root + "/watch/watch.wt1",
                      [] {
                          // The list in memory starts from an empty file, not the last test's.
                          WriteFileSafely(Folder(DataPaths[KindWatch]) + "/watch.wt1", "");
                          WatchList.AddEntry(Watched("Old entry"));
                      },
                      [] {
                          // Reads the list back first, so that entry 0 is replaced in what stands
                          // on disc.
                          WatchList.Load();
                          WatchList.SetEntry(0, Watched("New entry"));
                          WatchList.Save();
                          return true;
                      },
                      true, false});

    routes.push_back({"web pages", root + "/web/WebPages.wp1",
                      [] {
                          Folder(DataPaths[KindWeb]);
                          // A fresh list drops the pages that an earlier run left in memory.
                          WebPageList = TWebPageList();
                          WebPageList.InsertEntry(0, {"Old page", "old.com"});
                          WebPageList.SaveWebPages();
                          // Goes in front of the old page, so the next version holds both pages
                          // where the old one holds one.
                          WebPageList.InsertEntry(0, {"New page", "new.com/<code>"});
                      },
                      [] {
                          WebPageList.SaveWebPages();
                          return true;
                      },
                      true, false});

    // A settings file that has gone comes back from its previous copy when the part loads.
    const std::string ini = AddBackslash(IniFilePath()) + "qnt4_oper.ini";
    routes.push_back({"settings restored", ini,
                      [=] {
                          EnsureFirstDateFile();
                          ResetOperationSettings();
                          SetupFile.SaveSetupPart(SetupPartOper);
                          // The second save makes the first one the previous copy, which the
                          // restore needs.
                          SetupFile.SaveSetupPart(SetupPartOper);
                          // The old state of this route is no file at all, which Content gives as
                          // NoFile.
                          fs::remove(ini);
                      },
                      // A restore that fails leaves the part missing: the load warns.
                      [] {
                          // Loading is the save under test here, since it is the load that writes
                          // the missing file back.
                          SetupFile.LoadSetupPart(SetupPartOper);
                          return true;
                      },
                      true, false});
    routes.push_back({"settings", ini,
                      [] {
                          ResetOperationSettings();
                          MiscOper.BellPercentage = 10;
                          SetupFile.SaveSetupPart(SetupPartOper);
                          // Changed in memory only; the file still holds 10 until the save.
                          MiscOper.BellPercentage = 20;
                      },
                      [] { return SetupFile.SaveSetupPart(SetupPartOper); }, false, false});

    const std::string list = root + "/down/list.ms3";
    // With 48 entries the next record begins in the file's first page and ends in the second.
    routes.push_back({"download list entry added", list, [=] { OpenRouteList(root, Codes(48, 1)); },
                      [] {
                          // The header and 48 entries make 49 records, so this one is the
                          // fiftieth. The result is kept in a variable so that the file can be
                          // closed before returning.
                          const bool added = routeList.AppendEntry();
                          routeList.CloseFile();
                          return added;
                      },
                      true, true, true, DownloadRecordSize});
    routes.push_back({"download list entry changed", list,
                      [=] { OpenRouteList(root, Codes(5, 1)); },
                      [] {
                          TDownloadEntry e;
                          e.Code = "CHANGED";
                          // Overwrites an existing record, so the file does not grow and NeedsRoom
                          // is false: the save may succeed even on a full disc.
                          const bool changed = routeList.SetEntry(2, e);
                          routeList.CloseFile();
                          return changed;
                      },
                      true, true, false, DownloadRecordSize});
    routes.push_back({"download list sorted", list, [=] { OpenRouteList(root, Codes(300, 7)); },
                      [] {
                          int position = 1;
                          // This route keeps a RecordSize of 0, unlike the two above, so the file
                          // is compared byte for byte, with no part record at its end overlooked.
                          routeList.SortEntries(position);
                          routeList.CloseFile();
                          return true;
                      }});

    const std::string report = root + "/report.tsv";
    routes.push_back({"report export", report, [=] { SaveReport(report, "Old", 3); },
                      [=] { return SaveReport(report, "New", 2000) == ReportSaved; }, false,
                      false});
    return routes;
}

std::string Content(const TSaveRoute& route) {
    std::string bytes;
    // A file that cannot be read for whatever reason counts as no file, while an empty one gives
    // an empty text.
    if (!ReadWholeFile(route.Target, bytes, MaxDataFileBytes)) return NoFile;
    // Drops a part record at the end: with records of 100 bytes, a file of 250 gives 250 - 50 =
    // 200 bytes.
    if (route.RecordSize > 0) bytes.resize(bytes.size() - bytes.size() % route.RecordSize);
    return bytes;
}

std::vector<std::string> FilesBelow(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a folder that is missing gives an empty list where the plain form would
    // throw.
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
        if (!entry.is_directory()) names.push_back(fs::relative(entry.path(), folder).string());
    // Directory order is not specified, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}
