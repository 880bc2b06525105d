/*
 * Turns the connection options and a data source into the job of a download run, and takes the
 * credentials back from the run afterwards. Values are copied into the job, so a run does not
 * alter the options directly; the two Store functions write back what is worth keeping and report
 * whether anything changed. The size limits set here for a server's answer are checked at compile
 * time against what the file reader accepts.
 */
#include "DownloadJobSettings.h"

#include "DataSources.h"
#include "DownloadList.h"
#include "DownloadedFiles.h"
#include "DownloadSettings.h"
#include "InputFile.h"

namespace {

// A service's files may hold more names than a list keeps.
constexpr std::uint64_t ListFileLines = 4 * std::uint64_t{MaxDownloadEntries};
// A hundred years of 260 business days: 26,000 lines.
constexpr std::uint64_t HistoryLines = 100 * 260;
// Raising either line count past the reader's limit stops the build, rather than letting a file be
// fetched that can't then be read.
static_assert(LineFileBound(ListFileLines) <= MaxImportFileBytes &&
                  LineFileBound(HistoryLines) <= MaxImportFileBytes,
              "what a download may fetch, its reader takes");

bool Copy(const std::string& from, std::string& to) {
    if (from == to) return false;
    to = from;
    return true;
}

// A password marked Missing counts as changed even when its text is the same, so that the mark is
// cleared.
bool CopyPassword(const std::string& from, TStoredPassword& to) {
    if (from == to.Text && !to.Missing) return false;
    to = {.Text = from, .Missing = false};
    return true;
}

// "DAY" with extension "TXT" gives "DAY.TXT". An empty result means that the layout fixes no name,
// and fetched files then keep their own.
std::string FixedName(const TMasterDetails& layout) {
    return layout.FileName.empty() ? "" : layout.FileName + "." + layout.Extension;
}

} // namespace

// Any kind other than histories gets the limit of a list file.
std::uint64_t MaxAnswerBytes(int kind) {
    return LineFileBound(kind == DownloadHistories ? HistoryLines : ListFileLines);
}

std::string AnswerKindName(int kind) {
    return kind == DownloadPrices  ? "a price file"
           : kind == DownloadNames ? "a names file"
                                   : "a price history";
}

TDialSettings DialSettingsOf(const TOptInternet& connection, bool automatic) {
    TDialSettings dial;
    dial.ConnectionName = connection.DialupName;
    dial.ConnectionUser = connection.UserName;
    dial.ConnectionPassword = connection.Password.Text;
    dial.NeverDial = connection.NeverDial;
    dial.UseProxy = connection.UseProxy;
    if (connection.UseProxy) {
        dial.ProxyAddress = connection.ProxyAddress;
        dial.ProxyPort = connection.ProxyPort;
    }
    dial.Attempts = connection.Attempts;
    dial.Delay = connection.Delay;
    dial.Automatic = automatic;
    return dial;
}

TDownloadJob MakeDownloadJob(const TOptInternet& connection, const TMasterFile& source, int kind,
                             const std::string& fileName, const std::vector<std::string>& list,
                             bool automatic) {
    TDownloadJob job;
    job.Dial = DialSettingsOf(connection, automatic);
    job.WebSite = source.WebSite;
    job.LoginLocation = source.LoginLocation;
    job.SourceUser = source.User;
    job.SourcePassword = source.Password.Text;
    job.FileLocation = kind == DownloadPrices  ? source.PricesLocation
                       : kind == DownloadNames ? source.NamesLocation
                                               : source.HistsLocation;
    job.DownloadFolder = source.Folder;
    job.MaxFileBytes = MaxAnswerBytes(kind);
    job.FileKind = AnswerKindName(kind);
    if (kind == DownloadPrices) {
        job.FixedLocalName = FixedName(source.PriceFile);
        // The date style matters only when files keep their own names, so a fixed name leaves it
        // unset.
        if (job.FixedLocalName.empty()) job.DateStyle = source.DateStyle;
        // A layout that says how to read a price line tells a price file from anything else.
        const TMasterDetails layout = source.PriceFile;
        const int fileKind = FileOfClose + source.DataFeed;
        // Outside this range of layouts no line test is set. The lambda holds its own copies of
        // the layout and file kind, so it stays valid after the source is gone.
        if (layout.Layout >= LayoutComma && layout.Layout <= LayoutFixed)
            job.ContentLine = [layout, fileKind](std::string_view line) {
                return IsPriceLine(layout, fileKind, line);
            };
    }
    if (kind == DownloadNames) job.FixedLocalName = FixedName(source.NameFile);
    // A single file name takes precedence; the list is then ignored.
    if (!fileName.empty())
        job.AddFile(fileName);
    else
        for (const std::string& name : list)
            job.AddFile(name);
    return job;
}

bool StoreConnectionCredentials(bool dialledByUs, bool savePassword, const std::string& user,
                                const std::string& password, TOptInternet& connection) {
    if (!dialledByUs) return false;
    bool changed = Copy(user, connection.UserName);
    // CopyPassword stands before the "||" on purpose: the other way round, a changed user name
    // would short-circuit the test and the password would not be stored.
    if (savePassword) changed = CopyPassword(password, connection.Password) || changed;
    return changed;
}

bool StoreSourceCredentials(const TDownloadOutcome& outcome, TMasterFile& source) {
    // One file that failed is enough to leave the source's kept credentials as they were.
    if (!outcome.AllDownloaded) return false;
    bool changed = Copy(outcome.SourceUser, source.User);
    if (outcome.SaveSourcePassword)
        changed = CopyPassword(outcome.SourcePassword, source.Password) || changed;
    return changed;
}
