// Files that reach the main window from outside (named on the command line, handed over by a
// second start of the program, dropped on the window) and the File menu's import commands.

#include "MainWindow.h"

#include <filesystem>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "DataSources.h"
#include "DownloadList.h"
#include "DownloadListWindow.h"
#include "DownloadSwitch.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "MdiWindows.h"
#include "MessageBox.h"
#include "OpenWithFile.h"
#include "PriceDataList.h"
#include "QtText.h"
#include "Switches.h"
#include "Win1252.h"

namespace {

// The paragraphs the import messages share.
const char* const ImportAdvice[] = {
    "It is usually a good idea to import the data into a new empty %K file first to check the "
    "integrity of the imported data.",
    "You can then either copy or re-import the data into an existing %K file afterwards if you "
    "so wish.",
    "It would be wise to backup your data files first before importing data into them."};

std::string Advice(int n, const std::string& kindName) {
    std::string text = ImportAdvice[n];
    if (const size_t at = text.find("%K"); at != std::string::npos) text.replace(at, 2, kindName);
    return text;
}

std::string KindName(int kind) {
    return KindsTable.FolderName[static_cast<size_t>(kind)];
}

// The local file of the first address dropped; empty when it is none.
std::string FirstDroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().isEmpty()) return "";
    const QUrl first = data->urls().first();
    return first.isLocalFile() ? PathFromQString(first.toLocalFile()) : "";
}

} // namespace

// ---- Files from outside ----

void TMainForm::ParametersReceived(const std::vector<std::string>& params) {
    CmdParams.HandOver(params);
    // A second copy names a file by its whole path; one of an older build sends the name as it
    // was typed, relative to a folder this copy does not know and where another file of that
    // name may lie: it is not guessed at.
    const std::string& name = CmdParams.Param(1);
    if (NeedsStartFolder(name)) {
        ShowTaskMessage("Cannot Open File",
                        "Cannot open file " + FileNameText(name) + "\r\r" +
                            "The name was handed over without the folder it was given in. "
                            "Open the file with its whole path, or with File | Open.",
                        true, mbOK, mtWarning);
        return;
    }
    // The running copy goes on: only a program started for a file ends after it.
    OpenParameterFile(false);
}

void TMainForm::OpenParameterFile(bool closeAfterwards) {
    OpenWithFile(CmdParams.Param(1), closeAfterwards);
}

void TMainForm::OpenWithFile(const std::string& fileName, bool closeAfterwards) {
    std::string name = fileName;
    int code = ClassUnknown;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        code = TOpenWithFile::Classify(name);
        QApplication::restoreOverrideCursor();
    }
    if (code >= KindPortfolio && code <= KindClub) {
        if (Gen().AskSaveModified(code)) Gen().OpenFileAndShow(code, name);
    } else if (code == KindScreen) {
        Comp().PlotScreenFromFile(name);
    } else if (code > ClassPriceImport && code < ClassPriceImport + 10) {
        OpenPriceHistoryFile(name);
    } else if (code > ClassDownloadedFile && code < ClassDownloadedFile + 10) {
        OpenDownloadedPriceFile(name, closeAfterwards);
    }
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    if (!FirstDroppedFile(event->mimeData()).empty()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    const std::string name = FirstDroppedFile(event->mimeData());
    if (name.empty()) return;
    event->acceptProposedAction();
    // The file opens once the drop is over, so that the program it came from is not held up
    // by the questions the open may ask.
    QTimer::singleShot(0, this, [this, name] { WMDropFiles(name); });
}

void TMainForm::WMDropFiles(const std::string& fileName) {
    // Only the first file dropped opens, and the program goes on.
    OpenWithFile(fileName, false);
}

void TMainForm::OpenPriceHistoryFile(const std::string& fileName) {
    TCompSwitch& comp = Comp();
    const std::string code = FileNameNoExt(fileName);
    std::string security;
    if (MasterFiles.CurrentSource > 0) {
        DownloadList.SelectList(MasterFiles.CurrentSource);
        security = DownloadList.NameOfCode(code);
    }
    const std::string companiesFile = CompanyNameIndex.FileOfSecurity(security, code);
    security = CompanyNameIndex.NameOfCode(code);
    const bool opened =
        !companiesFile.empty() &&
        Gen().OpenNamedFile(KindCompanies, AddBackslash(DataPaths[KindCompanies]) + companiesFile +
                                               "." + KindsTable.Extension[KindCompanies]);
    if (!opened && !CreateTemporaryFile(KindCompanies, "temp", "Temporary file")) return;
    if (security.empty()) security = std::filesystem::path(fileName).filename().string();
    comp.RunMergeToName(fileName, security);
    if (FileShortName[KindCompanies] == "temp")
        DeleteFileForced(AddBackslash(DataPaths[KindCompanies]) + "temp." +
                         KindsTable.Extension[KindCompanies]);
    Gen().SaveFile(KindCompanies);
    ShowToolbarPage("BasicPage");
    comp.PlotNameOfFile(security);
}

bool TMainForm::CreateTemporaryFile(int kind, const std::string& name,
                                    const std::string& description) {
    // The open file of the kind is not replaced without the question.
    return Gen().AskSaveModified(kind) &&
           Gen().NewFileWithFollowUps(kind, name.substr(0, 16), description.substr(0, 24));
}

void TMainForm::OpenDownloadedPriceFile(const std::string& fileName, bool closeAfterwards) {
    TGenSwitch& gen = Gen();
    TDownSwitch& down = TDownSwitch::Instance();
    const int source = MasterFiles.CurrentSource;
    // A program started for the file runs without questions and ends once the list is
    // updated; a running copy that was handed or dropped the file goes on as it was.
    if (closeAfterwards) gen.AutoRun = true;
    down.UpdateListFromPriceFile(source, fileName);
    if (!closeAfterwards) return;
    ReleaseMdiWindow(FindOpenWindow(DownloadListTagBase + source));
    close();
}

// ---- Import commands ----

void TMainForm::File_ImportTransClick() {
    if (!FileOpen[KindPortfolio]) return WarnNoFileForImport(KindPortfolio, "transactions");
    if (ConfirmImport(KindPortfolio, "transactions") && Port().ImportTransactions()) {
        Port().OpenTransactions();
        Port().RefreshEntryWindows();
    }
}

void TMainForm::File_ImportDivisClick() {
    if (!FileOpen[KindPortfolio]) return WarnNoFileForImport(KindPortfolio, "dividends");
    if (ConfirmImport(KindPortfolio, "dividends") && Port().ImportDividends()) {
        Port().OpenDividends();
        Port().RefreshEntryWindows();
    }
}

void TMainForm::File_ImportPricesClick() {
    if (!FileOpen[KindCompanies]) return WarnNoFileForImport(KindCompanies, "prices");
    if (ConfirmImport(KindCompanies, "prices") && Comp().ImportPricesCommand()) {
        Comp().OpenCompanyPrices();
        Comp().RefreshEntryWindows();
    }
}

void TMainForm::File_ImportQIFClick() {
    if (Gen().ImportQifFile()) Port().OpenTransactions();
}

void TMainForm::WarnNoFileForImport(int kind, const std::string& what) {
    const std::string k = KindName(kind);
    ShowTaskMessage("No " + k + " File Loaded",
                    "You need to start a new " + k + " file or open an existing " + k +
                        " file before importing " + what + "." + "\r\r" + Advice(0, k) + "\r\r" +
                        Advice(1, k) + "\r\r" + Advice(2, k),
                    true, mbOK, mtWarning);
}

bool TMainForm::ConfirmImport(int kind, const std::string& what) {
    const std::string k = KindName(kind);
    return ShowTaskMessage(k + " File Loaded",
                           "You are about to import " + what + " into the current " + k + " file." +
                               "\r\r" + Advice(0, k) + "\r\r" + Advice(1, k) + "\r\r" +
                               Advice(2, k) + "\r\r" + "Do you want to proceed?" + "\r\r" +
                               "(Answer Yes to continue. Answer No to load another file.)",
                           true, mbYesNo, mtWarning) == mrYes;
}
