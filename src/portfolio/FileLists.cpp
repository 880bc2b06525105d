/*
 * Fills and reads the lists of data files used by the entry dialogs, and settles which bank and
 * companies files go with the open portfolio. Item 0 of a list stands for no file, and the
 * functions that fill, search and read a list all rely on this: files begin at item 1 and are
 * shown with their extension, while the names passed in and out have none and "-" means no file.
 * The bank functions work on the associated files of CurrentPortfolio, whose entries count from 1.
 * The companies functions answer false unless the matching option is on and StartSource is 0.
 */
#include "FileLists.h"

#include <filesystem>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

#include "FileKinds.h"
#include "DataSources.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "LinkedFileName.h"
#include "MdiWindows.h"
#include "MessageBox.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "PortfolioLists.h"
#include "QtText.h"
#include "SwitchServices.h"
#include "TextCompare.h"
#include "Win1252.h"

namespace {

// The callers in this code put the point before the extension themselves.
std::string Extension(int kind) {
    return KindsTable.Extension[static_cast<size_t>(kind)];
}

} // namespace

std::vector<std::string> DataFilesOfKind(int kind) {
    return FilesWithExtension(DataPaths[kind], Extension(kind));
}

void ShowDataFolder(QLabel* label, int kind, int width) {
    // The error code overload does not throw, so a folder that cannot be examined counts as one
    // that does not exist.
    std::error_code ec;
    const std::string& folder = DataPaths[kind];
    const bool exists = std::filesystem::is_directory(folder, ec);
    // The mark joins the text before it is cut, so it counts towards the width.
    const QString text = (exists ? QString() : QStringLiteral("(?) ")) + PathToQString(folder);
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideMiddle, width));
}

namespace {

// A long name does not widen the dialog: the list keeps its width, its drop-down shows the start
// and the end of a name too long for it with an ellipsis between, and each item's tip is its
// whole name.
void KeepListWidth(QComboBox* list) {
    // The property marks a list already set up, so that filling it again skips these settings. The
    // tips themselves belong to the items and are set in FillFileList at each fill.
    if (list->property("wholeNameTips").toBool()) return;
    list->setProperty("wholeNameTips", true);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->view()->setTextElideMode(Qt::ElideMiddle);
}

} // namespace

void FillFileList(QComboBox* list, const char* first, const TAssocFiles& assoc, bool assocOnly,
                  int kind) {
    KeepListWidth(list);
    // Clearing drops the earlier choice, and Qt makes the first item added to an empty list
    // current. A caller that wants the choice back has to select it again, for example with
    // ItemOfFile.
    list->clear();
    list->addItem(QString::fromLatin1(first));
    std::vector<std::string> files;
    if (assocOnly) {
        // Associated files are listed from the stored names alone, without a look at the disk; the
        // other branch lists what the folder holds.
        for (int i = 1; i <= assoc.Count; ++i)
            files.push_back(assoc.Entries[static_cast<size_t>(i)].FileName + "." + Extension(kind));
    } else {
        files = DataFilesOfKind(kind);
    }
    // Shares are not transferred from the open portfolio to itself: it is not offered.
    for (const std::string& file : files)
        if (kind != KindPortfolio || !IsOpenFileName(KindPortfolio, file)) {
            list->addItem(PathToQString(file));
            list->setItemData(list->count() - 1, PathToQString(file), Qt::ToolTipRole);
        }
}

int ItemOfFile(const QComboBox* list, const std::string& name, int kind) {
    const std::string wanted = name + "." + Extension(kind);
    // The search starts after the first item, so 0 can only mean "not listed". A linked name of
    // "-" becomes "-" with an extension, matches no ordinary file and so leads back to the first
    // item.
    for (int i = 1; i < list->count(); ++i)
        if (SameTextNoCase(PathFromQString(list->itemText(i)), wanted)) return i;
    return 0;
}

std::string ChosenFile(const QComboBox* list) {
    // An index of -1, when nothing is selected, counts as no file too.
    return list->currentIndex() <= 0 ? "-" : FileNameNoExt(PathFromQString(list->currentText()));
}

bool AcceptChosenFile(QComboBox* list, const std::string& linked, int kind) {
    if (AcceptLinkedFileName(ChosenFile(list), kind)) return true;
    // Goes back to the first item when the linked file is "-" or is no longer listed.
    list->setCurrentIndex(ItemOfFile(list, linked, kind));
    return false;
}

std::string DefaultBankFile() {
    const TAssocFiles& banks = *CurrentPortfolio.BankFiles;
    // A bank file left open from other work is not the portfolio's account.
    const std::string& open = FileShortName[KindBank];
    if (IsOpenFileNamed(KindBank, open) && (banks.Count == 0 || banks.FileInUse(open, "")))
        return open;
    // Reached when no bank file is open, or when the open one is not among the associated files.
    // The first associated file is offered whether or not it is open.
    return banks.Count > 0 ? banks.Entries[1].FileName : "";
}

void ShowAssocFilesButton(QToolButton* button, bool assocOnly, const char* kind) {
    button->setIcon(
        button->style()->standardIcon(assocOnly ? QStyle::SP_DirHomeIcon : QStyle::SP_DirIcon));
    // The two-argument arg() fills %1 and %2 in one pass, so the inserted kind is not searched for
    // markers.
    button->setToolTip(
        QString::fromLatin1("Show just associated %1 files or all %1 files "
                            "(currently %2)")
            .arg(QString::fromLatin1(kind), assocOnly ? QStringLiteral("just associated files")
                                                      : QStringLiteral("all files")));
}

void ReportNoAssocFiles(const char* kind, int messageKind) {
    const std::string k = kind;
    // The portfolio itself is a Portfolio file, hence "another" for that kind and "a" for Bank.
    const std::string another = k == "Bank" ? "a" : "another";
    ShowTaskMessage("Show only Associated " + k + " Files",
                    "No " + k + " files are currently associated with this Portfolio.\r\r" +
                        "Go to   Entries | Names | Associated files | " + k + " files\r" +
                        "to associate " + another + " " + k + " file with this Portfolio.",
                    true, mbOK, messageKind);
}

void OfferBankAssociation(const std::string& file) {
    TAssocFiles& banks = *CurrentPortfolio.BankFiles;
    if (file.empty() || file == "-" || banks.FileInUse(file, "") || banks.Count >= MaxAssocFiles)
        return;
    const int answer = ShowTaskMessage(
        "Associate Bank File",
        "This Bank file [" + FileNameText(file + "." + Extension(KindBank)) +
            "] is new to this Portfolio." + "\r\r" + "Do you want to add this name " +
            "to the list of associated Bank files " + "for this Portfolio?",
        true, mbYesNo, mtConfirmation);
    if (answer != mrYes) return;
    // Count is read again after the insertion, so the name goes into the last entry as counted
    // then.
    banks.InsertEntry(banks.Count + 1);
    banks.Entries[static_cast<size_t>(banks.Count)].FileName = file;
    if (TWindowOperations* window = WindowOperations(FindOpenWindow(107))) window->RefreshWindow();
}

std::string MatchingCompaniesFileName() {
    return FileShortName[KindPortfolio] + "." + Extension(KindCompanies);
}

namespace {

std::string MatchingCompaniesPath() {
    return AddBackslash(DataPaths[KindCompanies]) + MatchingCompaniesFileName();
}

} // namespace

bool MatchingCompaniesFileExists() {
    // Both conditions are tested before the disk is touched, and a path that cannot be examined
    // counts as absent.
    if (!MiscOper.MatchingFiles || MasterFiles.StartSource != 0) return false;
    std::error_code ec;
    return std::filesystem::exists(MatchingCompaniesPath(), ec);
}

bool MatchingCompaniesFileOpen(bool open) {
    if (!MiscOper.MatchingFiles || MasterFiles.StartSource != 0) return false;
    // Companies file already open under the portfolio's name: true without a look at the disk,
    // whatever the open argument says.
    if (FileOpen[KindCompanies] &&
        SameTextNoCase(FileShortName[KindCompanies], FileShortName[KindPortfolio]))
        return true;
    if (!open || !MatchingCompaniesFileExists()) return false;
    const std::string path = MatchingCompaniesPath();
    // The commands and the file bar are renewed whether or not the file opened, since the attempt
    // itself can change which companies file is open.
    const bool opened = GenSwitch().OpenNamedFile(KindCompanies, path);
    GenSwitch().UpdateCommands();
    GenSwitch().UpdateFileBar(KindCompanies);
    return opened;
}
