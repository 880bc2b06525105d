/*
 * Builds the Portfolio Update window and switches it between eight pages that share one main grid.
 * The constructor creates controls, commands and page items, builds the view, registers the window
 * with the price update engine and ends by covering everything with a panel. Laying out the grids
 * waits until HideModestyPanel takes that cover off, which contentsShown_ records. SelectPage
 * saves the place in the group of pages being left, changes page_ and restores the place in the
 * group entered. RenewCommands then sets enabled states, ticks and the status display from the
 * page, the current entry and the open portfolio.
 */
#include "PortfolioUpdateWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "CompanySwitch.h"
#include "DataSources.h"
#include "DatePrices.h"
#include "DataGrid.h"
#include "FileKinds.h"
#include "Globals.h"
#include "MessageBox.h"
#include "OperationSettings.h"
#include "OptionPage.h"
#include "Portfolio.h"
#include "PortfolioPopupMenu.h"
#include "PortfolioSwitch.h"
#include "PresentationSettings.h"
#include "QtText.h"
#include "SwitchServices.h"
#include "WindowPlace.h"

namespace {

// Set near the end of the constructor and cleared by the destructor, so whoever asks through
// PortfolioUpdateWindow has to be ready for nullptr.
TEnterPortPrices* openWindow = nullptr;

struct TPageItem {
    const char* Name;
    const char* Caption;
    const char* Hint;
    const char* Title;
    int HelpContext;
};

// Indexed directly by TUpdatePage, so the rows must stay in the order of that enum. PageStopLosses
// is 2, for example, and so picks "StopLossItem" with help context 3040.
const TPageItem PageItems[] = {
    {"PricesItem", "Prices         ", "Current security prices", "Current prices", 3020},
    {"PEItem", "PE/Yields    ", "Current PE ratios and Yields", "PE ratios / Yields", 3030},
    {"StopLossItem", "Stop losses", "Details of stop loss methods/limits", "Stop losses", 3040},
    {"TargetItem", "Targets      ", "Target prices", "Target Prices", 3050},
    {"MaxPriceItem", "Max prices ", "Maximum prices achieved", "Maximum Prices", 3060},
    {"Mar82Item", "31Mar82    ", "Prices on 31Mar82 (for CGT calcs only)", "Prices on 31Mar82",
     3070},
    {"AssPortItem", "P'folio files ", "Associated portfolio file exchange rates", "Exch rates",
     3081},
    {"AssBankItem", "Bank files   ", "Associated bank file exchange rates", "Exch rates", 3082},
};

TUpdatePortPrices& Engine() {
    return UpdatePortPrices();
}

} // namespace

TEnterPortPrices* PortfolioUpdateWindow() {
    return openWindow;
}

TEnterPortPrices::TEnterPortPrices(QWidget* parent)
    : TGridWindow("TEnterPortPrices", QStringLiteral("Portfolio Update"), parent) {
    CreateControls();
    CreateCommands();
    CreatePageItems();
    const TPortfolio& p = CurrentPortfolio;
    // "Exch rates " opens on the bank page only when there are bank files and no portfolio files.
    // With 0 portfolio and 2 bank files it is the bank page; with none of either it is the
    // portfolio page.
    exchangePage_ =
        p.PortFiles->Count > 0 || p.BankFiles->Count == 0 ? PageAssocPortfolios : PageAssocBanks;
    Engine().ShowAll = MiscPres.AllSecurities;
    BuildView(1);
    Engine().SetWindow(this);
    openWindow = this;
    DefineColumns();
    ShowPriceDateText();
    ShowModestyPanel();
}

// The pointer is cleared only if it still names this window, so a window that registered later
// would keep its place. The engine is given nullptr so that it does not go on holding a window
// that is gone.
TEnterPortPrices::~TEnterPortPrices() {
    if (openWindow == this) openWindow = nullptr;
    Engine().SetWindow(nullptr);
    GenSwitch().ClearActiveName();
}

void TEnterPortPrices::CreateControls() {
    CreateButtonPanel(QString(), "ButtonToolbar", Qt::AlignHCenter);

    // The grids, the scroll bar and the page selector are placed by LayOut.
    CreateGridPanel();
    const auto grid = [this](const char* name) {
        auto* g = new TDataGrid(gridPanel_);
        g->setObjectName(QString::fromLatin1(name));
        return g;
    };
    upDownGrid_ = grid("UpDownGrid");
    changeGrid_ = grid("ChangeGrid");
    totalGrid_ = grid("TotalGrid");
    for (TDataGrid* g : {mainGrid_, upDownGrid_, changeGrid_, totalGrid_}) {
        g->HeaderRows = 1;
        g->TitleLines = 2;
    }
    // The loop above gave all four grids a header row and two title lines; the totals grid is cut
    // back here to one title line and no header row, so these two lines must follow the loop.
    totalGrid_->HeaderRows = 0;
    totalGrid_->TitleLines = 1;
    // The side grids take no focus and show no selection, which leaves the keyboard with the main
    // grid, the one whose key, edit and selection handlers are set below.
    for (TDataGrid* g : {upDownGrid_, changeGrid_, totalGrid_}) {
        g->setFocusPolicy(Qt::NoFocus);
        g->ShowSelection = false;
    }
    updatePanel_ = new QToolBar(gridPanel_);
    updatePanel_->setObjectName(QStringLiteral("UpdatePanel"));
    updatePanel_->setOrientation(Qt::Vertical);
    updatePanel_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    assFilePanel_ = new QToolBar(gridPanel_);
    assFilePanel_->setObjectName(QStringLiteral("AssFilePanel"));
    assFilePanel_->setOrientation(Qt::Vertical);
    assFilePanel_->setToolButtonStyle(Qt::ToolButtonTextOnly);

    // The cover is a child of the window but stays out of the layout, so it can lie over the
    // button and grid panels. Its geometry is therefore set by hand, in ShowModestyPanel and
    // resizeEvent, and the filled background hides what is beneath.
    modestyPanel_ = new QWidget(this);
    modestyPanel_->setObjectName(QStringLiteral("ModestyPanel"));
    modestyPanel_->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buttonPanel_);
    layout->addWidget(gridPanel_, 1);

    // Enter takes the typed value and moves down a row, so that a column of prices is typed one
    // after another; past the last row it offers the copy into the companies files.
    mainGrid_->EnterDirection = 1;
    // The filter goes on the viewport because a scroll area gets its mouse presses there, not on
    // the grid widget itself.
    mainGrid_->viewport()->installEventFilter(this);
    mainGrid_->OnLoadCells = [this](TDataGrid*) { MainGridLoadCells(); };
    mainGrid_->OnNewlySelectedCell = [this](TDataGrid*) { MainGridNewlySelectedCell(); };
    mainGrid_->OnSortTable = [this](TDataGrid*, int column) { MainGridSortTable(column); };
    mainGrid_->OnEditOver = [this](TDataGrid*, int column, int) { MainGridEditOver(column); };
    mainGrid_->OnDblClick = [this](TDataGrid*) {
        if (page_ == PageStopLosses) Edit_EditEntryClick();
    };
    // A key typed in the main grid ends sort mode and marks the engine's run as manual. The key
    // comes by reference: on the stop loss page Enter and blank are set to 0, so the grid gets no
    // key back, and the edit command runs instead. The cast in the last test matters where char is
    // signed, since 255 would there read as -1 and the comparison would fail.
    mainGrid_->OnKeyPress = [this](TDataGrid*, char& key) {
        LeaveSortMode();
        Engine().ManualUpdate = true;
        if (page_ == PageStopLosses && (key == '\r' || key == ' ')) {
            key = 0;
            Edit_EditEntryClick();
        }
        // Enter past the last row of the prices offers the copy into the companies files.
        if (page_ == PagePrices && static_cast<unsigned char>(key) == 255 &&
            MasterFiles.CurrentSource == 0 && MiscOper.AskUpdateCompanies)
            Edit_UpdateCompaniesFilesClick();
    };
    connect(vertScrollBar_, &QScrollBar::valueChanged, this,
            &TEnterPortPrices::VertScrollBarScroll);
}

void TEnterPortPrices::CreateCommands() {
    using T = TEnterPortPrices;
    auto* dateLabel = new QLabel(QStringLiteral(" Date:"), toolbar_);
    dateLabel->setObjectName(QStringLiteral("DateLabel"));
    dateItem_ = new QLineEdit(toolbar_);
    dateItem_->setObjectName(QStringLiteral("DateItem"));
    dateItem_->setToolTip(QStringLiteral("Enter date of prices"));
    dateItem_->setFixedWidth(ScaledPixels(*this, 64) + fontMetrics().averageCharWidth() * 2);
    connect(dateItem_, &QLineEdit::returnPressed, this, &T::DateItemAcceptText);
    // A date typed and not entered is read when the focus comes to another part of this window:
    // the grid clicked, Tab, or the user back from another window with the grid in front.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // focusChanged reports for the whole application, so most calls are turned away here: now
        // is null when the focus leaves the application, and it may be the date box itself or a
        // widget of another window. isModified is true only for text the user has typed, because
        // setText clears it, so a date shown by the program is not read back.
        if (now == nullptr || now == dateItem_ || !isAncestorOf(now) || !dateItem_->isModified())
            return;
        DateItemFocusLost();
        // A click on the current cell falls on its editor: it is a click on that cell.
        if (mainGrid_->viewport()->isAncestorOf(now) &&
            QGuiApplication::mouseButtons() != Qt::NoButton)
            gridPress_ = mainGrid_->CellRect(mainGrid_->Col(), mainGrid_->Row()).center();
    });
    toolbar_->addWidget(dateLabel)->setObjectName(QStringLiteral("DateLabelItem"));
    toolbar_->addWidget(dateItem_)->setObjectName(QStringLiteral("DateEditItem"));
    const struct {
        const char* Name;
        const char* Caption;
        void (T::*Handler)();
        const char* Hint;
    } buttons[] = {
        {"ReturnBtn", "Enter", &T::ReturnBtnClick, "Accept the date typed"},
        {"NextBtn", "Next", &T::Edit_NextDateClick, ""},
        {"EditBtn", "Edit", &T::Edit_EditEntryClick, "Edit stop loss"},
        {"SortBtn", "Sort", &T::SortBtnClick, "Sort entries [click here, then column heading]"},
        {"UpBtn", "Up", &T::Edit_RaiseClick, ""},
        {"DownBtn", "Down", &T::Edit_LowerClick, ""},
        {"ViewBtn", "Current", &T::Edit_ShowAllClick,
         "Include/exclude securities whose current shareholding is zero"},
        {"UpLoadBtn", "Upload", &T::Edit_UpdateFromDownloadClick, ""},
        {"DownLoadBtn", "Download", &T::Edit_UpdateCompaniesFilesClick, ""},
        {"ShowStopBtn", "Stop", &T::ShowStopBtnClick,
         "Show list of shares below stop loss for this (or any) portfolio"},
        {"PlotTotalBtn", "Total", &T::PlotTotalBtnClick, ""},
        {"ReportBtn", "Report", &T::ReportBtnClick, "Show Current Summary"},
        {"ChartBtn", "Chart", &T::ChartBtnClick, "Plot chart for highlighted security"},
    };
    // The buttons get the object names of this table, and RenewCommands reaches them again by
    // those names; a name changed here must be changed there too.
    for (const auto& b : buttons)
        AddButton(toolbar_, b.Name, b.Caption, Slot(b.Handler), b.Hint);
    Find("SortBtn")->setCheckable(true);

    CreateMenus("UpdateMenuBar", QStringLiteral("UpdatePopupMenu"));
    auto* addEdit = editMenu_->addMenu(QStringLiteral("&Add / Edit / Delete"));
    addEdit->setObjectName(QStringLiteral("AddEditDeleteMenu"));
    addEdit->menuAction()->setObjectName(QStringLiteral("Edit_AddEditDelete"));
    addEdit->addAction(Command("Edit_EditEntry", QStringLiteral("&Edit..."),
                               &T::Edit_EditEntryClick, QKeySequence(Qt::Key_F3)));
    addEdit->addAction(Command("Edit_DeleteEntry", QStringLiteral("&Delete..."), nullptr));
    addEdit->addAction(
        Command("Edit_ConfirmDelete", QStringLiteral("Con&firm before deleting"), nullptr));
    const struct {
        const char* Menu;
        const char* Popup;
        const char* Caption;
        const char* PopupCaption;
        void (T::*Handler)();
        const char* Keys;
    } items[] = {
        {"Edit_NextDate", "PopupNext", "&Next date", "&Next date", &T::Edit_NextDateClick,
         "Ctrl+N"},
        {nullptr, "PopupEdit", "&Edit...", "&Edit...", &T::Edit_EditEntryClick, ""},
        {"Edit_SortABC", "PopupSortName", "&Security", "Sort by &security", &T::Edit_SortABCClick,
         "Alt+F2"},
        {"Edit_SortCode", "PopupSortCode", "&Code", "Sort by &code", &T::Edit_SortCodeClick,
         "Alt+F3"},
        {"Edit_SortMan", "PopupSortManually", "&Manually", "Sort &manually", &T::Edit_SortManClick,
         ""},
        {"Edit_Raise", "PopupRaise", "&Raise entry", "&Raise entry", &T::Edit_RaiseClick, "Alt+F7"},
        {"Edit_Lower", "PopupLower", "&Lower entry", "&Lower entry", &T::Edit_LowerClick, "Alt+F8"},
        {"Edit_ShowAll", "PopupShowAll", "Show &all securities", "Show &all securities",
         &T::Edit_ShowAllClick, "Ctrl+A"},
    };
    // A command can have two actions, one in the Edit menu and one in the popup menu, so its
    // enabled state and tick have to be set on both. Only the menu action gets the shortcut here:
    // Qt treats a key held by two active actions as ambiguous and triggers neither. A null Menu
    // means popup only, as for "PopupEdit", whose menu action was made above.
    for (const auto& item : items) {
        if (item.Menu != nullptr)
            editMenu_->addAction(Command(item.Menu, QString::fromLatin1(item.Caption), item.Handler,
                                         QKeySequence(QString::fromLatin1(item.Keys))));
        popupMenu_->addAction(
            Command(item.Popup, QString::fromLatin1(item.PopupCaption), item.Handler));
    }
    auto* update = editMenu_->addMenu(QStringLiteral("&Update"));
    update->setObjectName(QStringLiteral("UpdateMenu"));
    update->menuAction()->setObjectName(QStringLiteral("Edit_Update"));
    update->addAction(Command("Edit_UpdateFromDownload", QStringLiteral("&Update these prices..."),
                              &T::Edit_UpdateFromDownloadClick, QKeySequence(Qt::Key_F7)));
    update->addAction(Command("Edit_UpdateCompaniesFiles",
                              QStringLiteral("Update C&ompanies files..."),
                              &T::Edit_UpdateCompaniesFilesClick, QKeySequence(Qt::Key_F9)));
    QAction* totals =
        Command("Edit_UpdateTotalsFile", QStringLiteral("Update &Total Value file..."),
                &T::Edit_UpdateTotalsFileClick);
    totals->setProperty("helpContext", 3024);
    update->addAction(totals);
    editMenu_->addAction(
        Command("Edit_CopyFromFile", QStringLiteral("Co&py from another file..."), nullptr));
    popupMenu_->addAction(Command("PopupUpdateFromDownload",
                                  QStringLiteral("&Update these prices..."),
                                  &T::Edit_UpdateFromDownloadClick));
    popupMenu_->addAction(Command("PopupUpdateCompanies",
                                  QStringLiteral("Update C&ompanies files..."),
                                  &T::Edit_UpdateCompaniesFilesClick));
    popupMenu_->addAction(Command("PopupFileLocked", QStringLiteral("&Lock file"),
                                  &T::PopupFileLockedClick,
                                  QKeySequence(QStringLiteral("Ctrl+L"))));
    for (const char* name :
         {"Edit_SortABC", "PopupSortName", "Edit_SortCode", "PopupSortCode", "Edit_SortMan",
          "PopupSortManually", "Edit_ShowAll", "PopupShowAll", "PopupFileLocked"})
        Find(name)->setCheckable(true);
    for (const char* name : {"Edit_DeleteEntry", "Edit_ConfirmDelete", "Edit_CopyFromFile"})
        Find(name)->setEnabled(false);

    portPopup_ = new TPortPopupMenu(this);
    portPopup_->SetReportShortCut(0, QStringLiteral("Ctrl+R"));
    portPopup_->SetReportHandler(0, [this] { ReportBtnClick(); });
    portPopup_->AppendTo(popupMenu_, this, KindPortfolio, QStringLiteral("Portfolio"));
}

// The first six pages have their own items in updatePanel_; the two associated-file pages share
// one "Exch rates " item there and have their own in assFilePanel_. The lambdas take page by
// value, because the loop is long over when an item is clicked.
void TEnterPortPrices::CreatePageItems() {
    for (int page = PagePrices; page <= PageMar82; ++page) {
        const TPageItem& item = PageItems[page];
        QAction* a = updatePanel_->addAction(QString::fromLatin1(item.Caption),
                                             [this, page] { SelectPage(page); });
        a->setObjectName(QString::fromLatin1(item.Name));
        a->setToolTip(QString::fromLatin1(item.Hint));
        a->setCheckable(true);
    }
    QAction* exchange = updatePanel_->addAction(QStringLiteral("Exch rates "), this,
                                                &TEnterPortPrices::ExchRateItemClick);
    exchange->setObjectName(QStringLiteral("ExchRateItem"));
    exchange->setCheckable(true);
    for (int page : {PageAssocPortfolios, PageAssocBanks}) {
        const TPageItem& item = PageItems[page];
        QAction* a = assFilePanel_->addAction(QString::fromLatin1(item.Caption),
                                              [this, page] { SelectPage(page); });
        a->setObjectName(QString::fromLatin1(item.Name));
        a->setToolTip(QString::fromLatin1(item.Hint));
        a->setCheckable(true);
    }
}

// ---- Captions, contents and status ----

void TEnterPortPrices::Retitle() {
    setWindowTitle(QString::fromStdString(MakeCaption(KindPortfolio, "Portfolio Update")));
}

void TEnterPortPrices::ShowTitle() {
    std::string title = std::string("Portfolio Update: ") + PageItems[page_].Title;
    // Both associated-file pages have the title "Exch rates", so the suffix tells them apart: the
    // bank page reads "Portfolio Update: Exch rates [Assoc Bank files]".
    if (OnAssocPage())
        title += std::string(" [Assoc ") + (page_ == PageAssocPortfolios ? "Portfolio" : "Bank") +
                 " files]";
    titleLabel_->setText(ToQString(title));
    // A checkable action flips its own tick when clicked, even if the page is then refused or was
    // already open. Setting the ticks from page_ puts them right again.
    for (int page = PagePrices; page <= PageAssocBanks; ++page)
        Find(PageItems[page].Name)->setChecked(page == page_);
    Find("ExchRateItem")->setChecked(OnAssocPage());
    assFilePanel_->setVisible(OnAssocPage());
    setProperty("helpContext", PageItems[page_].HelpContext);
}

// Clearing contentsShown_ makes page changes, resizes and refreshes skip the grid layout while the
// cover is up. raise is needed because the cover has to lie above its sibling panels.
void TEnterPortPrices::ShowModestyPanel() {
    contentsShown_ = false;
    modestyPanel_->setGeometry(rect());
    modestyPanel_->raise();
    modestyPanel_->show();
}

void TEnterPortPrices::HideModestyPanel() {
    modestyPanel_->hide();
    // Only the first call after the cover went up lays out the grids, at the remembered entry of
    // the current group. Later calls, such as one from PrepareForBatch on a window already
    // uncovered, leave the layout alone.
    if (!contentsShown_) {
        contentsShown_ = true;
        LayOutGrids(groups_[static_cast<size_t>(Group())].Entry);
    }
    totalGrid_->setVisible(page_ == PagePrices && MiscPres.Total);
    RenewCommands();
    mainGrid_->setFocus();
}

void TEnterPortPrices::RenewCommands() {
    const int entry = CurrentEntry();
    const int count = EntryCount();
    const bool prices = page_ == PagePrices;
    Enable({"DateLabelItem", "DateEditItem", "ReturnBtn", "NextBtn", "Edit_NextDate", "PopupNext"},
           prices);
    dateItem_->setEnabled(prices);
    Enable({"EditBtn", "Edit_EditEntry", "PopupEdit"}, page_ == PageStopLosses && count > 0);
    Enable({"UpLoadBtn", "Edit_UpdateFromDownload", "PopupUpdateFromDownload", "DownLoadBtn",
            "Edit_UpdateCompaniesFiles", "PopupUpdateCompanies"},
           prices && count > 0);
    Enable({"ViewBtn", "Edit_ShowAll", "PopupShowAll"}, !OnAssocPage());
    // A total file named "-" counts as none, just like an empty name.
    const bool totals = !CurrentPortfolio.TotalFile.empty() && CurrentPortfolio.TotalFile != "-";
    Enable({"PlotTotalBtn"}, totals);
    Find("PlotTotalBtn")->setToolTip(totals ? QStringLiteral("Plot Portfolio total") : QString());
    Enable({"SortBtn"}, count > 1);
    // With 3 entries, entry 1 can only be lowered, entry 3 only raised and entry 2 moved either
    // way. Entry 0, meaning no row, fails both tests.
    Enable({"UpBtn", "Edit_Raise", "PopupRaise"}, entry >= 2 && entry <= count);
    Enable({"DownBtn", "Edit_Lower", "PopupLower"}, entry >= 1 && entry < count);
    Enable({"ChartBtn"}, entry > 0 && !OnAssocPage());
    // The submenus take their state from the commands inside them, so these lines must come after
    // the Enable calls above.
    Find("Edit_AddEditDelete")->setEnabled(Find("Edit_EditEntry")->isEnabled());
    Find("Edit_Update")
        ->setEnabled(Find("Edit_UpdateFromDownload")->isEnabled() ||
                     Find("Edit_UpdateCompaniesFiles")->isEnabled());
    // The associated pages keep a sort letter for their own file list, the other pages use that of
    // the securities. A letter other than A, C or M leaves all six sort items unticked.
    const char letter = OnAssocPage() ? (page_ == PageAssocPortfolios ? CurrentPortfolio.PortFiles
                                                                      : CurrentPortfolio.BankFiles)
                                            ->SortState.Letter
                                      : CurrentPortfolio.Securities->SortState2.Letter;
    const std::pair<const char*, char> sorts[] = {
        {"Edit_SortABC", 'A'},  {"PopupSortName", 'A'}, {"Edit_SortCode", 'C'},
        {"PopupSortCode", 'C'}, {"Edit_SortMan", 'M'},  {"PopupSortManually", 'M'}};
    for (const auto& [name, l] : sorts)
        Find(name)->setChecked(letter == l);
    const bool showAll = Engine().ShowAll;
    Find("Edit_ShowAll")->setChecked(showAll);
    Find("PopupShowAll")->setChecked(showAll);
    Find("ViewBtn")->setText(showAll ? QStringLiteral("All names") : QStringLiteral("Current"));
    Find("PopupFileLocked")->setChecked(FileLocked[KindPortfolio]);
    const int step = MiscOper.DateStep;
    QString next = QStringLiteral("Automatic date step to next date");
    // No date is asked for when the step is 0 or less, and an empty date, as past the last date a
    // step can reach, leaves the tool tip without the bracketed part.
    if (const std::string date = step > 0 ? NextPriceDateText(step) : ""; !date.empty())
        next += QStringLiteral(" (") + ToQString(date) + ")";
    Find("NextBtn")->setToolTip(next);
    RenewStatus();
}

void TEnterPortPrices::RenewStatus() {
    // The active name and row status are shared with other windows, so an inactive window must not
    // write them. The WindowActivate branch of event calls this again when the window comes to the
    // front.
    if (!IsActiveForm(this)) return;
    const int entry = CurrentEntry();
    if (entry == 0) {
        GenSwitch().ClearActiveName();
        GenSwitch().ShowRowStatus(0, EntryCount(), MaxSecurities);
    } else if (OnAssocPage()) {
        GenSwitch().ClearActiveName();
        GenSwitch().ShowRowStatus(entry, EntryCount(), 20);
    } else {
        // Entry 0 was dealt with above, so there is a row to name. The entry is a position in the
        // view, while Records needs the security's own index, hence CurrentSecurity.
        const TSecurityRec& rec =
            CurrentPortfolio.Securities->Records[static_cast<size_t>(CurrentSecurity())];
        GenSwitch().SetActiveName(rec.Name.Str(), rec.Code.Str(), KindPortfolio);
        GenSwitch().ShowRowStatus(entry, EntryCount(), MaxSecurities);
    }
}

void TEnterPortPrices::MainGridNewlySelectedCell() {
    // Only the PE page remembers its column; SelectPage puts it back when that page is opened
    // again.
    if (page_ == PagePERatios) rememberedColumn_ = mainGrid_->Col();
    RenewCommands();
}

// ---- Events ----

bool TEnterPortPrices::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        GenSwitch().SetMenuHelpContexts(KindPortfolio);
        GenSwitch().ClearActiveName();
        RenewStatus();
        SetSortMarker();
    }
    // Moving to another window ends sort mode and any cell edit in progress. An automatic run is
    // left undisturbed, and a closing window has already ended its edit in closeEvent.
    if (event->type() == QEvent::WindowDeactivate && !closing_ && !GenSwitch().AutomaticMode()) {
        LeaveSortMode();
        mainGrid_->EndCellEdit();
    }
    return QWidget::event(event);
}

bool TEnterPortPrices::eventFilter(QObject* watched, QEvent* event) {
    // The position is in viewport coordinates, as are those from CellRect used when the focus
    // leaves the date box. The event is still passed on, so the grid handles the press as usual.
    if (watched == mainGrid_->viewport() && event->type() == QEvent::MouseButtonPress)
        gridPress_ = static_cast<QMouseEvent*>(event)->position().toPoint();
    return TGridWindow::eventFilter(watched, event);
}

void TEnterPortPrices::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // isHidden, unlike isVisible, is already false for a cover that was shown while the window
    // itself was not yet on screen, so the cover also gets the right size before the window first
    // appears.
    if (!modestyPanel_->isHidden()) modestyPanel_->setGeometry(rect());
    // A new size centres the grids again, also when they are laid out only once uncovered.
    gridLeft_ = -1;
    if (closing_ || !contentsShown_) return;
    DefineColumns();
    LayOutGrids(CurrentEntry() > 0 ? CurrentEntry() : 1);
}

void TEnterPortPrices::closeEvent(QCloseEvent* event) {
    // Set before anything else, so that a deactivation or resize arriving during the close no
    // longer touches the grids.
    closing_ = true;
    mainGrid_->EndCellEdit();
    QWidget::closeEvent(event);
}

// ---- Pages ----

void TEnterPortPrices::SelectPage(int page) {
    if (page < PagePrices || page > PageAssocBanks) return;
    // Leaving for another page needs DateItemLeft to accept the date box, and a refusal returns
    // before any state has changed. Choosing the page already open skips the question.
    if (page != page_ && !DateItemLeft()) {
        ShowTitle(); // the page's item stays the one ticked
        return;
    }
    // Group depends on page_, so the old place must be taken before page_ changes. Going from
    // prices to targets stays in the securities group: old and now are then the same element, and
    // the entry and top row saved here are used again below, keeping the same security
    // highlighted.
    TGroupPlace& old = groups_[static_cast<size_t>(Group())];
    if (contentsShown_) {
        old.Entry = CurrentEntry() > 0 ? CurrentEntry() : 1;
        old.Top = mainGrid_->TopOffset;
    }
    mainGrid_->EndCellEdit();
    page_ = page;
    if (OnAssocPage()) {
        exchangePage_ = page;
        TCompSwitch::Instance().CloseQuickChart();
    }
    ShowTitle();
    DefineColumns();
    // Stop losses are not typed into cells; there Enter, blank and a double click open the edit
    // command instead.
    mainGrid_->SetEditMode(page_ != PageStopLosses);
    TGroupPlace& now = groups_[static_cast<size_t>(Group())];
    if (contentsShown_) {
        // A group flagged GoToTop starts at entry 1, and the flag is then used up. Otherwise the
        // saved entry and scroll offset are both restored. Under the cover this block is skipped,
        // so the flag lasts until a page is chosen with the grids showing.
        LayOutGrids(now.GoToTop ? 1 : now.Entry);
        if (!now.GoToTop) {
            mainGrid_->SetTopOffset(now.Top);
            mainGrid_->GotoEntry(now.Entry);
        }
        now.GoToTop = false;
        if (page_ == PagePERatios) mainGrid_->SetCol(rememberedColumn_);
        MainGridLoadCells();
    }
    totalGrid_->setVisible(contentsShown_ && page_ == PagePrices && MiscPres.Total);
    RenewCommands();
}

void TEnterPortPrices::ExchRateItemClick() {
    SelectPage(exchangePage_);
}

// ---- Refresh ----

void TEnterPortPrices::RefreshWindow() {
    ApplyPresentationFont(*titleLabel_);
    // After a reload an old entry number may stand for other data, so the view and the current
    // group start again from the first entry, and a price date begun earlier no longer counts as
    // begun.
    if (FilesReloaded) {
        newDateBegun_ = false;
        BuildView(1);
        groups_[static_cast<size_t>(Group())].GoToTop = true;
        DefineColumns();
        if (contentsShown_) LayOutGrids(1);
    } else {
        // The view follows the holdings; the grid is laid out again when its count changed.
        const int entry = CurrentEntry();
        // On an associated page the current entry counts files, not securities. With file 2
        // highlighted and security entry 15 remembered, BuildView must get 15, not 2.
        BuildView(OnAssocPage() ? groups_[1].Entry : entry);
        DefineColumns();
        // Laying out only when the number of entries changed lets an ordinary refresh keep the
        // grids as they are; MainGridLoadCells below still renews the cells.
        if (contentsShown_ && laidOutCount_ != EntryCount())
            LayOutGrids(OnAssocPage() ? std::max(entry, 1) : groups_[1].Entry);
    }
    ShowTitle();
    ShowPriceDateText();
    if (contentsShown_) MainGridLoadCells();
    SetSortMarker();
    RenewCommands();
}

void TEnterPortPrices::ApplyShowAllOption() {
    Engine().ApplyShowAllOption();
}

void TEnterPortPrices::ViewRebuilt() {
    // On an associated page the securities are not on screen, and under the cover HideModestyPanel
    // will do the layout, so in both cases only the commands are renewed.
    if (!OnAssocPage() && contentsShown_) LayOutGrids(1);
    RenewCommands();
}

void TEnterPortPrices::RepaintWindow() {
    // repaint draws at once, whereas update would wait for the event loop, which a long price run
    // may not reach in time.
    repaint();
}

void TEnterPortPrices::PrepareForBatch() {
    // The cover comes off first, so that the rows are laid out and visible before the run starts
    // to follow them.
    HideModestyPanel();
    RenewCommands();
    if (QWidget* main = ApplicationMainForm()) main->repaint();
}

// ---- Commands that reach other areas ----

void TEnterPortPrices::ShowStopBtnClick() {
    // The message only informs; the alarms are asked for whether or not the file is locked.
    if (FileLocked[KindPortfolio])
        ShowTaskMessage("Portfolio File Locked", "File is locked. No stop losses will be shown.",
                        true, mbOK, mtWarning);
    TPortSwitch::Instance().ShowStopLossAlarms(DocumentFileName(KindPortfolio), true);
}

void TEnterPortPrices::PlotTotalBtnClick() {
    TCompSwitch::Instance().PlotPortfolioTotal();
}

void TEnterPortPrices::ReportBtnClick() {
    TPortSwitch::Instance().ShowCurrentSummary();
}

void TEnterPortPrices::ChartBtnClick() {
    TCompSwitch::Instance().PlotCurrentSecurity();
}

void TEnterPortPrices::PopupFileLockedClick() {
    GenSwitch().SetFileLocked(KindPortfolio, !FileLocked[KindPortfolio]);
    // The tick is read back from FileLocked rather than left as the click set it, so it shows the
    // state that is really in force.
    RenewCommands();
}
