// The portfolio switch's report commands: opening the report windows, and their specify
// dialogs.

#include "PortfolioSwitch.h"

#include <memory>

#include <QMdiSubWindow>

#include "CGTReportWindow.h"
#include "CgtCurrentSummaryDialog.h"
#include "CgtSalesSummaryDialog.h"
#include "CurrentSummaryDialog.h"
#include "CurrentSummaryReport.h"
#include "HistoricSummaryDialog.h"
#include "HistoricSummaryReport.h"
#include "MdiWindows.h"
#include "SummarySpec.h"

namespace {

template <typename TDialog> bool RunDialog(QWidget* owner) {
    auto dialog = std::make_unique<TDialog>(owner);
    return dialog->exec() == QDialog::Accepted;
}

bool IsCurrent(int tag) {
    return tag == TagCurrentSummary || tag == TagCGTCurrentSummary;
}

} // namespace

bool TPortSwitch::SpecifyCurrentSummary() {
    return RunDialog<TCurSumReportDlg>(MainWindow);
}

bool TPortSwitch::SpecifyHistoricSummary() {
    return RunDialog<THstSumReportDlg>(MainWindow);
}

bool TPortSwitch::SpecifyCGTCurrentSummary() {
    return RunDialog<TCGTCurSumReportDlg>(MainWindow);
}

bool TPortSwitch::SpecifyCGTHistoricSummary() {
    return RunDialog<TCGTHstSumReportDlg>(MainWindow);
}

bool TPortSwitch::SpecifyReport(int tag) {
    switch (tag) {
    case TagCurrentSummary:
        return SpecifyCurrentSummary();
    case TagHistoricSummary:
        return SpecifyHistoricSummary();
    case TagCGTCurrentSummary:
        return SpecifyCGTCurrentSummary();
    case TagCGTHistoricSummary:
        return SpecifyCGTHistoricSummary();
    default:
        ShowCommandNotReady("Specify report");
        return false;
    }
}

void TPortSwitch::ShowSummary(int tag, bool fromToolBar) {
    if (QWidget* open = FindOpenWindow(tag)) {
        const QMdiSubWindow* frame = MdiFrameOf(open);
        if (fromToolBar && frame && frame->isMaximized()) {
            if (SpecifyReport(tag)) WindowOperations(open)->RebuildReport();
        } else {
            BringForward(open);
        }
        return;
    }
    if (!GenSwitch().CanOpenWindow()) return;
    // Creating a summary resets its filters; the capital gains summaries are reset first and
    // then specified, so that the window builds on what the user chose.
    const bool specifyFirst = tag == TagCGTCurrentSummary || tag == TagCGTHistoricSummary;
    if (specifyFirst) {
        IsCurrent(tag) ? ResetCurrentSummaries() : ResetHistoricSummaries();
        if (!SpecifyReport(tag)) return;
    }
    QWidget* form = nullptr;
    if (IsCurrent(tag)) {
        CurrentSummaryTag = tag;
        form = new TCurrentSummaryReport(nullptr, !specifyFirst);
    } else {
        HistoricSummaryTag = tag;
        form = new THistoricSummaryReport(nullptr, !specifyFirst);
    }
    ShowMdiWindow(form, tag);
}

void TPortSwitch::ShowCurrentSummary(bool fromToolBar) {
    ShowSummary(TagCurrentSummary, fromToolBar);
}

void TPortSwitch::ShowHistoricSummary(bool fromToolBar) {
    ShowSummary(TagHistoricSummary, fromToolBar);
}

void TPortSwitch::ShowCGTCurrentSummary(bool fromToolBar) {
    ShowSummary(TagCGTCurrentSummary, fromToolBar);
}

void TPortSwitch::ShowCGTHistoricSummary(bool fromToolBar) {
    ShowSummary(TagCGTHistoricSummary, fromToolBar);
}

void TPortSwitch::ShowCGTReport(QObject* sender) {
    (void)sender;
    if (!GenSwitch().CanOpenWindow()) return;
    if (QWidget* open = FindOpenWindow(CGTReportTag)) {
        BringForward(open);
        return;
    }
    // The report's specify dialog comes with the portfolio reports; until then the report shows
    // the security and sale last chosen.
    ShowMdiWindow(new TCGTReportWindow(), CGTReportTag);
}

void TPortSwitch::SpecifyActiveReport() {
    if (!ActiveIsPortfolioReport()) return;
    QWidget* active = ActiveMdiForm();
    if (SpecifyReport(WindowTag(active))) WindowOperations(active)->RebuildReport();
}
