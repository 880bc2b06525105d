#include "PieBarChart.h"

#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "BankAccount.h"
#include "FileKinds.h"
#include "GeneralPopupMenu.h"
#include "MainCommand.h"
#include "PieBarBuilders.h"
#include "PieBarChoices.h"
#include "PieScreenData.h"
#include "Portfolio.h"
#include "PresentationSettings.h"
#include "QtText.h"
#include "SetupFile.h"
#include "SpecifyBarDialog.h"
#include "SwitchServices.h"
#include "WindowPlace.h"

namespace {

// The file kind of a document kind: its caption, menus and save command.
int FileKindOf(int docKind) {
    return docKind == PieBarBank        ? KindBank
           : docKind == PieBarPortfolio ? KindPortfolio
                                        : KindCompanies;
}

void FillList(QComboBox* list, const std::vector<std::string>& texts, int chosen) {
    const QSignalBlocker quiet(list);
    list->clear();
    for (const std::string& text : texts)
        list->addItem(ToQString(text));
    list->setCurrentIndex(std::clamp(chosen, 0, std::max(list->count() - 1, 0)));
}

QLabel* ListLabel(const QString& caption, QComboBox* list) {
    auto* label = new QLabel(caption);
    label->setToolTip(list->toolTip());
    label->setBuddy(list);
    return label;
}

} // namespace

TPieBarChart::TPieBarChart(TPopupFactory popupFactory, QWidget* parent)
    : QWidget(parent), docKind_(std::clamp(PieBarDocKind, 0, 3)), title_(PieBarTitle) {
    setObjectName(QStringLiteral("TPieBarChart"));
    setMinimumSize(150, 150);
    screen_ = new TPieScreenData(this);
    screen_->SetData(&data_);
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setObjectName(QStringLiteral("TableScrollBar"));
    connect(scrollBar_, &QScrollBar::valueChanged, this,
            [this](int position) { screen_->SetFirstRow(position + 1); });
    CreateToolBar();
    CreatePopupMenu(popupFactory);
    modestyPanel_ = new QWidget(this);
    modestyPanel_->setObjectName(QStringLiteral("ModestyPanel"));
    modestyPanel_->setAutoFillBackground(true);
    modestyPanel_->hide();
    UpdateCaption();
    TakeChoices();
    setProperty("chartKind", bar_ ? 1 : 0);
    FillLists();
    RebuildData();
    UpdateToolBar();
}

// ---- Building ----

void TPieBarChart::CreateToolBar() {
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("ToolBar"));
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* barOrPie = new QActionGroup(this);
    barOrPie->addAction(
        AddToggle("ShowBarItem", "Bar", "Show bar chart", &TPieBarChart::ShowBarItemClick));
    barOrPie->addAction(
        AddToggle("ShowPieItem", "Pie", "Show pie chart", &TPieBarChart::ShowPieItemClick));
    contentsList_ = new QComboBox;
    contentsList_->setObjectName(QStringLiteral("ContentsComboBox"));
    contentsList_->setToolTip(docKind_ == PieBarBank
                                  ? QStringLiteral("Select contents (eg. all entries, debits only)")
                                  : QStringLiteral("Select contents (eg. value, cost, gain)"));
    contentsLabel_ = ListLabel(QStringLiteral("  Contents:  "), contentsList_);
    toolBar_->addWidget(contentsLabel_);
    toolBar_->addWidget(contentsList_);
    connect(contentsList_, &QComboBox::activated, this, &TPieBarChart::ContentsComboBoxChange);
    if (docKind_ == PieBarPortfolio) {
        divideList_ = new QComboBox;
        divideList_->setObjectName(QStringLiteral("DivideComboBox"));
        divideList_->setToolTip(
            QStringLiteral("Select how to divide contents (eg. by security, type of security)"));
        divideLabel_ = ListLabel(QStringLiteral("    Divide:  "), divideList_);
        toolBar_->addWidget(divideLabel_);
        toolBar_->addWidget(divideList_);
        connect(divideList_, &QComboBox::activated, this, &TPieBarChart::DivideComboBoxChange);
    }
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

QAction* TPieBarChart::AddToggle(const char* name, const QString& caption, const QString& hint,
                                 void (TPieBarChart::*handler)()) {
    QAction* action = toolBar_->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(hint);
    action->setCheckable(true);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

void TPieBarChart::CreatePopupMenu(TPopupFactory popupFactory) {
    popupMenu_ = new QMenu(this);
    popupMenu_->setObjectName(QStringLiteral("PopupMenu"));
    QMenu* m = popupMenu_;
    const auto item = [&](QMenu* menu, const char* name, const QString& caption,
                          const std::function<void()>& run) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, run);
        return action;
    };
    item(m, "PopupPrint", QStringLiteral("&Print..."), [] {
        GenSwitch().PrintActiveWindow();
    })->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    item(m, "PopupSaveChart", QStringLiteral("Sa&ve chart to file..."),
         [] { RunMainCommand("Reports_SaveToFile"); });
    QMenu* specify = m->addMenu(QStringLiteral("Specif&y chart"));
    specify->setObjectName(QStringLiteral("PopupSpecify"));
    item(specify, "PopupContents", QStringLiteral("Co&ntents..."), [this] { Bar_ContentsClick(); });
    if (divideList_ != nullptr)
        item(specify, "PopupDivide", QStringLiteral("&Divide..."), [this] { Bar_DivideClick(); });
    QMenu* options = m->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("PopupOptions"));
    QAction* buttonBar =
        item(options, "PopupShowButtonBar", QStringLiteral("Show &button bar"), [this] {
            buttonBar_ = !buttonBar_;
            LayOutWindow();
        });
    buttonBar->setCheckable(true);
    buttonBar->setChecked(true);
    QAction* landscape = item(options, "PopupLandscape", QStringLiteral("Print &landscape"), [] {
        ChartDefaults.Landscape = ChartDefaults.Landscape == 1 ? 0 : 1;
        SetupFile.Changed[SetupPartPres] = true;
    });
    landscape->setCheckable(true);
    landscape->setChecked(ChartDefaults.Landscape == 1);
    QAction* colour = item(options, "PopupColour", QStringLiteral("Print in c&olour"), [] {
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
    const int fileKind = FileKindOf(docKind_);
    item(m, "PopupSaveFile", QStringLiteral("&Save file"),
         [fileKind] { GenSwitch().SaveCommand(fileKind); });
    item(m, "PopupClose", QStringLiteral("&Close window"), [this] { close(); });
}

// ---- Choices ----

void TPieBarChart::TakeChoices() {
    const TPieBarChoices& c = PieBarChoices;
    bar_ = docKind_ == PieBarBank ? c.BankBar : c.PortfolioBar;
    contents_ = docKind_ == PieBarBank ? c.BankContents : c.PortfolioContents;
    divide_ = c.PortfolioDivide;
    screen_->SetBarMode(bar_);
    screen_->Set3D(c.ThreeD);
    screen_->SetCentred(c.Centred);
}

void TPieBarChart::StoreChoices() const {
    TPieBarChoices& c = PieBarChoices;
    if (docKind_ == PieBarBank) {
        c.BankContents = contents_;
    } else {
        c.PortfolioContents = contents_;
        c.PortfolioDivide = divide_;
    }
}

TPieBarOptions TPieBarChart::Options() const {
    TPieBarOptions o;
    o.Bar = bar_;
    o.HideZeros = PieBarChoices.HideZeros;
    o.Percent = PieBarChoices.Percent && bar_;
    o.ShowOthers = showOthers_;
    o.FirstShown = firstShown_;
    o.SortOrder = PieBarChoices.SortOrder;
    o.Slices = std::max(MiscPres.Slices, 2);
    return o;
}

void TPieBarChart::FillLists() {
    if (docKind_ == PieBarBank) {
        FillList(contentsList_, BankContentsTexts(), contents_);
        return;
    }
    FillList(contentsList_, PortfolioContentsTexts(), contents_);
    FillList(divideList_, PortfolioDivideTexts(CurrentPortfolio), divide_);
}

void TPieBarChart::RebuildData() {
    const TPieBarOptions options = Options();
    if (docKind_ == PieBarBank)
        BuildBankData(data_, BankAccount, contents_, options);
    else
        BuildPortfolioData(data_, CurrentPortfolio, contents_, divide_, options);
    firstShown_ = data_.Merged ? data_.Bar.FirstShown : 1;
    StoreChoices();
}

void TPieBarChart::UpdateToolBar() {
    const TPieBarChoices& c = PieBarChoices;
    const auto set = [this](const char* name, bool checked, bool visible = true) {
        QAction* action = findChild<QAction*>(QString::fromLatin1(name));
        action->setChecked(checked);
        action->setVisible(visible);
    };
    set("ShowBarItem", bar_);
    set("ShowPieItem", !bar_);
    set("Show3DItem", c.ThreeD);
    set("Show2DItem", !c.ThreeD);
    set("ShowLeftItem", !c.Centred);
    set("ShowCentredItem", c.Centred);
    set("SortNormItem", c.SortOrder != 'S');
    set("SortSizeItem", c.SortOrder == 'S');
    set("HideZerosItem", c.HideZeros, bar_);
    set("PercentItem", c.Percent, bar_);
    const bool moving = data_.Merged;
    set("MoveLeftItem", false, moving);
    set("MoveRightItem", false, moving);
    set("ShowOthersItem", showOthers_, moving);
    findChild<QAction*>(QStringLiteral("MoveSpacer"))->setVisible(moving);
    GenSwitch().SetMenuHelpContexts(FileKindOf(docKind_));
    setProperty("HelpContext", HelpContext());
}

int TPieBarChart::HelpContext() const {
    if (docKind_ == PieBarBank) return bar_ ? 6105 : 6106;
    return bar_ ? 6101 : 6102;
}

// ---- Layout and drawing ----

void TPieBarChart::LayOutWindow() {
    const bool bar = buttonBar_ && height() > 150;
    toolBar_->setVisible(bar);
    const int top = bar ? toolBar_->sizeHint().height() : 0;
    toolBar_->setGeometry(0, 0, width(), top);
    const int panel = std::min(static_cast<int>(std::lround(width() * 2 / 100.0)) + 7, 19);
    const bool scroll = !screen_->Centred() && scrollBar_->maximum() > 0;
    const int screenWidth = scroll ? width() - panel : width();
    screen_->setGeometry(0, top, screenWidth, height() - top);
    scrollBar_->setGeometry(width() - panel + 1, top, panel - 2, height() - top);
    scrollBar_->setVisible(scroll);
    modestyPanel_->setGeometry(rect());
}

void TPieBarChart::ResetScrollBar() {
    const int rows = data_.Table.Count + 3;
    const int visible = std::max(screen_->TableVisibleRows(), 1);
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
    LayOutWindow();
    ResetScrollBar();
}

void TPieBarChart::wheelEvent(QWheelEvent* event) {
    if (!scrollBar_->isVisible()) return;
    scrollBar_->setValue(scrollBar_->value() + (event->angleDelta().y() < 0 ? 1 : -1));
    event->accept();
}

void TPieBarChart::contextMenuEvent(QContextMenuEvent* event) {
    popupMenu_->popup(event->globalPos());
}

bool TPieBarChart::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        GenSwitch().ClearActiveName();
        GenSwitch().SetMenuHelpContexts(FileKindOf(docKind_));
        GenSwitch().EnablePrintCommands(true);
    } else if (event->type() == QEvent::WindowDeactivate) {
        GenSwitch().EnablePrintCommands(false);
    }
    return QWidget::event(event);
}

// ---- What the switches call ----

void TPieBarChart::ShowModestyPanel() {
    modestyPanel_->setGeometry(rect());
    modestyPanel_->raise();
    modestyPanel_->show();
}

void TPieBarChart::HideModestyPanel() {
    modestyPanel_->hide();
}

void TPieBarChart::ShowBarOrPie(bool bar) {
    bar_ = bar;
    setProperty("chartKind", bar ? 1 : 0);
    (docKind_ == PieBarBank ? PieBarChoices.BankBar : PieBarChoices.PortfolioBar) = bar;
    screen_->SetBarMode(bar);
    // The per cent scale belongs to the bars only.
    ApplyPercent(data_, Options().Percent);
    UpdateToolBar();
    Redraw();
}

void TPieBarChart::UpdateCaption() {
    setWindowTitle(ToQString(MakeCaption(FileKindOf(docKind_), title_)));
}

void TPieBarChart::RefreshChart() {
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

// ---- Commands ----

void TPieBarChart::ShowBarItemClick() {
    if (!bar_) ShowBarOrPie(true);
}

void TPieBarChart::ShowPieItemClick() {
    if (bar_) ShowBarOrPie(false);
}

void TPieBarChart::Show3DItemClick() {
    if (PieBarChoices.ThreeD) return;
    PieBarChoices.ThreeD = true;
    screen_->Set3D(true);
    Redraw();
}

void TPieBarChart::Show2DItemClick() {
    if (!PieBarChoices.ThreeD) return;
    PieBarChoices.ThreeD = false;
    screen_->Set3D(false);
    Redraw();
}

void TPieBarChart::ShowLeftItemClick() {
    if (!PieBarChoices.Centred) return;
    PieBarChoices.Centred = false;
    screen_->SetCentred(false);
    ResetScrollBar();
    Redraw();
}

void TPieBarChart::ShowCentredItemClick() {
    if (PieBarChoices.Centred) return;
    PieBarChoices.Centred = true;
    screen_->SetCentred(true);
    LayOutWindow();
    Redraw();
}

void TPieBarChart::Bar_SortNormClick() {
    if (PieBarChoices.SortOrder != 'S') return;
    PieBarChoices.SortOrder = 'N';
    SortNormal(data_);
    Redraw();
}

void TPieBarChart::Bar_SortSizeClick() {
    if (PieBarChoices.SortOrder == 'S') return;
    PieBarChoices.SortOrder = 'S';
    SortBySize(data_);
    Redraw();
}

void TPieBarChart::Bar_HideZerosClick() {
    PieBarChoices.HideZeros = !PieBarChoices.HideZeros;
    RebuildData();
    UpdateToolBar();
    ResetScrollBar();
    Redraw();
}

void TPieBarChart::Bar_ShowPercentClick() {
    PieBarChoices.Percent = !PieBarChoices.Percent;
    ApplyPercent(data_, Options().Percent);
    UpdateToolBar();
    Redraw();
}

void TPieBarChart::MoveLeftItemClick() {
    firstShown_ = std::max(firstShown_ - 1, 1);
    RebuildData();
    Redraw();
}

void TPieBarChart::MoveRightItemClick() {
    const int shown = showOthers_ ? Options().Slices - 1 : Options().Slices;
    firstShown_ = std::min(firstShown_ + 1, std::max(data_.CountBeforeMerge - shown + 1, 1));
    RebuildData();
    Redraw();
}

void TPieBarChart::ShowOthersItemClick() {
    showOthers_ = !showOthers_;
    RebuildData();
    UpdateToolBar();
    Redraw();
}

void TPieBarChart::ContentsComboBoxChange() {
    contents_ = std::max(contentsList_->currentIndex(), 0);
    RebuildData();
    UpdateToolBar();
    ResetScrollBar();
    Redraw();
}

void TPieBarChart::DivideComboBoxChange() {
    if (divideList_ == nullptr) return;
    divide_ = std::max(divideList_->currentIndex(), 0);
    firstShown_ = 1;
    RebuildData();
    UpdateToolBar();
    ResetScrollBar();
    Redraw();
}

void TPieBarChart::SpecifyList(QComboBox* list, QLabel* label, int helpContext) {
    const QString caption =
        QLatin1Char(' ') + label->text().trimmed().chopped(1) + QLatin1Char(' ');
    TSpecifyBarDlg dialog(*list, caption, helpContext, ApplicationMainForm());
    if (dialog.exec() != QDialog::Accepted) return;
    list->setCurrentIndex(dialog.Chosen());
    emit list->activated(dialog.Chosen());
}

void TPieBarChart::Bar_ContentsClick() {
    SpecifyList(contentsList_, contentsLabel_, docKind_ == PieBarBank ? 6112 : 6111);
}

void TPieBarChart::Bar_DivideClick() {
    if (divideList_ != nullptr) SpecifyList(divideList_, divideLabel_, 6111);
}

TPieBarChart* OpenPieBarChart(int docKind, int tag, bool bar, const std::string& title,
                              TPieBarChart::TPopupFactory popupFactory) {
    if (!GenSwitch().CanOpenWindow()) return nullptr;
    PieBarDocKind = docKind;
    PieBarTitle = title;
    (docKind == PieBarBank ? PieBarChoices.BankBar : PieBarChoices.PortfolioBar) = bar;
    auto* window = qobject_cast<TPieBarChart*>(FindOpenWindow(tag));
    if (window != nullptr) {
        window->ShowBarOrPie(bar);
        window->ShowModestyPanel();
        BringForward(window);
    } else {
        window = new TPieBarChart(popupFactory);
        ShowMdiWindow(window, tag);
    }
    window->HideModestyPanel();
    return window;
}
