/*
 * Builds the window for entering company prices and fits its table to showing, resizing,
 * activation and closing. The constructor creates the grid, scroll bars, buttons and menus, ties
 * their events to the methods that move, edit and draw cells, and leaves the contents hidden.
 * ShowContents reveals them; its first call lays the table out from scratch and later ones keep
 * the selection. Buttons and menu items come from tables of names and handlers, so several
 * commands can lead to one method. A resize while the grid is hidden only sets layoutPending_,
 * which showEvent acts on, and closing_ stops further layouts.
 */
#include "CompanyPricesWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "CompanyPopupMenu.h"
#include "CompanySwitch.h"
#include "DataGrid.h"
#include "FileKinds.h"
#include "Globals.h"
#include "QtText.h"
#include "SwitchServices.h"
#include "WindowPlace.h"

namespace {

using T = TEnterCompPrices;

// One toolbar button. Name also serves to find the button again, and Hint may be null.
struct TButton {
    const char* Name;
    const char* Caption;
    void (T::*Handler)();
    const char* Hint;
};

// One command for the Edit menu, the right-click menu or both. A null Caption makes the row a
// separator, and its other fields are then not read.
struct TItem {
    const char* Menu;  // in the Edit menu; nullptr for none
    const char* Popup; // in the right-click menu; nullptr for none
    const char* Caption;
    void (T::*Handler)();
    const char* Keys;
};

} // namespace

TEnterCompPrices::TEnterCompPrices(QWidget* parent)
    : TGridWindow("TEnterCompPrices", QStringLiteral("Enter Company Prices"), parent) {
    setProperty("helpContext", 3210);
    CreateButtonPanel(QStringLiteral("Company Prices:"), "Toolbar", Qt::AlignLeft);

    // The grid and its scroll bars are placed by LayOutGrid: the grid takes the rows and date
    // columns that fit.
    CreateGridPanel();
    // The bar and the corner are children of the panel but in no layout, because LayOutGrid sets
    // their places itself.
    horzBar_ = new QScrollBar(Qt::Horizontal, gridPanel_);
    horzBar_->setObjectName(QStringLiteral("HorzScrollBar"));
    corner_ = new QWidget(gridPanel_);
    corner_->setObjectName(QStringLiteral("CornerPanel"));
    corner_->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buttonPanel_);
    // The stretch gives the panel the spare height, which LayOutGrid then divides into rows.
    layout->addWidget(gridPanel_, 1);

    TDataGrid& g = *mainGrid_;
    // Row 0 holds the dates the user types, so it must be an ordinary row that can be selected and
    // edited, not a fixed heading.
    g.HeaderRows = 0;
    g.SetFixedRows(0);
    g.PlainKeyDown = true;
    // Cells are edited one at a time, so selection of whole rows is turned off.
    g.SetOptions((g.Options() | goEditing) & ~goRowSelect);
    g.OnSelectCell = [this](TDataGrid*, int col, int row, bool& can) {
        GridSelectCell(col, row, can);
    };
    g.OnNewlySelectedCell = [this](TDataGrid*) { RenewCommands(); };
    g.OnKeyDown = [this](TDataGrid*, int& key, Qt::KeyboardModifiers modifiers) {
        // A key that TableKey has dealt with is set to 0. That includes a move given up because
        // the typed cell was not accepted.
        if (TableKey(key, modifiers)) key = 0;
    };
    g.OnKeyPress = [this](TDataGrid*, char& key) { GridKeyPress(key); };
    g.OnSortTable = [this](TDataGrid*, int column) { SortByColumn(column); };
    g.OnDrawCell = [this](TDataGrid*, int col, int row, const QRect& rect, unsigned state) {
        PaintHeading(col, row, rect, state);
    };
    // Enter and Escape are the window's: they are caught before the grid and its editor see them.
    g.installEventFilter(this);
    // While a cell is being edited the keys go to its editor and not to the grid, so the editor
    // needs the filter as well.
    if (auto* editor = g.findChild<QLineEdit*>(QStringLiteral("InplaceEdit")))
        editor->installEventFilter(this);
    // These run when the user moves a bar and when ScrollRows sets a value; SetupScrollBars blocks
    // them while it adjusts the bars.
    connect(vertScrollBar_, &QScrollBar::valueChanged, this, &TEnterCompPrices::VertScroll);
    connect(horzBar_, &QScrollBar::valueChanged, this, &TEnterCompPrices::HorzScroll);

    CreateCommands();
    TakeViewFromOptions();
    // The contents stay hidden until ShowContents, so no layout is made before then.
    HideContents();
    // The destructor takes this pointer back, so that it does not outlive the window.
    UpdateCompPrices().SetWindow(this);
    TCompSwitch::Instance().SetChartMarker(this, [this] { MarkQuickChartDate(); });
}

TEnterCompPrices::~TEnterCompPrices() {
    UpdateCompPrices().SetWindow(nullptr);
    GenSwitch().ClearActiveName();
}

// ---- Commands ----

void TEnterCompPrices::CreateCommands() {
    const TButton buttons[] = {
        {"CloseBtn", "Close", &T::Edit_ShowCloseClick, nullptr},
        {"NextBtn", "Next", &T::Edit_NextEntryClick, nullptr},
        {"InsertBtn", "Insert", &T::Edit_InsertEntryClick, "Insert date"},
        {"DeleteBtn", "Delete", &T::Edit_DeleteEntryClick, "Delete date and its prices"},
        {"CopyBtn", "Copy", &T::Edit_CopyFromFileClick, "Copy prices from another file"},
        {"SortBtn", "Sort", &T::SortBtnClick, "Sort entries [click here, then column heading]"},
        {"UpBtn", "Up", &T::Edit_RaiseClick, "Move entry up"},
        {"DownBtn", "Down", &T::Edit_LowerClick, "Move entry down"},
        {"WayBtn", "Way", &T::Edit_MoveDownClick, nullptr},
        {"UploadBtn", "Upload", &T::Edit_UpdateFromMasterClick,
         "Update these prices from a download list"},
        {"DownloadBtn", "Download", &T::Edit_UpdatePortfolioFilesClick,
         "Copy these prices into Portfolio files"},
        {"ReportBtn", "Report", &T::ReportBtnClick, "Prices report of the highlighted name"},
        {"ChartBtn", "Chart", &T::ChartBtnClick, "Plot chart for highlighted name"},
    };
    for (const TButton& b : buttons)
        AddButton(toolbar_, b.Name, b.Caption, Slot(b.Handler), b.Hint);
    // These three show a state that is on or off rather than just start an action.
    for (const char* name : {"CloseBtn", "SortBtn", "WayBtn"})
        Find(name)->setCheckable(true);

    CreateMenus("EditMenu", QStringLiteral("PricesPopupMenu"));
    const TItem items[] = {
        {"Edit_ShowClose", nullptr, "Show &Close only", &T::Edit_ShowCloseClick, ""},
        {nullptr, nullptr, nullptr, nullptr, nullptr},
        {"Edit_NextEntry", "PopupNext", "&Next date", &T::Edit_NextEntryClick, "Ctrl+N"},
        {"Edit_InsertEntry", "PopupInsert", "Ins&ert date", &T::Edit_InsertEntryClick, "Ctrl+Ins"},
        {"Edit_DeleteEntry", "PopupDelete", "&Delete date...", &T::Edit_DeleteEntryClick,
         "Ctrl+Del"},
        {"Edit_ConfirmDelete", nullptr, "Con&firm before deleting", &T::Edit_ConfirmDeleteClick,
         ""},
        {nullptr, nullptr, nullptr, nullptr, nullptr},
        {"Edit_CopyFromFile", nullptr, "Co&py from another file...", &T::Edit_CopyFromFileClick,
         ""},
    };
    // Shared by the two tables, which are separate because the sort submenu has to come between
    // them.
    const auto addItems = [this](const TItem* begin, const TItem* end) {
        for (const TItem* item = begin; item != end; ++item) {
            // Separators go into the Edit menu only, so the right-click menu gets none from the
            // tables.
            if (item->Caption == nullptr) {
                editMenu_->addSeparator();
                continue;
            }
            const QString caption = QString::fromLatin1(item->Caption);
            if (item->Menu != nullptr)
                editMenu_->addAction(Command(item->Menu, caption, item->Handler,
                                             QKeySequence(QString::fromLatin1(item->Keys))));
            // The right-click action is a second action with the same handler. It gets no
            // shortcut, because Qt treats one shortcut on two active actions as ambiguous and
            // triggers neither.
            if (item->Popup != nullptr)
                popupMenu_->addAction(Command(item->Popup, caption, item->Handler));
        }
    };
    addItems(std::begin(items), std::end(items));
    QMenu* sortMenu = editMenu_->addMenu(QStringLiteral("&Sort entries"));
    sortMenu->setObjectName(QStringLiteral("SortMenu"));
    sortMenu->menuAction()->setObjectName(QStringLiteral("Edit_Sort"));
    const struct {
        const char* Name;
        const char* Caption;
        char Key;
        const char* Keys;
    } sorts[] = {{"Edit_SortABC", "&Security", 'A', "Alt+F2"},
                 {"Edit_SortCode", "&Code", 'C', "Alt+F3"},
                 {"Edit_SortMan", "&Manually", 'M', ""}};
    for (const auto& s : sorts) {
        // No handler is passed, because SetSortKey needs to know which key was chosen; the
        // connection below supplies it.
        QAction* action = Command(s.Name, QString::fromLatin1(s.Caption), nullptr,
                                  QKeySequence(QString::fromLatin1(s.Keys)));
        action->setCheckable(true);
        // Copied for the lambda, since the table is gone once this method returns.
        const char key = s.Key;
        connect(action, &QAction::triggered, this, [this, key] { SetSortKey(key); });
        sortMenu->addAction(action);
    }
    const TItem moreItems[] = {
        {"Edit_Raise", "PopupRaise", "&Raise entry", &T::Edit_RaiseClick, "Alt+F7"},
        {"Edit_Lower", "PopupLower", "&Lower entry", &T::Edit_LowerClick, "Alt+F8"},
        {"Edit_MoveDown", nullptr, "Move do&wn", &T::Edit_MoveDownClick, ""},
        {nullptr, nullptr, nullptr, nullptr, nullptr},
        {"Edit_ImportData", nullptr, "I&mport prices...", &T::Edit_ImportDataClick, "Ctrl+I"},
        {"Edit_ImportDataOld", nullptr, "I&mport prices old...", &T::Edit_ImportDataOldClick, ""},
        {"Edit_DownloadData", nullptr, "D&ownload prices...", &T::Edit_DownloadDataClick, ""},
        {"Edit_DeleteDailyPrices", nullptr, "Delete d&aily prices...",
         &T::Edit_DeleteDailyPricesClick, ""},
        {nullptr, nullptr, nullptr, nullptr, nullptr},
        {"Edit_UpdateFromMaster", "PopupUpdateFromMaster", "&Update these prices...",
         &T::Edit_UpdateFromMasterClick, "F7"},
        {"Edit_UpdatePortfolioFiles", "PopupUpdatePortfolioFiles", "Update P&ortfolio files...",
         &T::Edit_UpdatePortfolioFilesClick, "F9"},
    };
    addItems(std::begin(moreItems), std::end(moreItems));
    for (const char* name : {"Edit_ShowClose", "Edit_ConfirmDelete", "Edit_MoveDown"})
        Find(name)->setCheckable(true);

    popupMenu_->addSeparator();
    QAction* adjust =
        Command("PopupPriceAdjustments", QStringLiteral("&Price adjustments..."), nullptr);
    // Passing this as the context ends the connection when the window is destroyed, although the
    // lambda uses nothing of the window.
    connect(adjust, &QAction::triggered, this,
            [] { TCompSwitch::Instance().ShowPriceAdjustments(); });
    QAction* lock = Command("PopupFileLocked", QStringLiteral("&Lock file"),
                            &T::PopupFileLockedClick, QKeySequence(QStringLiteral("Ctrl+L")));
    lock->setCheckable(true);
    popupMenu_->addActions({adjust, lock});

    compPopup_ = new TCompPopupMenu(this);
    compPopup_->SetReportShortCut(0, QStringLiteral("Ctrl+R"));
    compPopup_->SetReportHandler(0, [this] { ReportBtnClick(); });
    compPopup_->AppendTo(popupMenu_, this, KindCompanies, QStringLiteral("Companies"));
}

// ---- Contents, caption and activation ----

void TEnterCompPrices::HideContents() {
    buttonPanel_->hide();
    gridPanel_->hide();
}

// The panels must be visible and the layout activated before LayOutGrid measures the room.
// contentsShown_ is set only afterwards, so a resize caused by showing the panels does not start a
// layout of its own, and the first call still counts as a full rebuild.
void TEnterCompPrices::ShowContents() {
    buttonPanel_->show();
    gridPanel_->show();
    layout()->activate();
    LayOutGrid(!contentsShown_);
    contentsShown_ = true;
    RenewCommands();
    // Gives the keys to the grid at once, so that typing can begin without a click.
    mainGrid_->setFocus();
}

void TEnterCompPrices::UpdateCaption() {
    setWindowTitle(QString::fromStdString(MakeCaption(KindCompanies, "Enter Company Prices")));
}

// The window's own work comes first and the event still goes on to Qt. Closing also deactivates
// the window, and then the work of Deactivated is skipped.
bool TEnterCompPrices::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) Activated();
    if (event->type() == QEvent::WindowDeactivate && !closing_) Deactivated();
    return QWidget::event(event);
}

void TEnterCompPrices::Activated() {
    GenSwitch().SetMenuHelpContexts(KindCompanies);
    GenSwitch().ClearActiveName();
    RenewCommands();
}

void TEnterCompPrices::Deactivated() {
    LeaveSortMode();
    // Closes a blank column that was opened for a new date, so no half-made insertion is waiting
    // when the user returns.
    EndInsert();
    // A typed text stays in its cell, to be taken when the cell is left.
    mainGrid_->HideEditor();
    // Turning the confirmation off lasts only while the window stays active; RenewCommands follows
    // so that the commands can show the change.
    confirmDelete_ = true;
    RenewCommands();
}

void TEnterCompPrices::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Before the first ShowContents there is nothing to lay out, and resizes during closing are
    // ignored.
    if (!contentsShown_ || closing_) return;
    if (mainGrid_->isVisible())
        LayOutGrid(false);
    else
        layoutPending_ = true;
}

void TEnterCompPrices::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // LayOutGrid clears layoutPending_ itself once it runs with the grid visible, so showing the
    // window again without a resize costs no new layout.
    if (contentsShown_ && !closing_ && layoutPending_) LayOutGrid(false);
}

void TEnterCompPrices::closeEvent(QCloseEvent* event) {
    // Set before the base class handles the event, so that a deactivation, resize or layout that
    // follows finds the window already closing.
    closing_ = true;
    QWidget::closeEvent(event);
}
