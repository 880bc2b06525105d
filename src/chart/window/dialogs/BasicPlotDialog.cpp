// The dialog's frame: the list of items with their ticks, the placement, the buttons, showing
// and expanding. The parameter pages are in BasicPlotPages.cpp.

#include "BasicPlotDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include "BasicPlotEntries.h"
#include "DesktopFonts.h"
#include "HelpTopic.h"
#include "WindowPlace.h"

namespace {

constexpr int HelpContext = 5210;
constexpr int ListHeight = 154;

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QRadioButton* Radio(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

TAskPlotBasicDlg::TAskPlotBasicDlg(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TAskPlotBasicDlg"));
    setWindowTitle(QStringLiteral("Select Basic Plot"));
    CreateList();
    CreateButtons();
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("BasicSpecControl"));
    noPage_ = NewPage("NoPage");
    for (QWidget* page : {CreatePricePage(), CreateOCHLPage(), CreateCandlePage(), CreateAvePage(),
                          CreatePeriodPage("HighPage", "HighEdit", "HighLineBtn",
                                           QStringLiteral("High from"), 2, pkHigh),
                          CreatePeriodPage("LowPage", "LowEdit", "LowLineBtn",
                                           QStringLiteral("Low from"), 2, pkLow),
                          CreatePeriodPage("StopPage", "StopEdit", "StopLineBtn",
                                           QStringLiteral("Per cent below maximum"), 0, pkStopLoss),
                          CreateComparisonPage(), CreateGridPage()})
        pages_->addWidget(page);
    pages_->setCurrentWidget(noPage_);

    auto* top = new QHBoxLayout;
    top->addWidget(selectBox_, 1);
    auto* buttons = new QVBoxLayout;
    for (const char* name : {"OKBtn", "CancelBtn", "ApplyBtn", "HelpBtn"})
        buttons->addWidget(findChild<QPushButton*>(QString::fromLatin1(name)));
    buttons->addStretch();
    buttons->addWidget(specifyBtn_);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(pages_);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    SetExpanded(false);
    applyBtn_->setEnabled(false);
}

TAskPlotBasicDlg::~TAskPlotBasicDlg() = default;

void TAskPlotBasicDlg::CreateList() {
    selectBox_ = new QGroupBox(QStringLiteral(" Select "), this);
    selectBox_->setObjectName(QStringLiteral("SelectBox"));
    list_ = new QListWidget(selectBox_);
    list_->setObjectName(QStringLiteral("BasicListBox"));
    for (const TBasicEntry& entry : BasicEntries) {
        auto* item = new QListWidgetItem(QString::fromLatin1(entry.Label), list_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    list_->setFixedHeight(ScaledPixels(*this, ListHeight));
    list_->installEventFilter(this);
    connect(list_, &QListWidget::currentRowChanged, this, [this] { ListClick(); });
    connect(list_, &QListWidget::itemChanged, this, &TAskPlotBasicDlg::ListTickChanged);

    addBtn_ = Radio(selectBox_, "ChartAddBtn", QStringLiteral("Add"));
    newBtn_ = Radio(selectBox_, "ChartNewBtn", QStringLiteral("New"));
    replaceBtn_ = Radio(selectBox_, "ChartRepBtn", QStringLiteral("Replace"));
    addBtn_->setChecked(true);
    auto* placement = new QHBoxLayout;
    placement->addWidget(new QLabel(QStringLiteral("Chart:"), selectBox_));
    for (QRadioButton* button : {addBtn_, newBtn_, replaceBtn_}) {
        placement->addWidget(button);
        connect(button, &QRadioButton::clicked, this, &TAskPlotBasicDlg::PlacementClick);
    }
    placement->addStretch();
    auto* layout = new QVBoxLayout(selectBox_);
    layout->addWidget(list_);
    layout->addLayout(placement);
}

void TAskPlotBasicDlg::CreateButtons() {
    QPushButton* ok = Button(this, "OKBtn", QStringLiteral("OK"));
    ok->setDefault(true);
    QPushButton* cancel = Button(this, "CancelBtn", QStringLiteral("Cancel"));
    applyBtn_ = Button(this, "ApplyBtn", QStringLiteral("&Apply"));
    QPushButton* help = Button(this, "HelpBtn", QStringLiteral("&Help"));
    specifyBtn_ = Button(this, "SpecifyBtn", QStringLiteral("&Specify"));
    connect(ok, &QPushButton::clicked, this, &TAskPlotBasicDlg::OKBtnClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(applyBtn_, &QPushButton::clicked, this, &TAskPlotBasicDlg::ApplyBtnClick);
    connect(help, &QPushButton::clicked, this, [] { ShowHelpTopic(HelpContext); });
    connect(specifyBtn_, &QPushButton::clicked, this, &TAskPlotBasicDlg::SpecifyBtnClick);
}

// ---- Showing ----

void TAskPlotBasicDlg::showEvent(QShowEvent* event) {
    ApplyClassicFont(*this);
    QDialog::showEvent(event);
    CentreDialog(*this);
    FormActivate();
}

void TAskPlotBasicDlg::FormActivate() {
    RefreshEntryTexts();
    const bool apply = applyBtn_->isEnabled();
    FillPages();
    applyBtn_->setEnabled(apply);
    SetTicks();
    SetExpanded(Expanded);
    pages_->setCurrentWidget(noPage_);
    ShowPageOfRow(list_->currentRow());
    if (QWidget* ok = findChild<QPushButton*>(QStringLiteral("OKBtn"))) ok->setFocus();
}

void TAskPlotBasicDlg::SetPaneKind(int kind) {
    const bool basic = kind == 0;
    addBtn_->setVisible(basic);
    replaceBtn_->setVisible(!basic);
    QRadioButton* checked = basic ? addBtn_ : newBtn_;
    const bool changed = !checked->isChecked();
    checked->setChecked(true);
    newBtn_->setVisible(!ScreenFull);
    // A placement set here counts as the user's choice.
    if (changed) PlacementClick();
}

void TAskPlotBasicDlg::SelectItem(const std::string& code) {
    if (code.size() < 3) return;
    const std::string item = code.substr(0, 3);
    int nth = 1;
    if (item == "AVE" && code.size() > 3 && code[3] >= '1' && code[3] <= '5') nth = code[3] - '0';
    const int row = RowOfCode(item, nth);
    if (row < 0) return;
    list_->setCurrentRow(row);
    SetTicks();
    applyBtn_->setEnabled(!EntryTicked(row));
    filling_ = true;
    list_->item(row)->setCheckState(Qt::Checked);
    filling_ = false;
    ReadTicks();
}

bool TAskPlotBasicDlg::ApplyEnabled() const {
    return applyBtn_->isEnabled();
}

QString TAskPlotBasicDlg::EntryText(int row) const {
    const QListWidgetItem* item = list_->item(row);
    return item ? item->text() : QString();
}

bool TAskPlotBasicDlg::EntryTicked(int row) const {
    const QListWidgetItem* item = list_->item(row);
    return item && item->checkState() == Qt::Checked;
}

QString TAskPlotBasicDlg::CurrentPage() const {
    QWidget* page = pages_->currentWidget();
    return page == noPage_ ? QString() : page->objectName();
}

// ---- The list ----

int TAskPlotBasicDlg::RowOfCode(const std::string& code, int nth) const {
    int seen = 0;
    for (int row = 0; row < BasicEntryCount; ++row)
        if (code == BasicEntries[static_cast<size_t>(row)].Code && ++seen == nth) return row;
    return -1;
}

std::string TAskPlotBasicDlg::CodeOfRow(int row) const {
    if (row < 0 || row >= BasicEntryCount) return {};
    return BasicEntries[static_cast<size_t>(row)].Code;
}

int TAskPlotBasicDlg::AverageOfRow(int row) const {
    return BasicEntries[static_cast<size_t>(row)].Average;
}

void TAskPlotBasicDlg::SetTicks() {
    filling_ = true;
    for (int row = 0; row < BasicEntryCount; ++row)
        list_->item(row)->setCheckState(EntryShown(Settings, GridLogo, row) ? Qt::Checked
                                                                            : Qt::Unchecked);
    filling_ = false;
}

void TAskPlotBasicDlg::ReadTicks() {
    // Only the listed items take their ticks: what the list does not offer (the Ichimoku
    // clouds, the logo) stays as the pane holds it.
    for (int row = 0; row < BasicEntryCount; ++row)
        SetEntryShown(Settings, GridLogo, row, EntryTicked(row));
}

void TAskPlotBasicDlg::RefreshEntryTexts() {
    for (int row = 0; row < BasicEntryCount; ++row)
        SetEntryText(row, QString::fromStdString(BasicEntryText(Settings, Comparison, row)));
}

void TAskPlotBasicDlg::SetEntryText(int row, const QString& text) {
    QListWidgetItem* item = list_->item(row);
    if (item->text() == text) return;
    filling_ = true;
    item->setText(text);
    filling_ = false;
}

void TAskPlotBasicDlg::ListClick() {
    ShowPageOfRow(list_->currentRow());
}

void TAskPlotBasicDlg::ListTickChanged(QListWidgetItem* item) {
    (void)item;
    if (!filling_) applyBtn_->setEnabled(true);
}

bool TAskPlotBasicDlg::eventFilter(QObject* watched, QEvent* event) {
    // Enter ticks or unticks the selected entry, as a change still to be applied or not.
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        QListWidgetItem* item = list_->currentItem();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && item) {
            filling_ = true;
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            filling_ = false;
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Buttons ----

void TAskPlotBasicDlg::ReadPlacement() {
    Placement = replaceBtn_->isChecked() ? PlacementReplace
                : newBtn_->isChecked()   ? PlacementNew
                                         : PlacementAdd;
}

void TAskPlotBasicDlg::PlacementClick() {
    applyBtn_->setEnabled(true);
}

void TAskPlotBasicDlg::ApplyBtnClick() {
    ReadTicks();
    ReadPlacement();
    if (OnApply) OnApply(Settings, Placement, GridLogo, Comparison);
    // The active chart is a basic chart now.
    SetPaneKind(0);
    applyBtn_->setEnabled(false);
}

void TAskPlotBasicDlg::OKBtnClick() {
    ReadTicks();
    ReadPlacement();
    accept();
}

void TAskPlotBasicDlg::SpecifyBtnClick() {
    SetExpanded(!Expanded);
}

void TAskPlotBasicDlg::SetExpanded(bool expanded) {
    Expanded = expanded;
    pages_->setVisible(expanded);
    specifyBtn_->setIcon(
        style()->standardIcon(expanded ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
    specifyBtn_->setToolTip(QString::fromLatin1(expanded ? "Hide" : "Show") +
                            QStringLiteral(" specification of lines to be plotted"));
    FitHeight();
}

void TAskPlotBasicDlg::FitHeight() {
    adjustSize();
    if (isVisible()) KeepOnWorkArea(*this);
}
