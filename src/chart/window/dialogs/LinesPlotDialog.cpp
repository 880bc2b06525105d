// The dialog's list of headings and items and its Apply; the Text, Line, Trend and Buy / Sell
// pages are in LinesPlotPages.cpp.

#include "LinesPlotDialog.h"

#include <QListWidget>
#include <QStackedWidget>

namespace {

constexpr int HelpContext = 5270;
constexpr int ListHeight = 154;

struct TLinesEntry {
    const char* Code;
    const char* Label;
    const char* Page;
    bool Heading;
};

constexpr std::array<TLinesEntry, 5> Entries{{
    {"TXT", "     Text", "TextPage", true},
    {"LNE", "     Line", "LinesPage", true},
    {"TRE", "     Trend line", "TrendPage", true},
    {"BS_", "Buy / Sell lines", "BuySellPage", false},
    {"GRD", "Grid", "GridPage", false},
}};
constexpr int BuySellRow = 3;
constexpr int GridRow = 4;

} // namespace

TAskPlotLinesDlg::TAskPlotLinesDlg(QWidget* owner)
    : TPlotDialog(owner, "TAskPlotLinesDlg", QStringLiteral("Draw Lines and Text"), HelpContext,
                  "LinesListBox", ListHeight, false) {
    QStringList labels;
    for (const TLinesEntry& entry : Entries)
        labels << QString::fromLatin1(entry.Label);
    AddEntries(labels);
    // Headings open their page without a tick of their own.
    for (int row = 0; row < static_cast<int>(Entries.size()); ++row)
        if (Entries[static_cast<size_t>(row)].Heading)
            list_->item(row)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    pages_->setObjectName(QStringLiteral("LinesSpecControl"));
    CreateTextPage();
    CreateLinesPage();
    CreateTrendPage();
    CreateBuySellPage();
    CreateGridPage();
}

TAskPlotLinesDlg::~TAskPlotLinesDlg() = default;

void TAskPlotLinesDlg::FormActivate() {
    TPlotDialog::FormActivate();
    if (CurrentRow() >= 0 && Entries[static_cast<size_t>(CurrentRow())].Heading) SetExpanded(true);
}

void TAskPlotLinesDlg::SelectItem(const std::string& code) {
    if (code.size() < 3) return;
    for (int row = 0; row < static_cast<int>(Entries.size()); ++row) {
        const TLinesEntry& entry = Entries[static_cast<size_t>(row)];
        if (code.substr(0, 3) != entry.Code) continue;
        if (entry.Heading) {
            list_->setCurrentRow(row);
            return;
        }
        SelectRow(row);
        return;
    }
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
    if (row < 0 || row >= static_cast<int>(Entries.size())) return;
    const TLinesEntry& entry = Entries[static_cast<size_t>(row)];
    ShowPage(entry.Page);
    // A heading has nothing to tick: choosing it opens its page.
    if (entry.Heading && !Expanded) SetExpanded(true);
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
    EnableApply(false);
}
