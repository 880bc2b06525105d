#include "TransactionsReport.h"

#include "ListReports.h"
#include "Portfolio.h"
#include "ReportChoices.h"
#include "ReportView.h"

TTransactionsReport::TTransactionsReport(QWidget* parent)
    : TReportWindowFrame("TransactionsReport", parent) {
    setWindowTitle(QStringLiteral("List of Transactions"));
    SetTag(TagTransactionsList);
    SetHelpContexts(4104, 4604);
    Options().ShortCutEntry = 2;
    StartCreation("List of Transactions");
    ResetListScope(TransReportSpec);
    BuildReport();
    FinishCreation();
}

void TTransactionsReport::BuildReport() {
    UpdateCaption();
    // Rebuilt behind another window (after a change made there), it leaves that window's name.
    if (IsActiveForm(this)) ShowActiveSecurity(TransReportSpec.SecurityFilter);
    BuildTransactionsList(*Report(), CurrentPortfolio, TransReportSpec);
}

void TTransactionsReport::FormActivate() {
    TReportWindowFrame::FormActivate();
    ShowActiveSecurity(TransReportSpec.SecurityFilter);
}

TDividendsReport::TDividendsReport(QWidget* parent)
    : TReportWindowFrame("DividendsReport", parent) {
    setWindowTitle(QStringLiteral("List of Dividends"));
    SetTag(TagDividendsList);
    SetHelpContexts(4105, 4605);
    // Smart scrolling stays in the popup: a toggle lasts until the next rebuild.
    Options().SmartScrollingItem = true;
    Options().ShortCutEntry = 2;
    StartCreation("List of Dividends");
    ResetListScope(DiviReportSpec);
    BuildReport();
    FinishCreation();
}

void TDividendsReport::BuildReport() {
    UpdateCaption();
    // Rebuilt behind another window (after a change made there), it leaves that window's name.
    if (IsActiveForm(this)) ShowActiveSecurity(DiviReportSpec.SecurityFilter);
    ApplyCommasAndScrolling();
    BuildDividendsList(*Report(), CurrentPortfolio, DiviReportSpec);
}

void TDividendsReport::FormActivate() {
    TReportWindowFrame::FormActivate();
    ShowActiveSecurity(DiviReportSpec.SecurityFilter);
}
