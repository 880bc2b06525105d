/*
 * Lays out a page with a title, tool buttons, a scrolling grid and three status panels, and keeps
 * them in step. The rows come from RowCount and LoadRow; the grid holds only as many as fit and is
 * refilled as it scrolls. After the list changes, ShowRows must run to size the grid, select an
 * entry, load the cells and update the commands. The file also has the file-reading loop with its
 * cancellable gauge and the dialog frame for a single page.
 */
#include "CheckPage.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "DataGrid.h"
#include "DataGridScrollBar.h"
#include "DesktopFonts.h"
#include "DialogFields.h"
#include "Gauges.h"
#include "GridPageParts.h"
#include "MessageBox.h"
#include "QtText.h"

namespace {

// The upper limit handed to RowsThatFit for the rows on view; the list itself may be longer.
constexpr int MaxShownRows = 100;

} // namespace

TCheckPage::TCheckPage(QWidget* host, const char* formName, const QString& caption,
                       const QString& title)
    : TChildForm(host), host_(host) {
    setObjectName(QString::fromLatin1(formName));
    setWindowTitle(caption);
    titleLabel_ = new QLabel(title, this);
    titleLabel_->setObjectName(QStringLiteral("TitleLabel"));
    const TPageToolBar tools = MakePageToolBar(this);
    QWidget* buttonPanel = tools.Panel;
    toolbar_ = tools.Bar;

    mainGrid_ = MakePageGrid(this);
    vertScrollBar_ = new QScrollBar(Qt::Vertical, this);
    vertScrollBar_->setObjectName(QStringLiteral("VertScrollBar"));
    numberPanel_ = MakeSunkenPanel(this, "NumberPanel");
    methodPanel_ = MakeSunkenPanel(this, "MethodPanel");
    prefixPanel_ = MakeSunkenPanel(this, "PrefixPanel");

    auto* gridRow = new QHBoxLayout;
    gridRow->setSpacing(0);
    // Equal stretches on both sides keep the grid and its scroll bar together in the middle of the
    // page.
    gridRow->addStretch(1);
    gridRow->addWidget(mainGrid_);
    gridRow->addWidget(vertScrollBar_);
    gridRow->addStretch(1);
    auto* panels = new QHBoxLayout;
    panels->addStretch(1);
    panels->addWidget(numberPanel_);
    panels->addSpacing(8);
    panels->addWidget(methodPanel_, 1);
    panels->addSpacing(8);
    panels->addWidget(prefixPanel_);
    panels->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleLabel_);
    layout->addWidget(buttonPanel, 0, Qt::AlignHCenter);
    layout->addLayout(gridRow, 1);
    layout->addLayout(panels);

    TDataGrid& grid = *mainGrid_;
    grid.SetFixedCols(0);
    grid.SetOptions(grid.Options() | goColSizing);
    const int rowHeight = QFontMetrics(grid.font()).height() + 4;
    grid.SetDefaultRowHeight(rowHeight);
    grid.SetRowHeight(0, rowHeight + 2);
    // The grid calls back for its contents and on a new selection, so scrolling and selecting need
    // no further code in the page.
    mainGrid_->OnLoadCells = [this](TDataGrid*) { MainGridLoadCells(); };
    mainGrid_->OnNewlySelectedCell = [this](TDataGrid*) { EnableCommands(); };
    connect(vertScrollBar_, &QScrollBar::valueChanged, this, &TCheckPage::VertScrollBarScroll);
}

QAction* TCheckPage::AddTool(const char* name, const char* caption, const char* hint) {
    QAction* action = toolbar_->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(QString::fromLatin1(hint));
    // The toolbar may have no widget for an action, hence the test. The width is 57 pixels at 96
    // dots per inch; at 144 it is 57 * 144 / 96, cut to 85.
    if (QWidget* button = toolbar_->widgetForAction(action))
        button->setMinimumWidth(button->logicalDpiX() * 57 / 96);
    return action;
}

void TCheckPage::FitGridWidth() {
    FitGridToColumns(*mainGrid_);
}

void TCheckPage::ApplyLooks(const std::string& sourceName, const std::string& secondLabel,
                            const std::string& secondText) {
    if (!sourceName.empty()) {
        // The text is cut to 35 characters. The label with its leading blanks takes 19, which
        // leaves 16 for the name.
        methodPanel_->setText(ToQString(("  Download method: " + sourceName).substr(0, 35)));
        prefixPanel_->setText(ToQString((secondLabel + secondText).substr(0, 19)));
    } else {
        methodPanel_->setText(QStringLiteral("  Download method: -"));
        prefixPanel_->setText(ToQString(secondLabel + "-"));
    }
    ApplyPageLooks(*mainGrid_, *titleLabel_);
}

void TCheckPage::resizeEvent(QResizeEvent* event) {
    TChildForm::resizeEvent(event);
    LayOutGrid();
}

void TCheckPage::LayOutGrid() {
    TDataGrid& grid = *mainGrid_;
    const int rows = RowsThatFit(grid, MaxShownRows);
    // The row count includes the header: if 20 entries fit under one header row, the grid gets 21
    // rows. The entry count is separate and covers the whole list.
    grid.SetRowCount(rows + grid.HeaderRows);
    grid.SetEntryCount(RowCount());
    grid.EntriesInUse = RowCount();
    vertScrollBar_->setFixedHeight(grid.height());
    SetupScrollBar(vertScrollBar_, rows, true, RowCount());
}

// The order matters: the grid must know the new entry count before it goes to an entry, and the
// entry number is shown last, when the current entry is settled.
void TCheckPage::ShowRows(int entry) {
    LayOutGrid();
    mainGrid_->GotoEntry(entry);
    LeaveSortMode();
    MainGridLoadCells();
    mainGrid_->viewport()->update();
    EnableCommands();
}

void TCheckPage::MainGridLoadCells() {
    TDataGrid& grid = *mainGrid_;
    for (int row = grid.HeaderRows; row < grid.RowCount(); ++row) {
        const int n = grid.RowToEntry(row);
        if (n >= 1 && n <= RowCount()) {
            // Entries count from 1 and LoadRow from 0, so entry 5 loads index 4. Rows past the end
            // are blanked below, or they would keep text from an earlier load.
            LoadRow(row, n - 1);
            continue;
        }
        for (int col = 0; col < grid.ColCount(); ++col)
            grid.SetCell(col, row, "");
    }
    // Qt emits valueChanged only for a real change, so a bar already at this offset does not set
    // off VertScrollBarScroll again.
    vertScrollBar_->setValue(grid.TopOffset);
}

void TCheckPage::EnableCommands() {
    const int count = RowCount();
    // A page without a sort button leaves sortBtn_ null. Sorting needs at least two rows, and an
    // empty list shows entry 0.
    if (sortBtn_) sortBtn_->setEnabled(count > 1);
    ShowEntryNumber(*numberPanel_, count > 0 ? mainGrid_->CurrentEntry() : 0, count);
}

void TCheckPage::SortBtnClick() {
    mainGrid_->ShowSortButtons(!mainGrid_->SortMode);
    // The button copies the grid's state after the switch, so the two cannot disagree.
    if (sortBtn_) sortBtn_->setChecked(mainGrid_->SortMode);
}

void TCheckPage::LeaveSortMode() {
    mainGrid_->ShowSortButtons(false);
    if (sortBtn_) sortBtn_->setChecked(false);
}

void TCheckPage::VertScrollBarScroll(int position) {
    ClampScrollPos(vertScrollBar_, position);
    mainGrid_->SetTopOffset(position);
    EnableCommands();
}

// Reads the files in order and returns false once Cancel is seen. Files read before that stay
// read, and Cancel during the last file still gives false; an empty list gives true.
bool TCheckPage::ReadFiles(const std::vector<std::string>& files,
                           const std::function<void(const std::string&)>& read,
                           const std::string& kind) {
    TCheckGauge gauge(window());
    gauge.SetMax(static_cast<int>(files.size()));
    gauge.show();
    for (const std::string& file : files) {
        gauge.SetFileName(file);
        gauge.StepIt();
        read(file);
        // Lets the gauge repaint and receive the Cancel click. Other events run here too, so
        // handlers may be called between two files.
        QApplication::processEvents();
        if (gauge.ModalResult() == mrCancel) {
            // Hidden first, so the gauge does not stand beside or over the message.
            gauge.hide();
            ShowTaskMessage("Incomplete List",
                            "You pressed Cancel while the files were being loaded.\r\rThe list "
                            "of " +
                                kind + " files will be incomplete.",
                            true, mbOK, mtWarning);
            return false;
        }
    }
    return true;
}

// Builds the dialog around one tab sheet with its tab hidden and returns the sheet, which the
// caller fills. The tab widget takes ownership of the sheet, and the dialog owns the rest.
QWidget* BuildSinglePageHost(QDialog& dialog, int helpContext) {
    ApplyClassicFont(dialog);
    auto* pages = new QTabWidget(&dialog);
    pages->setObjectName(QStringLiteral("CheckPages"));
    pages->tabBar()->hide();
    auto* sheet = new QWidget;
    pages->addTab(sheet, QString());
    QPushButton* closeBtn = MakeButton(&dialog, "CloseBtn", QStringLiteral("Close"));
    QPushButton* helpBtn = MakeButton(&dialog, "HelpBtn", QStringLiteral("&Help"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(closeBtn);
    buttons->addWidget(helpBtn);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);
    // Close rejects, so a dialog run with exec returns Rejected.
    QObject::connect(closeBtn, &QPushButton::clicked, &dialog, &QDialog::reject);
    // The help context is captured by value, because the click comes after this function has
    // returned.
    QObject::connect(helpBtn, &QPushButton::clicked, &dialog,
                     [helpContext] { ShowHelpTopic(helpContext); });
    const int dpi = dialog.logicalDpiY();
    // The size grows with the screen's resolution: 760 by 560 at 96 dots per inch becomes 950 by
    // 700 at 120.
    dialog.resize(dpi * 760 / 96, dpi * 560 / 96);
    return sheet;
}
