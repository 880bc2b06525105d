/*
 * Shows the ScreenSave entries in a table and lets the user add, delete and reorder them. Each
 * showing fills the table from ScreenSave, and selecting a row sets which tool buttons are
 * enabled. The button handlers change ScreenSave directly or through ChartServices, then call
 * Changed, which marks the settings as changed, refills the table and restores a selection. Adding
 * runs TSaveScreenDlg in its add-to-menu mode and stores its answers. There is no OK step, so
 * closing does not undo anything.
 */
#include "ScreenMenuDialog.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "ChartServices.h"
#include "DialogFields.h"
#include "DialogToolBar.h"
#include "FileUtil.h"
#include "HelpTopic.h"
#include "MessageBox.h"
#include "PresentationSettings.h"
#include "QtText.h"
#include "SaveScreenDialog.h"
#include "SetupFile.h"
#include "WindowPlace.h"

namespace {

constexpr int HelpContext = 5175;
// Rows up to this number are visible even when blank; a later row appears when it holds an entry.
constexpr int ShownRows = 4;

} // namespace

// Counting stops at the first gap. If entries 1, 2 and 4 are complete but 3 has no button text,
// the result is 2 and entry 4 is not listed.
int TDeleteScreenMenuDlg::EntryCount() {
    int count = 0;
    while (count < ScreenSaveCount) {
        const auto i = static_cast<size_t>(count);
        if (ScreenSave.ButtonText[i].empty() || ScreenSave.ScreenFile[i].empty() ||
            ScreenSave.Description[i].empty())
            break;
        ++count;
    }
    return count;
}

TDeleteScreenMenuDlg::TDeleteScreenMenuDlg(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TDeleteScreenMenuDlg"));
    setWindowTitle(QStringLiteral("Screen Menu Entries"));
    setProperty("helpContext", HelpContext);
    list_ = new QTableWidget(ScreenSaveCount, 3, this);
    list_->setObjectName(QStringLiteral("MenuItemBox"));
    list_->setHorizontalHeaderLabels(
        {QStringLiteral("Button"), QStringLiteral("Menu entry"), QStringLiteral("File")});
    QStringList numbers;
    for (int n = 1; n <= ScreenSaveCount; ++n)
        numbers << QStringLiteral("%1:").arg(n);
    list_->setVerticalHeaderLabels(numbers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setColumnWidth(0, ScaledPixels(*this, 60));
    list_->setColumnWidth(1, ScaledPixels(*this, 180));
    list_->setMinimumWidth(ScaledPixels(*this, 420));
    // EnableButtons uses the tool bar actions, which are assigned further down. Nothing may change
    // the current cell before then.
    connect(list_, &QTableWidget::currentCellChanged, this, [this] { EnableButtons(); });

    QToolBar* bar = MakeTextToolBar(this, "EntriesToolBar");
    const TListTools tools = AddListTools(bar, QStringLiteral("Add saved screen to menu"),
                                          QStringLiteral("Delete highlighted screen menu entry"),
                                          {[this] { AddClick(); }, [this] { DeleteClick(); },
                                           [this] { MoveClick(-1); }, [this] { MoveClick(1); }});
    add_ = tools.Add;
    delete_ = tools.Delete;
    up_ = tools.Up;
    down_ = tools.Down;

    auto* help = MakeButton(this, "HelpBtn", QStringLiteral("&Help"));
    auto* close = MakeButton(this, "CloseBtn", QStringLiteral("Cl&ose"));
    connect(help, &QPushButton::clicked, this, [] { ShowHelpTopic(HelpContext); });
    // Closing through reject loses nothing, since each change has already been stored.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(bar);
    row->addStretch();
    row->addWidget(help);
    row->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(row);
}

void TDeleteScreenMenuDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FillList();
    SelectRow(0);
}

// ---- The list ----

void TDeleteScreenMenuDlg::FillList() {
    // Rows count from 0. With three entries, rows 0 to 2 are filled, row 3 is blank and row 4 is
    // hidden.
    const int count = EntryCount();
    list_->clearContents();
    for (int r = 0; r < ScreenSaveCount; ++r) {
        list_->setRowHidden(r, r >= ShownRows && r >= count);
        if (r >= count) continue;
        const auto i = static_cast<size_t>(r);
        // The order must match the column headings: button, menu entry, file.
        const std::string parts[] = {ScreenSave.ButtonText[i], ScreenSave.Description[i],
                                     ScreenSave.ScreenFile[i]};
        for (int c = 0; c < 3; ++c)
            list_->setItem(r, c, new QTableWidgetItem(ToQString(parts[c])));
    }
    EnableButtons();
}

int TDeleteScreenMenuDlg::Row() const {
    return list_->currentRow();
}

void TDeleteScreenMenuDlg::SelectRow(int row) {
    list_->setCurrentCell(row, 0);
    // setCurrentCell emits no signal when the cell is already current, yet the entry in that row
    // may have changed, so the buttons are updated explicitly.
    EnableButtons();
}

// Delete looks at the file and not at the other two texts, so an incomplete entry can be removed.
// Moving needs at least two complete entries: with three, row 0 can go down, row 2 up and row 1
// both ways.
void TDeleteScreenMenuDlg::EnableButtons() {
    const int count = EntryCount();
    const int row = Row();
    const bool hasFile = row >= 0 && row < ScreenSaveCount &&
                         !ScreenSave.ScreenFile[static_cast<size_t>(row)].empty();
    delete_->setEnabled(row >= 0 && row < ShownRows && hasFile);
    up_->setEnabled(count >= 2 && row > 0 && row < count);
    down_->setEnabled(count >= 2 && row >= 0 && row < count - 1);
}

// To be called after each change to ScreenSave. The table is refilled first, so that the selection
// and buttons reflect the new entries.
void TDeleteScreenMenuDlg::Changed(int row) {
    SetupFile.Changed[SetupPartPres] = true;
    FillList();
    SelectRow(row);
}

// ---- The tool bar ----

void TDeleteScreenMenuDlg::AddClick() {
    std::string description;
    const std::string path = ChartServices().ChooseScreenFile(description);
    if (path.empty()) return;
    // The members must be set before exec, because the dialog reads them when it is shown. The
    // menu mode keeps it from proposing a new file name.
    TSaveScreenDlg dialog(this);
    dialog.AddToMenuMode = true;
    dialog.FileName = FileNameNoExt(path);
    dialog.Description = description;
    dialog.SecurityName = ChartServices().ReadScreenSecurity(path);
    // MenuEntry counts from 1 and is checked before it serves as an array index.
    if (dialog.exec() != QDialog::Accepted || dialog.MenuEntry < 1 ||
        dialog.MenuEntry > ScreenSaveCount)
        return;
    const auto i = static_cast<size_t>(dialog.MenuEntry - 1);
    ScreenSave.ScreenFile[i] = dialog.FileName;
    // The menu text as edited in the dialog is stored here, not the description read from the
    // screen file.
    ScreenSave.Description[i] = dialog.MenuText;
    ScreenSave.ButtonText[i] = dialog.ButtonText;
    Changed(Row());
}

void TDeleteScreenMenuDlg::DeleteClick() {
    const int row = Row();
    if (row < 0 ||
        ShowTaskMessage("Delete Entry",
                        "This will delete the menu entry and the Charts Custom button.\r\rDo you "
                        "want to delete this entry?",
                        true, mbYesNo, mtConfirmation) != mrYes)
        return;
    // Table rows count from 0, but the service takes entry numbers from 1.
    ChartServices().DeleteScreenMenuEntry(row + 1);
    Changed(row);
}

void TDeleteScreenMenuDlg::MoveClick(int by) {
    const int row = Row();
    const int to = row + by;
    // The target must lie among the complete entries: with three of them, moving row 2 down gives
    // 3 and is ignored.
    if (row < 0 || to < 0 || to >= EntryCount()) return;
    ChartServices().SwapScreenMenuEntries(row + 1, to + 1);
    // The selection follows the moved entry, so repeated clicks carry it further.
    Changed(to);
}
