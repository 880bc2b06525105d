// New files, renaming and describing the open file of a kind, and the drop-down choosers whose
// choice the general switch carries out.

#include "GeneralSwitch.h"

#include <filesystem>

#include <QApplication>
#include <QMainWindow>
#include <QPoint>
#include <QTimer>

#include "AskPieBar.h"
#include "AskReport.h"
#include "BankAccount.h"
#include "BankSwitch.h"
#include "CompanySwitch.h"
#include "FileChoosers.h"
#include "FileDescriptionDialog.h"
#include "FileKinds.h"
#include "FileRead.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "LinkedFileName.h"
#include "MessageBox.h"
#include "NewFileDialog.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "PortfolioLimits.h"
#include "PortfolioLists.h"
#include "PortfolioSwitch.h"
#include "RenameFileDialog.h"
#include "RecentFiles.h"
#include "ReportChoices.h"
#include "TextCompare.h"
#include "Win1252.h"

namespace {

constexpr size_t NameLength = 16;
constexpr size_t DescriptionLength = 24;

size_t At(int kind) {
    return static_cast<size_t>(kind);
}

bool IsDocumentKind(int kind) {
    return kind >= KindPortfolio && kind <= KindBank;
}

} // namespace

// ---- New files ----

bool TGenSwitch::NewFileCommand(int kind) {
    if (!IsDocumentKind(kind) || !AskSaveModified(kind)) return false;
    TNewFileDlg dialog(MainWindow.data(), kind, 1010 + kind);
    if (dialog.exec() != QDialog::Accepted) return false;
    return NewFileWithFollowUps(kind, dialog.FileName, dialog.FileDescription);
}

bool TGenSwitch::NewFileWithFollowUps(int kind, const std::string& name,
                                      const std::string& description) {
    const bool created =
        CreateNewFile(kind, CutUtf8(name, NameLength), description.substr(0, DescriptionLength));
    if (kind == KindPortfolio || kind == KindCompanies) OpenMatchingFile(kind);
    if (kind == KindPortfolio) OfferNewBankFile();
    // A new bank file is written at once: the portfolio dialogs offer the bank files they find
    // in the bank data folder, and a file only in memory would not be among them.
    if (kind == KindClub || kind == KindBank) SaveFile(kind);
    ShowFirstEntryWindow(kind);
    return created;
}

bool TGenSwitch::NewFileOfKind(int kind, const std::string& name, const std::string& description) {
    return AskSaveModified(kind) && CreateNewFile(kind, name, description);
}

bool TGenSwitch::CreateNewFile(int kind, const std::string& name, const std::string& description) {
    if (!IsDocumentKind(kind)) return false;
    ClearFileOfKind(kind);
    const size_t k = At(kind);
    SetDocumentFile(kind, AddBackslash(DataPaths[kind]) + name + "." + KindsTable.Extension[k]);
    // A new document was read from no file: a file at its name lends it nothing.
    FileRead[k].Forget();
    FileDescription[k] = description.substr(0, DescriptionLength);
    FileOpen[k] = true;
    FileLocked[k] = false;
    // The new file starts as modified, so that it is saved at the next question.
    FileSaved[k] = false;
    FileChanged(kind);
    UpdateFileBar(kind);
    FilesReloaded = true;
    // The tax rates of the options, as the file gives them once it is saved and read again.
    if (kind == KindPortfolio) CurrentPortfolio.ApplyOptionTaxRates();
    if (kind == KindPortfolio) CopyTypesAndSectors();
    if (kind == KindPortfolio) TPortSwitch::Instance().RefreshAllClosing();
    if (kind == KindCompanies) TCompSwitch::Instance().RefreshAllClosing();
    if (kind == KindBank) TBankSwitch::Instance().BankDataChanged();
    ShowKindToolbarPage(kind);
    UpdateCommands();
    if (kind == KindCompanies && DeclinedSave) TCompSwitch::Instance().IndexCompanyNames("");
    DeclinedSave = false;
    return true;
}

void TGenSwitch::CopyTypesAndSectors() {
    // A new portfolio takes the types of security and the sectors of the file the option names.
    const std::string from = MiscOper.CopyFrom == "-" ? "" : MiscOper.CopyFrom;
    if (!IsPlainFileName(from)) return;
    const std::string path = AddBackslash(DataPaths[KindPortfolio]) + from;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    for (int list : {8, 9, 10})
        CurrentPortfolio.MergeFromFileEx(path, list, false, false, "All Entries");
    CurrentPortfolio.Instruments->RemoveOldTypes();
}

void TGenSwitch::ShowFirstEntryWindow(int kind) {
    if (SuppressInitialWindows || !IsDocumentKind(kind) || !FileOpen[At(kind)]) return;
    if (kind == KindPortfolio) TPortSwitch::Instance().OpenTransactions();
    if (kind == KindCompanies) TCompSwitch::Instance().OpenCompanyNames();
    if (kind == KindBank) TBankSwitch::Instance().ShowTransactionsWindow();
}

void TGenSwitch::OfferNewBankFile() {
    if (!MiscOper.AskCreateBank) return;
    do {
        const bool another = CurrentPortfolio.BankFiles->Count > 0;
        if (ShowTaskMessage("Start New Bank File",
                            std::string("Do you want to start ") + (another ? "another" : "a") +
                                " new Bank file " + "to go with your new Portfolio file?",
                            true, mbYesNo, mtConfirmation) != mrYes)
            return;
        SuppressInitialWindows = true;
        const bool created = NewFileCommand(KindBank);
        SuppressInitialWindows = false;
        if (!created) return;
        CurrentPortfolio.AddAssocBankFile(FileShortName[KindBank], FileDescription[KindBank]);
        SaveFile(KindPortfolio);
    } while (CurrentPortfolio.BankFiles->Count < MaxAssocFiles);
}

// ---- Rename and description ----

bool TGenSwitch::RenameCurrentFile(int kind) {
    if (!IsDocumentKind(kind) || !FileOpen[At(kind)]) return false;
    const std::string oldName = FileShortName[At(kind)];
    const std::string oldPath = DocumentFilePath(kind);
    TRenameFileDlg dialog(MainWindow.data(), kind);
    if (dialog.exec() != QDialog::Accepted) return false;
    // OK with the name as it was (or cut back to it) renames nothing: no reference changes.
    if (DocumentFilePath(kind) == oldPath) return false;
    if (TLastFileList* list = LastFileListOfKind(kind))
        RenameInLastFiles(*list, oldPath, FilePath[At(kind)]);
    LinkRecentFiles();
    // Other files name a file by its bare name with the kind's extension: none names a file
    // saved under another extension, and references to the file of that name are not its own.
    if (!SameTextNoCase(ExtNoDot(DocumentFileName(kind)), KindsTable.Extension[At(kind)]))
        return true;
    const std::string newName = FileShortName[At(kind)];
    // Entries name the bank file they post to in a field of fixed length.
    if (kind == KindBank && !FitsLinkedFileName(newName)) {
        ShowTaskMessage("Rename File",
                        "The new name [" + FileNameText(newName) +
                            "] is too long to be kept in "
                            "the links that Portfolio files hold to other files (at most " +
                            std::to_string(LinkedFileNameBytes) +
                            " bytes), so references to the old name have not been changed.",
                        true, mbOK, mtInformation);
        return true;
    }
    if (ShowTaskMessage("Rename File",
                        "The old file name may be referred to in a Portfolio file.\r\rDo you want "
                        "to check all Portfolio files for the old name\rand change any references "
                        "to the new name?",
                        true, mbYesNo, mtConfirmation) == mrYes)
        TPortSwitch::Instance().RenameFileReferences(kind, oldName, newName);
    return true;
}

bool TGenSwitch::EditFileDescription(int kind) {
    if (!IsDocumentKind(kind) || !FileOpen[At(kind)]) return false;
    TFileDescriptionDlg dialog(MainWindow.data(), kind);
    return dialog.exec() == QDialog::Accepted;
}

// ---- Choosers ----

namespace {

// A chooser hands its choice over as it goes; the command runs once it has gone, outside its
// destruction.
void RunSoon(std::function<void()> command) {
    QTimer::singleShot(0, qApp, std::move(command));
}

} // namespace

void TGenSwitch::ShowAskNewFile(const QPoint& at) {
    auto* chooser = new TAskNewFile(MainWindow.data(), [this](int kind) {
        if (kind > 0) RunSoon([this, kind] { NewFileCommand(kind); });
    });
    chooser->ShowAt(at);
}

void TGenSwitch::ShowAskOpenFile(const QPoint& at) {
    auto* chooser = new TAskOpenFile(MainWindow.data(), [this](int kind) {
        if (kind > 0) RunSoon([this, kind] { OpenFileDialog(kind); });
    });
    chooser->ShowAt(at);
}

void TGenSwitch::ShowAskSaveFile(const QPoint& at) {
    auto* chooser = new TAskSaveFile(MainWindow.data(), [this](int kind) {
        if (kind > 0) RunSoon([this, kind] { SaveCommand(kind); });
    });
    chooser->ShowAt(at);
}

void TGenSwitch::ShowAskReport(const QPoint& at) {
    auto* chooser = new TAskReport(MainWindow.data(), [this](TAskReport*, int code) {
        // The chooser's buttons are tool-bar items: the main window stands in for them.
        if (code > 0) RunSoon([this, code] { RunReportChoice(code, MainWindow.data()); });
    });
    chooser->ShowAt(at);
}

void TGenSwitch::ShowAskPieBar(const QPoint& at) {
    auto* chooser = new TAskPieBar(MainWindow.data(), [this](TAskReport*, int code) {
        if (code > 0) RunSoon([this, code] { RunPieBarChoice(code); });
    });
    chooser->ShowAt(at);
}

void TGenSwitch::RunPieBarChoice(int code) {
    // The chart's file kind is its code divided by 100; a closed file is offered first.
    const int kind = code / 100;
    if (kind != KindPortfolio && kind != KindCompanies && kind != KindBank) return;
    OpenFileIfClosed(kind);
    if (!FileOpen[At(kind)]) return;
    switch (code) {
    case PieBarChosenPortfolioBar:
    case PieBarChosenPortfolioPie:
        TPortSwitch::Instance().ShowPortfolioBarPie(code == PieBarChosenPortfolioBar ? 1 : 0);
        break;
    case PieBarChosenPrices:
        TCompSwitch::Instance().ShowPricesBarChart();
        break;
    case PieBarChosenResults:
        TCompSwitch::Instance().ShowResultsBarChart();
        break;
    case PieBarChosenBankBar:
    case PieBarChosenBankPie:
        TBankSwitch::Instance().ShowBarPieChart(code == PieBarChosenBankBar ? 1 : 0);
        break;
    default:
        break;
    }
}

void TGenSwitch::RunReportChoice(int code, QObject* sender) {
    // A report of a file kind first offers to open a file of that kind.
    const int kind = code / 100;
    if (kind >= KindPortfolio && kind <= KindClub) {
        OpenFileIfClosed(kind);
        if (!FileOpen[At(kind)]) return;
    }
    TPortSwitch& port = TPortSwitch::Instance();
    TCompSwitch& comp = TCompSwitch::Instance();
    switch (code) {
    case ReportCurrentSummary:
        port.ShowCurrentSummary(sender);
        break;
    case ReportHistoricSummary:
        port.ShowHistoricSummary(sender);
        break;
    case ReportTransactions:
        port.ShowTransactionsReport(sender);
        break;
    case ReportDividends:
        port.ShowDividendsReport(sender);
        break;
    case ReportAssociatedFiles:
        port.ShowAssocFilesReport(sender);
        break;
    case ReportCGTCurrentSummary:
        port.ShowCGTCurrentSummary(sender);
        break;
    case ReportCGTHistoricSummary:
        port.ShowCGTHistoricSummary(sender);
        break;
    case ReportCGTOneSale:
        port.ShowCGTReport(sender);
        break;
    case ReportCompanyPrices:
        comp.ShowPricesReport();
        break;
    case ReportCompanyPerformance:
        comp.ShowPerformanceReport();
        break;
    case ReportCompanyResults:
        comp.ShowResultsReport();
        break;
    case ReportBankTransactions:
        TBankSwitch::Instance().ShowTransactionsReport();
        break;
    default:
        break;
    }
}
