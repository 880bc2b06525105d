// Opening, saving and closing the data files of each kind: the questions, the "Open File" and
// save dialogs, the safe save with its backup, the follow-ups after an open and the reopening
// of the last files at start-up.

#include "GeneralSwitch.h"

#include <filesystem>

#include <QApplication>
#include <QMainWindow>

#include "BankAccount.h"
#include "BankSwitch.h"
#include "Companies.h"
#include "CompanySwitch.h"
#include "DocumentSave.h"
#include "FileDialogs.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "ListWindow.h"
#include "MdiWindows.h"
#include "MessageBox.h"
#include "Numbers.h"
#include "OpenFileDialog.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "PortfolioSwitch.h"
#include "PriceIndexes.h"
#include "RecentFiles.h"
#include "TextCompare.h"
#include "Trash.h"
#include "Win1252.h"

namespace fs = std::filesystem;

namespace {

bool IsDocumentKind(int kind) {
    return kind >= KindPortfolio && kind <= KindBank;
}

bool IsIndexData(int kind) {
    return kind > 100 && kind < 200;
}

size_t At(int kind) {
    return static_cast<size_t>(kind);
}

std::string KindName(int kind) {
    return KindsTable.FolderName[At(kind)];
}

std::string Extension(int kind) {
    return KindsTable.Extension[At(kind)];
}

std::string FolderOf(const std::string& path) {
    return fs::path(path).parent_path().string();
}

bool ReadDocument(int kind, const std::string& path) {
    switch (kind) {
    case KindPortfolio:
        return CurrentPortfolio.LoadFromFile(path);
    case KindCompanies:
        return Companies.LoadFromFile(path);
    case KindBank:
        return BankAccount.LoadFromFile(path);
    default:
        return false;
    }
}

int WriteDocument(int kind, const std::string& path, const TBackupChain& backups) {
    switch (kind) {
    case KindPortfolio:
        return CurrentPortfolio.SaveToFile(path, backups);
    case KindCompanies:
        return Companies.SaveToFile(path, backups);
    case KindBank:
        return BankAccount.SaveToFile(path, backups);
    default:
        return SaveFailed;
    }
}

// The hourglass for the length of an operation, back to normal however it ends.
class TWaitCursor {
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// The "Open File" dialog's file types of each kind; the chooser of a file adds the files of
// the newest older companies format.
std::string OpenFilterList(int kind, bool choosing) {
    switch (kind) {
    case KindPortfolio:
        return "Portfolio file  (*.ac7)|*.ac7|Backup file  (*.acx)|*.acx|Old QNT3/BW5 file  "
               "(*.ac6)|*.ac6|Old QNT2/BW4 file  (*.ac5)|*.ac5|Old QNT/BW3 file  "
               "(*.ac5)|*.ac5|Old BW2 file  (*.ac4)|*.ac4|";
    case KindCompanies:
        return std::string("Companies file  (*.oc1)|*.oc1|Backup file  (*.ocx)|*.ocx|") +
               (choosing ? "BW6 / BW6+ file  (*.pr7)|*.pr7|" : "") +
               "Old QNT3/BW5 file  (*.pr6)|*.pr6|Old QNT2/BW4 file  (*.pr5)|*.pr5|Old "
               "QNT/BW3 file  (*.pr5)|*.pr5|Old BW2/RV file  (*.pr4)|*.pr4|";
    case KindBank:
        return "Bank file  (*.ba3)|*.ba3|Backup file  (*.bax)|*.bax|Old QNT3/BW5 file  "
               "(*.ba2)|*.ba2|Old QNT2/BW4 file  (*.ba1)|*.ba1|Old QNT/BW3 file  "
               "(*.ba1)|*.ba1|";
    case KindTips:
        return "Tips file  (*.tp1)|*.tp1|Backup file  (*.tpx)|*.tpx|";
    case KindClub:
        return "Club file  (*.cb1)|*.cb1|Backup file  (*.cbx)|*.cbx|";
    default:
        return "";
    }
}

std::string SaveAsFilter(int kind) {
    const std::string any = kind == KindPortfolio ? "Any file  (*.*)|*.*" : "Any file (*.*)|*.*";
    return KindName(kind) + " file  (*." + Extension(kind) + ")|*." + Extension(kind) + "|" + any;
}

// A file of an older format is saved as a new file of the current one, in the data folder.
bool HasOldExtension(int kind, const std::string& path) {
    const std::string ext = LowCaseText(ExtNoDot(path));
    if (kind == KindPortfolio) return ext == "ac4" || ext == "ac5";
    if (kind == KindCompanies) return ext == "pr4" || ext == "pr5" || ext == "pr6";
    return false;
}

// A file of another program read as a document of the kind (a QIF file as a new portfolio):
// it is not the document's own file, to reopen, save over or delete.
bool IsImportedFile(int kind, const std::string& path) {
    return kind == KindPortfolio && LowCaseText(ExtNoDot(path)) == "qif";
}

bool ShowsWindowOfKind(int kind) {
    const QWidget* active = ActiveMdiForm();
    return active && WindowTag(active) / 100 == kind;
}

} // namespace

// ---- Questions ----

bool TGenSwitch::AskSaveModified(int kind) {
    if (kind == KindPortfolio) TPortSwitch::Instance().OfferCopyPrices();
    DeclinedSave = false;
    if (!IsDocumentKind(kind) || FileSaved[At(kind)]) return true;
    const std::string name = KindName(kind);
    const std::string heading = "Save Current " + name + " File";
    const std::string text = "Current " + name + " file [" + FileNameText(DocumentFileName(kind)) +
                             "] has been modified." + "\r\r" + "Save that file first?";
    // An automatic run saves what it changes as it goes; what is left unsaved stays so, and the
    // run goes on (or ends) without anyone to cancel it.
    if (Unattended) NoteNotAsked(heading, text, mrNo);
    const int answer =
        Unattended ? mrNo : ShowTaskMessage(heading, text, true, mbYesNoCancel, mtConfirmation);
    if (answer == mrYes) return SaveFile(kind);
    if (answer == mrNo) {
        DeclinedSave = true;
        return true;
    }
    return false;
}

// ---- Choosing and opening ----

std::string TGenSwitch::RunOpenFileDialog(int kind, bool choosing, int helpContext) {
    TNewOpenFileDlg dialog(MainWindow.data());
    dialog.KindTitle = KindName(kind) + " File";
    dialog.HelpContext = helpContext;
    dialog.FilterList = OpenFilterList(kind, choosing) + "Any file (*.*)|*.*";
    dialog.FileKind = kind;
    dialog.Extension = Extension(kind);
    dialog.Folder = DataPaths[kind];
    dialog.Mode = choosing ? TNewOpenFileDlg::ModeSelect : TNewOpenFileDlg::ModeOpen;
    const bool chosen = dialog.exec() == QDialog::Accepted;
    if (MainWindow) MainWindow->repaint();
    return chosen ? dialog.FileName : std::string();
}

void TGenSwitch::OpenFileDialog(int kind) {
    if (kind < KindPortfolio || kind > KindClub || !AskSaveModified(kind)) return;
    const std::string path = RunOpenFileDialog(kind, false, 1020 + kind);
    if (!path.empty()) OpenFileAndShow(kind, path);
}

void TGenSwitch::OpenFileIfClosed(int kind) {
    if (FileOpen[At(kind)]) return;
    OpenFilePlain(kind);
}

void TGenSwitch::OpenFilePlain(int kind) {
    SuppressInitialWindows = true;
    OpenFileDialog(kind);
    SuppressInitialWindows = false;
}

std::string TGenSwitch::ChooseFileOfKind(int kind) {
    if (kind < KindPortfolio || kind > KindClub || !AskSaveModified(kind)) return "";
    return RunOpenFileDialog(kind, true, 8820);
}

bool TGenSwitch::OpenNamedFile(int kind, const std::string& path) {
    return OpenNamedFileOutcome(kind, path) == TOpenOutcome::Opened;
}

TOpenOutcome TGenSwitch::OpenNamedFileOutcome(int kind, const std::string& path) {
    if (!AskSaveModified(kind)) return TOpenOutcome::Cancelled;
    return OpenFileOfKind(kind, path, false) ? TOpenOutcome::Opened : TOpenOutcome::Failed;
}

void TGenSwitch::OpenFileAndShow(int kind, const std::string& path) {
    if (OpenFileOfKind(kind, path, true)) ShowInitialWindow(kind);
}

bool TGenSwitch::OpenFileOfKind(int kind, const std::string& path, bool askIfCorrupt) {
    bool opened = false;
    {
        TWaitCursor wait;
        opened = ReadDocument(kind, path);
    }
    if (!opened && askIfCorrupt && IsDocumentKind(kind) && AskOpenCorrupt(kind, path)) {
        // The readers take nothing from a damaged file: the user gets an empty document named
        // "corrupt" in its place, never the previous file under that name.
        ClearFileOfKind(kind);
        FileShortName[At(kind)] = "corrupt";
        FilePath[At(kind)] = path;
        FileDescription[At(kind)].clear();
        FileOpen[At(kind)] = true;
        FileLocked[At(kind)] = false;
        opened = true;
    }
    if (opened) {
        FilesReloaded = true;
        if (!IsImportedFile(kind, path)) RecordLastFile(kind, path);
        if (kind == KindPortfolio) TPortSwitch::Instance().RefreshAllClosing();
        if (kind == KindCompanies) TCompSwitch::Instance().RefreshAllClosing();
        if (kind == KindBank) TBankSwitch::Instance().BankDataChanged();
    } else if (!FileOpen[At(kind)]) {
        // A file that could not be read leaves the previous document of the kind, when there
        // was one, as it was.
        CloseWindowsOfKind(kind);
    }
    UpdateFileBar(kind);
    UpdateCommands();
    // An old portfolio is stored in the current format at once.
    if (opened && kind == KindPortfolio && LowCaseText(ExtNoDot(path)) == "ac4")
        SaveFileAs(KindPortfolio);
    // The companies file left unsaved may have changed names.
    if (opened && kind == KindCompanies && DeclinedSave)
        TCompSwitch::Instance().IndexCompanyNames("");
    DeclinedSave = false;
    return opened;
}

bool TGenSwitch::AskOpenCorrupt(int kind, const std::string& path) {
    if (AutoRun) return false;
    const std::string name = KindName(kind);
    return ShowTaskMessage(
               "Cannot Open " + name + " File",
               "File name: " + FileNameText(path) + "\r\r" + "Either this is not a " + name +
                   " file or the data is corrupt." + "\r\r" +
                   "If you continue, the file will open but will be renamed  'corrupt." +
                   Extension(kind) + "' . " + "You should then check the data carefully." + "\r\r" +
                   "If the data is OK, use  'File | Save as'  " +
                   "to save it under its proper name." + "\r\r" +
                   "If the data is very corrupt you may need " + "to close the program." + "\r\r" +
                   "Do you want to continue?",
               true, mbYesNo, mtWarning) == mrYes;
}

void TGenSwitch::ShowInitialWindow(int kind) {
    if (SuppressInitialWindows || !IsDocumentKind(kind) || !FileOpen[At(kind)]) return;
    // The option "Always open window" is held in OnlyIfNoWindow: while it is off, a window of
    // the kind already showing is enough.
    if (!MiscOper.OnlyIfNoWindow && ShowsWindowOfKind(kind)) return;
    TPortSwitch& port = TPortSwitch::Instance();
    TCompSwitch& comp = TCompSwitch::Instance();
    TBankSwitch& bank = TBankSwitch::Instance();
    if (kind == KindPortfolio) {
        switch (MiscOper.InitialPortfolioWindow) {
        case 1:
            port.ShowPortfolioUpdate();
            break;
        case 2:
            port.OpenTransactions();
            break;
        case 3:
            port.OpenDividends();
            break;
        case 4:
            port.ShowCurrentSummary();
            break;
        case 5:
            port.ShowHistoricSummary();
            break;
        case 6:
            port.ShowTransactionsReport(nullptr);
            break;
        case 7:
            port.ShowDividendsReport(nullptr);
            break;
        default:
            break;
        }
    } else if (kind == KindCompanies) {
        switch (MiscOper.InitialCompaniesWindow) {
        case 1:
            comp.OpenCompanyPrices();
            break;
        case 2:
            comp.OpenCompanyNames();
            break;
        case 3:
            comp.OpenCompanyResults();
            break;
        default:
            break;
        }
    } else if (MiscOper.InitialBankWindow == 1) {
        bank.ShowTransactionsWindow();
    } else if (MiscOper.InitialBankWindow == 2) {
        bank.ShowTransactionsReport();
    }
}

bool TGenSwitch::OpenMatchingFile(int kind) {
    if (!MatchingFilesOn() || (kind != KindPortfolio && kind != KindCompanies)) return false;
    const int other = KindPortfolio + KindCompanies - kind;
    const std::string name = FileShortName[At(kind)];
    if (SameTextNoCase(FileShortName[At(other)], name)) return true;
    const std::string path = AddBackslash(DataPaths[other]) + name + "." + Extension(other);
    std::error_code ec;
    if (fs::exists(path, ec)) return OpenNamedFile(other, path);
    if (kind != KindPortfolio) return false;
    if (!NewFileOfKind(KindCompanies, name, FileDescription[KindPortfolio])) return false;
    SaveFile(KindPortfolio);
    SaveFile(KindCompanies);
    return true;
}

void TGenSwitch::ReopenLastFiles() {
    if (!MiscOper.ReopenLastFiles) return;
    for (int kind : {KindCompanies, KindBank, KindPortfolio}) {
        if (FileOpen[At(kind)]) continue;
        // The file is looked for in the kind's data folder, wherever it was last opened, under
        // its own name: never another file of the same name and the kind's extension.
        const std::string name = FileNameOf((*LastFileListOfKind(kind))[0].FileName);
        FileShortName[At(kind)] = FileNameNoExt(name);
        if (name.empty() || name == "-") continue;
        const std::string path = AddBackslash(DataPaths[kind]) + name;
        std::error_code ec;
        if (fs::is_regular_file(path, ec))
            OpenFileAndShow(kind, path);
        else
            FileShortName[At(kind)] = "-";
    }
}

bool TGenSwitch::ImportQifFile() {
    TFileDialogSpec spec;
    spec.Title = "Select file to import";
    spec.FilterList = "QIF data file  (*.qif)|*.qif|Any file  (*.*)|*.*";
    spec.Folder = DataPaths[KindPortfolio];
    const std::string path = AskOpenFileName(MainWindow.data(), spec);
    return !path.empty() && OpenNamedFile(KindPortfolio, path);
}

// ---- Saving ----

bool TGenSwitch::SaveFileOfKind(int kind, const std::string& path, bool noHistory) {
    const bool index = IsIndexData(kind);
    const int naming = index ? KindIndex : kind;
    if (path.empty() && !index && !(IsDocumentKind(kind) && FileOpen[At(kind)])) return false;
    if (!index && !IsDocumentKind(kind)) return false;
    if (kind == KindCompanies &&
        (FileShortName[KindCompanies] == "rpi" || FileShortName[KindCompanies] == "cpi"))
        return false;
    const std::string target = index          ? IndexFilePath(kind - 100)
                               : path.empty() ? DocumentFilePath(kind)
                                              : path;
    const std::string folder = FolderOf(target);
    if (!FolderWritable(folder)) {
        if (index || FolderOrDriveExists(folder))
            ShowTaskMessage("Cannot Save File",
                            "Cannot save " + KindName(naming) + " file " + "\r\r" +
                                FileNameText(target),
                            true, mbOK, mtWarning);
        else
            ShowTaskMessage("Save " + KindName(naming) + " File",
                            "There is no such folder as \r      " + FileNameText(folder) + "\r\r" +
                                "The " + KindName(naming) + " file has not been saved." + "\r\r" +
                                "Check folder set in:" + "\r" +
                                "      Options | Operation | Normal data folders...",
                            true, mbOK, mtWarning);
        return false;
    }
    bool saved = false;
    if (index) {
        const int table = kind - 100;
        saved = ::SaveFileOfKind(kind, target, [table](const std::string&, const TBackupChain& b) {
            return WriteIndexFile(table, b);
        });
    } else {
        // The save sorts what waits in the document's tables: its list windows sort it first,
        // so that their rows stay the entries their commands take.
        TListWindow::SortBeforeSaving(kind);
        saved = ::SaveFileOfKind(kind, target, [kind](const std::string& p, const TBackupChain& b) {
            return WriteDocument(kind, p, b);
        });
    }
    if (!saved) return false;
    if (index) return true;
    // The file's new place is its place from now on: the next save writes it there.
    SetDocumentFile(kind, target);
    UpdateFileBar(kind);
    if (!noHistory) RecordLastFile(kind, FilePath[At(kind)]);
    return true;
}

bool TGenSwitch::SaveFile(int kind) {
    return SaveFileOfKind(kind, "", false);
}

bool TGenSwitch::SaveFile(int kind, const std::string& path) {
    return SaveFileOfKind(kind, path, false);
}

bool TGenSwitch::SaveFileNoHistory(int kind, const std::string& path) {
    return SaveFileOfKind(kind, path, true);
}

void TGenSwitch::SaveCommand(int kind) {
    if (!IsDocumentKind(kind) || !FileOpen[At(kind)]) return;
    const std::string stored = FolderOf(FilePath[At(kind)]);
    if (CompareTextNoCase(AddBackslash(stored), AddBackslash(DataPaths[kind])) != 0 ||
        FileShortName[At(kind)] == "corrupt")
        SaveFileAs(kind);
    else
        SaveFile(kind);
}

void TGenSwitch::SaveFileAs(int kind) {
    if (!IsDocumentKind(kind) || !FileOpen[At(kind)]) return;
    const std::string& stored = FilePath[At(kind)];
    TFileDialogSpec spec;
    spec.Title = "Save " + KindName(kind) + " File As";
    spec.FilterList = SaveAsFilter(kind);
    spec.DefaultExtension = Extension(kind);
    spec.HelpContext = 1040 + kind;
    spec.Folder =
        stored.empty() || HasOldExtension(kind, stored) ? DataPaths[kind] : FolderOf(stored);
    spec.FileName = DocumentFileName(kind);
    // A name of another extension is offered under "Any file", so that it is kept as it is.
    if (!SameTextNoCase(ExtNoDot(spec.FileName), Extension(kind))) spec.TypeIndex = 1;
    // The program asks its own question before it replaces a file.
    spec.ConfirmOverwrite = false;
    const std::string chosen = AskSaveFileName(MainWindow.data(), spec);
    if (chosen.empty()) return;
    std::error_code ec;
    const bool replace =
        !fs::exists(chosen, ec) ||
        ShowTaskMessage("Save " + KindName(kind) + " File As",
                        FileNameText(chosen) + "\r\r" + "This file already exists. " +
                            "Do you want to overwrite it?",
                        true, mbYesNo, mtWarning) == mrYes;
    if (replace) SaveFile(kind, chosen);
    if (kind == KindCompanies) TCompSwitch::Instance().IndexCompanyNames("");
    DeclinedSave = false;
}

// ---- Closing and deleting ----

void TGenSwitch::ClearFileOfKind(int kind) {
    switch (kind) {
    case KindPortfolio:
        CurrentPortfolio.InitEmpty();
        break;
    case KindCompanies:
        Companies.NewFile();
        break;
    case KindBank:
        BankAccount.InitEmpty();
        break;
    default:
        return;
    }
    FileSaved[At(kind)] = true;
}

bool TGenSwitch::HoldsFile(int kind, const std::string& path) const {
    if (!IsDocumentKind(kind) || !FileOpen[At(kind)]) return false;
    const std::string& stored = FilePath[At(kind)];
    return IsSameFile(path, DocumentFilePath(kind)) ||
           (!stored.empty() && IsSameFile(path, stored));
}

void TGenSwitch::ReloadFileOfKind(int kind, const std::string& path) {
    if (!IsDocumentKind(kind) || OpenFileOfKind(kind, path, false)) return;
    ClearFileOfKind(kind);
    FileShortName[At(kind)] = "-";
    FilePath[At(kind)].clear();
    FileOpen[At(kind)] = false;
    FileLocked[At(kind)] = false;
    CloseWindowsOfKind(kind);
    UpdateFileBar(kind);
    UpdateCommands();
}

bool TGenSwitch::DeleteCurrentFile(int kind) {
    if (!IsDocumentKind(kind) || !FileOpen[At(kind)]) return false;
    // The file that is open, where it was opened or last saved, never a namesake in the data
    // folder; a file not yet saved would be saved in the data folder.
    const std::string& stored = FilePath[At(kind)];
    const std::string path =
        stored.empty() || IsImportedFile(kind, stored) ? DocumentFilePath(kind) : stored;
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        ShowTaskMessage("Delete File",
                        "There is no such file as\r\r      " + FileNameText(path) +
                            "\r\rNothing has been deleted.",
                        true, mbOK, mtWarning);
        return false;
    }
    return RecycleFile(path);
}

bool TGenSwitch::RecycleFile(const std::string& path) {
    return ::RecycleFile(path);
}

// ---- Filters ----

std::string TGenSwitch::FileKindFilter(int kind) {
    const std::string ext = Extension(kind);
    return KindName(kind) + " file (*." + ext + ")|*." + ext;
}

std::string TGenSwitch::CsvFilter() {
    return "Comma separated data file  (*.csv)|*.csv";
}

std::string TGenSwitch::TsvFilter() {
    return "Tab separated data file  (*.tsv)|*.tsv";
}

std::string TGenSwitch::TxtFilter() {
    return "Text file  (*.txt)|*.txt";
}

std::string TGenSwitch::AnyFileFilter() {
    return "Any file  (*.*)|*.*";
}

void TGenSwitch::RecordLastFile(int kind, const std::string& path) {
    if (!AutoRun)
        if (TLastFileList* list = LastFileListOfKind(kind)) AddToLastFiles(*list, path);
    LinkRecentFiles();
}
