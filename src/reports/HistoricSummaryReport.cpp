/*
 * Shows the historic summary window in either of its two forms, chosen by the tag. Each build
 * takes a fresh specification from the current choices and then fills the report from the open
 * portfolio.
 */
#include "HistoricSummaryReport.h"

#include "Portfolio.h"
#include "ReportView.h"
#include "Summaries.h"

int HistoricSummaryTag = TagHistoricSummary;

namespace {

constexpr int SpecifyHelpContext = 4602;

} // namespace

THistoricSummaryReport::THistoricSummaryReport(QWidget* parent, bool resetChoices)
    : TReportWindowFrame("HistoricSummaryReport", parent) {
    setWindowTitle(QStringLiteral("CGT Historic Summary"));
    SetHelpContexts(4122, SpecifyHelpContext);
    StartCreation(SummaryTitle(HistoricSummaryTag));
    // The reset comes before the build, because BuildReport takes its specification from the
    // choices.
    if (resetChoices) ResetHistoricSummaries();
    SetTag(HistoricSummaryTag);
    BuildReport();
    FinishCreation();
}

void THistoricSummaryReport::TakeSpecification() {
    spec_ = TakeHistoricSpecification(Tag(), CurrentPortfolio);
    SetHelpContexts(Tag() == TagCGTHistoricSummary ? 4122 : 4102, SpecifyHelpContext);
}

void THistoricSummaryReport::BuildReport() {
    TakeSpecification();
    UpdateCaption();
    BuildHistoricSummary(*Report(), CurrentPortfolio, spec_);
}
