/*
 * Builds and runs the chart window: a tool bar, menus, the drawing area and a scroll bar for its
 * table. OpenPieBarChart either brings forward the window already open under a tag or makes a new
 * one, whose constructor reads its kind and title from globals. A change of figures or form is
 * followed by the tool bar, the scroll range and the drawing, in that order. The menus and the
 * tool bar share their handlers, and the kind of file behind the chart decides the caption and the
 * save command.
 */
#include "PieBarChart.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QScrollBar>
#include <QToolBar>
#include <QWheelEvent>

#include "FileKinds.h"
#include "GeneralPopupMenu.h"
#include "Globals.h"
#include "MainCommand.h"
#include "MdiWindows.h"
#include "PieScreenData.h"
#include "PresentationSettings.h"
#include "QtText.h"
#include "SetupFile.h"
#include "SwitchServices.h"
#include "WindowPlace.h"

namespace {

// The help context of the specify-report command while it is disabled.
constexpr int NoSpecifyHelpContext = 4600;

// The file kind of a document kind: its caption, menus and save command.
int FileKindOf(int docKind) {
    return docKind == PieBarBank        ? KindBank
           : docKind == PieBarPortfolio ? KindPortfolio
                                        : KindCompanies;
}

QAction* AddMenuItem(QObject* owner, QMenu* menu, const char* name, const QString& caption,
                     const std::function<void()>& run) {
    // The owner is the context of the connection, so the command can no longer run once the owner
    // is gone. The action is returned for callers that add a shortcut or a check mark.
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    QObject::connect(action, &QAction::triggered, owner, run);
    return action;
}

} // namespace

// PieBarDocKind and PieBarTitle must be set before a window is made; a kind outside 0 to 3 is
// brought to the nearer end, so 7 becomes 3. The widgets are built first, because the calls at the
// end work on them.
TPieBarChart::TPieBarChart(TPopupFactory popupFactory, QWidget* parent)
    : QWidget(parent), docKind_(std::clamp(PieBarDocKind, 0, 3)), title_(PieBarTitle) {
    setObjectName(QStringLiteral("TPieBarChart"));
    setMinimumSize(150, 150);
    CreateFocusPanel();
    screen_ = new TPieScreenData(this);
    screen_->SetData(&data_);
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setObjectName(QStringLiteral("TableScrollBar"));
    // The scroll bar counts from 0 and the table's rows from 1, so position 0 puts row 1 at the
    // top.
    connect(scrollBar_, &QScrollBar::valueChanged, this,
            [this](int position) { screen_->SetFirstRow(position + 1); });
    CreateToolBar();
    CreateAnalysisMenu();
    CreatePopupMenu(popupFactory);
    modestyPanel_ = new QWidget(this);
    modestyPanel_->setObjectName(QStringLiteral("ModestyPanel"));
    modestyPanel_->setAutoFillBackground(true);
    modestyPanel_->hide();
    UpdateCaption();
    TakeChoices();
    FillLists();
    RebuildData();
    UpdateToolBar();
}

// ---- Building ----

// The window's keyboard focus rests on a one-pixel panel at its top left corner: the main
// window gives the focus back to it when a dialog the window raised (the file dialog of "Save
// chart to file", a Specify dialog) closes, and so keeps this window the active one.
void TPieBarChart::CreateFocusPanel() {
    focusPanel_ = new QWidget(this);
    focusPanel_->setObjectName(QStringLiteral("FocusPanel"));
    focusPanel_->setFocusPolicy(Qt::StrongFocus);
    focusPanel_->setAutoFillBackground(true);
    QPalette red = focusPanel_->palette();
    red.setColor(QPalette::Window, Qt::red);
    focusPanel_->setPalette(red);
    setFocusProxy(focusPanel_);
}

void TPieBarChart::CreateToolBar() {
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("ToolBar"));
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // An action group is exclusive by default: checking one of its buttons clears the other. The
    // groups for depth, place and order below work the same way.
    auto* barOrPie = new QActionGroup(this);
    barOrPie->addAction(
        AddToggle("ShowBarItem", "Bar", "Show bar chart", &TPieBarChart::ShowBarItemClick));
    barOrPie->addAction(
        AddToggle("ShowPieItem", "Pie", "Show pie chart", &TPieBarChart::ShowPieItemClick));
    AddListPair(methodList_, methodLabel_, "MethodComboBox", &TPieBarChart::MethodComboBoxChange);
    AddListPair(basisList_, basisLabel_, "BasicComboBox", &TPieBarChart::BasicComboBoxChange);
    AddToggle("CostsItem", "Costs", "Show pie chart of costs", &TPieBarChart::CostsPieItemClick);
    // The company charts name the company or period before what is charted of it.
    const bool company = docKind_ == PieBarPrices || docKind_ == PieBarResults;
    if (company)
        AddListPair(divideList_, divideLabel_, "DivideComboBox",
                    &TPieBarChart::DivideComboBoxChange);
    AddListPair(contentsList_, contentsLabel_, "ContentsComboBox",
                &TPieBarChart::ContentsComboBoxChange);
    // This test is the reverse of the one above, so the divide list is made exactly once and only
    // its place differs.
    if (!company)
        AddListPair(divideList_, divideLabel_, "DivideComboBox",
                    &TPieBarChart::DivideComboBoxChange);
    toolBar_->addSeparator();
    auto* depth = new QActionGroup(this);
    depth->addAction(
        AddToggle("Show3DItem", "3D", "Show chart in 3D", &TPieBarChart::Show3DItemClick));
    depth->addAction(
        AddToggle("Show2DItem", "2D", "Show flat chart", &TPieBarChart::Show2DItemClick));
    auto* place = new QActionGroup(this);
    place->addAction(AddToggle("ShowLeftItem", "Left", "Chart on left; table of names on right",
                               &TPieBarChart::ShowLeftItemClick));
    place->addAction(AddToggle("ShowCentredItem", "Centred", "Chart in centre; names next to chart",
                               &TPieBarChart::ShowCentredItemClick));
    auto* order = new QActionGroup(this);
    order->addAction(AddToggle("SortNormItem", "Norm", "Sort chart into normal order",
                               &TPieBarChart::Bar_SortNormClick));
    order->addAction(AddToggle("SortSizeItem", "Size", "Sort chart into size order",
                               &TPieBarChart::Bar_SortSizeClick));
    AddToggle("HideZerosItem", "Hide Zeros", "Press to show/hide bars of zero size",
              &TPieBarChart::Bar_HideZerosClick);
    AddToggle("PercentItem", "Percent", "Press to show scale in percent",
              &TPieBarChart::Bar_ShowPercentClick);
    // AddToggle makes its buttons checkable; those that only carry out a command, such as this one
    // and the two move buttons, turn that off again.
    AddToggle("DateItem", "Date", "Base date", &TPieBarChart::Bar_DateClick)->setCheckable(false);
    toolBar_->addSeparator()->setObjectName(QStringLiteral("MoveSpacer"));
    AddToggle("MoveLeftItem", "<", "Move bars/slices one name up the list",
              &TPieBarChart::MoveLeftItemClick)
        ->setCheckable(false);
    AddToggle("MoveRightItem", ">", "Move bars/slices one name down the list",
              &TPieBarChart::MoveRightItemClick)
        ->setCheckable(false);
    AddToggle("ShowOthersItem", "Others",
              "Show one bar/slice representing total value of all other bars/slices not shown "
              "in the chart",
              &TPieBarChart::ShowOthersItemClick);
}

// The new widgets are stored in the caller's members through the references, and the tool bar
// takes them over when they are added. MethodComboBox, for example, gives the label MethodLabel
// and the tool bar actions MethodLabelItem and MethodComboBoxItem.
void TPieBarChart::AddListPair(QComboBox*& list, QLabel*& label, const char* name,
                               void (TPieBarChart::*change)()) {
    list = new QComboBox;
    list->setObjectName(QString::fromLatin1(name));
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    label = new QLabel;
    label->setObjectName(QString::fromLatin1(name).replace("ComboBox", "Label"));
    label->setBuddy(list);
    toolBar_->addWidget(label)->setObjectName(label->objectName() + "Item");
    toolBar_->addWidget(list)->setObjectName(list->objectName() + "Item");
    // The activated signal comes only from the user's choice, so filling a list or setting its row
    // in code does not run the change handler.
    connect(list, &QComboBox::activated, this, change);
}

QAction* TPieBarChart::AddToggle(const char* name, const QString& caption, const QString& hint,
                                 void (TPieBarChart::*handler)()) {
    QAction* action = toolBar_->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(hint);
    action->setCheckable(true);
    // The triggered signal is not sent by setChecked, so code can set a button's state without
    // running its handler.
    connect(action, &QAction::triggered, this, handler);
    return action;
}

void TPieBarChart::CreateAnalysisMenu() {
    // It stands for the main window's Analysis menu while this window is active.
    analysisMenu_ = new QMenu(QStringLiteral("&Analysis"), this);
    analysisMenu_->setObjectName(QStringLiteral("BarAnalysisMenu"));
    SetMenuGroup(analysisMenu_, 5);
    const struct {
        const char* Name;
        const char* Caption;
        const char* MainCommand;
        int Kind;
    } charts[] = {
        {"Bar_PortfolioBarChart", "Portfolio &bar chart", "Analysis_PortfolioBar", KindPortfolio},
        {"Bar_PortfolioPieChart", "Portfolio &pie chart", "Analysis_PortfolioPie", KindPortfolio},
        {"Bar_BankBarChart", "Bank ba&r chart", "Analysis_BankBar", KindBank},
        {"Bar_BankPieChart", "Bank pi&e chart", "Analysis_BankPie", KindBank},
        {"Bar_PricesBarChart", "Pri&ces bar chart", "Analysis_PricesBar", KindCompanies},
        {"Bar_ResultsBarChart", "Re&sults bar chart", "Analysis_ResultsBar", KindCompanies},
    };
    for (const auto& chart : charts) {
        // The lambda outlives the local array, so it takes the pointer to the literal, which lasts
        // as long as the program, and not a reference to the row.
        const char* command = chart.MainCommand;
        QAction* item =
            AddMenuItem(this, analysisMenu_, chart.Name, QString::fromLatin1(chart.Caption),
                        [command] { RunMainCommand(command); });
        // Each chart needs a file of its kind.
        const auto kind = static_cast<size_t>(chart.Kind);
        // The state is read afresh each time the menu opens, so opening or closing a file needs no
        // call to this window.
        connect(analysisMenu_, &QMenu::aboutToShow, item,
                [item, kind] { item->setEnabled(FileOpen[kind]); });
    }
    specifyMenu_ = analysisMenu_->addMenu(QStringLiteral("&Specify"));
    specifyMenu_->setObjectName(QStringLiteral("Bar_Specify"));
    QMenu* m = specifyMenu_;
    AddMenuItem(this, m, "Bar_Method", QStringLiteral("&Method..."), [this] { Bar_MethodClick(); });
    AddMenuItem(this, m, "Bar_Basis", QStringLiteral("&Basis..."), [this] { Bar_BasisClick(); });
    AddMenuItem(this, m, "Bar_Contents", QStringLiteral("&Contents..."),
                [this] { Bar_ContentsClick(); });
    AddMenuItem(this, m, "Bar_Divide", QStringLiteral("&Divide..."), [this] { Bar_DivideClick(); });
    AddMenuItem(this, m, "Bar_Date", QStringLiteral("Da&te..."), [this] { Bar_DateClick(); });
    QMenu* layout = m->addMenu(QStringLiteral("&Layout"));
    layout->setObjectName(QStringLiteral("Bar_Layout"));
    // The function run receives the new check state. Entries that stand for a pair of buttons,
    // such as 3D and 2D, use it to pick one of two handlers; the others ignore it and call the
    // same handler as their button.
    const auto toggle = [&](QMenu* menu, const char* name, const QString& caption,
                            const std::function<void(bool)>& run) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, run);
    };
    toggle(layout, "Bar_3D", QStringLiteral("Chart &3D"),
           [this](bool on) { on ? Show3DItemClick() : Show2DItemClick(); });
    toggle(layout, "Bar_Left", QStringLiteral("Chart on &left"),
           [this](bool on) { on ? ShowLeftItemClick() : ShowCentredItemClick(); });
    toggle(layout, "Bar_HideZeros", QStringLiteral("Hide &zero bars"),
           [this](bool) { Bar_HideZerosClick(); });
    toggle(layout, "Bar_Percent", QStringLiteral("Chart in &percent"),
           [this](bool) { Bar_ShowPercentClick(); });
    toggle(layout, "Bar_PieOfCosts", QStringLiteral("&Pie of costs"),
           [this](bool) { CostsPieItemClick(); });
    QMenu* sort = m->addMenu(QStringLiteral("&Sort"));
    sort->setObjectName(QStringLiteral("Bar_Sort"));
    toggle(sort, "Bar_SortNormal", QStringLiteral("&Normal order"),
           [this](bool) { Bar_SortNormClick(); });
    toggle(sort, "Bar_SortSize", QStringLiteral("Sort by &size"),
           [this](bool) { Bar_SortSizeClick(); });
}

void TPieBarChart::CreatePopupMenu(TPopupFactory popupFactory) {
    popupMenu_ = new QMenu(this);
    popupMenu_->setObjectName(QStringLiteral("PopupMenu"));
    QMenu* m = popupMenu_;
    AddMenuItem(this, m, "PopupPrint", QStringLiteral("&Print..."), [] {
        GenSwitch().PrintActiveWindow();
    })->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    AddMenuItem(this, m, "PopupSaveChart", QStringLiteral("Sa&ve chart to file..."),
                [] { RunMainCommand("Reports_SaveToFile"); });
    QMenu* specify = m->addMenu(QStringLiteral("Specif&y chart"));
    specify->setObjectName(QStringLiteral("PopupSpecify"));
    AddMenuItem(this, specify, "PopupMethod", QStringLiteral("&Method..."),
                [this] { Bar_MethodClick(); });
    AddMenuItem(this, specify, "PopupBasis", QStringLiteral("&Basis..."),
                [this] { Bar_BasisClick(); });
    AddMenuItem(this, specify, "PopupContents", QStringLiteral("Co&ntents..."),
                [this] { Bar_ContentsClick(); });
    AddMenuItem(this, specify, "PopupDivide", QStringLiteral("&Divide..."),
                [this] { Bar_DivideClick(); });
    QMenu* options = m->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("PopupOptions"));
    // Qt flips the check mark with each click and the lambda flips buttonBar_; the layout then
    // shows or hides the bar.
    QAction* buttonBar = AddMenuItem(this, options, "PopupShowButtonBar",
                                     QStringLiteral("Show &button bar"), [this] {
                                         buttonBar_ = !buttonBar_;
                                         LayOutWindow();
                                     });
    buttonBar->setCheckable(true);
    buttonBar->setChecked(true);
    QAction* landscape =
        AddMenuItem(this, options, "PopupLandscape", QStringLiteral("Print &landscape"), [] {
            // Only 1 counts as landscape: 1 becomes 0, and any other value becomes 1. The setting
            // is a global, not one of this window, and the changed flag marks its part of the
            // setup. The colour entry below works likewise.
            ChartDefaults.Landscape = ChartDefaults.Landscape == 1 ? 0 : 1;
            SetupFile.Changed[SetupPartPres] = true;
        });
    landscape->setCheckable(true);
    landscape->setChecked(ChartDefaults.Landscape == 1);
    QAction* colour =
        AddMenuItem(this, options, "PopupColour", QStringLiteral("Print in c&olour"), [] {
            ChartDefaults.Color = ChartDefaults.Color == 1 ? 0 : 1;
            SetupFile.Changed[SetupPartPres] = true;
        });
    colour->setCheckable(true);
    colour->setChecked(ChartDefaults.Color == 1);
    if (popupFactory != nullptr) {
        m->addSeparator();
        TGeneralPopupMenu* kindMenu = popupFactory(this);
        m->addMenu(kindMenu->Entries);
        m->addMenu(kindMenu->Reports);
    }
    m->addSeparator();
    // The kind is copied into the command, so saving goes to the file kind this window had when
    // its menu was built.
    const int fileKind = FileKindOf(docKind_);
    AddMenuItem(this, m, "PopupSaveFile", QStringLiteral("&Save file"),
                [fileKind] { GenSwitch().SaveCommand(fileKind); });
    // Ctrl+F4 closes it as it closes every other window.
    AddMenuItem(this, m, "PopupClose", QStringLiteral("&Close window"), [this] {
        close();
    })->setShortcut(QKeySequence(QStringLiteral("Ctrl+F4")));
}

// ---- Layout and drawing ----

void TPieBarChart::LayOutWindow() {
    // The tool bar gives way when the window is low: at the minimum height of 150 it is hidden,
    // and from 151 it is shown if buttonBar_ is on. Hidden, it takes no height, so the screen
    // starts at the top.
    const bool bar = buttonBar_ && height() > 150;
    toolBar_->setVisible(bar);
    const int top = bar ? toolBar_->sizeHint().height() : 0;
    toolBar_->setGeometry(0, 0, width(), top);
    // The strip for the scroll bar is 2 per cent of the width plus 7, at most 19: a width of 400
    // gives 8 + 7 = 15, a width of 600 gives 19, and wider windows no more.
    const int panel = std::min(static_cast<int>(std::lround(width() * 2 / 100.0)) + 7, 19);
    // A centred chart has no scroll bar, and otherwise it shows only when rows lie beyond the
    // view; the screen then gives up the strip to it.
    const bool scroll = !screen_->Centred() && scrollBar_->maximum() > 0;
    const int screenWidth = scroll ? width() - panel : width();
    screen_->setGeometry(0, top, screenWidth, height() - top);
    scrollBar_->setGeometry(width() - panel + 1, top, panel - 2, height() - top);
    scrollBar_->setVisible(scroll);
    modestyPanel_->setGeometry(rect());
    focusPanel_->setGeometry(0, 0, 1, 1);
    // Raising it keeps the widgets laid out above from covering it.
    focusPanel_->raise();
}

// Sets the range from the rows that do not fit and goes back to the top. With 20 names in a table
// of shares there are 23 rows; if 15 fit, the range is 0 to 8, and position 8 shows rows 9 to 23.
// The layout comes last because the new maximum decides whether the scroll bar is shown.
void TPieBarChart::ResetScrollBar() {
    const bool shares = data_.TableLayout == TableShares;
    // The table of shares ends with its rules and total.
    const int rows = data_.Table.Count + (shares ? 3 : 0);
    const int visible = std::max(screen_->TableVisibleRows(), 1);
    // With the signals blocked, the range and value can change without reaching the screen
    // half-way; SetFirstRow below then does what the signal would have done.
    const QSignalBlocker quiet(scrollBar_);
    scrollBar_->setRange(0, std::max(rows - visible, 0));
    scrollBar_->setPageStep(visible);
    scrollBar_->setValue(0);
    screen_->SetFirstRow(1);
    LayOutWindow();
}

void TPieBarChart::Redraw() {
    screen_->Refresh();
}

void TPieBarChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The screen needs its new size before its visible rows are counted, so the layout comes
    // first; ResetScrollBar lays out again once the range is known. Each resize therefore returns
    // the table to its first row.
    LayOutWindow();
    ResetScrollBar();
}

void TPieBarChart::wheelEvent(QWheelEvent* event) {
    if (!scrollBar_->isVisible()) return;
    // One row for each wheel event, whatever the size of its delta; setValue keeps the position
    // within the range at both ends.
    scrollBar_->setValue(scrollBar_->value() + (event->angleDelta().y() < 0 ? 1 : -1));
    event->accept();
}

void TPieBarChart::contextMenuEvent(QContextMenuEvent* event) {
    popupMenu_->popup(event->globalPos());
}

bool TPieBarChart::event(QEvent* event) {
    // The main window's own activation (a dialog closed, the user back from another program)
    // reaches every window inside it: only the window in front takes it, so that a chart behind
    // another window does not take the focus and come in front of it.
    if (event->type() == QEvent::WindowActivate && IsActiveForm(this)) {
        // A control of this window that has the focus keeps it, such as a list of the tool bar;
        // otherwise, also when nothing has the focus, the panel takes it.
        if (!isAncestorOf(QApplication::focusWidget())) focusPanel_->setFocus();
        GenSwitch().ClearActiveName();
        GenSwitch().SetMenuHelpContexts(FileKindOf(docKind_));
        GenSwitch().EnablePrintCommands(true);
        // The window holds no report to specify; a report behind it must not leave the
        // command on, where it would do nothing. The child in front takes the main window's
        // activation last, so this holds whatever the windows behind did.
        GenSwitch().EnableSpecifyCommand(false, NoSpecifyHelpContext);
    } else if (event->type() == QEvent::WindowDeactivate) {
        GenSwitch().EnablePrintCommands(false);
    }
    return QWidget::event(event);
}

// ---- What the switches call ----

void TPieBarChart::ShowModestyPanel() {
    // The size is set again and the panel raised because it must cover everything, the focus panel
    // included, until HideModestyPanel.
    modestyPanel_->setGeometry(rect());
    modestyPanel_->raise();
    modestyPanel_->show();
}

void TPieBarChart::HideModestyPanel() {
    modestyPanel_->hide();
}

void TPieBarChart::ShowBarOrPie(bool bar) {
    // Compared before bar_ is overwritten. Choosing the same form again skips the rebuild and the
    // scroll reset, so the table keeps its position.
    const bool changed = bar != bar_;
    bar_ = bar;
    if (docKind_ == PieBarPortfolio) PieBarChoices.PortfolioBar = bar;
    if (docKind_ == PieBarBank) PieBarChoices.BankBar = bar;
    screen_->SetBarMode(bar);
    if (docKind_ == PieBarResults) {
        // The pie of a result set is the pie of its costs: other figures.
        costs_ = !bar;
        if (changed) RebuildData();
    } else {
        // The per cent scale belongs to the bars only.
        ApplyPercentFlag();
    }
    UpdateToolBar();
    if (changed) ResetScrollBar();
    Redraw();
}

void TPieBarChart::UpdateCaption() {
    setWindowTitle(QString::fromStdString(MakeCaption(FileKindOf(docKind_), title_)));
}

void TPieBarChart::RefreshChart() {
    // The scroll range is reckoned from the rows in data_, so it follows the rebuild, and the
    // drawing comes last, when figures, range and layout agree.
    FillLists();
    RebuildData();
    UpdateToolBar();
    ResetScrollBar();
    Redraw();
}

int TPieBarChart::PrintOrSave(int separatorKind, const std::string& fileName, int copies) {
    (void)separatorKind;
    return PrintChart(fileName, copies);
}

int TPieBarChart::PrintChart(const std::string& fileName, int copies) {
    return screen_->PrintOrSave(fileName, copies);
}

TPieBarChart* OpenPieBarChart(int docKind, int tag, bool bar, const std::string& title,
                              TPieBarChart::TPopupFactory popupFactory) {
    // A refusal comes before the globals and stored choices are touched, so they stay as they
    // were.
    if (!GenSwitch().CanOpenWindow()) return nullptr;
    PieBarDocKind = docKind;
    PieBarTitle = title;
    if (docKind == PieBarPortfolio) PieBarChoices.PortfolioBar = bar;
    if (docKind == PieBarBank) PieBarChoices.BankBar = bar;
    // The cast gives null both when no window has the tag and when the one that has it is of
    // another type; a new window is made in either case.
    auto* window = qobject_cast<TPieBarChart*>(FindOpenWindow(tag));
    if (window != nullptr) {
        window->ShowBarOrPie(bar);
        // The panel covers the chart while the window comes forward, and is taken away below once
        // it is in place.
        window->ShowModestyPanel();
        BringForward(window);
    } else {
        window = new TPieBarChart(popupFactory);
        ShowMdiWindow(window, tag);
    }
    window->HideModestyPanel();
    return window;
}
