/*
 * Shows the data sources in a grid and lets the user add, edit, delete, sort and move them, or
 * enter a preset. The commands change the global MasterFiles directly, by a position counted from
 * 1 that is the grid row plus one. Those that alter an entry or its place share one course: close
 * open download lists if positions shift, change MasterFiles, reload the grid, set the highlight,
 * flag the host and send the notices. Buttons, popup menu, keys and grid lead to the same
 * handlers, and a preset goes through AddBtnClick with pendingPreset_ set.
 */
#include "DataSourcesPage.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "DataSources.h"
#include "DownloadOptionsDialog.h"
#include "DownloadSwitch.h"
#include "EditKeys.h"
#include "ExternalSourceDialog.h"
#include "Folders.h"
#include "MessageBox.h"
#include "Numbers.h"
#include "OptionPage.h"
#include "QtText.h"
#include "Win1252.h"

namespace {

// Indexed by the layout number 1 to 3; place 0 is the blank shown for other values.
const char* const LayoutNames[] = {"", "Comma", "Tab", "Fixed"};

QPushButton* ToolButton(QWidget* parent, const char* name, const char* caption, const char* hint) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QString::fromLatin1(hint));
    return button;
}

// Names count as equal when their first 16 characters match without regard to case:
// "ABCDEFGHIJKLMNOPQ" and "abcdefghijklmnopr" differ in the 17th alone and are the same here. A
// shorter or empty name is taken whole, since substr from 0 cannot fail.
bool SameName(const std::string& a, const std::string& b) {
    return UpCaseText(a.substr(0, 16)) == UpCaseText(b.substr(0, 16));
}

} // namespace

TOptionsSources::TOptionsSources(TOptDownDlg* host) : TChildForm(host), host_(host) {
    setObjectName(QStringLiteral("TOptionsSources"));
    addBtn_ = ToolButton(this, "AddBtn", "&Add", "Add new data source");
    editBtn_ = ToolButton(this, "EditBtn", "&Edit", "Edit existing data source");
    deleteBtn_ = ToolButton(this, "DeleteBtn", "&Delete", "Delete existing data source");
    sortBtn_ = ToolButton(this, "SortBtn", "&Sort", "Sort entries alphabetically");
    upBtn_ = ToolButton(this, "UpBtn", "Up", "Move highlighted entry up one");
    downBtn_ = ToolButton(this, "DownBtn", "Down", "Move highlighted entry down one");
    numberPanel_ = new QLabel(this);
    numberPanel_->setObjectName(QStringLiteral("NumberPanel"));
    auto* tools = new QHBoxLayout;
    for (QPushButton* b : {addBtn_, editBtn_, deleteBtn_, sortBtn_, upBtn_, downBtn_})
        tools->addWidget(b);
    tools->addStretch();
    tools->addWidget(numberPanel_);

    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("SourcesGrid"));
    grid_->setColumnCount(5);
    grid_->setHorizontalHeaderLabels({QStringLiteral("Reference name"), QStringLiteral("Ext"),
                                      QStringLiteral("Folder for download files"),
                                      QStringLiteral("Download file"), QStringLiteral("Layout")});
    const int chars[] = {16, 4, 40, 10, 7};
    const int charWidth = grid_->fontMetrics().averageCharWidth();
    int gridWidth = 2 * grid_->frameWidth() + 4;
    for (int c = 0; c < 5; ++c) {
        const QString title = grid_->horizontalHeaderItem(c)->text();
        // A column is as wide as its expected text or its title, whichever is wider, plus 12. With
        // characters 7 wide the first column needs 16 * 7 = 112, so it gets 124 unless the title
        // is wider than 112.
        grid_->setColumnWidth(
            c, std::max(chars[c] * charWidth, grid_->fontMetrics().horizontalAdvance(title)) + 12);
        gridWidth += grid_->columnWidth(c);
    }
    // Every column and the header, the five sources and the empty row show whole.
    grid_->setMinimumSize(gridWidth, grid_->horizontalHeader()->sizeHint().height() +
                                         7 * (grid_->fontMetrics().height() + 4));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    // Clicking a heading does nothing until the Sort button makes the headings clickable.
    grid_->horizontalHeader()->setSectionsClickable(false);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);

    presetClose_ = ToolButton(this, "PresetCorvanta_Close", "Close      ",
                              "Preconfigured data source for Corvanta Data [Closing prices]");
    presetOchlv_ = ToolButton(this, "PresetCorvanta_OCHLV", "OCHLV   ",
                              "Preconfigured data source for Corvanta Data [OCHLV prices]");
    auto* presets = new QHBoxLayout;
    presets->addWidget(new QLabel(QStringLiteral("Preset sources:"), this));
    presets->addWidget(presetClose_);
    presets->addWidget(presetOchlv_);
    presets->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageHeading("Data Sources:"));
    layout->addLayout(tools);
    layout->addWidget(grid_, 1);
    layout->addLayout(presets);

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("SourcesPopup"));
    auto item = [this](const char* caption, const QKeySequence& keys, auto slot) {
        QAction* action = popup_->addAction(QString::fromLatin1(caption), this, slot);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // The action is added to the page as well as to the menu, so that its keys work while the
        // menu is closed, as long as the focus is in the page.
        addAction(action);
        return action;
    };
    // EnableCommands finds these first five menu items by number, in the order add, edit, delete,
    // raise, lower. An item put in among them must be matched in its list.
    item("&Add", QKeySequence(Qt::CTRL | Qt::Key_Insert), [this] { AddBtnClick(); });
    item("&Edit", QKeySequence(Qt::Key_F3), [this] { EditBtnClick(); });
    item("&Delete", QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { DeleteBtnClick(); });
    item("&Raise entry", QKeySequence(Qt::ALT | Qt::Key_F7), [this] { UpBtnClick(); });
    item("&Lower entry", QKeySequence(Qt::ALT | Qt::Key_F8), [this] { DownBtnClick(); });
    popup_->addSeparator();
    sortAlpha_ = item("Sort &alphabetically", QKeySequence(Qt::ALT | Qt::Key_F2),
                      [this] { SortByFirstColumn(); });
    // Sorting manually moves nothing: it records that the present order is the user's own, which
    // lets Add insert at the highlight.
    sortManual_ = popup_->addAction(QStringLiteral("Sort manually"), this, [this] {
        MasterFiles.ListOrder = 'M';
        MarkChanged();
        EnableCommands();
    });
    sortAlpha_->setCheckable(true);
    sortManual_->setCheckable(true);

    connect(addBtn_, &QPushButton::clicked, this, &TOptionsSources::AddBtnClick);
    connect(editBtn_, &QPushButton::clicked, this, &TOptionsSources::EditBtnClick);
    connect(deleteBtn_, &QPushButton::clicked, this, &TOptionsSources::DeleteBtnClick);
    connect(sortBtn_, &QPushButton::clicked, this, &TOptionsSources::SortBtnClick);
    connect(upBtn_, &QPushButton::clicked, this, &TOptionsSources::UpBtnClick);
    connect(downBtn_, &QPushButton::clicked, this, &TOptionsSources::DownBtnClick);
    connect(presetClose_, &QPushButton::clicked, this,
            [this] { PresetClick(PresetCorvantaClose); });
    connect(presetOchlv_, &QPushButton::clicked, this,
            [this] { PresetClick(PresetCorvantaOCHLV); });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (column == 0) SortByFirstColumn();
    });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, &TOptionsSources::SourcesGridDblClick);
    grid_->installEventFilter(this);
    // Connected after the menu is complete, because EnableCommands uses its items and the first
    // change of the current cell comes as soon as the rows are loaded and selected.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { EnableCommands(); });
    connect(grid_, &QWidget::customContextMenuRequested, this, &TOptionsSources::ShowPopup);
    LoadRows();
    // The rows must be loaded first, since SelectEntry limits the entry to the rows there are.
    SelectEntry(MasterFiles.Holds(MasterFiles.CurrentSource) ? MasterFiles.CurrentSource : 1);
}

// The blank row at the end holds no source, so a double click, Enter or Space there starts a new
// entry.
void TOptionsSources::SourcesGridDblClick() {
    if (MasterFiles.Holds(Entry()))
        EditBtnClick();
    else
        AddBtnClick();
}

bool TOptionsSources::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Taken here, so that Enter does not reach the dialog's OK button.
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier)
            if (IsEnterKey(key) || key->key() == Qt::Key_Space) {
                SourcesGridDblClick();
                return true;
            }
    }
    return TChildForm::eventFilter(watched, event);
}

int TOptionsSources::Entry() const {
    // With no current row Qt gives -1, so the entry is then 0.
    return grid_->currentRow() + 1;
}

void TOptionsSources::SelectEntry(int entry) {
    // With four rows, entry 9 becomes 4 and entry 0 becomes 1. The inner max keeps the upper limit
    // at 1 for an empty grid, because std::clamp needs limits in order.
    entry = std::clamp(entry, 1, std::max(1, grid_->rowCount()));
    grid_->setCurrentCell(entry - 1, 0);
    // Called directly because the grid sends no signal when the current cell stays the same,
    // although the list behind it may have changed.
    EnableCommands();
}

void TOptionsSources::LoadRows() {
    const int count = MasterFiles.SourceCount;
    // Three sources give four rows, the last one blank for adding. When the list is full there is
    // no blank row.
    grid_->setRowCount(count < TMasterFiles::MaxSources ? count + 1 : count);
    const int folderWidth = grid_->columnWidth(2) - 8;
    const QFontMetrics metrics = grid_->fontMetrics();
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const bool held = MasterFiles.Holds(row + 1);
        // A row without a source reads entry 0 merely to have something to refer to; its cells are
        // written blank below.
        const TMasterFile& s = MasterFiles.Source(held ? row + 1 : 0);
        const int layout =
            s.PriceFile.Layout >= 1 && s.PriceFile.Layout <= 3 ? s.PriceFile.Layout : 0;
        // The folder is shortened by measured width in the grid's font, not by a count of
        // characters, to fit the column less a margin of 8.
        const std::string folder =
            ShortenPathText(s.Folder, folderWidth, [&](const std::string& t) {
                return metrics.horizontalAdvance(ToQString(t));
            });
        const std::string texts[] = {s.Name, s.PriceFile.Extension, folder, s.ListFile,
                                     LayoutNames[layout]};
        for (int c = 0; c < 5; ++c)
            grid_->setItem(row, c, new QTableWidgetItem(held ? ToQString(texts[c]) : QString()));
    }
}

// Works out from the list and the highlight what can be done now. With three sources and the third
// highlighted, Up is on and Down is off; on the blank fourth row Edit, Delete, Up and Down are all
// off.
void TOptionsSources::EnableCommands() {
    const int count = MasterFiles.SourceCount;
    const int entry = Entry();
    const bool held = MasterFiles.Holds(entry);
    const bool room = count < TMasterFiles::MaxSources;
    addBtn_->setEnabled(room);
    editBtn_->setEnabled(held);
    deleteBtn_->setEnabled(held);
    sortBtn_->setEnabled(count > 1);
    upBtn_->setEnabled(held && entry > 1);
    downBtn_->setEnabled(held && entry < count);
    presetClose_->setEnabled(room);
    presetOchlv_->setEnabled(room);
    const QList<QAction*> items = popup_->actions();
    // Menu items take their state from the buttons, so a command cannot be open in one and closed
    // in the other. This must follow the setEnabled calls above.
    const QPushButton* follows[] = {addBtn_, editBtn_, deleteBtn_, upBtn_, downBtn_};
    for (int n = 0; n < 5; ++n)
        items[n]->setEnabled(follows[n]->isEnabled());
    sortAlpha_->setEnabled(count > 1);
    sortAlpha_->setChecked(MasterFiles.ListOrder == 'A');
    sortManual_->setChecked(MasterFiles.ListOrder == 'M');
    numberPanel_->setText(
        QStringLiteral("%1:%2[%3]").arg(entry).arg(count).arg(TMasterFiles::MaxSources));
    numberPanel_->setToolTip(QStringLiteral("Highlighted row is %1; number of entries is %2; max "
                                            "entries is 5")
                                 .arg(entry)
                                 .arg(count));
}

void TOptionsSources::ShowPopup(const QPoint& at) {
    EnableCommands();
    // The grid reports the point relative to its viewport, below the headings, so the viewport
    // must do the conversion.
    popup_->popup(grid_->viewport()->mapToGlobal(at));
}

// To be called once MasterFiles has been altered, by the manual sort item as well, although that
// changes just the recorded order.
void TOptionsSources::MarkChanged() {
    host_->SettingsChanged = true;
    host_->ReindexNames = true;
}

// Adding and deleting pass true, which also sends the notice about the current source; editing,
// sorting and moving pass false.
void TOptionsSources::SourcesChanged(bool current) {
    TDownSwitch::Instance().NotifySourcesChanged();
    if (current) TDownSwitch::Instance().NotifySourceChanged();
}

// Does nothing unless the source downloads over the internet and the connection details are still
// missing.
void TOptionsSources::OfferConnectionPage(const TMasterFile& source) {
    if (source.Method != MethodInternet) return;
    if (!TDownSwitch::Instance().ConnectionDetailsMissing()) return;
    // The page goes when the tab changes: let this command finish first.
    QPointer<TOptDownDlg> host = host_;
    // A delay of 0 runs the change of page once control is back in the event loop. The guarded
    // pointer becomes null if the dialog has gone by then.
    QTimer::singleShot(0, host_, [host] {
        if (host) host->OptPages()->setCurrentIndex(DownPageInternet);
    });
}

// Serves both the Add command and the presets: pendingPreset_ decides whether the record is filled
// from a preset at once or by the user in the dialog.
void TOptionsSources::AddBtnClick() {
    if (MasterFiles.SourceCount >= TMasterFiles::MaxSources) return;
    const bool manual = MasterFiles.ListOrder == 'M';
    // In manual order the new source takes the highlighted place and pushes that one down;
    // otherwise it goes to the end. With three sources and the second highlighted, the entry is 2
    // in manual order and 4 in alphabetical order.
    const int entry = manual && MasterFiles.Holds(Entry()) ? Entry() : MasterFiles.SourceCount + 1;
    if (manual && MasterFiles.Holds(entry)) {
        // The gap is in the grid alone, to show where the new source will go. If the user cancels,
        // LoadRows takes it away again.
        grid_->insertRow(entry - 1);
        for (int c = 0; c < 5; ++c)
            grid_->setItem(entry - 1, c, new QTableWidgetItem);
    }
    grid_->setCurrentCell(entry - 1, 0);
    TExternalSourceDlg& dialog = host_->SourceDialog();
    TMasterFiles::ClearSource(dialog.Source);
    bool accepted = true;
    if (pendingPreset_ == PresetCorvantaClose)
        TMasterFiles::PresetCorvantaClose(dialog.Source);
    else if (pendingPreset_ == PresetCorvantaOCHLV)
        TMasterFiles::PresetCorvantaOCHLV(dialog.Source);
    else if (pendingPreset_ == PresetCitiFeed)
        TMasterFiles::PresetCitiFeed(dialog.Source);
    else {
        dialog.Mode = SourceModeAdd;
        dialog.LoadRecord();
        accepted = dialog.exec() == QDialog::Accepted;
    }
    // Cleared before the outcome is looked at, so that the next plain Add opens the dialog again.
    pendingPreset_ = 0;
    if (!accepted) {
        LoadRows();
        SelectEntry(entry);
        return;
    }
    // Open download lists know their sources by position, and these are about to move.
    if (MasterFiles.Holds(entry)) TDownSwitch::Instance().CloseListWindows();
    // First makes room at the position, which the next line then fills with the new record.
    MasterFiles.InsertSource(entry);
    MasterFiles.Source(entry) = dialog.Source;
    const bool only = MasterFiles.SourceCount == 1;
    // The first source in an empty list becomes the current one; later additions leave the choice
    // to the user.
    if (only) MasterFiles.CurrentSource = entry;
    if (dialog.Source.Name != "Rize3000" && dialog.Source.Prefix == "cmp")
        MiscDown.UpdateByCode = true;
    LoadRows();
    SelectEntry(entry);
    MarkChanged();
    SourcesChanged(true);
    OfferConnectionPage(dialog.Source);
}

void TOptionsSources::EditBtnClick() {
    const int entry = Entry();
    if (!MasterFiles.Holds(entry)) return;
    TExternalSourceDlg& dialog = host_->SourceDialog();
    // The dialog works on a copy, so cancelling leaves the list untouched. The entry keeps its
    // position, so open download lists need not be closed.
    dialog.Source = MasterFiles.Source(entry);
    dialog.Mode = SourceModeEdit;
    dialog.LoadRecord();
    if (dialog.exec() != QDialog::Accepted) return;
    MasterFiles.Source(entry) = dialog.Source;
    LoadRows();
    SelectEntry(entry);
    MarkChanged();
    SourcesChanged(false);
    OfferConnectionPage(dialog.Source);
}

void TOptionsSources::DeleteBtnClick() {
    const int entry = Entry();
    if (!MasterFiles.Holds(entry)) return;
    TExternalSourceDlg& dialog = host_->SourceDialog();
    dialog.Source = MasterFiles.Source(entry);
    // In this mode the dialog shows the entry and its acceptance confirms the deletion; the
    // question about the file follows separately.
    dialog.Mode = SourceModeDelete;
    dialog.LoadRecord();
    if (dialog.exec() != QDialog::Accepted) return;
    // A copy, not a reference: after DeleteSource the same position may hold the next source.
    const TMasterFile source = MasterFiles.Source(entry);
    if (TDownSwitch::Instance().ListWindowOpen(entry)) {
        ShowTaskMessage("Download List Open",
                        "The " + source.Name + " download list is currently being used.\r\r" +
                            "Close its window first before deleting it as an external data "
                            "source.",
                        true, mbOK, mtWarning);
        return;
    }
    const std::string path = AddBackslash(source.Folder) + source.ListFile + ".ms3";
    const int answer = ShowTaskMessage("Delete Download File",
                                       "Delete the actual download file [" + FileNameText(path) +
                                           "] as well as this entry?",
                                       true, mbYesNoCancel, mtConfirmation);
    // Yes removes the entry and its file, No the entry alone. Another answer, such as Cancel,
    // leaves both.
    if (answer != mrYes && answer != mrNo) return;
    // The sources after it move up: their open lists must not be left naming the wrong one.
    TDownSwitch::Instance().CloseListWindows();
    MasterFiles.DeleteSource(entry);
    LoadRows();
    // Deleting the last of three selects entry 2. Deleting the sole source selects 1, which is now
    // the blank row.
    SelectEntry(std::min(entry, std::max(1, MasterFiles.SourceCount)));
    MarkChanged();
    SourcesChanged(true);
    if (answer != mrYes) return;
    std::error_code error;
    // The forms with an error code do not throw. A file that is not there passes silently; one
    // that cannot be removed gives a warning, but the entry is already gone.
    if (std::filesystem::exists(path, error) && !std::filesystem::remove(path, error))
        ShowTaskMessage("Cannot Delete File",
                        "Cannot delete download file [" + FileNameText(path) + "].", true, mbOK,
                        mtWarning);
}

// Does not sort by itself: it switches on or off the clickable headings and their sort mark, and a
// click on the first heading then sorts.
void TOptionsSources::SortBtnClick() {
    QHeaderView* header = grid_->horizontalHeader();
    header->setSectionsClickable(!header->sectionsClickable());
    header->setSortIndicatorShown(header->sectionsClickable());
}

void TOptionsSources::SortByFirstColumn() {
    if (MasterFiles.SourceCount < 2) return;
    // Sorting changes positions, and open download lists know their sources by position.
    TDownSwitch::Instance().CloseListWindows();
    MasterFiles.ListOrder = 'A';
    int entry = Entry();
    MasterFiles.SortByName(entry);
    LoadRows();
    SelectEntry(entry);
    MarkChanged();
    SourcesChanged(false);
}

void TOptionsSources::Move(int step) {
    int entry = Entry();
    // Both places must hold a source, so the last one cannot be swapped with the blank row below
    // it.
    if (!MasterFiles.Holds(entry) || !MasterFiles.Holds(entry + step)) return;
    TDownSwitch::Instance().CloseListWindows();
    // A list moved by hand is no longer alphabetical, so the recorded order changes with it.
    MasterFiles.ListOrder = 'M';
    MasterFiles.SwapSources(entry, entry + step);
    LoadRows();
    SelectEntry(entry);
    MarkChanged();
    SourcesChanged(false);
}

void TOptionsSources::UpBtnClick() {
    Move(-1);
}

void TOptionsSources::DownBtnClick() {
    Move(1);
}

void TOptionsSources::AddPreset(int kind) {
    // Set before the call, because AddBtnClick reads it to choose the preset in place of the
    // dialog.
    pendingPreset_ = kind;
    AddBtnClick();
}

// Warns the user, refuses a preset whose name is already in the list, and otherwise hands over to
// AddPreset.
void TOptionsSources::PresetClick(int kind) {
    if (ShowTaskMessage(
            "Enter Data Source",
            "This will enter details of a data source necessary to allow downloading.\r\r"
            "You will then need to edit the entry to add your user name and password.\r\r"
            "You will also need to enter details of your internet connection separately.\r\r"
            "NB: It is easier to enter all this through Tools | Wizards | Set up data source.\r\r"
            "Do you still want to continue?",
            true, mbYesNo, mtConfirmation) != mrYes)
        return;
    // Built just for its reference name; AddBtnClick fills its own record from the same preset.
    TMasterFile preset;
    if (kind == PresetCorvantaOCHLV)
        TMasterFiles::PresetCorvantaOCHLV(preset);
    else if (kind == PresetCitiFeed)
        TMasterFiles::PresetCitiFeed(preset);
    else
        TMasterFiles::PresetCorvantaClose(preset);
    for (int n = 1; n <= MasterFiles.SourceCount; ++n)
        if (SameName(MasterFiles.Source(n).Name, preset.Name)) {
            // The existing entry is highlighted before the message, so the user can see which one
            // stands in the way.
            SelectEntry(n);
            ShowTaskMessage("Duplicate Name",
                            "This will enter details of a data source with a reference name of " +
                                preset.Name + " .\r\r" +
                                "An entry using this reference name already exists.\r\r" +
                                "You cannot have two entries with the same name.",
                            true, mbOK, mtWarning);
            return;
        }
    AddPreset(kind);
}
