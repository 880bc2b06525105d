#include "TransactionsWindow.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "DataGrid.h"
#include "DataGridScrollBar.h"
#include "Dates.h"
#include "FileKinds.h"
#include "Globals.h"
#include "Numbers.h"
#include "OperationSettings.h"
#include "Portfolio.h"
#include "PortfolioPopupMenu.h"
#include "QtText.h"
#include "SwitchServices.h"
#include "TakeoverDialog.h"

namespace {

constexpr int MaxVisibleRows = MaxTransactions + 1;
// Above this client width the Reference column is shown.
constexpr int ReferenceWidth = 700;

TTransactions& Table() {
    return *CurrentPortfolio.Transactions;
}

bool Is(char type, std::string_view types) {
    return types.find(type) != std::string_view::npos;
}

} // namespace

TEnterTransactions::TEnterTransactions(QWidget* parent)
    : QWidget(parent), store_(std::make_unique<TTransactionStore>(MergeTakeDlg().Records)) {
    setObjectName(QStringLiteral("TEnterTransactions"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Enter Transactions"));
    store_->Postings.OnBankChanged = [this] { AnnounceBankChange(); };

    buttonPanel_ = new QWidget(this);
    buttonPanel_->setObjectName(QStringLiteral("ButtonPanel"));
    titleLabel_ = new QLabel(QStringLiteral("Portfolio Transactions:"), buttonPanel_);
    titleLabel_->setObjectName(QStringLiteral("TitleLabel"));
    QFont title = titleLabel_->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.25);
    titleLabel_->setFont(title);
    titleLabel_->setStyleSheet(QStringLiteral("color: navy"));
    toolbar_ = new QToolBar(buttonPanel_);
    toolbar_->setObjectName(QStringLiteral("Toolbar"));
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* panel = new QVBoxLayout(buttonPanel_);
    panel->addWidget(titleLabel_, 0, Qt::AlignHCenter);
    panel->addWidget(toolbar_, 0, Qt::AlignHCenter);

    // The grid and its scroll bar are placed by LayOutGrid: the grid takes as many rows as fit.
    gridPanel_ = new QWidget(this);
    gridPanel_->setObjectName(QStringLiteral("GridPanel"));
    gridPanel_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mainGrid_ = new TDataGrid(gridPanel_);
    mainGrid_->setObjectName(QStringLiteral("MainGrid"));
    vertScrollBar_ = new QScrollBar(Qt::Vertical, gridPanel_);
    vertScrollBar_->setObjectName(QStringLiteral("VertScrollBar"));

    modestyPanel_ = new QWidget(this);
    modestyPanel_->setObjectName(QStringLiteral("ModestyPanel"));
    modestyPanel_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buttonPanel_);
    layout->addWidget(gridPanel_, 1);
    layout->addWidget(modestyPanel_);

    CreateCommands();
    mainGrid_->OnLoadCells = [this](TDataGrid*) { MainGridLoadCells(); };
    mainGrid_->OnNewlySelectedCell = [this](TDataGrid*) { MainGridNewlySelectedCell(); };
    mainGrid_->OnDblClick = [this](TDataGrid*) { MainGridDblClick(); };
    mainGrid_->OnSortTable = [this](TDataGrid*, int column) { MainGridSortTable(column); };
    mainGrid_->OnKeyPress = [this](TDataGrid*, char& key) {
        LeaveSortMode();
        if (key == '\r' || key == ' ') {
            key = 0;
            MainGridDblClick();
        }
    };
    connect(vertScrollBar_, &QScrollBar::valueChanged, this,
            &TEnterTransactions::VertScrollBarScroll);
    timeColumn_ = MiscOper.ShowTransactionTime;
    DefineColumns();
    HideContents();
}

TEnterTransactions::~TEnterTransactions() {
    GenSwitch().ClearActiveName();
}

QAction* TEnterTransactions::Command(const char* name, const QString& caption,
                                     void (TEnterTransactions::*handler)(),
                                     const QKeySequence& shortCut) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortCut.isEmpty()) {
        action->setShortcut(shortCut);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    if (handler != nullptr) connect(action, &QAction::triggered, this, handler);
    return action;
}

void TEnterTransactions::CreateCommands() {
    using T = TEnterTransactions;
    const struct {
        const char* Name;
        const char* Caption;
        void (T::*Handler)();
    } buttons[] = {{"AddBtn", "Add", &T::Edit_AddEntryClick},
                   {"EditBtn", "Edit", &T::Edit_EditEntryClick},
                   {"DeleteBtn", "Delete", &T::Edit_DeleteEntryClick},
                   {"SortBtn", "Sort", &T::SortBtnClick},
                   {"UpBtn", "Up", &T::Edit_RaiseClick},
                   {"DownBtn", "Down", &T::Edit_LowerClick},
                   {"TotalCostsBtn", "Costs", &T::Edit_TotalDealCostsClick},
                   {"ReportBtn", "Report", &T::ReportBtnClick},
                   {"CGTRepBtn", "CGT", &T::CGTRepBtnClick},
                   {"ChartBtn", "Chart", &T::ChartBtnClick}};
    const int minimum = logicalDpiX() * 57 / 96;
    for (const auto& b : buttons) {
        QAction* action = Command(b.Name, QString::fromLatin1(b.Caption), b.Handler);
        toolbar_->addAction(action);
        if (QWidget* button = toolbar_->widgetForAction(action)) button->setMinimumWidth(minimum);
    }
    findChild<QAction*>(QStringLiteral("SortBtn"))->setCheckable(true);

    editMenu_ = new QMenu(QStringLiteral("&Edit"), this);
    editMenu_->setObjectName(QStringLiteral("EditMenu"));
    SetMenuGroup(editMenu_, 1);
    popupMenu_ = new QMenu(this);
    popupMenu_->setObjectName(QStringLiteral("TransactionsPopupMenu"));
    const struct {
        const char* Menu;
        const char* Popup;
        const char* Caption;
        const char* PopupCaption;
        void (T::*Handler)();
        const char* Keys;
    } items[] = {
        {"Edit_AddEntry", "PopupAdd", "&Add...", "&Add...", &T::Edit_AddEntryClick, "Ctrl+Ins"},
        {"Edit_EditEntry", "PopupEdit", "&Edit...", "&Edit...", &T::Edit_EditEntryClick, "F3"},
        {"Edit_DeleteEntry", "PopupDelete", "&Delete...", "&Delete...", &T::Edit_DeleteEntryClick,
         "Ctrl+Del"},
        {"Edit_ConfirmDelete", "PopupConfirmDelete", "Con&firm before deleting",
         "Con&firm before deleting", &T::Edit_ConfirmDeleteClick, ""},
        {"Edit_SortABC", "PopupSortName", "&Security", "Sort by &security", &T::Edit_SortABCClick,
         "Alt+F2"},
        {"Edit_SortDate", "PopupSortDate", "&Date", "Sort by &date", &T::Edit_SortDateClick,
         "Alt+F3"},
        {"Edit_SortRef", "PopupSortRef", "&Reference", "Sort by &reference", &T::Edit_SortRefClick,
         "Alt+F4"},
        {"Edit_SortMan", "PopupSortManually", "&Manually", "Sort &manually", &T::Edit_SortManClick,
         ""},
        {"Edit_Raise", "PopupRaise", "&Raise entry", "&Raise entry", &T::Edit_RaiseClick, "Alt+F7"},
        {"Edit_Lower", "PopupLower", "&Lower entry", "&Lower entry", &T::Edit_LowerClick, "Alt+F8"},
        {"Edit_TotalDealCosts", "PopupTotalCosts", "T&otal dealing costs...", "&Total costs...",
         &T::Edit_TotalDealCostsClick, ""},
    };
    for (const auto& item : items) {
        editMenu_->addAction(Command(item.Menu, QString::fromLatin1(item.Caption), item.Handler,
                                     QKeySequence(QString::fromLatin1(item.Keys))));
        popupMenu_->addAction(
            Command(item.Popup, QString::fromLatin1(item.PopupCaption), item.Handler));
    }
    for (const char* name : {"Edit_ConfirmDelete", "PopupConfirmDelete", "Edit_SortABC",
                             "PopupSortName", "Edit_SortDate", "PopupSortDate", "Edit_SortRef",
                             "PopupSortRef", "Edit_SortMan", "PopupSortManually"})
        findChild<QAction*>(QString::fromLatin1(name))->setCheckable(true);
    popupMenu_->addSeparator();
    popupMenu_->addAction(
        Command("PopupSetCostRates", QStringLiteral("Set &dealing cost rates..."), nullptr));
    connect(findChild<QAction*>(QStringLiteral("PopupSetCostRates")), &QAction::triggered, this,
            [] { ShowCommandNotReady("Set dealing cost rates"); });
    QAction* open = Command("PopupOpenFile", QStringLiteral("Open Portfolio &file"), nullptr);
    connect(open, &QAction::triggered, this, [] { GenSwitch().OpenFileDialog(KindPortfolio); });
    QAction* save = Command("PopupSaveFile", QStringLiteral("&Save Portfolio file"), nullptr);
    connect(save, &QAction::triggered, this, [] { GenSwitch().SaveCommand(KindPortfolio); });
    QAction* close = Command("PopupClose", QStringLiteral("&Close window"), nullptr);
    connect(close, &QAction::triggered, this, &QWidget::close);
    open->setShortcutVisibleInContextMenu(true);
    popupMenu_->addActions({open, save, close});
}

// ---- Contents ----

void TEnterTransactions::HideContents() {
    modestyPanel_->hide();
    buttonPanel_->hide();
    gridPanel_->hide();
}

void TEnterTransactions::ShowContents() {
    modestyPanel_->hide();
    buttonPanel_->show();
    gridPanel_->show();
    LeaveSortMode();
    if (firstResize_) {
        firstResize_ = false;
        DefineColumns();
        LayOutGrid(TransactionCount() + 1);
    }
    RenewCommands();
    mainGrid_->setFocus();
}

void TEnterTransactions::UpdateCaption() {
    setWindowTitle(ToQString(MakeCaption(KindPortfolio, "Enter Transactions")));
}

int TEnterTransactions::TransactionCount() const {
    return Table().Count;
}

void TEnterTransactions::DefineColumns() {
    TDataGrid& g = *mainGrid_;
    referenceColumn_ = width() > ReferenceWidth;
    const int columns = 6 + (timeColumn_ ? 1 : 0) + (referenceColumn_ ? 1 : 0);
    g.SetColCount(columns);
    g.SetFixedCols(0);
    g.SetDefaultRowHeight(QFontMetrics(g.font()).height() + 4);
    int c = 0;
    g.SetStringColumn(c++, 24, "Security", 'L');
    g.SetDateColumn(c++, "Date", 'C');
    if (timeColumn_) {
        g.SetStringColumn(c, 5, "Time", 'C');
        g.SetColumnUnsortable(c++);
    }
    g.SetStringColumn(c, 6, "Type", 'C');
    g.SetColumnUnsortable(c++);
    g.SetRealColumn(c, 13, 3, "Price", 'R');
    g.AllowFractions(c);
    g.SetTrimZeros(c);
    g.SetColumnUnsortable(c++);
    g.SetRealColumn(c, 13, 3, "Number", 'R');
    g.SetTrimZeros(c);
    g.SetColumnUnsortable(c++);
    g.SetRealColumn(c, 13, 2, "Amount", 'R');
    g.SetColumnUnsortable(c++);
    if (referenceColumn_) g.SetStringColumn(c, 16, "Reference", 'L');
    g.SetColumnSortable(0);
    g.SetColumnSortable(1);
    int gridWidth = 2 * g.frameWidth();
    for (int col = 0; col < g.ColCount(); ++col)
        gridWidth += g.ColWidth(col) + g.GridLineWidth();
    g.resize(gridWidth, g.height());
}

void TEnterTransactions::LayOutGrid(int keepEntry) {
    TDataGrid& g = *mainGrid_;
    layout()->activate();
    const int row = g.DefaultRowHeight() + g.GridLineWidth();
    const int header = g.DefaultRowHeight() + 2;
    const int frame = 2 * g.frameWidth() + g.GridLineWidth();
    const int rows = std::clamp((gridPanel_->height() - frame - header) / row, 2, MaxVisibleRows);
    g.SetRowCount(g.HeaderRows + rows);
    g.SetRowHeight(0, header);
    const int gridHeight = frame + header + rows * row;
    const int barWidth = vertScrollBar_->sizeHint().width();
    const int left = std::max((gridPanel_->width() - g.width() - barWidth) / 2, 0);
    g.setGeometry(left, 0, g.width(), gridHeight);
    vertScrollBar_->setGeometry(left + g.width(), 0, barWidth, gridHeight);
    const int count = TransactionCount();
    laidOutCount_ = count;
    g.SetEntryCount(count + 1);
    g.EntriesInUse = count;
    codes_.assign(static_cast<size_t>(g.RowCount()), std::string());
    SetupScrollBar(vertScrollBar_, rows, true, count + 1);
    g.GotoEntry(std::clamp(keepEntry, 1, count + 1));
    MainGridLoadCells();
    SetSortMarker();
}

void TEnterTransactions::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (closing_ || firstResize_) return;
    const bool wantReference = width() > ReferenceWidth;
    if (wantReference != referenceColumn_) DefineColumns();
    LayOutGrid(mainGrid_->CurrentEntry());
}

// ---- Rows ----

void TEnterTransactions::MainGridLoadCells() {
    for (int row = mainGrid_->HeaderRows; row < mainGrid_->RowCount(); ++row)
        LoadRow(row);
    vertScrollBar_->setValue(mainGrid_->TopOffset);
}

void TEnterTransactions::LoadRow(int row) {
    TDataGrid& g = *mainGrid_;
    const int entry = g.RowToEntry(row);
    const TTransactions& t = Table();
    if (entry < 1 || entry > t.Count) {
        for (int col = 0; col < g.ColCount(); ++col)
            g.SetCell(col, row, "");
        if (row < static_cast<int>(codes_.size())) codes_[static_cast<size_t>(row)].clear();
        return;
    }
    const TTransactionRec& rec = t.At(t.DisplayOrder[static_cast<size_t>(entry)]);
    const TSecurities& s = *CurrentPortfolio.Securities;
    const bool known = s.Valid(rec.SecurityNo);
    const TSecurityRec* security =
        known ? &s.Records[static_cast<size_t>(rec.SecurityNo)] : nullptr;
    int c = 0;
    g.SetCellText(c, row, known ? security->Name.Str() : "");
    if (known) g.SetCellMarkers(c, row, security->StopState, security->TargetState);
    ++c;
    g.SetCellIndented(c++, row, rec.DateText.Str());
    if (timeColumn_)
        g.SetCellText(c++, row, rec.TimeCode != 0 ? " " + TimeCodeToText(rec.TimeCode) : "     -");
    g.SetCellText(c++, row,
                  std::string("   ") + rec.TypeLetter + (rec.TransferMark.empty() ? "" : " [t]"));
    const std::string dash16 = std::string(16, ' ') + "-";
    if (Is(rec.TypeLetter, "EKTetQMX"))
        g.SetCellText(c++, row, dash16);
    else
        g.SetCellNumber(c++, row, rec.Price);
    if (Is(rec.TypeLetter, "MQX"))
        g.SetCellText(c++, row, dash16);
    else
        g.SetCellNumber(c++, row, std::abs(rec.Shares));
    if (Is(rec.TypeLetter, "EKTetX"))
        g.SetCellText(c++, row, std::string(18, ' ') + "-");
    else
        g.SetCellNumber(c++, row, std::abs(rec.Cost));
    if (referenceColumn_) g.SetCellText(c, row, rec.Reference.Str());
    if (row < static_cast<int>(codes_.size()))
        codes_[static_cast<size_t>(row)] = known ? security->Code.Str() : "";
}

void TEnterTransactions::RefreshWindow() {
    if (FilesReloaded) {
        confirmDelete_ = true;
        DefineColumns();
        LayOutGrid(TransactionCount() + 1);
    } else if (TransactionCount() != laidOutCount_) {
        LayOutGrid(mainGrid_->CurrentEntry());
    } else if (MiscOper.ShowTransactionTime != timeColumn_) {
        timeColumn_ = MiscOper.ShowTransactionTime;
        DefineColumns();
        LayOutGrid(mainGrid_->CurrentEntry());
    }
    MainGridLoadCells();
    SetSortMarker();
    if (!firstResize_) ShowContents();
}

// ---- Selection, commands and status ----

int TEnterTransactions::HighlightedEntry() const {
    const int entry = mainGrid_->CurrentEntry();
    return entry >= 1 && entry <= TransactionCount() ? entry : 0;
}

int TEnterTransactions::HighlightedPosition() const {
    const int entry = HighlightedEntry();
    return entry > 0 ? Table().DisplayOrder[static_cast<size_t>(entry)] : 0;
}

void TEnterTransactions::MainGridNewlySelectedCell() {
    RenewCommands();
}

void TEnterTransactions::RenewCommands() {
    const int entry = HighlightedEntry();
    const int count = TransactionCount();
    const bool any = entry > 0;
    const auto enable = [this](std::initializer_list<const char*> names, bool on) {
        for (const char* name : names)
            if (auto* a = findChild<QAction*>(QString::fromLatin1(name))) a->setEnabled(on);
    };
    enable({"AddBtn", "Edit_AddEntry", "PopupAdd"}, true);
    enable({"EditBtn", "Edit_EditEntry", "PopupEdit", "DeleteBtn", "Edit_DeleteEntry",
            "PopupDelete", "ChartBtn"},
           any);
    enable({"SortBtn"}, count > 1);
    enable({"UpBtn", "Edit_Raise", "PopupRaise"}, any && entry > 1);
    enable({"DownBtn", "Edit_Lower", "PopupLower"}, any && entry < count);
    const char letter = Table().SortState.Letter;
    const std::pair<const char*, char> sorts[] = {
        {"Edit_SortABC", 'A'},  {"PopupSortName", 'A'},    {"Edit_SortDate", 'D'},
        {"PopupSortDate", 'D'}, {"Edit_SortRef", 'R'},     {"PopupSortRef", 'R'},
        {"Edit_SortMan", 'M'},  {"PopupSortManually", 'M'}};
    for (const auto& [name, l] : sorts)
        findChild<QAction*>(QString::fromLatin1(name))->setChecked(letter == l);
    findChild<QAction*>(QStringLiteral("ReportBtn"))
        ->setToolTip(any ? QStringLiteral("Report of all transactions for highlighted security")
                         : QStringLiteral("Report of all transactions"));
    findChild<QAction*>(QStringLiteral("CGTRepBtn"))
        ->setToolTip(any ? QStringLiteral("Report of CGT liability for highlighted security / sale")
                         : QStringLiteral("Summary of CGT liability for all securities"));
    findChild<QAction*>(QStringLiteral("TotalCostsBtn"))
        ->setToolTip(ToQString("Edit total dealing costs incurred [currently " +
                               CurrentPortfolio.Currencies->MainSymbol() +
                               FloatToFixed(CurrentPortfolio.DealingCostsTotal, 1, 2) + "]"));
    const QIcon icon = style()->standardIcon(confirmDelete_ ? QStyle::SP_MessageBoxQuestion
                                                            : QStyle::SP_TrashIcon);
    for (const char* name : {"Edit_DeleteEntry", "DeleteBtn", "PopupDelete"}) {
        QAction* a = findChild<QAction*>(QString::fromLatin1(name));
        a->setIcon(icon);
        if (std::string_view(name) != "DeleteBtn")
            a->setText(confirmDelete_ ? QStringLiteral("&Delete...") : QStringLiteral("&Delete"));
    }
    for (const char* name : {"Edit_ConfirmDelete", "PopupConfirmDelete"})
        findChild<QAction*>(QString::fromLatin1(name))->setChecked(confirmDelete_);
    if (!isActiveWindow()) return;
    GenSwitch().ShowRowStatus(mainGrid_->CurrentEntry(), count, MaxTransactions);
    const int row = mainGrid_->Row();
    const int position = HighlightedPosition();
    const std::string code = row >= 0 && row < static_cast<int>(codes_.size())
                                 ? codes_[static_cast<size_t>(row)]
                                 : std::string();
    if (position > 0)
        GenSwitch().SetActiveName(
            std::string(CurrentPortfolio.SecurityName(Table().At(position).SecurityNo)), code,
            KindPortfolio);
}

bool TEnterTransactions::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        if (MiscOper.ShowTransactionTime != timeColumn_ && !firstResize_) {
            timeColumn_ = MiscOper.ShowTransactionTime;
            DefineColumns();
            LayOutGrid(mainGrid_->CurrentEntry());
        }
        GenSwitch().SetMenuHelpContexts(KindPortfolio);
        GenSwitch().ClearActiveName();
        RenewCommands();
        SetSortMarker();
    }
    if (event->type() == QEvent::WindowDeactivate && !closing_) {
        LeaveSortMode();
        if (Table().Resort) Resort();
    }
    return QWidget::event(event);
}

void TEnterTransactions::closeEvent(QCloseEvent* event) {
    closing_ = true;
    if (Table().Resort) Resort();
    QWidget::closeEvent(event);
}

void TEnterTransactions::contextMenuEvent(QContextMenuEvent* event) {
    popupMenu_->exec(event->globalPos());
}

// ---- Sorting and moving ----

void TEnterTransactions::SetSortMarker() {
    const char letter = Table().SortState.Letter;
    const int shift = timeColumn_ ? 1 : 0;
    int column = -1;
    if (letter == 'A') column = 0;
    if (letter == 'D') column = 1;
    if (letter == 'R' && referenceColumn_) column = 6 + shift;
    mainGrid_->SortArrowDown = Table().SortState.Descending;
    mainGrid_->SetSortColumn(column);
}

void TEnterTransactions::LeaveSortMode() {
    if (mainGrid_->SortMode) mainGrid_->ShowSortButtons(false);
    findChild<QAction*>(QStringLiteral("SortBtn"))->setChecked(false);
    unsetCursor();
}

void TEnterTransactions::Resort() {
    TTransactions& t = Table();
    if (t.SortState.Letter == 'M') {
        t.Resort = false;
        return;
    }
    LeaveSortMode();
    int entry = HighlightedEntry();
    const int top = mainGrid_->TopOffset;
    CurrentPortfolio.SortTransactionOrder(t.DisplayOrder, entry);
    if (entry > 0) mainGrid_->GotoEntry(entry);
    if (mainGrid_->TopOffset == top) MainGridLoadCells();
    SetSortMarker();
    AnnounceChange();
}

void TEnterTransactions::SetOrder(char letter) {
    Table().SortState.Letter = letter;
    if (letter == 'M') {
        RenewCommands();
        SetSortMarker();
        return;
    }
    Resort();
    RenewCommands();
}

void TEnterTransactions::Edit_SortABCClick() {
    SetOrder('A');
}

void TEnterTransactions::Edit_SortDateClick() {
    SetOrder('D');
}

void TEnterTransactions::Edit_SortRefClick() {
    SetOrder('R');
}

void TEnterTransactions::Edit_SortManClick() {
    SetOrder('M');
}

void TEnterTransactions::SortBtnClick() {
    const bool on = !mainGrid_->SortMode;
    mainGrid_->ShowSortButtons(on);
    findChild<QAction*>(QStringLiteral("SortBtn"))->setChecked(on);
    if (on)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void TEnterTransactions::MainGridSortTable(int column) {
    const int shift = timeColumn_ ? 1 : 0;
    if (column == 0)
        SetOrder('A');
    else if (column == 1)
        SetOrder('D');
    else if (referenceColumn_ && column == 6 + shift)
        SetOrder('R');
}

void TEnterTransactions::Move(int step) {
    Table().SortState.Letter = 'M';
    LeaveSortMode();
    const int entry = HighlightedEntry();
    const int other = entry + step;
    if (entry == 0 || other < 1 || other > TransactionCount()) {
        RenewCommands();
        SetSortMarker();
        return;
    }
    int position = entry;
    const int top = mainGrid_->TopOffset;
    Table().MoveInOrder(Table().DisplayOrder, position, other);
    mainGrid_->GotoEntry(position);
    if (mainGrid_->TopOffset == top) MainGridLoadCells();
    SetSortMarker();
    AnnounceChange();
    RenewCommands();
}

void TEnterTransactions::Edit_RaiseClick() {
    Move(-1);
}

void TEnterTransactions::Edit_LowerClick() {
    Move(1);
}

void TEnterTransactions::VertScrollBarScroll(int position) {
    ClampScrollPos(vertScrollBar_, position);
    mainGrid_->SetTopOffset(position);
    RenewCommands();
}

void TEnterTransactions::MainGridDblClick() {
    if (HighlightedEntry() == 0)
        Edit_AddEntryClick();
    else
        Edit_EditEntryClick();
}

void TEnterTransactions::Edit_ConfirmDeleteClick() {
    confirmDelete_ = !confirmDelete_;
    RenewCommands();
}
