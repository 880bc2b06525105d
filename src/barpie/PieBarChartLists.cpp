// The bar and pie window's choices: what each document kind offers in its lists, the
// remembered choices, the data built from them and the tool bar that follows them.

#include <algorithm>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QToolBar>

#include "BankAccount.h"
#include "Companies.h"
#include "CompanyBuilders.h"
#include "PieBarBuilders.h"
#include "PieBarChart.h"
#include "PieScreenData.h"
#include "Portfolio.h"
#include "PresentationSettings.h"
#include "QtText.h"
#include "SpecifyBarDialog.h"
#include "SwitchServices.h"
#include "WindowPlace.h"

namespace {

// Where a list has no meaning for a kind its choice goes nowhere.
int NoChoice = 0;

// A list's hint and its width at 96 dots per inch; the label before it carries the hint too.
void SetListLook(QComboBox* list, QLabel* label, const char* hint, int width) {
    // The width is only a minimum, scaled to the list's screen, so the layout may still make the
    // list wider.
    list->setToolTip(QString::fromLatin1(hint));
    label->setToolTip(list->toolTip());
    list->setMinimumWidth(ScaledPixels(*list, width));
}

// "  Contents: " gives " Contents " for the Specify dialog's box.
QString BoxCaption(const QLabel* label) {
    // The spaces are trimmed first so that the one character chopped off is the colon. A label
    // text set in SetLabels must therefore end in a colon, apart from spaces, or its last letter
    // is lost here and in MenuCaption.
    return QLatin1Char(' ') + label->text().trimmed().chopped(1) + QLatin1Char(' ');
}

// "  Contents: " gives "&Contents..." for the menus.
QString MenuCaption(const QLabel* label) {
    return QLatin1Char('&') + label->text().trimmed().chopped(1) + QStringLiteral("...");
}

// A widget in a QToolBar is shown or hidden through the action the tool bar made for it; calling
// setVisible on the widget itself doesn't work there. The action is found by comparing its widget.
void ShowInToolBar(QToolBar* bar, QWidget* widget, bool visible) {
    for (QAction* action : bar->actions())
        if (bar->widgetForAction(action) == widget) action->setVisible(visible);
}

} // namespace

// ---- Choices ----

void TPieBarChart::TakeChoices() {
    // The window works on its own copy of the remembered choices, and StoreChoices writes back the
    // part that belongs to its kind. Prices and results start as bars whatever was shown last.
    choices_ = PieBarChoices;
    bar_ = docKind_ == PieBarBank        ? choices_.BankBar
           : docKind_ == PieBarPortfolio ? choices_.PortfolioBar
                                         : true;
    // A company without results would give an empty chart: the next one with results is taken.
    if (docKind_ == PieBarResults && !CompanyHasResults(Companies, choices_.ResultsCompany))
        choices_.ResultsCompany = NextCompanyWithResults(Companies, choices_.ResultsCompany);
    // The screen keeps its own drawing modes, so they are passed on here for the first picture and
    // again by each command that changes them.
    screen_->SetBarMode(bar_);
    screen_->Set3D(PieBarChoices.ThreeD);
    screen_->SetCentred(PieBarChoices.Centred);
}

// Writes back only the fields of this window's kind, after each build. Copying the whole of
// choices_ would overwrite what windows of other kinds have stored since this one took its copy,
// and also the shared look settings, such as ThreeD and HideZeros, which the commands change
// directly in PieBarChoices.
void TPieBarChart::StoreChoices() {
    TPieBarChoices& c = PieBarChoices;
    switch (docKind_) {
    case PieBarPortfolio:
        c.PortfolioContents = choices_.PortfolioContents;
        c.PortfolioDivide = choices_.PortfolioDivide;
        break;
    case PieBarPrices:
        c.PricesMethod = choices_.PricesMethod;
        c.PricesCompany = choices_.PricesCompany;
        c.PricesPeriod = choices_.PricesPeriod;
        c.PricesNameContents = choices_.PricesNameContents;
        c.PricesPeriodContents = choices_.PricesPeriodContents;
        c.PricesBaseDate = choices_.PricesBaseDate;
        break;
    case PieBarResults:
        c.ResultsMethod = choices_.ResultsMethod;
        c.ResultsCompany = choices_.ResultsCompany;
        c.ResultsBasis = choices_.ResultsBasis;
        c.ResultsSet = choices_.ResultsSet;
        c.ResultsBasicItem = choices_.ResultsBasicItem;
        c.ResultsRatio = choices_.ResultsRatio;
        break;
    default:
        c.BankContents = choices_.BankContents;
        break;
    }
}

// Per cent is a matter of the bar scale, so a pie never offers it. Price charts don't either, nor
// does the chart of all result sets.
bool TPieBarChart::PercentOffered() const {
    if (!bar_) return false;
    return docKind_ != PieBarPrices &&
           (docKind_ != PieBarResults || choices_.ResultsMethod == ResultsOne);
}

bool TPieBarChart::SizeOrderOffered() const {
    return docKind_ == PieBarPortfolio || docKind_ == PieBarBank ||
           (docKind_ == PieBarPrices && choices_.PricesMethod == PricesByPeriod);
}

// Gathers what the builders need from three places: the window's own state, the shared
// PieBarChoices and the presentation settings. It is made afresh for each use, so a changed flag
// takes effect with the next build.
TPieBarOptions TPieBarChart::Options() const {
    TPieBarOptions o;
    o.Bar = bar_;
    o.HideZeros = PieBarChoices.HideZeros;
    // A flag that this chart doesn't offer is ignored but stays remembered. Per cent switched on
    // in a portfolio chart has no effect on a price chart and is still on when the portfolio is
    // charted again. The sort order below works the same way.
    o.Percent = PieBarChoices.Percent && PercentOffered();
    o.ShowOthers = showOthers_;
    o.FirstShown = firstShown_;
    o.SortOrder = SizeOrderOffered() ? PieBarChoices.SortOrder : 'N';
    // At least two slices, so that one entry is left to show when the others take a place of their
    // own: 2 - 1 = 1.
    o.Slices = std::max(MiscPres.Slices, 2);
    return o;
}

// The four choice methods tell where a list's selection is remembered. The pointer leads into
// choices_, or to NoChoice for a list the kind doesn't use, so FillList and StoreListChoice can
// write through it without a null test.
TPieBarChart::TListChoice TPieBarChart::MethodChoice() {
    if (docKind_ == PieBarPrices) return {&choices_.PricesMethod, false};
    if (docKind_ == PieBarResults) return {&choices_.ResultsMethod, false};
    return {&NoChoice, false};
}

TPieBarChart::TListChoice TPieBarChart::BasisChoice() {
    return {docKind_ == PieBarResults ? &choices_.ResultsBasis : &NoChoice, false};
}

// Which setting the contents list stands for depends on the method and, for results, the basis.
// The branches must match those of ContentsTexts, or an index picked from one set of texts would
// be stored as a choice from another.
TPieBarChart::TListChoice TPieBarChart::ContentsChoice() {
    switch (docKind_) {
    case PieBarPortfolio:
        return {&choices_.PortfolioContents, false};
    case PieBarPrices:
        // The two price methods remember their contents separately, so changing the method and
        // back again finds the old selection.
        return {choices_.PricesMethod == PricesByName ? &choices_.PricesNameContents
                                                      : &choices_.PricesPeriodContents,
                false};
    case PieBarResults:
        // A result set is counted from 1, leaving 0 for a company that has none; the other
        // contents are plain list indexes from 0.
        if (choices_.ResultsMethod == ResultsOne) return {&choices_.ResultsSet, true};
        return {choices_.ResultsBasis == 1 ? &choices_.ResultsRatio : &choices_.ResultsBasicItem,
                false};
    default:
        return {&choices_.BankContents, false};
    }
}

TPieBarChart::TListChoice TPieBarChart::DivideChoice() {
    switch (docKind_) {
    case PieBarPortfolio:
        return {&choices_.PortfolioDivide, false};
    case PieBarPrices:
        // A company is counted from 1 but a period from 0, so the same list changes its counting
        // with the method. The branches go with those of DivideTexts.
        if (choices_.PricesMethod == PricesByName) return {&choices_.PricesCompany, true};
        return {&choices_.PricesPeriod, false};
    case PieBarResults:
        return {&choices_.ResultsCompany, true};
    default:
        return {&NoChoice, false};
    }
}

// ---- Lists ----

std::vector<std::string> TPieBarChart::MethodTexts() const {
    if (docKind_ == PieBarPrices) return PricesMethodTexts();
    if (docKind_ == PieBarResults) return ResultsMethodTexts();
    return {};
}

std::vector<std::string> TPieBarChart::ContentsTexts() const {
    switch (docKind_) {
    case PieBarPortfolio:
        return PortfolioContentsTexts();
    case PieBarPrices:
        return PricesContentsTexts(choices_.PricesMethod);
    case PieBarResults:
        // The sets belong to the chosen company, so this list has to be filled again whenever the
        // company changes.
        if (choices_.ResultsMethod == ResultsOne)
            return ResultSetTexts(Companies, choices_.ResultsCompany);
        return choices_.ResultsBasis == 1 ? ResultRatioTexts() : ResultItemTexts();
    default:
        return BankContentsTexts();
    }
}

std::vector<std::string> TPieBarChart::DivideTexts() const {
    switch (docKind_) {
    case PieBarPortfolio:
        return PortfolioDivideTexts(CurrentPortfolio);
    case PieBarPrices:
        if (choices_.PricesMethod == PricesByPeriod) return PeriodTexts();
        return CompanyNameTexts(Companies.Prices);
    case PieBarResults:
        // Results take their names from the price list too, so ResultsCompany is a place in that
        // list, whether or not the company has results.
        return CompanyNameTexts(Companies.Prices);
    default:
        return {};
    }
}

void TPieBarChart::FillList(QComboBox* list, const std::vector<std::string>& texts,
                            TListChoice choice) {
    // Clearing and filling the list moves its current index, and the signals of that must not pass
    // for a choice made by the user.
    const QSignalBlocker quiet(list);
    list->clear();
    for (const std::string& text : texts)
        list->addItem(ToQString(text));
    const int count = list->count();
    int& value = *choice.Value;
    if (choice.OneBased) {
        // A remembered number beyond the list falls back to the first entry, and the correction is
        // written to the choice itself. Set 5 of a company with 3 sets becomes 0 and then 1, index
        // 0. An empty list leaves the value at 0 and the index at -1, nothing selected.
        if (value > count) value = 0;
        if (value == 0 && count > 0) value = 1;
        list->setCurrentIndex(value - 1);
    } else {
        // The upper bound is held at 0 for an empty list, because std::clamp needs a range whose
        // end isn't below its start and count - 1 would be -1.
        list->setCurrentIndex(std::clamp(value, 0, std::max(count - 1, 0)));
    }
}

// The reverse of FillList: the third entry has index 2 and is stored as 3 where the choice counts
// from 1, otherwise as 2. An empty list has index -1, which is taken as 0 before the counting is
// applied.
void TPieBarChart::StoreListChoice(QComboBox* list, TListChoice choice) {
    *choice.Value = std::max(list->currentIndex(), 0) + (choice.OneBased ? 1 : 0);
}

void TPieBarChart::FillLists() {
    FillList(methodList_, MethodTexts(), MethodChoice());
    FillList(basisList_,
             docKind_ == PieBarResults ? ResultsBasisTexts() : std::vector<std::string>{},
             BasisChoice());
    // The divide list must come before the contents list. Filling it can correct ResultsCompany,
    // and ContentsTexts then reads the result sets of that company.
    FillList(divideList_, DivideTexts(), DivideChoice());
    FillList(contentsList_, ContentsTexts(), ContentsChoice());
    SetLabels();
    SetHints();
}

// The labels are the source of the menu captions and of the Specify dialog's box captions, so a
// list has the same name in all of them. For prices by period the divide label "  Period: " gives
// "&Period..." in both menus.
void TPieBarChart::SetLabels() {
    const bool byName = choices_.PricesMethod == PricesByName;
    const bool oneSet = docKind_ == PieBarResults && choices_.ResultsMethod == ResultsOne;
    methodLabel_->setText(QStringLiteral("  Method: "));
    basisLabel_->setText(QStringLiteral("  Basis: "));
    contentsLabel_->setText(oneSet ? QStringLiteral("  Results: ")
                                   : QStringLiteral("  Contents: "));
    divideLabel_->setText(docKind_ == PieBarPortfolio           ? QStringLiteral("    Divide:  ")
                          : docKind_ == PieBarPrices && !byName ? QStringLiteral("  Period: ")
                                                                : QStringLiteral("  Name: "));
    // The actions are found by object name and used without a test, so the tool bar and both menus
    // must have been created before the lists are filled.
    findChild<QAction*>("Bar_Contents")->setText(MenuCaption(contentsLabel_));
    findChild<QAction*>("Bar_Divide")->setText(MenuCaption(divideLabel_));
    findChild<QAction*>("PopupDivide")->setText(MenuCaption(divideLabel_));
    findChild<QAction*>("PopupContents")
        ->setText(oneSet ? QStringLiteral("&Results...") : QStringLiteral("Co&ntents..."));
}

// Only the lists that the kind shows get a hint and a width. Both are set again on each filling,
// because the contents and divide lists hold other texts after a change of method or basis.
void TPieBarChart::SetHints() {
    const bool byName = choices_.PricesMethod == PricesByName;
    switch (docKind_) {
    case PieBarPortfolio:
        SetListLook(contentsList_, contentsLabel_, "Select contents (eg. value, cost, gain)", 120);
        SetListLook(divideList_, divideLabel_,
                    "Select how to divide contents (eg. by security, type of security)", 124);
        break;
    case PieBarPrices:
        SetListLook(methodList_, methodLabel_, "Draw chart for one name or one period", 70);
        SetListLook(contentsList_, contentsLabel_,
                    byName ? "Select contents (eg. price, gain, gain [%])"
                           : "Select contents (gain [%] or gain [% pa])",
                    90);
        if (byName)
            SetListLook(divideList_, divideLabel_, "Select company name", 184);
        else
            SetListLook(divideList_, divideLabel_, "Select period (eg. 1 year, 2 years)", 80);
        break;
    case PieBarResults:
        SetListLook(methodList_, methodLabel_, "Draw chart for one result or all results", 60);
        SetListLook(basisList_, basisLabel_, "Basic data or ratios", 70);
        if (choices_.ResultsMethod == ResultsOne)
            SetListLook(contentsList_, contentsLabel_, "Select set of results", 124);
        else if (choices_.ResultsBasis == 1)
            SetListLook(contentsList_, contentsLabel_,
                        "Select contents (eg. cost of sales / sales)", 126);
        else
            SetListLook(contentsList_, contentsLabel_, "Select contents (eg. sales, cost of sales)",
                        114);
        SetListLook(divideList_, divideLabel_, "Select company name", 184);
        break;
    default:
        SetListLook(contentsList_, contentsLabel_, "Select contents (eg. all entries, debits only)",
                    90);
        break;
    }
    // The button is the same for all kinds, but for results the per cent is taken of sales and not
    // of the chart's total.
    findChild<QAction*>("PercentItem")
        ->setToolTip(docKind_ == PieBarResults
                         ? QStringLiteral("Press to show chart as percent turnover")
                         : QStringLiteral("Press to show scale in percent"));
}

// ---- Data ----

// The base date of company prices: the remembered one moved to a date of the file, or the
// file's latest date.
void TPieBarChart::ReadBaseDate() {
    const TDatePrices& prices = Companies.Prices;
    // Dates are counted from 1 in order of time, so the count itself is the place of the latest
    // one.
    latestDate_ = prices.DateCount > 0 ? prices.GetDateText(prices.DateCount) : std::string();
    // An empty remembered date stands for the latest, whichever that is at this build.
    baseDate_ = choices_.PricesBaseDate.empty() ? latestDate_ : choices_.PricesBaseDate;
    basePosition_ = 0;
    if (prices.DateCount > 0) {
        // The date found goes into baseDate_ only. The remembered choice stays as it was, so a
        // later build starts from it again. In a file without dates the position stays 0.
        prices.FindNearestDate(baseDate_, basePosition_);
        baseDate_ = prices.GetDateText(basePosition_);
    }
    // Renewed with each build, as the date in use may have moved to another one of the file.
    findChild<QAction*>("DateItem")
        ->setToolTip(ToQString("Base date [currently " + baseDate_ + "]"));
}

// Reads the open document again into data_ with the current choices. It doesn't touch the tool bar
// or the picture, so callers follow it with UpdateToolBar and Redraw.
void TPieBarChart::RebuildData() {
    const TPieBarOptions options = Options();
    const TPieBarChoices& c = choices_;
    switch (docKind_) {
    case PieBarPortfolio:
        BuildPortfolioData(data_, CurrentPortfolio, c.PortfolioContents, c.PortfolioDivide,
                           options);
        break;
    case PieBarPrices:
        // Must come before the builders, which take the basePosition_ it sets.
        ReadBaseDate();
        if (c.PricesMethod == PricesByName)
            BuildPricesByName(data_, Companies.Prices, c.PricesCompany, c.PricesNameContents,
                              basePosition_, options);
        else
            BuildPricesByPeriod(data_, Companies.Prices, c.PricesPeriod, c.PricesPeriodContents,
                                basePosition_, options);
        break;
    case PieBarResults:
        if (c.ResultsMethod == ResultsOne)
            BuildResultsOne(data_, Companies, c.ResultsCompany, c.ResultsSet, options);
        else
            BuildResultsAll(data_, Companies, c.ResultsCompany, c.ResultsBasis,
                            c.ResultsBasis == 1 ? c.ResultsRatio : c.ResultsBasicItem);
        break;
    default:
        BuildBankData(data_, BankAccount, c.BankContents, options);
        break;
    }
    // The builder's start replaces the one asked for, so the next move left or right counts from
    // what is really shown. If nothing was merged there is nothing to move through, and the start
    // goes back to 1.
    firstShown_ = data_.Merged ? data_.Bar.FirstShown : 1;
    StoreChoices();
}

// Works on the data already built. Options() gives false where per cent isn't offered, so the
// remembered flag alone can't turn it on.
void TPieBarChart::ApplyPercentFlag() {
    // Results are per cent of sales, the other charts of their absolute total.
    ApplyPercent(data_, Options().Percent, docKind_ == PieBarResults);
}

// ---- Tool bar and menus ----

void TPieBarChart::UpdateToolBar() {
    const TPieBarChoices& c = PieBarChoices;
    // Each name must be the object name of an existing action, as the result of findChild isn't
    // tested. Actions without an on state of their own are passed false, and visible is left out
    // where the action is always offered.
    const auto set = [this](const char* name, bool checked, bool visible = true) {
        QAction* action = findChild<QAction*>(QString::fromLatin1(name));
        action->setChecked(checked);
        action->setVisible(visible);
    };
    const bool ownBars = docKind_ == PieBarPortfolio || docKind_ == PieBarBank;
    const bool company = !ownBars;
    const bool results = docKind_ == PieBarResults;
    const bool all = results && choices_.ResultsMethod == ResultsAll;
    const bool dated = docKind_ == PieBarPrices;
    set("ShowBarItem", bar_, ownBars);
    set("ShowPieItem", !bar_, ownBars);
    // Labels and lists are widgets without a named action, so they go through ShowInToolBar, each
    // label together with its list.
    for (QWidget* widget :
         {static_cast<QWidget*>(methodLabel_), static_cast<QWidget*>(methodList_)})
        ShowInToolBar(toolBar_, widget, company);
    for (QWidget* widget : {static_cast<QWidget*>(basisLabel_), static_cast<QWidget*>(basisList_)})
        ShowInToolBar(toolBar_, widget, all);
    for (QWidget* widget :
         {static_cast<QWidget*>(divideLabel_), static_cast<QWidget*>(divideList_)})
        ShowInToolBar(toolBar_, widget, docKind_ != PieBarBank);
    set("CostsItem", costs_, results && !all);
    set("Show3DItem", c.ThreeD);
    set("Show2DItem", !c.ThreeD);
    set("ShowLeftItem", !c.Centred);
    set("ShowCentredItem", c.Centred);
    set("SortNormItem", c.SortOrder != 'S', SizeOrderOffered());
    set("SortSizeItem", c.SortOrder == 'S', SizeOrderOffered());
    set("HideZerosItem", c.HideZeros, bar_ && ownBars);
    set("PercentItem", c.Percent, PercentOffered());
    set("DateItem", false, dated);
    // Entries can be moved through only when some of them were merged into the others. If all fit,
    // the three buttons and their spacer go.
    const bool moving = data_.Merged;
    set("MoveLeftItem", false, moving);
    set("MoveRightItem", false, moving);
    set("ShowOthersItem", showOthers_, moving);
    findChild<QAction*>(QStringLiteral("MoveSpacer"))->setVisible(moving);
    // The menus follow the buttons.
    for (const char* name : {"Bar_Method", "PopupMethod"})
        set(name, false, company);
    for (const char* name : {"Bar_Basis", "PopupBasis"})
        set(name, false, all);
    for (const char* name : {"Bar_Divide", "PopupDivide"})
        set(name, false, docKind_ != PieBarBank);
    set("Bar_Date", false, dated);
    set("Bar_3D", c.ThreeD);
    set("Bar_Left", !c.Centred);
    set("Bar_HideZeros", c.HideZeros);
    set("Bar_Percent", c.Percent);
    // In the Analysis menu a command that doesn't apply is greyed, while its tool bar button
    // disappears. The pie of costs is hidden for the other kinds and greyed for all the result
    // sets; the sort orders are greyed where SizeOrderOffered says no.
    findChild<QAction*>("Bar_Percent")->setEnabled(PercentOffered());
    set("Bar_PieOfCosts", costs_, results);
    findChild<QAction*>("Bar_PieOfCosts")->setEnabled(results && !all);
    set("Bar_SortNormal", c.SortOrder != 'S');
    set("Bar_SortSize", c.SortOrder == 'S');
    for (const char* name : {"Bar_SortNormal", "Bar_SortSize"})
        findChild<QAction*>(name)->setEnabled(SizeOrderOffered());
    GenSwitch().SetMenuHelpContexts(docKind_ == PieBarBank        ? 3
                                    : docKind_ == PieBarPortfolio ? 1
                                                                  : 2);
    // Set here because the help page depends on bar_ and costs_, which change while the window is
    // open.
    setProperty("HelpContext", HelpContext());
}

int TPieBarChart::HelpContext() const {
    switch (docKind_) {
    case PieBarPortfolio:
        return bar_ ? 6101 : 6102;
    case PieBarPrices:
        return 6103;
    case PieBarResults:
        return costs_ ? 6311 : 6104;
    default:
        return bar_ ? 6105 : 6106;
    }
}

// The contents list has its own help page for each kind, and for results one page for choosing a
// set and another for choosing an item or ratio.
int TPieBarChart::ContentsHelpContext() const {
    switch (docKind_) {
    case PieBarPortfolio:
        return 6111;
    case PieBarPrices:
        return 6221;
    case PieBarResults:
        return choices_.ResultsMethod == ResultsOne ? 6237 : 6231;
    default:
        return 6112;
    }
}

// The portfolio's divide list shares page 6111 with its contents list. The bank kind has no divide
// list, and Bar_DivideClick keeps it from getting here.
int TPieBarChart::DivideHelpContext() const {
    if (docKind_ == PieBarPrices) return choices_.PricesMethod == PricesByName ? 6224 : 6225;
    return docKind_ == PieBarResults ? 6234 : 6111;
}

void TPieBarChart::SpecifyList(QComboBox* list, const QString& caption, int helpContext) {
    TSpecifyBarDlg dialog(*list, caption, helpContext, ApplicationMainForm());
    if (dialog.exec() != QDialog::Accepted) return;
    // The index is set first, because the list's handler reads it back through currentIndex.
    // QComboBox sends activated only for a choice made by the user in the list itself, so it is
    // sent by hand to have the dialog's choice handled the same way.
    list->setCurrentIndex(dialog.Chosen());
    emit list->activated(dialog.Chosen());
}

void TPieBarChart::Bar_MethodClick() {
    // The other kinds have an empty method list, which would leave the dialog nothing to offer.
    if (docKind_ == PieBarPrices || docKind_ == PieBarResults)
        SpecifyList(methodList_, QStringLiteral(" Method "), 6113);
}

void TPieBarChart::Bar_BasisClick() {
    if (docKind_ == PieBarResults) SpecifyList(basisList_, QStringLiteral(" Basis "), 6113);
}

void TPieBarChart::Bar_ContentsClick() {
    // No test of the kind is needed, since each kind fills its contents list; the caption and help
    // page follow the current method.
    SpecifyList(contentsList_, BoxCaption(contentsLabel_), ContentsHelpContext());
}

void TPieBarChart::Bar_DivideClick() {
    if (docKind_ != PieBarBank)
        SpecifyList(divideList_, BoxCaption(divideLabel_), DivideHelpContext());
}
