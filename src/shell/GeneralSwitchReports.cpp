// Printing, saving and e-mailing the active report or chart, and e-mailing data files: the
// general switch finds out what is active, proposes a file name, asks for a file and hands the
// work to the switch or window that owns the report or chart.

#include "GeneralSwitch.h"

#include <algorithm>
#include <filesystem>

#include <QApplication>
#include <QMainWindow>
#include <QPageSetupDialog>
#include <QUrl>

#include "BankSwitch.h"
#include "ChartWindow.h"
#include "CompanySwitch.h"
#include "DataSources.h"
#include "EmailMethodDialog.h"
#include "FileDialogs.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "Mail.h"
#include "MdiWindows.h"
#include "MessageBox.h"
#include "Numbers.h"
#include "OpenFileDialog.h"
#include "PieBarChart.h"
#include "PortfolioSwitch.h"
#include "PrintDialog.h"
#include "QtText.h"
#include "ReportChoices.h"
#include "ReportExport.h"
#include "ReportPrint.h"
#include "SafeFile.h"
#include "Win1252.h"

namespace fs = std::filesystem;

namespace {

constexpr int FolderMiscellaneous = 11;
constexpr int ChartWindowKind = 11;

std::string MiscFolder() {
    return DataPaths[FolderMiscellaneous];
}

// Sets a flag for as long as it lives.
class TFlagSet {
public:
    explicit TFlagSet(bool& flag) : flag_(flag) { flag_ = true; }
    ~TFlagSet() { flag_ = false; }
    TFlagSet(const TFlagSet&) = delete;
    TFlagSet& operator=(const TFlagSet&) = delete;

private:
    bool& flag_;
};

// The open file's name as its titles show it: a report on "x.2024" is named after "x.2024".
std::string KindFile(int kind) {
    return ShownFileName(kind);
}

// A report's or chart's suffix after the name of its file or security, by the window's tag. The
// proposal is a file name: a security's name, program text, is taken in its UTF-8 form.
std::string ReportNameOfTag(int tag, const std::string& securityName) {
    const std::string portfolio = KindFile(KindPortfolio);
    const std::string companies = KindFile(KindCompanies);
    const std::string bank = KindFile(KindBank);
    const std::string name = TextFileName(securityName);
    switch (tag) {
    case 121:
        return portfolio + " [Cur]";
    case 122:
        return portfolio + " [Hist]";
    case 123:
        return portfolio + " [Trans]";
    case 124:
        return portfolio + " [Divis]";
    case 126:
        return portfolio + " [Securities]";
    case 127:
        return portfolio + " [Types]";
    case 128:
        return portfolio + " [Bus Sectors]";
    case 129:
        return portfolio + " [Geo Sectors]";
    case 130:
        return portfolio + " [Assoc Files]";
    case 132:
        return portfolio + " [CGT Hist]";
    case 133:
        return name + " [CGT]";
    case 134:
        return name + " [CGN19]";
    case 321:
        return bank + " [Trans]";
    case 322:
        return bank + " [Cat]";
    case 221:
        return name + " [Prices]";
    case 222:
        return companies + " [Names]";
    case 223:
        // The performance of one company is named after it, of all companies after their file.
        return (PerfReportSpec.Method == 0 ? name : companies) + " [Perf]";
    case 224:
        return name + " [Results]";
    case 511:
        return "RPI";
    case 512:
        return "CPI";
    default:
        return "";
    }
}

// A bar and pie chart is named after its file and its mode; the results chart has one mode.
std::string BarPieProposal(const TPieBarChart& chart) {
    const std::string mode = chart.IsBar() ? " [Bar]" : " [Pie]";
    switch (chart.DocKind()) {
    case PieBarPortfolio:
        return KindFile(KindPortfolio) + mode;
    case PieBarPrices:
        return KindFile(KindCompanies) + mode;
    case PieBarBank:
        return KindFile(KindBank) + mode;
    default:
        return KindFile(KindCompanies) + " [Results]";
    }
}

// A proposed name never leads into another folder.
std::string PlainProposal(std::string name) {
    for (char& c : name)
        if (c == '/' || c == '\\') c = '_';
    return name;
}

const char* const ChartFilter =
    "JPEG file  (*.jpg)|*.jpg|Graphics Interchange Format file  (*.gif)|*.gif|Portable Network "
    "Graphics file  (*.png)|*.png|Bitmap file  (*.bmp)|*.bmp|Any file  (*.*)|*.*";

std::string ReportFilter(const std::string& defaultExtension) {
    const std::string rtf = "Rich text file  (*.rtf)|*.rtf|";
    const std::string htm = "Hypertext file  (*.htm)|*.htm|";
    return (defaultExtension == "htm" ? htm + rtf : rtf + htm) +
           "Plain text file  (*.rpt)|*.rpt|Tab separated file  (*.tsv)|*.tsv|Comma separated "
           "file  (*.csv)|*.csv|Any file  (*.*)|*.*";
}

} // namespace

// ---- What is active ----

bool TGenSwitch::CanPrintActive() const {
    return WatchDogOutput() > 0 || !OpenMdiForms().isEmpty();
}

bool TGenSwitch::ActiveIsChart() const {
    if (const int watchDog = WatchDogOutput()) return watchDog == 2;
    if (!CanPrintActive()) return false;
    const QWidget* active = ActiveMdiForm();
    const int tag = WindowTag(active);
    return tag / 100 == ChartWindowKind || tag == PortfolioBarPieTag ||
           (active && active->objectName() == "TPieBarChart");
}

bool TGenSwitch::ActiveIsReport() const {
    if (const int watchDog = WatchDogOutput()) return watchDog == 1;
    return TPortSwitch::Instance().ActiveIsPortfolioReport() ||
           TBankSwitch::Instance().ActiveIsBankReport() ||
           TCompSwitch::Instance().ActiveIsCompaniesReport();
}

std::string TGenSwitch::SuggestReportFileName() const {
    if (WatchDogOutput() > 0) {
        const std::string caption = TextFileName(WatchDogHooks.Caption());
        return caption.empty() ? "*" : PlainProposal(caption);
    }
    const std::string name = ActiveCode.empty() ? ActiveName : ActiveCode;
    const QWidget* active = ActiveMdiForm();
    std::string proposal;
    if (const auto* barPie = qobject_cast<const TPieBarChart*>(active))
        proposal = BarPieProposal(*barPie);
    else if (const auto* chart = qobject_cast<const TPlotChart4*>(active))
        proposal = TextFileName(chart->ChartName());
    else
        proposal = ReportNameOfTag(WindowTag(active), name);
    return proposal.empty() ? "*" : PlainProposal(proposal);
}

// ---- Saving and printing ----

std::string TGenSwitch::AskReportFileName(const std::string& defaultExtension) {
    if (!CanPrintActive()) return "";
    TFileDialogSpec spec;
    spec.Folder = MiscFolder();
    spec.HelpContext = 1065;
    const std::string proposal = SuggestReportFileName();
    if (proposal != "*") spec.FileName = proposal;
    if (ActiveIsChart()) {
        spec.Title = "Save (print) chart to file";
        spec.FilterList = ChartFilter;
        // Under "Any file" a name stands as typed: one without a picture's extension is refused
        // below rather than saved under a name the user did not type.
    } else {
        spec.Title = "Save (print) report to file";
        spec.DefaultExtension = defaultExtension.empty() ? "rtf" : defaultExtension;
        spec.FilterList = ReportFilter(spec.DefaultExtension);
        // The report control writes every extension but its rich text and page as plain text:
        // a name typed as ".txt" is a plain text file, whatever type is shown.
        spec.MoreExtensions = {"txt"};
    }
    const std::string chosen = AskSaveFileName(MainWindow.data(), spec);
    if (chosen.empty() || !ActiveIsChart() || IsPictureFileName(chosen)) return chosen;
    // Under "Any file" a name keeps its own extension, or has none: one that names no picture
    // the program writes is refused, not filled with a picture of another type.
    ShowTaskMessage("Cannot Save Picture",
                    FileNameText(fs::path(chosen).filename().string()) + "\r\r" +
                        "A chart is saved as a picture of the type its extension names: " +
                        ".jpg, .gif, .png or .bmp." + "\r\r" + "Nothing has been saved.",
                    true, mbOK, mtWarning);
    return "";
}

bool IsPictureFileName(const std::string& path) {
    const std::string extension = LowCaseText(ExtNoDot(path));
    return extension == "jpg" || extension == "gif" || extension == "png" || extension == "bmp";
}

int ReportSeparatorKind(const std::string& path) {
    const std::string extension = LowCaseText(fs::path(path).extension().string());
    if (extension == ".tsv") return SeparatorTab;
    if (extension == ".csv") return SeparatorComma;
    return SeparatorFixed;
}

std::string TGenSwitch::SaveReportToFile(const std::string& path,
                                         const std::string& defaultExtension) {
    TFlagSet saving(SavingToFile);
    const std::string target = path.empty() ? AskReportFileName(defaultExtension) : path;
    if (target.empty()) return "";
    // A report that could not be written (said by its owner) or a window with nothing to write
    // leaves no file to mail or to name.
    if (PrintOrSaveActive(ReportSeparatorKind(target), target, 1) != ReportSaved) return "";
    return target;
}

int TGenSwitch::PrintOrSaveActive(int separatorKind, const std::string& path, int copies) {
    // The WatchDog is modal: while it shows a report or a chart, that is what prints.
    if (WatchDogOutput() > 0) return WatchDogHooks.PrintOrSave(separatorKind, path, copies);
    // The name check and the web-pages dialogs come with their areas; until then only the
    // windows of the main window print.
    if (OpenMdiForms().isEmpty()) return -1;
    for (const auto& printOrSave : {
             +[](int s, const std::string&p, int c) {
                 return TPortSwitch::Instance().PrintOrSaveActive(s, p, c);
             },
             +[](int s, const std::string&p, int c) {
                 return TBankSwitch::Instance().PrintOrSaveActive(s, p, c);
             },
             +[](int s, const std::string&p, int c) {
                 return TCompSwitch::Instance().PrintOrSaveActive(s, p, c);
             },
         })
        if (const int result = printOrSave(separatorKind, path, copies); result >= 0) return result;
    return -1;
}

void TGenSwitch::PrintActiveWindow() {
    if (!CanPrintActive()) return;
    int copies = 1;
    // The print job, and the PDF file the dialog proposes, take the name a saved report gets.
    std::string name = SuggestReportFileName();
    if (name == "*" && ActiveMdiForm())
        name = PlainProposal(PathFromQString(ActiveMdiForm()->windowTitle()));
    // The desktop's print dialog prints to a printer or, chosen there, to a PDF file.
    if (ExecPrintDialog(MainWindow.data(), copies, name))
        PrintOrSaveActive(SeparatorFixed, "", copies);
}

void TGenSwitch::PrinterSetup() {
    QPageSetupDialog dialog(&Printer(), MainWindow.data());
    dialog.exec();
}

// ---- E-mail of the active report or chart ----

void TGenSwitch::EmailActiveWindow() {
    EmailWindow(0);
}

void TGenSwitch::EmailSavedReports() {
    EmailWindow(1);
}

void TGenSwitch::EmailWindow(int mode) {
    const bool chart = ActiveIsChart();
    const std::string extension = chart ? "jpg" : "htm";
    TEmailMethodDlg dialog(MainWindow.data());
    dialog.SetMode(mode);
    if (!ActiveIsReport() && !chart) dialog.SetNothingToSave();
    if (dialog.exec() != QDialog::Accepted) return;
    const int method = dialog.Method();
    const bool attachment = dialog.AsAttachment();

    TFlagSet emailing(Emailing);
    std::vector<std::string> files;
    std::string saved;
    if (method == 1) {
        saved = SaveReportToFile(AddBackslash(MiscFolder()) + "email." + extension, "");
        if (!saved.empty()) files.push_back(saved);
    } else if (method == 2) {
        const std::string path = SaveReportToFile("", attachment ? "" : extension);
        if (!path.empty()) files.push_back(path);
    } else {
        SelectFilesToEmail(files, attachment);
    }
    std::string page;
    bool sent = false;
    if (!files.empty()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        bool mainMessage = !attachment;
        // A report sent as the message itself must be a page; anything else goes attached.
        if (mainMessage && !chart && LowCaseText(ExtNoDot(files.front())) != extension)
            mainMessage = false;
        if (mainMessage && chart) {
            page = AddBackslash(MiscFolder()) + "email.htm";
            if (WriteEmailPictureHtml(page, files.front()))
                files.front() = page;
            else
                page.clear();
        }
        sent =
            SendMailByMapi(EmailMessageList(ApplicationTitle(), files, mainMessage)) == MailSuccess;
        QApplication::restoreOverrideCursor();
    }
    // The desktop's mail program reads its attachments after it has taken the message, so the
    // files made for a message it took go when the program ends; otherwise they go now.
    for (const std::string& made : {method == 1 ? saved : std::string(), page}) {
        if (made.empty()) continue;
        if (!sent)
            DeleteFileForced(made);
        else if (std::find(emailFiles_.begin(), emailFiles_.end(), made) == emailFiles_.end())
            emailFiles_.push_back(made);
    }
}

void TGenSwitch::DeleteEmailFiles() {
    for (const std::string& made : emailFiles_)
        DeleteFileForced(made);
    emailFiles_.clear();
}

std::vector<std::string> EmailMessageList(const std::string& subject,
                                          const std::vector<std::string>& files, bool mainMessage) {
    std::vector<std::string> list{"to=", "subject=" + subject};
    if (mainMessage)
        list.push_back("body=");
    else
        list.push_back(std::string("body=Please see attached file") +
                       (files.size() >= 2 ? "s" : "") + ".");
    for (size_t i = 0; i < files.size(); ++i)
        list.push_back("attachment" + std::to_string(i) + "=" + files[i]);
    return list;
}

bool TGenSwitch::WriteEmailPictureHtml(const std::string& htmlPath,
                                       const std::string& picturePath) {
    // The picture's address is a file URL, its characters escaped as a URL needs them.
    const std::string url =
        QUrl::fromLocalFile(PathToQString(picturePath)).toString(QUrl::FullyEncoded).toStdString();
    const std::string bytes =
        "<html>\r\n<body>\r\n<p><img src= \"" + url + "\" ></p>\r\n</body>\r\n</html>\r\n";
    return WriteFileSafely(htmlPath, bytes);
}

void TGenSwitch::SelectFilesToEmail(std::vector<std::string>& files, bool asAttachment) {
    files.clear();
    const bool chart = ActiveIsChart();
    TFileDialogSpec spec;
    spec.Title = "Select file to email";
    spec.Folder = MiscFolder();
    spec.HelpContext = 8815;
    const std::string reports = "Rich text file  (*.rtf)|*.rtf|Hypertext file  (*.htm)|*.htm|"
                                "Plain text file  (*.rpt)|*.rpt|Tab separated file  "
                                "(*.tsv)|*.tsv|";
    const std::string pictures = "JPEG file  (*.jpg)|*.jpg|Graphics Interchange Format file  "
                                 "(*.gif)|*.gif|Portable Network Graphics file  (*.png)|*.png|"
                                 "Bitmap file  (*.bmp)|*.bmp|";
    if (asAttachment)
        spec.FilterList = chart ? pictures + reports : reports + pictures;
    else
        spec.FilterList = chart ? "Graphics Interchange Format file  (*.gif)|*.gif|Hypertext "
                                  "file  (*.htm)|*.htm|"
                                : "Hypertext file  (*.htm)|*.htm|Graphics Interchange Format "
                                  "file  (*.gif)|*.gif|";
    spec.FilterList += "Any file  (*.*)|*.*";
    if (asAttachment)
        files = AskOpenFileNames(MainWindow.data(), spec);
    else if (const std::string file = AskOpenFileName(MainWindow.data(), spec); !file.empty())
        files.push_back(file);
}

// ---- E-mail of data files ----

bool TGenSwitch::EmailDataFile(int kind, const std::string& address) {
    std::string path;
    std::string label;
    if (kind == 101) {
        const int source = MasterFiles.CurrentSource;
        if (source > 0) path = AddBackslash(MasterFiles.Source(source).Folder) + "download.log";
        label = "download log";
        std::error_code ec;
        if (!path.empty() && !fs::exists(path, ec)) {
            ShowTaskMessage("Email File",
                            "There is no download log:\r\r      " + FileNameText(path), true, mbOK,
                            mtInformation);
            return false;
        }
    } else if (kind == KindNotes) {
        path = ChooseNotesFile(TNewOpenFileDlg::ModeEmail);
        label = "Notes";
    } else {
        path = ChooseFileOfKind(kind);
        label = KindsTable.FolderName[static_cast<size_t>(kind)];
    }
    if (path.empty()) return false;
    if (!address.empty() &&
        ShowTaskMessage("Email File",
                        "This will create an email containing the " + label + " file." + "\r\r" +
                            "Please do not send this to Corvanta Software without having" + "\r" +
                            "first contacted them to explain your problem." + "\r\r" +
                            "Do not send this file to them unless they have requested it." + "\r" +
                            "If you do they will not reply." + "\r\r" +
                            "Do include details of the problem and your name, address," + "\r" +
                            "program name and date when you bought the software.",
                        true, mbOKCancel, mtWarning) != mrOk)
        return false;
    return SendFileByMail(path, address);
}

bool TGenSwitch::SendFileByMail(const std::string& path, const std::string& address) {
    if (path.empty()) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int source = MasterFiles.CurrentSource;
    const std::string user = source > 0 ? MasterFiles.Source(source).User : "";
    const std::string body =
        address.empty()
            ? "Please see attached file."
            : "Please see attached file.\r\n\r\nName:        \r\n\r\nAddress:     \r\n\r\n"
              "Program:     " +
                  ApplicationTitle() + "\r\n\r\nDate bought: \r\n\r\nUser name:   " + user +
                  "\r\n\r\nProblem:     \r\n\r\n";
    const int result = SendMailByMapi(
        {"to=" + address, "subject=" + ApplicationTitle(), "body=" + body, "attachment0=" + path});
    QApplication::restoreOverrideCursor();
    return result == MailSuccess;
}
