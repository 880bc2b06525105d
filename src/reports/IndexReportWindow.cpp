/*
 * Lists the RPI or CPI table as a report, working from a copy of the program's table. The kind is
 * fixed first, since the title, tag, help topic and table all follow from it; building then
 * applies the layout choices of that kind.
 */
#include "IndexReportWindow.h"

#include "FileKinds.h"
#include "IndexReports.h"
#include "Numbers.h"
#include "ReportChoices.h"
#include "ReportView.h"

int IndexReportKind = IndexKindRpi;

TIndexReport::TIndexReport(QWidget* parent) : TReportWindowFrame("IndexReport", parent) {
    SetIndexKind(IndexReportKind);
    Options().SpecifyItem = false;
    Options().PortfolioItems = false;
    Options().MenuKind = KindIndex;
    StartCreation(IndexReportTitle(kind_, false));
    BuildReport();
    FinishCreation();
}

void TIndexReport::SetIndexKind(int kind) {
    // Any kind but CPI falls back to RPI.
    kind_ = kind == IndexKindCpi ? IndexKindCpi : IndexKindRpi;
    table_.Assign(IndexTable(kind_));
    setWindowTitle(kind_ == IndexKindCpi ? QStringLiteral("List of CPI Data")
                                         : QStringLiteral("List of RPI Data"));
    SetTag(kind_ == IndexKindCpi ? TagCpiReport : TagRpiReport);
    // The specify command is offered without a help topic of its own.
    SetHelpContexts(kind_ == IndexKindCpi ? 3954 : 3952, 0);
}

void TIndexReport::BuildReport() {
    const bool inflation = (kind_ == IndexKindCpi ? CPIRepInflation : RPIRepInflation) == 1;
    Report()->Title = IndexReportTitle(kind_, inflation);
    BuildIndexReport(*Report(), table_, inflation, IndexRepBlankLines);
}

// BuildReport lists the copy as it stands, so values entered since then appear only because the
// copy is renewed here first.
void TIndexReport::RebuildReport() {
    table_.Assign(IndexTable(kind_));
    TReportWindowFrame::RebuildReport();
}

std::string TIndexReport::Identifier() const {
    return LowCaseText(IndexShortName(kind_)) + "." + KindsTable.Extension[KindIndex] + ": " +
           IndexLongName(kind_);
}
