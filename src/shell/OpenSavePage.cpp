/*
 * Builds the "Open/Save" options page and ties each control directly to a field of the global
 * MiscOper record. User input goes through a small handler that writes the field and then calls
 * Changed, which unticks Reset and marks the dialog as changed. FillPage runs the other way, from
 * the record to the controls, after construction and after a reset. The page holds no settings of
 * its own, so it can be freed at a tab change without losing what was entered.
 */
#include "OpenSavePage.h"

#include <filesystem>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "BackupFiles.h"
#include "DesktopFonts.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "GeneralSwitch.h"
#include "OperationOptionsDialog.h"
#include "OptionPage.h"
#include "QtText.h"
#include "TextCompare.h"

namespace {

// Lists are indexed by file kind; entry 0 is empty because the kinds used here start at 1.
// MiscOper stores the position within a list, not its text, so reordering or inserting items
// changes what an already stored number means. Position 0, "-", stands for no window.
const std::array<QStringList, 4> WindowItems = {
    QStringList{},
    {"-", "Update Prices", "Enter Transactions", "Enter Dividends", "Current Summary",
     "Historic Summary", "Transactions Report", "Dividends Report"},
    {"-", "Enter Prices", "Enter Names", "Enter Results"},
    {"-", "Enter Transactions", "Transactions Report"}};

// Returns a reference so that callers can both read and write the setting. A kind that is neither
// portfolio nor companies gets the bank option; callers pass only the three kinds.
int& WindowOption(int kind) {
    switch (kind) {
    case KindPortfolio:
        return MiscOper.InitialPortfolioWindow;
    case KindCompanies:
        return MiscOper.InitialCompaniesWindow;
    default:
        return MiscOper.InitialBankWindow;
    }
}

// The folder whose portfolios a new portfolio may copy its lists from.
std::string CopyFolder() {
    // Falls back to the program's own folder when the portfolio data folder does not exist, so the
    // list always has a folder to read.
    return FolderOrDriveExists(DataPaths[KindPortfolio]) ? DataPaths[KindPortfolio] : ProgPath();
}

} // namespace

TOptionsOpenSave::TOptionsOpenSave(QWidget* owner) : TChildForm(owner) {
    setObjectName(QStringLiteral("TOptionsOpenSave"));
    ApplyClassicFont(*this);

    QGridLayout* windGrid = nullptr;
    QGroupBox* windGroup = TitledGroup(" Open window with file ", windGrid);
    const std::array<const char*, 4> windNames = {"", "PortWindBox", "CompWindBox", "BankWindBox"};
    const std::array<const char*, 4> windCaptions = {"", "&Portfolio file", "&Companies file",
                                                     "&Bank file"};
    // Kinds run from 1 to 3 and grid rows from 0 to 2, hence kind - 1. Row 3 is left for the tick
    // box below, which spans both columns.
    for (int kind = KindPortfolio; kind <= KindBank; ++kind) {
        auto* list = new QComboBox(windGroup);
        list->setObjectName(QString::fromLatin1(windNames.at(size_t(kind))));
        list->addItems(WindowItems.at(size_t(kind)));
        windBoxes_.at(size_t(kind)) = list;
        windGrid->addWidget(BuddyLabel(windCaptions.at(size_t(kind)), list), kind - 1, 0);
        windGrid->addWidget(list, kind - 1, 1);
        // The signal activated comes only from a choice by the user, so setCurrentIndex in
        // FillPage does not come back here. The kind is captured by value because the loop
        // variable is gone when the signal arrives.
        connect(list, &QComboBox::activated, this, [this, kind] { WindBoxChange(kind); });
    }
    windGrid->addWidget(AddFlagBox(windGroup, "AlwaysOpenBox", "Only if &no other window is open",
                                   &TOptMiscOper::OnlyIfNoWindow, true),
                        3, 0, 1, 2);

    QGridLayout* generalGrid = nullptr;
    QGroupBox* general = TitledGroup(" General ", generalGrid);
    generalGrid->addWidget(AddFlagBox(general, "AutoLoadFilesBox", "Re-&open last files on startup",
                                      &TOptMiscOper::ReopenLastFiles));
    QCheckBox* keep = AddFlagBox(general, "KeepBackupBox", "&Keep previous copy of files ",
                                 &TOptMiscOper::KeepBackup);
    keep->setToolTip(
        QStringLiteral("On saving keep previous copy as backup [as *.acx, *.ocx, *.bax]"));
    generalGrid->addWidget(keep);
    generalGrid->addWidget(AddFlagBox(general, "ShowStopAlarmBox",
                                      "Show stop loss &alarm on startup",
                                      &TOptMiscOper::ShowStopAlarm));
    // Inverted: the caption speaks of new losses only, while the flag says that old ones are shown
    // too. The box is therefore ticked while ShowOldLosses is false.
    generalGrid->addWidget(AddFlagBox(general, "ShowNewLossesOnlyBox",
                                      "Show only ne&w shares below stop loss",
                                      &TOptMiscOper::ShowOldLosses, true));
    generalGrid->addWidget(AddFlagBox(general, "AutoUpdateFilesBox", "&Update Portfolio on opening",
                                      &TOptMiscOper::UpdatePortfolioOnOpening));

    QGridLayout* newGrid = nullptr;
    QGroupBox* newGroup = TitledGroup(" New Portfolio file ", newGrid);
    copyFolder_ = new QLabel(newGroup);
    copyFolder_->setObjectName(QStringLiteral("CopyFolderLabel"));
    copyFileBox_ = new QComboBox(newGroup);
    copyFileBox_->setObjectName(QStringLiteral("CopyFileBox"));
    copyFileBox_->setToolTip(
        QStringLiteral("Copy types of security and sectors from another file"));
    // This width also serves FillCopyList, which shortens the folder path to fit it.
    copyFileBox_->setMinimumWidth(fontMetrics().averageCharWidth() * 30);
    connect(copyFileBox_, &QComboBox::activated, this, &TOptionsOpenSave::CopyFileBoxChange);
    newGrid->addWidget(copyFolder_, 0, 1);
    newGrid->addWidget(BuddyLabel("Copy &lists from", copyFileBox_), 1, 0);
    newGrid->addWidget(copyFileBox_, 1, 1);
    newGrid->addWidget(AddFlagBox(newGroup, "CreateBankBox",
                                  "A&sk create Bank files for new Portfolio",
                                  &TOptMiscOper::AskCreateBank),
                       2, 0, 1, 2);

    resetBox_ = new QCheckBox(QStringLiteral("&Reset"), this);
    resetBox_->setObjectName(QStringLiteral("ResetBox"));
    resetBox_->setToolTip(QStringLiteral("Reset answers to standard values"));
    connect(resetBox_, &QCheckBox::clicked, this, &TOptionsOpenSave::ResetBoxClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageHeading("Opening / Saving:"));
    layout->addWidget(windGroup);
    layout->addWidget(general);
    layout->addSpacing(8);
    layout->addWidget(newGroup);
    layout->addWidget(resetBox_);
    layout->addStretch(1);
    // Comes last because it writes to the boxes, the copy list and the folder label, which must
    // all exist by then.
    FillPage();
}

// Makes a tick box, records its binding in flagBoxes_ for FillPage and connects its clicks to
// FlagBoxClick. The caller places the box in a layout.
QCheckBox* TOptionsOpenSave::AddFlagBox(QWidget* group, const char* name, const char* caption,
                                        bool TOptMiscOper::*flag, bool inverted) {
    auto* box = new QCheckBox(QString::fromLatin1(caption), group);
    box->setObjectName(QString::fromLatin1(name));
    flagBoxes_.push_back({box, flag, inverted});
    // The click handler keeps its own copy of the binding. A reference into flagBoxes_ would
    // dangle once a later push_back moved the vector's storage.
    const TFlagBox bound = flagBoxes_.back();
    connect(box, &QCheckBox::clicked, this, [this, bound] { FlagBoxClick(bound); });
    return box;
}

// Loads all controls from MiscOper; filling_ makes Changed ignore anything that happens meanwhile.
void TOptionsOpenSave::FillPage() {
    filling_ = true;
    for (int kind = KindPortfolio; kind <= KindBank; ++kind) {
        int& option = WindowOption(kind);
        // A stored number outside the list is put back to 0 in the record itself, without marking
        // a change. The bank list has three items, so a stored 3 becomes 0 and shows "-".
        if (option < 0 || option >= WindowItems.at(size_t(kind)).size()) option = 0;
        windBoxes_.at(size_t(kind))->setCurrentIndex(option);
    }
    // Comparing with Inverted flips the flag where needed: a true flag gives a ticked plain box
    // (true != false) but an unticked inverted one (true != true).
    for (const TFlagBox& box : flagBoxes_)
        box.Box->setChecked((MiscOper.*box.Flag) != box.Inverted);
    FillCopyList();
    filling_ = false;
}

// Rebuilds the list from the files now in the folder. When the stored CopyFrom is empty or its
// file is not found, "-" is shown and the stored name is left alone.
void TOptionsOpenSave::FillCopyList() {
    const std::string folder = CopyFolder();
    copyFolder_->setToolTip(PathToQString(folder));
    copyFolder_->setText(PathToQString(TGenSwitch::Instance().ShortenPath(
        folder, copyFileBox_->fontMetrics(), copyFileBox_->minimumWidth())));
    copyFileBox_->clear();
    copyFileBox_->addItem(QStringLiteral("-"));
    int chosen = 0;
    const std::string mask = std::string("*.") + KindsTable.Extension[KindPortfolio];
    for (const TListedFile& file : ListFolderFiles(folder, {mask})) {
        // The file name is kept as raw bytes beside the shown text, so CopyFileBoxChange gets back
        // exactly the name that was listed, whatever the conversion for display did.
        copyFileBox_->addItem(PathToQString(file.Name), QByteArray::fromStdString(file.Name));
        // The new item is the last one, so its index is count() - 1: the first file after "-" has
        // index 1.
        if (!MiscOper.CopyFrom.empty() && SameNameNoCase(file.Name, MiscOper.CopyFrom))
            chosen = copyFileBox_->count() - 1;
    }
    copyFileBox_->setCurrentIndex(chosen);
}

// Called after each edit by the user. The dialog pointer is null when no options dialog exists,
// and then only the Reset box is touched.
void TOptionsOpenSave::Changed() {
    if (filling_) return;
    resetBox_->setChecked(false);
    if (TOptOperDlg* dialog = OptOperDlg()) dialog->OptionsChanged = true;
}

void TOptionsOpenSave::FlagBoxClick(const TFlagBox& box) {
    // The same comparison as in FillPage, turned round: an inverted box that is ticked stores
    // false.
    MiscOper.*box.Flag = box.Box->isChecked() != box.Inverted;
    Changed();
}

void TOptionsOpenSave::WindBoxChange(int kind) {
    const int index = windBoxes_.at(size_t(kind))->currentIndex();
    // Choosing the item already set is no change, so it neither unticks Reset nor makes the dialog
    // ask on closing.
    if (index == WindowOption(kind)) return;
    WindowOption(kind) = index;
    Changed();
}

void TOptionsOpenSave::CopyFileBoxChange() {
    // The "-" item carries no data, so choosing it stores an empty name, which FillCopyList reads
    // as no choice.
    MiscOper.CopyFrom = copyFileBox_->currentData().toByteArray().toStdString();
    Changed();
}

// Acts only when the box becomes ticked; unticking it does not bring the earlier answers back.
void TOptionsOpenSave::ResetBoxClick() {
    if (!resetBox_->isChecked()) return;
    // The whole record is handed over, including fields that this page does not show, such as
    // MaxWindows and BankDelay.
    DefaultMiscOper(MiscOper);
    FillPage();
    // Sets the flag directly, because Changed would untick the Reset box the user has just ticked.
    if (TOptOperDlg* dialog = OptOperDlg()) dialog->OptionsChanged = true;
}
