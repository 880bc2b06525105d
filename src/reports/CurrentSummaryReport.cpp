/*
 * Creates the current summary window and fills it, with each build taking a fresh copy of the
 * report choices and drawing from that copy.
 */
#include "CurrentSummaryReport.h"

#include "Portfolio.h"
#include "ReportView.h"
#include "Summaries.h"

int CurrentSummaryTag = TagCurrentSummary;

namespace {

constexpr int SpecifyHelpContext = 4601;

} // namespace

TCurrentSummaryReport::TCurrentSummaryReport(QWidget* parent, bool resetChoices)
    : TReportWindowFrame("CurrentSummaryReport", parent) {
    setWindowTitle(QStringLiteral("Current Summary"));
    SetHelpContexts(4101, SpecifyHelpContext);
    StartCreation(SummaryTitle(CurrentSummaryTag));
    // Has to come before BuildReport, which copies the choices into spec_.
    if (resetChoices) ResetCurrentSummaries();
    // TakeSpecification reads the tag, so it is set before the first build.
    SetTag(CurrentSummaryTag);
    BuildReport();
    FinishCreation();
}

void TCurrentSummaryReport::TakeSpecification() {
    spec_ = TakeCurrentSpecification(Tag(), CurrentPortfolio);
    // The tag decides the help topic, so the one set in the constructor is replaced here.
    SetHelpContexts(Tag() == TagCGTCurrentSummary ? 4128 : 4101, SpecifyHelpContext);
}

void TCurrentSummaryReport::BuildReport() {
    TakeSpecification();
    UpdateCaption();
    BuildCurrentSummary(*Report(), CurrentPortfolio, spec_);
}
