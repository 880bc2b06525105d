/*
 * Shows the two bank reports in windows of the shared report frame. Each constructor sets its
 * titles, tag and options, then builds the report between StartCreation and FinishCreation;
 * BuildReport can be called again later to rewrite it from the current bank data.
 */
#include "BankReports.h"

#include "BankAccount.h"
#include "BankReport.h"
#include "BankSwitch.h"
#include "PresentationSettings.h"
#include "ReportView.h"

TBankTransactionsReport::TBankTransactionsReport(QWidget* parent)
    : TReportWindowFrame("TBankTransactionsReport", parent) {
    setWindowTitle(QStringLiteral("List of Bank Transactions"));
    SetTag(BankTransactionsReportTag);
    SetHelpContexts(4301, 4621);
    Options().FileKind = KindBank;
    Options().MenuKind = KindBank;
    StartCreation("List of Bank Transactions");
    // Done before the first build, so a new window starts without the category last chosen;
    // rebuilding an open window does not pass here and keeps the choice.
    ResetBankReportCategory(BankReportSpec);
    BuildReport();
    FinishCreation();
}

void TBankTransactionsReport::BuildReport() {
    UpdateCaption();
    WriteBankTransactionsReport(*Report(), BankReportFigures(BankAccount, BankReportSpec),
                                BankReportSpec, ReportMargins.ValueDigits);
}

TBankCategoriesReport::TBankCategoriesReport(QWidget* parent)
    : TReportWindowFrame("TBankCategoriesReport", parent) {
    setWindowTitle(QStringLiteral("List of Bank Categories"));
    SetTag(BankCategoriesReportTag);
    SetHelpContexts(4302, 0);
    Options().FileKind = KindBank;
    Options().MenuKind = KindBank;
    // This report takes no choices, so the command to specify them is switched off.
    Options().SpecifyItem = Options().SpecifyCommand = false;
    StartCreation("List of Bank Categories");
    BuildReport();
    FinishCreation();
}

void TBankCategoriesReport::BuildReport() {
    UpdateCaption();
    WriteBankCategoriesReport(*Report(), *BankAccount.Categories);
}
