// The dialog's list of items with their ticks and its Apply; the parameter pages are in
// BasicPlotPages.cpp.

#include "BasicPlotDialog.h"

#include <QListWidget>
#include <QStackedWidget>

#include "BasicPlotEntries.h"

namespace {

constexpr int HelpContext = 5210;
constexpr int ListHeight = 154;

} // namespace

// The labels go in table order, so a list row number is also an index into BasicEntries. The other
// methods rely on this and keep no map of their own.
TAskPlotBasicDlg::TAskPlotBasicDlg(QWidget* owner)
    : TPlotDialog(owner, "TAskPlotBasicDlg", QStringLiteral("Select Basic Plot"), HelpContext,
                  "BasicListBox", ListHeight) {
    QStringList labels;
    for (const TBasicEntry& entry : BasicEntries)
        labels << QString::fromLatin1(entry.Label);
    AddEntries(labels);
    pages_->setObjectName(QStringLiteral("BasicSpecControl"));
    CreatePricePage();
    CreateOCHLPage();
    CreateCandlePage();
    CreateAvePage();
    // The number before the kind is the lowest value the edit accepts: 2 for the high and low
    // periods, 0 for the stop loss percentage.
    CreatePeriodPage("HighPage", "HighEdit", "HighLineBtn", QStringLiteral("High from"), 2, pkHigh);
    CreatePeriodPage("LowPage", "LowEdit", "LowLineBtn", QStringLiteral("Low from"), 2, pkLow);
    CreatePeriodPage("StopPage", "StopEdit", "StopLineBtn",
                     QStringLiteral("Per cent below maximum"), 0, pkStopLoss);
    CreateComparisonPage();
    CreateGridPage();
}

TAskPlotBasicDlg::~TAskPlotBasicDlg() = default;

void TAskPlotBasicDlg::SetPaneKind(int kind) {
    SetPlacementFor(kind == 0);
}

void TAskPlotBasicDlg::SelectItem(const std::string& code) {
    if (code.size() < 3) return;
    const std::string item = code.substr(0, 3);
    int nth = 1;
    // "AVE3" looks for the third AVE row, which is row 5; "AVE" alone, or with another character,
    // takes the first, row 3.
    if (item == "AVE" && code.size() > 3 && code[3] >= '1' && code[3] <= '5') nth = code[3] - '0';
    const int row = RowOfCode(item, nth);
    if (row < 0) return;
    SelectRow(row);
}

// ---- The list ----

int TAskPlotBasicDlg::RowOfCode(const std::string& code, int nth) const {
    // The && counts a row only when its code matches, so nth is the place among equal codes. A
    // code listed once is found with nth 1 only.
    int seen = 0;
    for (int row = 0; row < BasicEntryCount; ++row)
        if (code == BasicEntries[static_cast<size_t>(row)].Code && ++seen == nth) return row;
    return -1;
}

std::string TAskPlotBasicDlg::CodeOfRow(int row) const {
    if (row < 0 || row >= BasicEntryCount) return {};
    return BasicEntries[static_cast<size_t>(row)].Code;
}

// Unlike CodeOfRow this does not test the row, so the caller must pass a valid one. It gives 0 for
// a row that is no average.
int TAskPlotBasicDlg::AverageOfRow(int row) const {
    return BasicEntries[static_cast<size_t>(row)].Average;
}

// Carries the working copies to the list; ReadTicks goes the other way.
void TAskPlotBasicDlg::SetTicks() {
    for (int row = 0; row < BasicEntryCount; ++row)
        SetTick(row, EntryShown(Settings, GridLogo, row));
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

// The ticks and the placement are read first because the hand-over passes the copies they fill.
void TAskPlotBasicDlg::ApplyBtnClick() {
    ReadTicks();
    ReadPlacement();
    if (OnApply) OnApply(Settings, Placement, GridLogo, Comparison);
    // The active chart is a basic chart now.
    SetPaneKind(0);
    // Done last, so Apply is off on return whatever the steps above did to it.
    EnableApply(false);
}
