// The dialog's list of headings and items and its Apply; the Text, Line, Trend and Buy / Sell
// pages are in LinesPlotPages.cpp.

#include "LinesPlotDialog.h"

#include <QListWidget>
#include <QStackedWidget>

namespace {

constexpr int HelpContext = 5270;
constexpr int ListHeight = 154;

constexpr std::array<TPlotEntry, 5> Entries{{
    {"TXT", "     Text", "TextPage"},
    {"LNE", "     Line", "LinesPage"},
    {"TRE", "     Trend line", "TrendPage"},
    {"BS_", "Buy / Sell lines", "BuySellPage"},
    {"GRD", "Grid", "GridPage"},
}};
// The first rows are headings: choosing one opens its page; it has no tick of its own.
constexpr int HeadingCount = 3;
constexpr int BuySellRow = 3;
constexpr int GridRow = 4;

bool IsHeading(int row) {
    return row >= 0 && row < HeadingCount;
}

} // namespace

TAskPlotLinesDlg::TAskPlotLinesDlg(QWidget* owner)
    : TPlotDialog(owner, "TAskPlotLinesDlg", QStringLiteral("Draw Lines and Text"), HelpContext,
                  "LinesListBox", ListHeight, false) {
    AddEntries(Entries);
    for (int row = 0; row < HeadingCount; ++row)
        list_->item(row)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    pages_->setObjectName(QStringLiteral("LinesSpecControl"));
    // "&All dates", "&High/Low lines [%]" and "&Show" keep their letters.
    SetButtonCaptions(QStringLiteral("Appl&y"), QStringLiteral("H&elp"),
                      QStringLiteral("Spec&ify"));
    CreateTextPage();
    CreateLinesPage();
    CreateTrendPage();
    CreateBuySellPage();
    CreateGridPage();
}

TAskPlotLinesDlg::~TAskPlotLinesDlg() = default;

void TAskPlotLinesDlg::FormActivate() {
    TPlotDialog::FormActivate();
    if (IsHeading(CurrentRow())) SetExpanded(true);
}

void TAskPlotLinesDlg::SelectItem(const std::string& code) {
    const int row = RowOfItem(code);
    if (row < 0) return;
    if (IsHeading(row))
        list_->setCurrentRow(row);
    else
        SelectRow(row);
}

// ---- The list ----

void TAskPlotLinesDlg::SetTicks() {
    SetTick(BuySellRow, BuySellShown);
    SetTick(GridRow, GridLogo.GridShown);
}

void TAskPlotLinesDlg::ReadTicks() {
    // Only the buy/sell lines and the grid have ticks here; the logo and the trigger lines stay
    // as the pane holds them.
    BuySellShown = EntryTicked(BuySellRow);
    BuySellLook.Shown = BuySellShown;
    GridLogo.GridShown = EntryTicked(GridRow);
}

void TAskPlotLinesDlg::ShowPageOfRow(int row) {
    TPlotDialog::ShowPageOfRow(row);
    // A heading has nothing to tick: choosing it opens its page.
    if (IsHeading(row) && !Expanded) SetExpanded(true);
}

void TAskPlotLinesDlg::FillPages() {
    text_ = 1;
    line_ = 1;
    trend_ = 1;
    FillLinePage();
    FillTrendPage();
    FillTextPage();
    FillGridLogo();
    FillBuySellPage();
}

void TAskPlotLinesDlg::ApplyBtnClick() {
    ReadTicks();
    if (OnApply) OnApply(*this);
    // The chart window hands back the texts as they now stand.
    FillTextPage();
    EnableApply(false);
}
