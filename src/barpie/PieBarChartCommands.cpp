// The bar and pie window's commands: its tool bar buttons, lists and menu items.

#include <algorithm>

#include <QComboBox>

#include "BaseDateDialog.h"
#include "Companies.h"
#include "PieBarChart.h"
#include "PieScreenData.h"
#include "WindowPlace.h"

// Every handler that changes what is charted ends here. The order matters: UpdateToolBar shows the
// move buttons from data_.Merged, which RebuildData has just set. Pass false to keep the scroll
// position, as the moves do.
void TPieBarChart::ChoiceChanged(bool resetScroll) {
    RebuildData();
    UpdateToolBar();
    if (resetScroll) ResetScrollBar();
    Redraw();
}

void TPieBarChart::ShowBarItemClick() {
    if (!bar_) ShowBarOrPie(true);
}

void TPieBarChart::ShowPieItemClick() {
    if (bar_) ShowBarOrPie(false);
}

// costs_ goes in as the bar flag, so the one command works both ways: with the costs pie showing
// it asks for bars, otherwise for the pie.
void TPieBarChart::CostsPieItemClick() {
    if (docKind_ != PieBarResults || choices_.ResultsMethod != ResultsOne) return;
    ShowBarOrPie(costs_);
}

void TPieBarChart::Show3DItemClick() {
    // The look settings live in the shared PieBarChoices and not in this window's choices_, while
    // the screen has to be told separately.
    if (PieBarChoices.ThreeD) return;
    PieBarChoices.ThreeD = true;
    screen_->Set3D(true);
    UpdateToolBar();
    Redraw();
}

void TPieBarChart::Show2DItemClick() {
    if (!PieBarChoices.ThreeD) return;
    PieBarChoices.ThreeD = false;
    screen_->Set3D(false);
    UpdateToolBar();
    Redraw();
}

void TPieBarChart::ShowLeftItemClick() {
    if (!PieBarChoices.Centred) return;
    PieBarChoices.Centred = false;
    screen_->SetCentred(false);
    UpdateToolBar();
    ResetScrollBar();
    Redraw();
}

void TPieBarChart::ShowCentredItemClick() {
    if (PieBarChoices.Centred) return;
    PieBarChoices.Centred = true;
    screen_->SetCentred(true);
    UpdateToolBar();
    LayOutWindow();
    Redraw();
}

void TPieBarChart::Bar_SortNormClick() {
    if (PieBarChoices.SortOrder != 'S') return;
    PieBarChoices.SortOrder = 'N';
    // The built data is reordered in place, so the document isn't read again.
    SortNormal(data_);
    UpdateToolBar();
    Redraw();
}

void TPieBarChart::Bar_SortSizeClick() {
    if (PieBarChoices.SortOrder == 'S' || !SizeOrderOffered()) return;
    PieBarChoices.SortOrder = 'S';
    SortBySize(data_);
    UpdateToolBar();
    Redraw();
}

void TPieBarChart::Bar_HideZerosClick() {
    PieBarChoices.HideZeros = !PieBarChoices.HideZeros;
    ChoiceChanged(true);
}

void TPieBarChart::Bar_ShowPercentClick() {
    PieBarChoices.Percent = !PieBarChoices.Percent;
    // Results take their per cent of sales, and the table its decimals, from a new build.
    if (docKind_ == PieBarResults)
        RebuildData();
    else
        ApplyPercentFlag();
    UpdateToolBar();
    Redraw();
}

void TPieBarChart::MoveLeftItemClick() {
    firstShown_ = std::max(firstShown_ - 1, 1);
    ChoiceChanged(false);
}

void TPieBarChart::MoveRightItemClick() {
    // The slice for the others takes one place of the total. With 8 slices 7 entries are shown, so
    // of 20 entries the last start is 20 - 7 + 1 = 14, which shows 14 to 20. With fewer entries
    // than places the inner max keeps the start at 1.
    const int shown = showOthers_ ? Options().Slices - 1 : Options().Slices;
    firstShown_ = std::min(firstShown_ + 1, std::max(data_.CountBeforeMerge - shown + 1, 1));
    ChoiceChanged(false);
}

void TPieBarChart::ShowOthersItemClick() {
    showOthers_ = !showOthers_;
    ChoiceChanged(false);
}

void TPieBarChart::MethodComboBoxChange() {
    // Stored before the lists are filled, because the texts of the contents and divide lists
    // depend on the method.
    StoreListChoice(methodList_, MethodChoice());
    // All the result sets make no pie of costs.
    if (docKind_ == PieBarResults && choices_.ResultsMethod == ResultsAll && costs_) {
        costs_ = false;
        bar_ = true;
        screen_->SetBarMode(true);
    }
    FillLists();
    firstShown_ = 1;
    ChoiceChanged(true);
}

void TPieBarChart::BasicComboBoxChange() {
    StoreListChoice(basisList_, BasisChoice());
    // The basis decides whether the contents list offers ratios or items, each with its own
    // remembered choice.
    FillLists();
    ChoiceChanged(true);
}

void TPieBarChart::ContentsComboBoxChange() {
    StoreListChoice(contentsList_, ContentsChoice());
    ChoiceChanged(true);
}

void TPieBarChart::DivideComboBoxChange() {
    if (docKind_ == PieBarBank) return;
    StoreListChoice(divideList_, DivideChoice());
    // Another company has its own result sets.
    if (docKind_ == PieBarResults && choices_.ResultsMethod == ResultsOne) FillLists();
    firstShown_ = 1;
    ChoiceChanged(true);
}

void TPieBarChart::Bar_DateClick() {
    if (docKind_ != PieBarPrices) return;
    TBaseDateDlg dialog(Companies.Prices, latestDate_, baseDate_, ApplicationMainForm());
    if (dialog.exec() == QDialog::Accepted) SetBaseDate(dialog.BaseDate());
}

void TPieBarChart::SetBaseDate(const std::string& date) {
    std::string base = date;
    const TDatePrices& prices = Companies.Prices;
    if (!base.empty() && prices.DateCount > 0) {
        // A date that isn't in the file is replaced by the one FindNearestDate picks, so the
        // comparison with latestDate_ below is between two dates of the file.
        int position = 0;
        prices.FindNearestDate(base, position);
        base = prices.GetDateText(position);
    }
    // The latest date is kept as "latest", so that prices added later move the chart on.
    choices_.PricesBaseDate = base == latestDate_ ? std::string() : base;
    // RebuildData calls ReadBaseDate, which works out baseDate_ and basePosition_ from the choice
    // stored here.
    ChoiceChanged(true);
}
