/*
 * Builds the commands of the index table window, switches its grid between the index values and
 * the views derived from them, and decides when the working table is written back. Actions are
 * found again by object name, and UpdateCommands brings their ticks and enabled states into line
 * with the view, the Enter way and the selected month. View changes go through SetView, whose
 * callers read the selected cell first and select it again afterwards. Saving hangs on IndexSaved,
 * while destroying_ and reportRequested_ stop a loss of focus from repeating a save just made.
 */
#include "IndexTableWindow.h"

#include <memory>

#include <QAction>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "DataGrid.h"
#include "FileKinds.h"
#include "Globals.h"
#include "IndexReports.h"
#include "MessageBox.h"
#include "OptionPage.h"
#include "QtText.h"
#include "RebaseDialog.h"
#include "SwitchServices.h"
#include "WindowPlace.h"

namespace {

constexpr int ViewIndex = IndexViewValues;

// Scales a width meant for 96 dpi to the widget's screen. The division is by whole numbers and
// drops the fraction: 67 pixels at 144 dpi give 9648 / 96 = 100.
int ScaledWidth(const QWidget* widget, int pixels) {
    return pixels * widget->logicalDpiX() / 96;
}

} // namespace

TEnterIndex::TEnterIndex(QWidget* parent)
    : TGridWindow("EnterIndex", QStringLiteral("Enter Index"), parent) {
    setMinimumSize(100, 100);
    titleLabel_ = NewTitleLabel(QString(), this);
    titleLabel_->move(8, 2);
    buttonPanel_ = new QWidget(this);
    buttonPanel_->setObjectName("ButtonPanel");
    toolbar_ = new QToolBar("General", buttonPanel_);
    toolbar_->setObjectName("Toolbar");
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The tool bar must exist by now, because Command adds actions to it, and the panel is sized
    // further down, once the buttons are in place.
    CreateCommands();
    // The panel fits its tool bar.
    auto* panelLayout = new QHBoxLayout(buttonPanel_);
    panelLayout->setContentsMargins(1, 1, 1, 1);
    panelLayout->addWidget(toolbar_);
    buttonPanel_->adjustSize();
    CreateGrid();
    // Created after the other children and raised by ShowModestyPanel, so that it covers them
    // until HideModestyPanel is called.
    modestyPanel_ = new QWidget(this);
    modestyPanel_->setObjectName("ModestyPanel");
    modestyPanel_->setAutoFillBackground(true);
    ShowModestyPanel();
    setWindowState(windowState() | Qt::WindowMaximized);
}

TEnterIndex::~TEnterIndex() {
    destroying_ = true;
    GenSwitch().ClearActiveName();
}

// Makes up to three separate actions for one command: a button, an Edit menu item and a popup
// item. A null name leaves that one out. They share the handler but not their ticks, so a click
// toggles just the action clicked and the others have to be brought into line by code. Returns the
// first action made, or null if the three names are null.
QAction* TEnterIndex::Command(const char* button, const char* item, const char* popup,
                              const QString& text, const QString& caption, const QString& shortCut,
                              void (TEnterIndex::*handler)()) {
    QAction* first = nullptr;
    const auto add = [&](QWidget* owner, const char* name, const QString& label, bool keys) {
        auto* action = new QAction(label, owner);
        action->setObjectName(name);
        if (!shortCut.isEmpty()) action->setShortcut(QKeySequence(shortCut));
        if (keys) {
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(action);
        }
        connect(action, &QAction::triggered, this, handler);
        owner->addAction(action);
        if (!first) first = action;
    };
    if (button) add(toolbar_, button, text, false);
    if (item) add(editMenu_, item, caption, true);
    if (popup) add(popupMenu_, popup, caption, false);
    return first;
}

// Sets up the actions and their starting state. The object names given here are the keys for the
// findChild calls throughout the file, and those results are used without a null test, so a name
// must be changed in every place at once.
void TEnterIndex::CreateCommands() {
    CreateMenus("RPIMenuBar", QStringLiteral("IndexPopupMenu"));
    using T = TEnterIndex;
    Command("IndexBtn", "Edit_Index", "PopupIndex", "Index    ", "&Index", "Ctrl+I",
            &T::Edit_IndexClick);
    Command("RatioBtn", "Edit_Ratio", "PopupRatio", "Ratio     ", "&Ratio", "Ctrl+R",
            &T::Edit_RatioClick);
    Command("InverseBtn", "Edit_Inverse", "PopupInverse", "1/Ratio ", "I&nverse ratio", "Ctrl+N",
            &T::Edit_InverseClick);
    Command("InflationBtn", "Edit_Inflation", "PopupInflation", "Inflation", "In&flation rate",
            "Ctrl+F", &T::Edit_InflationClick);
    toolbar_->addSeparator();
    popupMenu_->addSeparator();
    // The move-down command takes two calls because its popup caption has a different access key
    // from its Edit menu caption.
    Command("WayBtn", "Edit_MoveDown", nullptr, "Way", "Move do&wn", "", &T::Edit_MoveDownClick);
    Command(nullptr, nullptr, "PopupMoveDown", "", "&Move down", "", &T::Edit_MoveDownClick);
    toolbar_->addSeparator();
    Command("DecimalsBtn", "Edit_Decimals", "PopupDecimals", "123.1", "Two &decimal places", "",
            &T::Edit_DecimalsClick);
    toolbar_->addSeparator();
    Command("RebaseBtn", "Edit_RebaseIndex", nullptr, "Rebase", "Re&base index...", "",
            &T::Edit_RebaseIndexClick);
    toolbar_->addSeparator();
    Command("ReportBtn", nullptr, nullptr, "Report", "", "", &T::ReportBtnClick);

    const std::pair<const char*, const char*> hints[] = {
        {"IndexBtn", "Show retail price index (RPI)"},
        {"RatioBtn", "(RPI for each month) / (Highlighted RPI)"},
        {"InverseBtn", "(Highlighted RPI) / (RPI for each month)"},
        {"InflationBtn", "Annual inflation rate (%)"},
        {"WayBtn", "Move down/along on pressing ENTER"},
        {"DecimalsBtn", "Show values to 1 or 2 decimal places"},
        {"RebaseBtn", "Rebase whole table (usually to 100.0)    [NB: Press twice]"}};
    for (const auto& [name, hint] : hints)
        findChild<QAction*>(name)->setToolTip(hint);
    // Checkable so that the button and the menu item can show the armed state, which ArmRebase
    // writes to both.
    for (const char* name : {"RebaseBtn", "Edit_RebaseIndex"})
        findChild<QAction*>(name)->setCheckable(true);
    for (const char* name : {"IndexBtn", "RatioBtn", "InverseBtn", "InflationBtn"}) {
        QAction* action = findChild<QAction*>(name);
        action->setCheckable(true);
        toolbar_->widgetForAction(action)->setMinimumWidth(ScaledWidth(this, 67));
    }
    // Matches the initial view_, which is the view of index values.
    findChild<QAction*>("IndexBtn")->setChecked(true);
    toolbar_->widgetForAction(findChild<QAction*>("DecimalsBtn"))
        ->setMinimumWidth(ScaledWidth(this, 50));
    toolbar_->widgetForAction(findChild<QAction*>("RebaseBtn"))
        ->setMinimumWidth(ScaledWidth(this, 60));
    // DecimalsBtn is left out because it shows its state by its text, 123.1 or 123.12, instead of
    // a tick.
    for (const char* name :
         {"Edit_Index", "Edit_Ratio", "Edit_Inverse", "Edit_Inflation", "Edit_MoveDown",
          "Edit_Decimals", "PopupIndex", "PopupRatio", "PopupInverse", "PopupInflation",
          "PopupMoveDown", "PopupDecimals", "WayBtn"})
        findChild<QAction*>(name)->setCheckable(true);

    // The entry windows' items, which a table of months has no use for.
    editMenu_->addAction("Edit by &item")->setEnabled(false);
    QAction* confirm = editMenu_->addAction("Con&firm before deleting");
    confirm->setCheckable(true);
    confirm->setChecked(true);
    confirm->setEnabled(false);
    QMenu* sort = editMenu_->addMenu("&Sort entries");
    for (const char* caption : {"&Alphabetically", "&Date", "&Manually"})
        sort->addAction(caption);
    sort->setEnabled(false);
    editMenu_->addAction("&Raise entry")->setEnabled(false);
    editMenu_->addAction("&Lower entry")->setEnabled(false);

    popupMenu_->addSeparator();
    QAction* rpi = popupMenu_->addAction("RPI [Retail Price Index]");
    rpi->setObjectName("PopupShowRPI");
    connect(rpi, &QAction::triggered, this, [] { PortSwitch().OpenIndexTable(IndexKindRpi); });
    QAction* cpi = popupMenu_->addAction("CPI [Consumer Price Index]");
    cpi->setObjectName("PopupShowCPI");
    connect(cpi, &QAction::triggered, this, [] { PortSwitch().OpenIndexTable(IndexKindCpi); });
    for (QAction* action : {rpi, cpi})
        action->setCheckable(true);
    popupMenu_->addSeparator();
    QAction* save = popupMenu_->addAction("&Save RPI file");
    save->setObjectName("PopupSaveFile");
    save->setShortcut(QKeySequence("Ctrl+S"));
    connect(save, &QAction::triggered, this, &TEnterIndex::StoreAndSave);
    QAction* close = popupMenu_->addAction("&Close window");
    close->setObjectName("PopupClose");
    close->setShortcut(QKeySequence("Ctrl+F4"));
    connect(close, &QAction::triggered, this, &QWidget::close);
}

// Takes a fresh working copy of the program's table, replacing what table_ held. A kind other than
// IndexKindCpi counts as RPI, so kind_ can be relied on to be one of the two when it is used as an
// index or mapped to a file kind.
void TEnterIndex::SetIndexKind(int kind) {
    kind_ = kind == IndexKindCpi ? IndexKindCpi : IndexKindRpi;
    kindSet_ = true;
    table_.Assign(IndexTable(kind_));
    const bool rpi = kind_ == IndexKindRpi;
    UpdateCaption();
    titleLabel_->setText(rpi ? "Retail price index [RPI]:" : "Consumer price index [CPI]:");
    // The font goes on before adjustSize, since the label's size is worked out from its text and
    // font.
    ApplyPresentationFont(*titleLabel_);
    titleLabel_->adjustSize();
    findChild<QAction*>("PopupSaveFile")->setText(rpi ? "&Save RPI file" : "&Save CPI file");
    setProperty("HelpContext", rpi ? 3910 : 3920);
    findChild<QAction*>("PopupShowRPI")->setChecked(rpi);
    findChild<QAction*>("PopupShowCPI")->setChecked(!rpi);
    Relayout();
}

void TEnterIndex::UpdateCaption() {
    const int fileKind = kind_ == IndexKindCpi ? KindCpi : KindRpi;
    setWindowTitle(QString::fromStdString(
        MakeCaption(fileKind, kind_ == IndexKindCpi ? "Enter CPI" : "Enter RPI")));
}

// Takes the window's present size on each call, so a cover shown again after a resize still fits.
void TEnterIndex::ShowModestyPanel() {
    modestyPanel_->setGeometry(rect());
    modestyPanel_->raise();
    modestyPanel_->show();
}

void TEnterIndex::HideModestyPanel() {
    modestyPanel_->hide();
    // Commands are brought up to date before the grid takes the focus, so the buttons match the
    // selected cell when the user can first type.
    UpdateCommands();
    mainGrid_->setFocus();
}

// ---- Activation, closing and saving ----

bool TEnterIndex::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) FormActivate();
    if (event->type() == QEvent::WindowDeactivate) FormDeactivate();
    return QWidget::event(event);
}

void TEnterIndex::FormActivate() {
    GenSwitch().SetMenuHelpContexts(KindIndex);
    GenSwitch().ClearActiveName();
    // Back in this window, the next loss of focus must save again, so the mark left by
    // ReportBtnClick is cleared.
    reportRequested_ = false;
}

void TEnterIndex::FormDeactivate() {
    // In both cases the table has had its chance to be saved: closeEvent and ReportBtnClick call
    // StoreAndSave themselves.
    if (destroying_ || reportRequested_) return;
    mainGrid_->EndCellEdit();
    StoreAndSave();
}

void TEnterIndex::closeEvent(QCloseEvent* event) {
    // Set before anything else, so that a deactivation brought on by closing returns early from
    // FormDeactivate.
    destroying_ = true;
    mainGrid_->EndCellEdit();
    StoreAndSave();
    QWidget::closeEvent(event);
}

// Copies the working table into the program's table before asking for the file to be saved.
// Nothing happens while IndexSaved is set for this kind, which makes it cheap to call on each loss
// of focus. The caption is rebuilt after the save, not before it.
void TEnterIndex::StoreAndSave() {
    if (IndexSaved[static_cast<size_t>(kind_)]) return;
    IndexTable(kind_).Assign(table_);
    GenSwitch().SaveFile(kind_ == IndexKindCpi ? KindCpi : KindRpi);
    UpdateCaption();
}

// Index reports are refreshed in either case; the wider refresh and the caption are skipped while
// FilesReloaded is set.
void TEnterIndex::NotifyIndexChanged() {
    PortSwitch().RefreshIndexReports();
    if (!FilesReloaded) {
        PortSwitch().RefreshAll();
        UpdateCaption();
    }
}

// ---- Commands ----

void TEnterIndex::UpdateCommands() {
    const int year = SelectedYear();
    const int month = SelectedMonth();
    // Ratios need a positive value to divide by. Years count from 0 but the table's rows from 1,
    // so 1982 is Values[1]. Month 0 is the year column and is ruled out before the table is read.
    const bool value =
        month >= 1 && table_.Values[static_cast<size_t>(year + 1)][static_cast<size_t>(month)] > 0;
    for (const char* name :
         {"RatioBtn", "Edit_Ratio", "PopupRatio", "InverseBtn", "Edit_Inverse", "PopupInverse"})
        findChild<QAction*>(name)->setEnabled(value);
    for (const char* name : {"DecimalsBtn", "Edit_Decimals", "PopupDecimals"})
        findChild<QAction*>(name)->setEnabled(view_ == ViewIndex);
    const std::pair<const char*, int> views[] = {{"Index", IndexViewValues},
                                                 {"Ratio", IndexViewRatio},
                                                 {"Inverse", IndexViewInverse},
                                                 {"Inflation", IndexViewInflation}};
    // The three action names are put together from one stem: "Ratio" gives RatioBtn, Edit_Ratio
    // and PopupRatio. New views must follow the same pattern.
    for (const auto& [name, view] : views) {
        const QString item = name;
        findChild<QAction*>(item + "Btn")->setChecked(view_ == view);
        findChild<QAction*>("Edit_" + item)->setChecked(view_ == view);
        findChild<QAction*>("Popup" + item)->setChecked(view_ == view);
    }
    for (const char* name : {"WayBtn", "Edit_MoveDown", "PopupMoveDown"})
        findChild<QAction*>(name)->setChecked(enterDown_);
    // The view is tested as well because the inflation view also sets decimals_ to 2, which would
    // otherwise tick an item that is disabled there.
    for (const char* name : {"Edit_Decimals", "PopupDecimals"})
        findChild<QAction*>(name)->setChecked(decimals_ == 2 && view_ == ViewIndex);
    // Disarms Rebase once the user has moved on. Armed at March 1990 in the opening view the state
    // is {8, 3, 0, 1, 0}; with April selected it is {8, 4, 0, 1, 0}, and the two differ.
    if (rebaseArmed_ && ArmedState() != armedAt_) ArmRebase(false);
    SyncScrollBars();
}

// Stores the new view before refilling the rows. The selected cell may be lost, as views without
// editing reset the selection, so callers must note the year and month beforehand and call
// SelectGridCell afterwards.
void TEnterIndex::SetView(int view, int decimals, double base, bool editing) {
    view_ = view;
    decimals_ = decimals;
    base_ = base;
    FillRows();
    mainGrid_->SetEditMode(editing);
    // The views of ratios and rates select a cell, as editing does, but edit none.
    if (!editing) {
        // Follows SetEditMode so that these two options end up off whatever that call has set.
        mainGrid_->SetOptions(mainGrid_->Options() & ~goRowSelect & ~goEditing);
        mainGrid_->ResetSelection();
    }
    // ReportBtnClick can ask for two reports, one of index values and one of inflation, so the
    // ratio views offer none.
    findChild<QAction*>("ReportBtn")
        ->setEnabled(view == IndexViewValues || view == IndexViewInflation);
}

void TEnterIndex::Edit_IndexClick() {
    if (view_ != IndexViewValues) {
        const int year = SelectedYear(), month = SelectedMonth();
        // Uses indexDecimals_ because the other views overwrite decimals_ with 2 or 3; the user's
        // choice of 1 or 2 places is kept there.
        SetView(IndexViewValues, indexDecimals_, 1.0, true);
        SelectGridCell(year, month);
    }
    // Needed even when the view stays the same: clicking the button that was already down has just
    // released it, and this presses it in again.
    UpdateCommands();
    mainGrid_->setFocus();
}

void TEnterIndex::Edit_RatioClick() {
    ShowRatios(IndexViewRatio);
}

void TEnterIndex::Edit_InverseClick() {
    ShowRatios(IndexViewInverse);
}

// Makes the selected month's value the base of the view. With 200.0 selected, a month at 210.0 has
// the ratio 1.050 and the inverse 0.952 by the formulas in the buttons' hints. Without a positive
// value, or when both base and view are unchanged, the grid is left alone and just the ticks are
// refreshed.
void TEnterIndex::ShowRatios(int view) {
    const int year = SelectedYear(), month = SelectedMonth();
    const double value =
        month >= 1 ? table_.Values[static_cast<size_t>(year + 1)][static_cast<size_t>(month)] : 0;
    if (value > 0 && (value != base_ || view_ != view)) {
        mainGrid_->EndCellEdit();
        SetView(view, 3, value, false);
        SelectGridCell(year, month);
    }
    UpdateCommands();
    mainGrid_->setFocus();
}

void TEnterIndex::Edit_InflationClick() {
    if (view_ != IndexViewInflation) {
        const int year = SelectedYear(), month = SelectedMonth();
        mainGrid_->EndCellEdit();
        // Passes base_ through unchanged, since it is the ratio views that choose a base.
        SetView(IndexViewInflation, 2, base_, false);
        SelectGridCell(year, month);
    }
    UpdateCommands();
    mainGrid_->setFocus();
}

void TEnterIndex::Edit_MoveDownClick() {
    enterDown_ = !enterDown_;
    // 1 moves down and 2 moves along when Enter is pressed.
    mainGrid_->EnterDirection = enterDown_ ? 1 : 2;
    UpdateCommands();
}

void TEnterIndex::Edit_DecimalsClick() {
    if (view_ == IndexViewValues) {
        // Switches between 1 and 2 places and stores the result twice: decimals_ for the current
        // view, indexDecimals_ for coming back to it from another.
        decimals_ = indexDecimals_ = decimals_ == 1 ? 2 : 1;
        findChild<QAction*>("DecimalsBtn")->setText(decimals_ == 2 ? "123.12" : "123.1");
        mainGrid_->EndCellEdit();
        Relayout();
    }
    UpdateCommands();
}

// The order matters. The table is saved first, then reportRequested_ is raised, so that when the
// report takes the focus FormDeactivate returns without ending the edit or saving again.
void TEnterIndex::ReportBtnClick() {
    mainGrid_->EndCellEdit();
    StoreAndSave();
    reportRequested_ = true;
    PortSwitch().ShowIndexReport(kind_, view_ == IndexViewInflation ? 1 : 0);
}

std::array<int, 5> TEnterIndex::ArmedState() const {
    return {SelectedYear(), SelectedMonth(), view_, decimals_, enterDown_ ? 1 : 0};
}

// Armed, Rebase shows pressed in: the next press runs it.
void TEnterIndex::ArmRebase(bool on) {
    rebaseArmed_ = on;
    // Also written when disarming, which does no harm, as UpdateCommands compares it just while
    // rebaseArmed_ is true.
    armedAt_ = ArmedState();
    for (const char* name : {"RebaseBtn", "Edit_RebaseIndex"})
        findChild<QAction*>(name)->setChecked(on);
}

void TEnterIndex::Edit_RebaseIndexClick() {
    // One press arms the rebase; the next runs it, unless another command came between.
    if (!rebaseArmed_) {
        ArmRebase(true);
        return;
    }
    // Disarmed before the run, so the buttons come up at once and a later press starts again with
    // arming.
    ArmRebase(false);
    RunRebase();
}

// Runs the rebase dialog and lets the user take the result back. After Accepted, the new values
// are read from the program's table, so both that table and table_ have to be restored from the
// backup on Cancel. If the dialog is dismissed, neither is touched here.
void TEnterIndex::RunRebase() {
    mainGrid_->EndCellEdit();
    TIndexData backup;
    backup.Assign(table_);
    // The dialog has the main form as parent, yet unique_ptr deletes it when this method ends, so
    // dialogs do not pile up there.
    auto dialog = std::make_unique<TRebaseDlg>(ApplicationMainForm());
    dialog->SetIndexKind(kind_);
    if (dialog->exec() == QDialog::Accepted) {
        table_.Assign(IndexTable(kind_));
        FillRows();
        const int answer = ShowTaskMessage(
            "Save Rebased Index",
            "Do you want to save this rebased index or cancel and go back to the original "
            "index?\r\rYou will not have another opportunity to cancel.\r\rClick OK to save the "
            "new values.\rClick Cancel to go back to the original index.\r\r( If you are not "
            "sure, click Cancel. )",
            true, mbOKCancel, mtConfirmation);
        if (answer == mrOk) {
            // Marks the table as unsaved and leaves the writing to the next StoreAndSave, on loss
            // of focus, closing or command. Cancel leaves the flag as it was, so edits made before
            // the rebase still count as unsaved.
            IndexSaved[static_cast<size_t>(kind_)] = false;
            UpdateCaption();
        } else {
            table_.Assign(backup);
            IndexTable(kind_).Assign(table_);
            FillRows();
        }
    }
    UpdateCommands();
    mainGrid_->setFocus();
}
