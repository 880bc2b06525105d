/*
 * Builds the window for one data source's download list and keeps its grid in step with the
 * entries held in list_. The constructor creates the widgets and hides the list's own; SetSource
 * then binds the window to a source, and until bound_ is set the resize, activation and close
 * handlers leave the list alone. Drawing runs from ArrangeLayout, which fits the grid and scroll
 * bar to the panel, through LoadRows to LoadRow, which copies entries into the visible cells.
 * ShowList sorts a list left unsorted before it shows it, and losing the focus or closing goes
 * through FinishWithList, which leaves the list sorted, the price index fresh and the file closed.
 */
#include "DownloadListWindow.h"

#include <algorithm>

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "DataGrid.h"
#include "Gauges.h"
#include "DataGridScrollBar.h"
#include "DataSources.h"
#include "Globals.h"
#include "OptionPage.h"
#include "QtText.h"
#include "SwitchServices.h"
#include "WindowPlace.h"

namespace {

// The prefix "Download List: " takes 15 of these, which leaves 16 for the name of the source.
constexpr int MaxCaption = 31;

// The side panels hold large buttons that look like buttons, not tool-bar items.
void RaisePanelButton(QToolBar* bar, QAction* action, int minimumWidth) {
    // A tool bar creates its button when the action is added to it, so this finds nothing for an
    // action not yet on the bar, and the call then changes nothing.
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    if (button == nullptr) return;
    button->setAutoRaise(false);
    button->setMinimumWidth(minimumWidth);
}

} // namespace

TEnterMaster::TEnterMaster(QWidget* parent)
    : TGridWindow("TEnterMaster", QStringLiteral("Download List"), parent) {
    setProperty("helpContext", 3420);

    // The tool bar has to exist before BuildToolBar runs, because the buttons are added straight
    // to it.
    titleLabel_ = NewTitleLabel(QStringLiteral("Download List"), this);
    toolbar_ = NewTextToolBar("Toolbar", this);
    CreateGridPanel();

    BuildToolBar();
    BuildSidePanels();
    BuildMenus();

    // This empty panel takes the place of the list's widgets while they are hidden; ShowList and
    // HideList always switch the two the opposite way.
    modestyPanel_ = new QWidget(this);
    modestyPanel_->setObjectName(QStringLiteral("ModestyPanel"));
    auto* body = new QHBoxLayout;
    body->addWidget(gridPanel_, 1);
    body->addWidget(sidePanel_, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleLabel_, 0, Qt::AlignLeft);
    layout->addWidget(toolbar_, 0, Qt::AlignHCenter);
    layout->addLayout(body, 1);
    layout->addWidget(modestyPanel_);

    mainGrid_->OnLoadCells = [this](TDataGrid*) { LoadRows(); };
    mainGrid_->OnNewlySelectedCell = [this](TDataGrid*) { MainGridNewlySelectedCell(); };
    mainGrid_->OnDblClick = [this](TDataGrid*) { MainGridDblClick(); };
    // The letters are the list's own order codes: 'F' for the code column and 'A' for the name
    // column. MarkSortColumn translates them back, so the two must agree.
    mainGrid_->OnSortTable = [this](TDataGrid*, int column) {
        if (column == 0) SetOrder('F');
        if (column == 1) SetOrder('A');
    };
    mainGrid_->OnEditOver = [this](TDataGrid*, int col, int row) { MainGridEditOver(col, row); };
    mainGrid_->OnSelectCell = [this](TDataGrid* grid, int, int row, bool& canSelect) {
        // While prices are edited only the rows of entries can be chosen.
        if (grid->EditMode && grid->RowToEntry(row) > list_.EntryCount()) canSelect = false;
    };
    // Setting the key to 0 swallows it. While prices are edited, that stops typing on a row past
    // the last entry; otherwise Enter and Space do the same as a double click.
    mainGrid_->OnKeyPress = [this](TDataGrid* grid, char& key) {
        HideSortButtons();
        if (grid->EditMode) {
            if (CurrentEntry() > list_.EntryCount()) key = 0;
            return;
        }
        if (key == '\r' || key == ' ') {
            key = 0;
            MainGridDblClick();
        }
    };
    // Escape runs the same command as the Prices button, but only when no cell editor is open.
    // With an editor open the key is left as it is, for the cell.
    mainGrid_->OnKeyDown = [this](TDataGrid* grid, int& key, Qt::KeyboardModifiers) {
        if (grid->EditMode && key == Qt::Key_Escape && !grid->EditorMode()) {
            key = 0;
            Edit_ByItemClick();
        }
    };
    // The position is clamped before the grid takes it as its top offset. LoadRows goes the other
    // way and sets the bar from the grid.
    connect(vertScrollBar_, &QScrollBar::valueChanged, this, [this](int position) {
        ClampScrollPos(vertScrollBar_, position);
        mainGrid_->SetTopOffset(position);
        UpdateCommands();
    });
    // No source is bound yet, so there is no list to show until ShowList is called.
    HideList();
}

// With closing_ set, activation, deactivation and resize events that still reach the window no
// longer touch the list.
TEnterMaster::~TEnterMaster() {
    closing_ = true;
    GenSwitch().ClearActiveName();
}

// ---- Building ----

void TEnterMaster::Show(std::initializer_list<const char*> names, bool on) const {
    // A name without an action is passed over, so callers may list commands freely. Code that uses
    // the result of Find directly has no such check and needs the name to exist.
    for (const char* name : names)
        if (QAction* a = Find(name)) a->setVisible(on);
}

void TEnterMaster::BuildToolBar() {
    struct {
        const char* Name;
        const char* Caption;
        std::function<void()> Handler;
        const char* Hint;
        int MinWidth;
    } buttons[] = {
        {"AddBtn", "Add", [this] { Edit_AddEntryClick(); }, "", 57},
        {"EditBtn", "Edit", [this] { Edit_EditEntryClick(); }, "Edit highlighted entry", 57},
        {"DeleteBtn", "Delete", [this] { Edit_DeleteEntryClick(); }, "Delete highlighted entry",
         57},
        {"PricesBtn", "Prices", [this] { Edit_ByItemClick(); }, "Edit prices in the list", 60},
        {"SortBtn", "Sort", [this] { SortBtnClick(); },
         "Sort entries [click here, then column heading]", 57},
        {"UpBtn", "Up", [this] { Edit_RaiseClick(); }, "Move highlighted entry up one", 57},
        {"DownBtn", "Down", [this] { Edit_LowerClick(); }, "Move highlighted entry down one", 57},
        {"LogBtn", "Log", [this] { Edit_ViewLogClick(); }, "View the download log", 57},
        {"ChartBtn", "Chart", [] { PlotCurrentName(); }, "Chart the highlighted name", 57},
    };
    for (const auto& b : buttons)
        AddButton(toolbar_, b.Name, b.Caption, b.Handler, b.Hint, b.MinWidth);
    // These two can stay pressed, so that they can show a mode that is switched on.
    for (const char* name : {"PricesBtn", "SortBtn"})
        Find(name)->setCheckable(true);
    toolbar_->addSeparator();
    auto* dateLabel = new QLabel(QStringLiteral(" Date:"), toolbar_);
    dateLabel->setObjectName(QStringLiteral("DateLabel"));
    toolbar_->addWidget(dateLabel);
    dateItem_ = new QLineEdit(toolbar_);
    dateItem_->setObjectName(QStringLiteral("DateItem"));
    // The sample text has two blanks on each side of a date, and ShowListDate puts two blanks
    // before the real one. The field takes the wider of this text and 64 scaled pixels, so a large
    // font does not cut the date.
    dateItem_->setFixedWidth(std::max(ScaledPixels(*this, 64),
                                      dateItem_->fontMetrics().horizontalAdvance("  00MMM00  ")));
    dateItem_->setToolTip(QStringLiteral("Date of the prices in the list"));
    toolbar_->addWidget(dateItem_);
    // textEdited reports typing only, not setText, so the date that ShowListDate writes into the
    // field does not end up in dateText_.
    connect(dateItem_, &QLineEdit::textEdited, this,
            [this](const QString& text) { dateText_ = FromQString(text); });
    connect(dateItem_, &QLineEdit::returnPressed, this, &TEnterMaster::DateItemAcceptText);
    toolbar_->addAction(
        Command("ReturnBtn", QStringLiteral("Enter"), [this] { ReturnBtnClick(); }));
}

// Two switch buttons choose which of two vertical bars the stacked widget shows, with the box for
// finding a code below them. ShowPanel does the switching.
void TEnterMaster::BuildSidePanels() {
    sidePanel_ = new QWidget(this);
    sidePanel_->setObjectName(QStringLiteral("SidePanel"));
    auto* switches = new QWidget(sidePanel_);
    switches->setObjectName(QStringLiteral("SwitchPanel"));
    updateSwitch_ = new QToolButton(switches);
    updateSwitch_->setObjectName(QStringLiteral("UpdateBtn"));
    updateSwitch_->setText(QStringLiteral("Update          "));
    maintenanceSwitch_ = new QToolButton(switches);
    maintenanceSwitch_->setObjectName(QStringLiteral("MaintenanceBtn"));
    maintenanceSwitch_->setText(QStringLiteral("Maintenance "));
    for (QToolButton* b : {updateSwitch_, maintenanceSwitch_})
        b->setCheckable(true);
    // A click flips a checkable button by itself, so clicking the one already down would raise it.
    // ShowPanel sets the state of both again after every click, which keeps exactly one down.
    connect(updateSwitch_, &QToolButton::clicked, this, [this] { ShowPanel(true); });
    connect(maintenanceSwitch_, &QToolButton::clicked, this, [this] { ShowPanel(false); });
    auto* switchRow = new QHBoxLayout(switches);
    switchRow->setContentsMargins(0, 0, 0, 0);
    switchRow->addWidget(updateSwitch_);
    switchRow->addWidget(maintenanceSwitch_);

    panels_ = new QStackedWidget(sidePanel_);
    updateBar_ = NewTextToolBar("UpdatePanel", panels_, Qt::Vertical);
    maintenanceBar_ = NewTextToolBar("MaintenancePanel", panels_, Qt::Vertical);
    using THandler = void (TEnterMaster::*)();
    struct TButton {
        const char* Name;
        const char* Caption;
        THandler Handler;
    };
    const auto addButtons = [this](QToolBar* bar, std::initializer_list<TButton> buttons) {
        for (const TButton& b : buttons) {
            QAction* action = Command(b.Name, QString::fromLatin1(b.Caption), Slot(b.Handler));
            // The action goes on the bar first, because RaisePanelButton needs the button that
            // this creates.
            bar->addAction(action);
            RaisePanelButton(bar, action, ScaledPixels(*this, 108));
        }
    };
    const std::initializer_list<TButton> update = {
        {"LoadPricesBtn", "Load prices  ", &TEnterMaster::Edit_LoadPricesClick},
        {"UpdateListBtn", "Update list   ", &TEnterMaster::Edit_UpdateListClick},
        {"UpdateFilesBtn", "Update files ", &TEnterMaster::Edit_UpdateFilesClick},
        {"UpdateListFilesBtn", "Update list/files", &TEnterMaster::Edit_UpdateListFilesClick},
        {"UpdateAllBtn", "Complete update", &TEnterMaster::Edit_UpdateAllClick}};
    const std::initializer_list<TButton> maintenance = {
        {"LoadNamesBtn", "Load names ", &TEnterMaster::Edit_LoadNamesClick},
        {"PurgeBtn", "Purge list     ", &TEnterMaster::Edit_PurgeListClick},
        {"BuildFilesBtn", "Build files     ", &TEnterMaster::Edit_BuildFilesClick},
        {"CreateListFilesBtn", "Refresh list/files", &TEnterMaster::Edit_CreateListFilesClick},
        {"CompleteBuildBtn", "Complete build", &TEnterMaster::Edit_CompleteRebuildClick}};
    addButtons(updateBar_, update);
    // This is added ahead of the table's buttons so that it stands first on the maintenance bar.
    // It runs the same command as Add on the tool bar.
    QAction* addToList = Command("AddToListBtn", QStringLiteral("Add to list    "),
                                 [this] { Edit_AddEntryClick(); });
    maintenanceBar_->addAction(addToList);
    RaisePanelButton(maintenanceBar_, addToList, ScaledPixels(*this, 108));
    addButtons(maintenanceBar_, maintenance);
    Find("UpdateListFilesBtn")->setToolTip(QStringLiteral("Update download list and files"));
    panels_->addWidget(updateBar_);
    panels_->addWidget(maintenanceBar_);

    auto* find = new QGroupBox(QStringLiteral(" Find code "), sidePanel_);
    find->setObjectName(QStringLiteral("FindBox"));
    codeEdit_ = new QLineEdit(find);
    codeEdit_->setObjectName(QStringLiteral("CodeEdit"));
    // AddNameOfLine cuts codes to this length, so a longer text could not be the code of an entry
    // it added.
    codeEdit_->setMaxLength(static_cast<int>(DownloadCodeLength));
    auto* findRow = new QHBoxLayout(find);
    findRow->addWidget(codeEdit_, 0, Qt::AlignHCenter);
    // The search follows every key typed, and Enter runs it again for the text as it stands.
    connect(codeEdit_, &QLineEdit::textEdited, this, &TEnterMaster::CodeEditChange);
    connect(codeEdit_, &QLineEdit::returnPressed, this, &TEnterMaster::CodeEditChange);

    auto* column = new QVBoxLayout(sidePanel_);
    column->setContentsMargins(4, 0, 4, 0);
    column->addWidget(switches);
    column->addSpacing(12);
    column->addWidget(panels_);
    column->addSpacing(16);
    column->addWidget(find);
    column->addStretch(1);
}

// ---- Grid and layout ----

int TEnterMaster::GridEntryCount() const {
    // One blank row follows the entries, except while prices are edited or when the list holds
    // more than MaxListWindowEntries. Five entries give 6 rows, or 5 in edit mode; an empty list
    // gives 1 in either case, so the grid is never without a row.
    const int count = list_.EntryCount();
    const bool blankRow = count <= MaxListWindowEntries && !mainGrid_->EditMode;
    return std::max(blankRow ? count + 1 : count, 1);
}

// The feed decides the number of columns: 7 for open, close, high, low and volume, 4 for price and
// volume, 3 for price alone. LoadRow and ShowListDate work out the layout from that number, so
// each layout needs a count of its own.
void TEnterMaster::DefineColumns() {
    TDataGrid& g = *mainGrid_;
    // A source number that MasterFiles does not hold is treated as a feed of closing prices, the
    // smallest layout.
    const int feed = MasterFiles.Holds(source_) ? MasterFiles.Source(source_).DataFeed : FeedClose;
    g.TitleLines = 2;
    g.SetColCount(feed == FeedOCHLV ? 7 : feed == FeedCloseVolume ? 4 : 3);
    // In edit mode the code and name columns are fixed, which leaves only the figures to edit.
    g.SetFixedCols(g.EditMode ? 2 : 0);
    g.SetDefaultRowHeight(QFontMetrics(g.font()).boundingRect(QStringLiteral("Ay")).height() + 4);
    g.SetStringColumn(0, 10, "\tCode", 'L');
    g.SetStringColumn(1, 24, "\tName", 'L');
    g.SetColumnSortable(0);
    g.SetColumnSortable(1);
    const char* const titles[] = {"\tPrice", "\tVolume"};
    const char* const ochlv[] = {"\tOpen", "\tClose", "\tHigh", "\tLow", "\tVolume"};
    // Figures start at column 2, hence the index col - 2: column 3 is "Close" in the long layout
    // and "Volume" in the four-column one. The order of these titles must match the order of the
    // values in LoadRow.
    for (int col = 2; col < g.ColCount(); ++col) {
        const char* title = feed == FeedOCHLV ? ochlv[col - 2] : titles[col - 2];
        if (feed == FeedOCHLV && col == 6) {
            g.SetIntegerColumn(col, 13, title, 'R');
        } else {
            g.SetRealColumn(col, 13, 3, title, 'R');
            g.SetTrimZeros(col);
            g.AllowFractions(col);
        }
        g.SetColumnUnsortable(col);
    }
    // The titles just set carry no date, so the price column gets its title again with the list's
    // date in it.
    ShowListDate();
}

// Fits the grid to its panel in whole rows, places the scroll bar beside it and goes to keepEntry.
// Call it after anything that changes the number of entries or columns; LoadRows alone only
// refills the rows there are.
void TEnterMaster::ArrangeLayout(int keepEntry) {
    TDataGrid& g = *mainGrid_;
    int gridWidth = 2 * g.frameWidth() + 2;
    for (int col = 0; col < g.ColCount(); ++col)
        gridWidth += g.ColWidth(col) + g.GridLineWidth();
    // Pending layout changes are applied now, so that the panel's height and width read below are
    // the current ones.
    layout()->activate();
    const int row = g.DefaultRowHeight() + g.GridLineWidth();
    const int header = 2 * g.DefaultRowHeight();
    const int frame = 2 * g.frameWidth() + g.GridLineWidth();
    const int entries = GridEntryCount();
    // With a default row height of 19, a grid line of 1 and a frame of 5, a panel 400 high gives
    // (400 - 5 - 38 - 7) / 20 = 17 rows. The result is held between 2 and one more than
    // MaxListWindowEntries, which leaves room for the blank row.
    const int rows =
        std::clamp((gridPanel_->height() - frame - header - 7) / row, 2, MaxListWindowEntries + 1);
    g.SetRowCount(g.HeaderRows + rows);
    g.SetRowHeight(0, header);
    const int gridHeight = frame + header + rows * row;
    const int barWidth = row;
    // Grid and bar are centred together; in a panel too narrow for them they start at the left
    // edge instead of at a negative position.
    const int left = std::max((gridPanel_->width() - gridWidth - barWidth) / 2, 0);
    g.setGeometry(left, 0, gridWidth, gridHeight);
    vertScrollBar_->setGeometry(left + gridWidth - 1, 1, barWidth, gridHeight - 2);
    // The entry count includes the blank row, so that it can be reached, while EntriesInUse counts
    // the real entries only.
    g.SetEntryCount(entries);
    g.EntriesInUse = list_.EntryCount();
    // The bar is set up for the new counts before LoadRows gives it a value, because a QScrollBar
    // forces its value into the range it has at that moment.
    SetupScrollBar(vertScrollBar_, rows, true, entries);
    // Callers may pass an entry that no longer exists, or one past the end; it is moved to the
    // nearest one the grid has.
    g.GotoEntry(std::clamp(keepEntry, 1, entries));
    LoadRows();
    MarkSortColumn();
}

void TEnterMaster::LoadRows() {
    TDataGrid& g = *mainGrid_;
    const int count = list_.EntryCount();
    for (int row = g.HeaderRows; row < g.RowCount(); ++row) {
        const int entry = g.RowToEntry(row);
        if (entry >= 1 && entry <= count) {
            LoadRow(row, entry);
            continue;
        }
        // Rows past the last entry are emptied, or they would keep the text of entries shown there
        // before a scroll or a deletion.
        for (int col = 0; col < g.ColCount(); ++col)
            g.SetCell(col, row, "");
    }
    // Setting the value the bar already has sends no valueChanged, so the bar and the grid do not
    // set each other in a loop.
    vertScrollBar_->setValue(g.TopOffset);
}

// The entry must lie between 1 and the list's entry count; LoadRows checks this before it calls.
void TEnterMaster::LoadRow(int row, int entry) {
    TDataGrid& g = *mainGrid_;
    const TDownloadEntry e = list_.GetEntry(entry);
    g.SetCellText(0, row, e.Code.Str());
    g.SetCellText(1, row, e.Name.Str());
    // The layout is read from the grid's columns and not from the source, so the cells written
    // always fit the columns as last defined.
    const int feed = g.ColCount() == 7   ? FeedOCHLV
                     : g.ColCount() == 4 ? FeedCloseVolume
                                         : FeedClose;
    if (feed == FeedOCHLV) {
        const double values[] = {e.Open, e.Close, e.High, e.Low, e.Volume};
        for (int col = 2; col < 7; ++col)
            g.SetCellNumber(col, row, values[col - 2]);
        return;
    }
    g.SetCellNumber(2, row, e.Close);
    if (feed == FeedCloseVolume) g.SetCellNumber(3, row, e.Volume);
}

void TEnterMaster::MarkSortColumn() {
    const char order = list_.Order();
    mainGrid_->SortArrowDown = false;
    // For any other order, such as the 'M' that AddAllNames sets after a cancelled run, -1 leaves
    // no column marked as sorted.
    mainGrid_->SetSortColumn(order == 'F' ? 0 : order == 'A' ? 1 : -1);
}

void TEnterMaster::ShowListDate() {
    // A list that is neither open nor holds entries shows no date, and the NoListDate marker is
    // shown as blank too.
    std::string date = list_.IsOpen() || list_.EntryCount() > 0 ? list_.GetListDate() : "";
    if (date == NoListDate) date.clear();
    dateItem_->setText(ToQString("  " + date));
    TDataGrid& g = *mainGrid_;
    const bool ochlv = g.ColCount() == 7;
    // The tab separates the two title lines, so the date in brackets stands above "Close" or
    // "Price". Without a date the title is the same as the one DefineColumns gives.
    const std::string first = date.empty() ? "" : "[" + date + "]";
    g.SetColumnTitle(ochlv ? 3 : 2, first + (ochlv ? "\tClose" : "\tPrice"), 'R');
}

void TEnterMaster::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Before binding there are no columns to measure, and while layoutPending_ is set the first
    // ShowList does the arranging itself.
    if (!bound_ || closing_ || layoutPending_) return;
    ArrangeLayout(mainGrid_->CurrentEntry());
}

// ---- Binding and showing ----

void TEnterMaster::SetSource(int source) {
    // This comes first because DefineColumns and AdaptToMethod look the source up through it.
    source_ = source;
    MasterFiles.CurrentSource = source;
    list_.SelectList(source);
    list_.GetOrder();
    const TMasterFile& master = MasterFiles.Source(source);
    const QString caption = ToQString(("Download List: " + master.Name).substr(0, MaxCaption));
    setWindowTitle(caption);
    titleLabel_->setText(caption);
    const QString from = ToQString(master.Name);
    for (const char* name : {"AddBtn", "AddToListBtn"})
        Find(name)->setToolTip("Add new names to this download list from " + from);
    Find("PurgeBtn")->setToolTip("Delete old names no longer in " + from + " from download list");
    Find("UpdateListBtn")
        ->setToolTip("Update download list from alreadly downloaded " + from + " data file");
    // From here on the resize, activation and close handlers treat the window as having a list.
    bound_ = true;
    DefineColumns();
    AdaptToMethod();
    ShowCaptionsThatFollowTheList();
}

// Fits the commands to how the source delivers its files. The log commands show for the internet
// method only, and an independent source loses its load commands and the complete update and
// build.
void TEnterMaster::AdaptToMethod() {
    const TMasterFile& master = MasterFiles.Source(source_);
    Show({"Edit_ViewLog", "Edit_EmailLog", "PopupViewLog", "PopupEmailLog", "LogBtn"},
         master.Method == MethodInternet);
    if (master.Method == MethodIndependent) {
        for (const char* name : {"LoadPricesBtn", "LoadNamesBtn"}) {
            Find(name)->setText(QString());
            Find(name)->setToolTip(QString());
        }
        Enable(
            {"LoadPricesBtn", "LoadNamesBtn", "Edit_UpdateAll", "PopupUpdateAll", "UpdateAllBtn"},
            false);
        Show({"UpdateAllBtn", "Edit_UpdateAll", "PopupUpdateAll", "CompleteBuildBtn",
              "Edit_CompleteRebuild"},
             false);
    } else if (master.Method == MethodInternet) {
        Find("LoadPricesBtn")
            ->setToolTip("Download data file of day's closing prices from " +
                         ToQString(master.Name));
    }
    // The menu entries follow the state of the buttons, so this has to come after the Enable call
    // above.
    const bool loadPrices = Find("LoadPricesBtn")->isEnabled();
    Show({"Edit_LoadPrices", "PopupLoadPrices"}, loadPrices);
    Show({"Edit_LoadNames"}, Find("LoadNamesBtn")->isEnabled());
}

void TEnterMaster::ShowList(bool offerBuild) {
    // Entries may have been appended without sorting, so the list is put in order before its rows
    // are loaded.
    if (!list_.IsSorted()) ResortList();
    modestyPanel_->hide();
    toolbar_->show();
    gridPanel_->show();
    sidePanel_->show();
    titleLabel_->show();
    ShowPanel(true);
    // The first showing goes to the row after the last entry, normally the blank one; later
    // showings keep the current entry. Both come after the panels are shown, because the
    // arrangement measures the grid's panel.
    if (layoutPending_) {
        layoutPending_ = false;
        ArrangeLayout(list_.EntryCount() + 1);
    } else {
        ArrangeLayout(mainGrid_->CurrentEntry());
    }
    UpdateCommands();
    mainGrid_->setFocus();
    // This may put up a message, so it waits until the list is on the screen.
    FinishCutMerge();
    if (offerBuild) OfferCompleteBuild();
}

void TEnterMaster::HideList() {
    toolbar_->hide();
    gridPanel_->hide();
    sidePanel_->hide();
    titleLabel_->hide();
    modestyPanel_->show();
}

void TEnterMaster::ShowPanel(bool update) {
    // The maintenance commands belong to a bound window only.
    if (!bound_) update = true;
    updatePanel_ = update;
    panels_->setCurrentWidget(update ? updateBar_ : maintenanceBar_);
    // setChecked does not send clicked, so setting the buttons here does not call ShowPanel again.
    updateSwitch_->setChecked(update);
    maintenanceSwitch_->setChecked(!update);
}

void TEnterMaster::RefreshAfterOptions() {
    ApplyPresentationFont(*titleLabel_);
    if (!bound_) return;
    if (FilesReloaded) {
        // Editing ends before the columns are defined again, since DefineColumns fixes the first
        // two columns according to the edit mode.
        LeaveEditing();
        confirmDelete_ = true;
        DefineColumns();
        ArrangeLayout(GridEntryCount());
    } else if (GridEntryCount() != mainGrid_->EntryCount) {
        ArrangeLayout(mainGrid_->CurrentEntry());
    }
    LoadRows();
    MarkSortColumn();
    UpdateCommands();
}

void TEnterMaster::CloseListFile() {
    if (list_.IsOpen()) list_.CloseFile();
}

// ---- Life cycle ----

bool TEnterMaster::event(QEvent* event) {
    // Both are handled ahead of the base class, which still receives the event; a closing window
    // skips them.
    if (!closing_ && event->type() == QEvent::WindowActivate) Activated();
    if (!closing_ && event->type() == QEvent::WindowDeactivate) Deactivated();
    return QWidget::event(event);
}

void TEnterMaster::Activated() {
    if (!bound_) return;
    GenSwitch().ClearActiveName();
    titleLabel_->setText(windowTitle());
    ShowInternetConnections();
    MarkSortColumn();
    UpdateCommands();
}

void TEnterMaster::Deactivated() {
    // The progress window and the gauges can take the focus while the program itself works on the
    // list. Finishing at that moment would sort the list and close its file in the middle of the
    // run.
    if (!bound_ || UpdateProgressShowing() || MergeGaugeShowing || SortingGaugeShowing) return;
    HideSortButtons();
    LeaveEditing();
    confirmDelete_ = true;
    FinishWithList();
    UpdateCommands();
}

// Leaving the list: a pending sort is done, the program's price index follows the changes and
// the file is free for the rest of the program.
void TEnterMaster::FinishWithList() {
    if (!list_.IsSorted()) ResortList();
    // The index is loaded again only after a change, and before the list's file is closed.
    if (indexStale_) {
        list_.LoadPriceIndex();
        indexStale_ = false;
    }
    CloseListFile();
}

void TEnterMaster::closeEvent(QCloseEvent* event) {
    // The list is finished while closing_ is still false; setting it afterwards keeps the
    // deactivation that closing brings from doing the same work twice.
    if (bound_) FinishWithList();
    closing_ = true;
    QWidget::closeEvent(event);
}

void TEnterMaster::contextMenuEvent(QContextMenuEvent* event) {
    HideSortButtons();
    TGridWindow::contextMenuEvent(event);
}
