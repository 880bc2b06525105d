/*
 * Shows the global ChartDefaults as list rows and lets the user edit one item or reset them all.
 * The base class does the work; the four derived pages hand it a list, their texts and, through
 * MakeDialog, the dialog for their items. A change made here goes into ChartDefaults first, and
 * ShowItems then rebuilds the rows from it, so the list widget holds no settings of its own. List
 * row n must stay item n of DefaultsItems, since the row number is used as an index into it.
 */
#include "ChartDefaultsPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "AskDefaultDialogs.h"
#include "ChartDefaultsRowDrawing.h"
#include "DesktopFonts.h"
#include "OptionPage.h"
#include "PresentationOptionsDialog.h"
#include "QtText.h"
#include "WindowPlace.h"

TChartDefaultsPage::TChartDefaultsPage(QWidget* owner, const char* name, TDefaultsList list,
                                       const char* title, const char* group)
    : TChildForm(owner), list_(list) {
    setObjectName(QString::fromLatin1(name));
    ApplyClassicFont(*this);
    QGridLayout* grid = nullptr;
    QGroupBox* box = TitledGroup(group, grid);
    itemListBox_ = new QListWidget(this);
    itemListBox_->setObjectName(QStringLiteral("ItemListBox"));
    // The delegate casts its parent to QListWidget when it measures and paints rows, so the parent
    // has to be the list and not the page.
    itemListBox_->setItemDelegate(new TDefaultsRowDelegate(list, itemListBox_));
    for (const TDefaultsItem& item : DefaultsItems(list))
        itemListBox_->addItem(QString::fromLatin1(item.Name));
    auto* setBtn = new QPushButton(QStringLiteral("Set defaults"), this);
    setBtn->setObjectName(QStringLiteral("SetDefaultBtn"));
    grid->addWidget(itemListBox_, 0, 0);
    grid->addWidget(setBtn, 1, 0, Qt::AlignRight);
    resetBox_ = new QCheckBox(QStringLiteral("&Reset"), this);
    resetBox_->setObjectName(QStringLiteral("ResetBox"));
    resetBox_->setToolTip(QStringLiteral("Reset answers to standard values"));
    connect(setBtn, &QPushButton::clicked, this, &TChartDefaultsPage::SetDefaultBtnClick);
    connect(itemListBox_, &QListWidget::itemDoubleClicked, this,
            &TChartDefaultsPage::SetDefaultBtnClick);
    // ShowItems ticks the box with setChecked, which emits toggled but not clicked; connected to
    // toggled, a mere refresh could reset the defaults.
    connect(resetBox_, &QCheckBox::clicked, this, &TChartDefaultsPage::ResetBoxClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageHeading(title));
    layout->addWidget(box);
    layout->addWidget(resetBox_);
    layout->addStretch(1);
    ShowItems();
    itemListBox_->setCurrentRow(0);
}

// ChartDefaults is global and can change while the page is hidden, so the rows are rebuilt each
// time the page is about to show.
void TChartDefaultsPage::showEvent(QShowEvent* event) {
    ShowItems();
    TChildForm::showEvent(event);
}

void TChartDefaultsPage::ShowItems() {
    const int rowHeight = DefaultsRowHeight(*itemListBox_);
    const int rows = 12;
    itemListBox_->setMinimumHeight(rows * rowHeight + 4);
    // The rows are never cut: no sideways scrolling, room for the bar beside them.
    itemListBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    itemListBox_->setMinimumWidth(DefaultsRowWidth(list_, *itemListBox_) +
                                  itemListBox_->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    const auto& items = DefaultsItems(list_);
    for (int n = 0; n < static_cast<int>(items.size()); ++n)
        PutItemRow(items[static_cast<size_t>(n)].Name, DefaultsRow(list_, n, ChartDefaults));
    // The presets are laid over a copy of the current defaults, so settings that
    // PresetChartDefaults leaves alone compare equal and cannot untick the box.
    TOptChartDefaults presets = ChartDefaults;
    PresetChartDefaults(presets);
    resetBox_->setChecked(presets == ChartDefaults);
}

int TChartDefaultsPage::FindItemRow(const std::string& name) const {
    const auto& items = DefaultsItems(list_);
    for (size_t i = 0; i < items.size(); ++i)
        if (std::string(items[i].Name).compare(0, name.size(), name) == 0)
            return static_cast<int>(i);
    return -1;
}

// Items may share a code, and the first of them is found, which lets the caller number the group:
// with one code on rows 3 to 7, row 5 gives slot 5 - 3 + 1 = 3. An empty text matches row 0.
int TChartDefaultsPage::FindCodeRow(const std::string& code) const {
    const auto& items = DefaultsItems(list_);
    for (size_t i = 0; i < items.size(); ++i)
        if (std::string(items[i].Code).compare(0, code.size(), code) == 0)
            return static_cast<int>(i);
    return -1;
}

void TChartDefaultsPage::PutItemRow(const std::string& name, const std::string& text) {
    const int row = FindItemRow(name);
    if (row < 0) return;
    QListWidgetItem* item = itemListBox_->item(row);
    const QString shown = ToQString(text);
    if (item->text() != shown) item->setText(shown);
}

void TChartDefaultsPage::SetDefaultBtnClick() {
    const int row = itemListBox_->currentRow();
    // In Qt the current row can stay set after it has been deselected, so both are checked before
    // a dialog opens.
    if (row < 0 || !itemListBox_->currentItem()->isSelected()) return;
    const TDefaultsItem& item = DefaultsItems(list_)[static_cast<size_t>(row)];
    std::unique_ptr<TAskDefaultDlg> dialog(MakeDialog());
    dialog->setWindowTitle(QStringLiteral("Set ") + QString::fromLatin1(item.Name) +
                           QStringLiteral(" defaults"));
    dialog->SetItemCode(item.Code);
    // The averages are slots 1 to 5, every other item slot 1.
    dialog->Slot = row - FindCodeRow(item.Code) + 1;
    // The dialog works on a copy, so leaving it without accepting changes nothing in
    // ChartDefaults.
    dialog->Defaults = ChartDefaults;
    if (dialog->exec() == QDialog::Accepted) {
        ChartDefaults = dialog->Defaults;
        ShowItems();
    }
}

// Every click restores the presets of all chart items; the print choices stay.
void TChartDefaultsPage::ResetBoxClick() {
    PresetChartDefaults(ChartDefaults);
    ShowItems();
    // A click on a ticked box has already unticked it, so the tick is put back; setChecked emits
    // no clicked, so this handler is not entered again.
    resetBox_->setChecked(true);
    PresOptionsChanged();
}

TOptionsPlot5::TOptionsPlot5(QWidget* owner)
    : TChartDefaultsPage(owner, "TOptionsPlot5", dlBasic, "Basic Charts:", " Basic chart ") {}
TAskDefaultDlg* TOptionsPlot5::MakeDialog() {
    return new TAskDefaultBasicDlg(ApplicationMainForm());
}

TOptionsPlot6::TOptionsPlot6(QWidget* owner)
    : TChartDefaultsPage(owner, "TOptionsPlot6", dlIndicators, "Indicators:", " Indicators ") {}
TAskDefaultDlg* TOptionsPlot6::MakeDialog() {
    return new TAskDefaultIndicDlg(ApplicationMainForm());
}

TOptionsPlot7::TOptionsPlot7(QWidget* owner)
    : TChartDefaultsPage(owner, "TOptionsPlot7", dlDiagrams, "Diagrams:", " Diagrams ") {}
TAskDefaultDlg* TOptionsPlot7::MakeDialog() {
    return new TAskDefaultDiagsDlg(ApplicationMainForm());
}

TOptionsPlot8::TOptionsPlot8(QWidget* owner)
    : TChartDefaultsPage(owner, "TOptionsPlot8", dlScales,
                         "Chart Scales / Lines:", " Scales / Lines ") {}
TAskDefaultDlg* TOptionsPlot8::MakeDialog() {
    return new TAskDefaultScaleDlg(ApplicationMainForm());
}
