/*
 * Lets the user type or browse for the folder of each row in Rows and keeps the result in the
 * global DataPaths. A typed folder passes through Path_Exit, which checks that it exists, and a
 * browsed one through SelectBtnClick; both store it with StoreFolder, which also marks the change
 * on the operation options dialog. The tooltips are then refreshed by ShowHints. Boxes in paths_
 * and entries in Rows share one index, the row number handed to these methods.
 */
#include "DataFoldersPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "BrowseFolder.h"
#include "DesktopFonts.h"
#include "EditKeys.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "MessageBox.h"
#include "OperationOptionsDialog.h"
#include "OptionPage.h"
#include "QtText.h"

namespace {

// Must stay the position of the "Misc" entry in Rows. The Enter handler also relies on the order,
// using 2, 3 and 0 for companies, notes and portfolio.
constexpr int MiscRow = 4;
constexpr int MiscFolder = FolderKindCount - 1;

// Name goes into the object names, so "Port" gives "Path_Port" and "SelectPortBtn"; Browse
// completes the sentence shown in the folder picker.
struct TRow {
    const char* Name;
    const char* Caption;
    int Folder; // data folder kind
    const char* Browse;
};
constexpr std::array<TRow, 5> Rows = {{
    {"Port", "&Portfolio", KindPortfolio, "Portfolio"},
    {"Bank", "&Bank", KindBank, "Bank"},
    {"Comp", "&Companies", KindCompanies, "Companies"},
    {"Notz", "&Notes", KindNotes, "Notes"},
    {"Misc", "&Miscellaneous", MiscFolder, "Miscellaneous data"},
}};

std::string FieldText(const QLineEdit* field) {
    return PathFromQString(field->text().trimmed());
}

QString PathText(const std::string& path) {
    return PathToQString(path);
}

} // namespace

TOptionsPaths::TOptionsPaths(QWidget* owner) : TChildForm(owner) {
    setObjectName(QStringLiteral("TOptionsPaths"));
    ApplyClassicFont(*this);
    QGridLayout* grid = nullptr;
    QGroupBox* group = TitledGroup(" Data Folders ", grid);
    for (size_t i = 0; i < Rows.size(); ++i) {
        const TRow& row = Rows[i];
        auto* edit = new QLineEdit(group);
        edit->setObjectName(QStringLiteral("Path_") + QString::fromLatin1(row.Name));
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 48);
        edit->setText(PathText(DataPaths[row.Folder]));
        paths_[i] = edit;
        grid->addWidget(BuddyLabel(row.Caption, edit), int(i), 0);
        grid->addWidget(edit, int(i), 1);
        // The miscellaneous folder serves several kinds of file, so it has no single extension to
        // show.
        if (row.Folder != MiscFolder)
            grid->addWidget(new QLabel(QStringLiteral("[.%1]").arg(
                                QString::fromLatin1(KindsTable.Extension[size_t(row.Folder)]))),
                            int(i), 2);
        auto* browse = new QPushButton(QStringLiteral("&Browse..."), group);
        browse->setObjectName(QStringLiteral("Select") + QString::fromLatin1(row.Name) +
                              QStringLiteral("Btn"));
        grid->addWidget(browse, int(i), 3);
        const int r = int(i);
        connect(edit, &QLineEdit::editingFinished, this, [this, r] { Path_Exit(r); });
        connect(browse, &QPushButton::clicked, this, [this, r] { SelectBtnClick(r); });
        // Enter moves on only from a folder that exists; from another the focus stays.
        OnEnter(edit, [this, r] {
            // The last row has to stop here: 4 + 1 would be past the five rows.
            if (!Path_Exit(r) || r == MiscRow) return;
            // Notes may be out of reach; the portfolio row is next then.
            if (r == 2 && !SetFocusSafe(paths_[3]))
                SetFocusSafe(paths_[0]);
            else if (r != 2)
                SetFocusSafe(paths_.at(size_t(r + 1)));
        });
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageHeading("Normal Data Folders:"));
    layout->addWidget(group);
    layout->addStretch(1);
    ShowHints();
}

void TOptionsPaths::ShowHints() {
    for (size_t i = 0; i < Rows.size(); ++i)
        paths_[i]->setToolTip(PathText(DataPaths[Rows[i].Folder]));
}

// The comparison comes before the assignment, or a change would never be noticed. The flags are
// only raised here, so storing the same folder again does not take back an earlier change; without
// a dialog the folder is stored all the same.
void TOptionsPaths::StoreFolder(int row, const std::string& folder) {
    const TRow& r = Rows.at(size_t(row));
    TOptOperDlg* dialog = OptOperDlg();
    if (folder != DataPaths[r.Folder] && dialog) {
        dialog->FoldersChanged = true;
        if (r.Folder == KindCompanies) dialog->CompaniesFolderChanged = true;
    }
    DataPaths[r.Folder] = folder;
    // Four further kinds have no row of their own and follow the miscellaneous folder; without
    // this they would keep pointing to the old one.
    if (r.Folder == MiscFolder)
        for (int kind : {KindScreen, KindWatch, KindIndex, KindWeb})
            DataPaths[kind] = folder;
}

// Returns whether the entry was acceptable, which decides if Enter may move on. An empty box
// counts as acceptable and gets the stored folder back.
bool TOptionsPaths::Path_Exit(int row) {
    // The message's own taking of the focus leaves the box a second time: that is no second
    // leaving.
    if (checking_) return false;
    // Cleared again on every way out, so the next real leaving is checked.
    const QScopedValueRollback<bool> checking(checking_, true);
    QLineEdit* edit = paths_.at(size_t(row));
    const std::string folder = FieldText(edit);
    const bool exists = folder.empty() || FolderOrDriveExists(folder);
    if (!exists) {
        ShowTaskMessage("No Such Folder", folder + "\r\r" + "This folder does not exist.", true,
                        mbOK, mtWarning);
        // Emptying the box leads into the branch below, which puts the stored folder back; a
        // folder that does not exist never reaches StoreFolder.
        edit->clear();
    }
    if (edit->text().trimmed().isEmpty())
        edit->setText(PathText(DataPaths[Rows.at(size_t(row)).Folder]));
    else
        StoreFolder(row, FieldText(edit));
    ShowHints();
    return exists;
}

void TOptionsPaths::SelectBtnClick(int row) {
    const TRow& r = Rows.at(size_t(row));
    // A copy, starting from the stored folder rather than the text in the box, so cancelling the
    // picker leaves DataPaths untouched.
    std::string folder = DataPaths[r.Folder];
    if (!BrowseForFolder(folder,
                         std::string("Select the folder where you want to store your ") + r.Browse +
                             " files",
                         0, this))
        return;
    StoreFolder(row, folder);
    paths_.at(size_t(row))->setText(PathText(folder));
    ShowHints();
}
