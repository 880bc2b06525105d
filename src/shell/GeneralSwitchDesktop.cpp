// What the general switch opens on the desktop: web pages in the browser, the manuals, the
// calculator, and the notes file of each security in the notes editor.

#include "GeneralSwitch.h"

#include <cctype>
#include <filesystem>

#include <QMainWindow>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "DataSources.h"
#include "DesktopOpener.h"
#include "DownloadList.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "MessageBox.h"
#include "NotesWindow.h"
#include "Numbers.h"
#include "OpenFileDialog.h"
#include "QtText.h"
#include "SafeFile.h"
#include "Trash.h"
#include "WebAddress.h"
#include "Win1252.h"

namespace fs = std::filesystem;

namespace {

// The desktop's calculators, the first found on the search path being started.
constexpr const char* Calculators[] = {
    "gnome-calculator", "kcalc",         "mate-calc", "galculator",
    "qalculate-qt",     "qalculate-gtk", "xcalc"};

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

std::string NotesFolder() {
    return DataPaths[KindNotes];
}

std::string NotesPath(const std::string& base) {
    return AddBackslash(NotesFolder()) + base + ".txt";
}

// The name the notes files had before: the code or name in lower case with its full stops
// replaced; empty when that name is no plain file name.
std::string OlderNotesPath(const std::string& codeOrName) {
    std::string older = LowCaseText(codeOrName);
    for (char& c : older)
        if (c == '.') c = '_';
    return IsPlainFileName(older + ".txt") ? NotesPath(older) : "";
}

} // namespace

// ---- Browser ----

void TGenSwitch::OpenBrowser(const std::string& address) {
    // Links come from files that travel between computers: only a web page is handed to the
    // desktop to open, never a local file or another program's scheme.
    const std::string web = BrowserAddress(address);
    const QUrl url(ToQString(web), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (web.empty() || !url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        ShowTaskMessage("Browser",
                        "This is not a web address (http:// or https://), so it is not opened:"
                        "\r\r" +
                            address,
                        true, mbOK, mtWarning);
        return;
    }
    ConnectFailed = false;
    ConnectInternet();
    if (ConnectFailed) return;
    // The desktop may say only later that no browser took the page.
    DesktopOpener().Open(
        url, [] { ShowTaskMessage("Browser", "Cannot open browser", true, mbOK, mtError); });
}

// ---- Manuals ----

namespace {

void ReportManualNotOpened(const std::string& fileName, const std::string& folder, bool found) {
    const std::string blanks(12, ' ');
    std::string text = "Cannot find this manual: \r" + blanks + FileNameText(fileName) + "\r\r" +
                       "The file should be in this folder:" + "\r" + blanks + FileNameText(folder);
    if (found)
        text += "\r\rA PDF reader must be installed to view pdf files, and this may be why the "
                "manual cannot be opened. A PDF reader can be installed from the desktop's "
                "software centre or package manager.";
    ShowTaskMessage("Cannot Open Manual", text, true, mbOK, mtWarning);
}

} // namespace

void TGenSwitch::OpenManual(const std::string& fileName) {
    const std::string folder = ManualsPath();
    const std::string path = AddBackslash(folder) + fileName;
    if (!Exists(path)) return ReportManualNotOpened(fileName, folder, false);
    DesktopOpener().Open(QUrl::fromLocalFile(PathToQString(path)),
                         [fileName, folder] { ReportManualNotOpened(fileName, folder, true); });
}

// ---- Calculator ----

void TGenSwitch::ShowCalculator() {
    // Asked for again while the one it started still runs, it starts no second.
    if (calculator_ && calculator_->state() != QProcess::NotRunning) return;
    for (const char* name : Calculators) {
        const QString program = QStandardPaths::findExecutable(name);
        if (program.isEmpty()) continue;
        if (!calculator_) calculator_ = new QProcess(MainWindow.data());
        calculator_->setProgram(program);
        calculator_->start();
        if (calculator_->waitForStarted()) {
            CalculatorStarted = true;
            return;
        }
    }
    ShowTaskMessage("Calculator", "No calculator program is installed on this computer.", true,
                    mbOK, mtInformation);
}

void TGenSwitch::CloseCalculator() {
    // Only the calculator the program started is closed, never one the user started.
    if (!calculator_ || calculator_->state() == QProcess::NotRunning) return;
    calculator_->terminate();
    if (!calculator_->waitForFinished(2000)) calculator_->kill();
}

// ---- Notes ----

std::string NotesFileBase(const std::string& codeOrName) {
    // Codes and names come from downloaded lists: every character a file name might take
    // otherwise becomes "_", so that no name leads out of the notes folder.
    std::string base = LowCaseText(codeOrName);
    for (char& c : base)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') c = '_';
    return base;
}

void TGenSwitch::OpenNotesFile(const std::string& name, const std::string& codeGiven) {
    if (name.empty()) return;
    std::string code = codeGiven == "-" ? "" : codeGiven;
    if (code.empty() && MasterFiles.CurrentSource > 0) {
        DownloadList.SelectList(MasterFiles.CurrentSource);
        code = DownloadList.CodeOfName(name);
    }
    // Without a source of its own, the list in use may still know the name.
    if (code.empty()) code = DownloadList.CodeOfName(name);
    if (code == "-") code.clear();
    // The file is named after the code when one is known, else after the name. A file kept
    // under the name, or under an older name (only its full stops replaced), is taken over.
    const std::string file = NotesPath(NotesFileBase(code.empty() ? name : code));
    if (!Exists(file)) {
        std::vector<std::string> kept;
        if (!code.empty()) kept.push_back(OlderNotesPath(code));
        kept.push_back(NotesPath(NotesFileBase(name)));
        kept.push_back(OlderNotesPath(name));
        for (const std::string& old : kept) {
            if (old.empty() || old == file || !Exists(old)) continue;
            std::error_code ec;
            fs::rename(old, file, ec);
            break;
        }
    }
    if (!Exists(file) &&
        ShowTaskMessage("Open Notes File",
                        "Cannot find the notes file for " + name + "." + "\r\r" +
                            "Do you want to create a new file [" +
                            FileNameText(fs::path(file).filename().string()) + "] ?",
                        true, mbYesNo, mtConfirmation) != mrYes)
        return;
    OpenOrCreateNotes(file, name);
}

void TGenSwitch::OpenOrCreateNotes(const std::string& path, const std::string& name) {
    if (!Exists(path)) CreateNotesFile(path, name);
    OpenInNotepad(path);
}

void TGenSwitch::CreateNotesFile(const std::string& path, const std::string& name) {
    if (Exists(path)) return;
    const std::string heading = "Notes on " + name;
    // A file that cannot be created is skipped: the editor says so when it saves.
    WriteFileSafely(path, heading + "\r\n" + std::string(heading.size(), '=') + "\r\n\r\n");
}

void TGenSwitch::OpenInNotepad(const std::string& path) {
    CloseNotepad();
    // A window on the file that stayed open (its closing cancelled) comes forward with its
    // notes: a second window on the same file would write over the first.
    TNotesWindow* notes = TNotesWindow::Showing(path);
    if (!notes) notes = TNotesWindow::Open(path);
    if (!notes) return;
    notes->show();
    notes->raise();
    notes->activateWindow();
    NotesWindowTitle = path;
}

void TGenSwitch::CloseNotepad() {
    // The notes window is found by the file it shows.
    if (TNotesWindow* notes = TNotesWindow::Showing(NotesWindowTitle)) notes->close();
    NotesWindowTitle.clear();
}

std::string TGenSwitch::ChooseNotesFile(int mode) {
    TNewOpenFileDlg dialog(MainWindow.data());
    dialog.KindTitle = "Notes File";
    dialog.Mode = static_cast<TNewOpenFileDlg::TMode>(mode);
    dialog.HelpContext = mode == TNewOpenFileDlg::ModeDelete ? 1092 : 1091;
    dialog.FilterList = "Notes file  (*.txt)|*.txt|Any file (*.*)|*.*";
    dialog.FileKind = KindNotes;
    dialog.Extension = "txt";
    dialog.Folder = NotesFolder();
    return dialog.exec() == QDialog::Accepted ? dialog.FileName : std::string();
}

void TGenSwitch::OpenNotesFileDialog() {
    if (const std::string path = ChooseNotesFile(TNewOpenFileDlg::ModeOpen); !path.empty())
        OpenInNotepad(path);
}

void TGenSwitch::DeleteNotesFileDialog() {
    if (const std::string path = ChooseNotesFile(TNewOpenFileDlg::ModeDelete); !path.empty())
        RecycleFile(path);
}

bool TGenSwitch::AskSaveNotes() {
    for (TNotesWindow* notes : TNotesWindow::AllShowing()) {
        if (!notes->IsModified()) continue;
        // The user sees whose notes the question is about.
        notes->raise();
        if (!notes->AskSaveChanges()) return false;
    }
    return true;
}

void TGenSwitch::CloseDesktopTools() {
    DeleteEmailFiles();
    if (CalculatorStarted) CloseCalculator();
    // Every notes window, not only the one opened last: their questions were asked first.
    for (TNotesWindow* notes : TNotesWindow::AllShowing())
        notes->CloseAtProgramEnd();
    NotesWindowTitle.clear();
}
