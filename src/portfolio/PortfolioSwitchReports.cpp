// The portfolio switch's report commands: opening the report windows, and their specify
// dialogs; and the windows of the RPI and CPI tables.

#include "PortfolioSwitch.h"

#include <memory>

#include <QMdiSubWindow>
#include <QVariant>

#include "AssocFilesReport.h"
#include "CGTReportDialog.h"
#include "CGTReportWindow.h"
#include "CapitalGains.h"
#include "CgtCurrentSummaryDialog.h"
#include "CgtSalesSummaryDialog.h"
#include "CurrentSummaryDialog.h"
#include "CurrentSummaryReport.h"
#include "HistoricSummaryDialog.h"
#include "HistoricSummaryReport.h"
#include "IndexReportDialog.h"
#include "IndexReportWindow.h"
#include "IndexReports.h"
#include "IndexTableWindow.h"
#include "ListReportDialog.h"
#include "ListReports.h"
#include "MdiWindows.h"
#include "ReferenceListReports.h"
#include "ReferenceLists.h"
#include "ReportChoices.h"
#include "SecuritiesReportDialog.h"
#include "SummarySpec.h"
#include "TransactionsReport.h"

namespace {

// Builds a new dialog for each use and frees it on return, so nothing is kept in the dialog
// between runs. Closing or escaping from it gives false, just like Cancel.
template <typename TDialog> bool RunDialog(QWidget* owner) {
    auto dialog = std::make_unique<TDialog>(owner);
    return dialog->exec() == QDialog::Accepted;
}

// ShowSummary treats a tag that fails this test as a historic summary, so a new kind of current
// summary must be added here.
bool IsCurrent(int tag) {
    return tag == TagCurrentSummary || tag == TagCGTCurrentSummary;
}

// The main window marks its menu items; anything else that gives a command (a tool-bar button,
// a popup's report item) counts as a button.
bool FromToolBar(const QObject* sender) {
    // An object without the property gives an invalid QVariant, which reads as false, so it counts
    // as a button. A null sender never does.
    return sender && !sender->property("plainMenuItem").toBool();
}

// Passed to ShowReport as a plain function pointer, so the window is built only once ShowReport
// has decided that a new one is needed.
template <typename TWindow> QWidget* Create() {
    return new TWindow();
}

// The window runs the engine it shows; callers that run it without a window mark it hidden.
QWidget* CreateCGTReport() {
    HiddenEngine = false;
    return new TCGTReportWindow();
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

bool TPortSwitch::SpecifyTransactionsReport() {
    return RunDialog<TTransReportDlg>(MainWindow);
}

bool TPortSwitch::SpecifyDividendsReport() {
    return RunDialog<TDiviReportDlg>(MainWindow);
}

bool TPortSwitch::SpecifySecuritiesReport() {
    return RunDialog<TSecuritiesReportDlg>(MainWindow);
}

// Not run through RunDialog, because the mode has to be set between building the dialog and
// showing it.
bool TPortSwitch::SpecifyCGTReport() {
    auto dialog = std::make_unique<TCGTReportDlg>(MainWindow);
    dialog->SetMode(1);
    return dialog->exec() == QDialog::Accepted;
}

// Both index reports share one dialog class, and IndexReportKind is what tells them apart, so it
// is set before the dialog is built.
bool TPortSwitch::SpecifyRPIReport() {
    IndexReportKind = IndexKindRpi;
    return RunDialog<TIndexReportDlg>(MainWindow);
}

bool TPortSwitch::SpecifyCPIReport() {
    IndexReportKind = IndexKindCpi;
    return RunDialog<TIndexReportDlg>(MainWindow);
}

bool TPortSwitch::SpecifyAssocFilesReport() {
    return RunDialog<TAssocFilesReportDlg>(MainWindow);
}

// Picks the specify dialog by the window's tag. False means either that the user cancelled or that
// the tag has no dialog; callers treat both alike and leave the report as it is.
bool TPortSwitch::SpecifyReport(int tag) {
    switch (tag) {
    case AssocFilesReportTag:
        return SpecifyAssocFilesReport();
    case TagCurrentSummary:
        return SpecifyCurrentSummary();
    case TagHistoricSummary:
        return SpecifyHistoricSummary();
    case TagCGTCurrentSummary:
        return SpecifyCGTCurrentSummary();
    case TagCGTHistoricSummary:
        return SpecifyCGTHistoricSummary();
    case TagTransactionsList:
        return SpecifyTransactionsReport();
    case TagDividendsList:
        return SpecifyDividendsReport();
    case TagSecuritiesList:
        return SpecifySecuritiesReport();
    case CGTReportTag:
        return SpecifyCGTReport();
    case TagRpiReport:
        return SpecifyRPIReport();
    case TagCpiReport:
        return SpecifyCPIReport();
    default:
        // The lists of types and sectors have nothing to choose.
        return false;
    }
}

// Opens a report or deals with the one already open; there is at most one window looked up for
// each tag. For an open window neither create nor specifyFirst is used, and CanOpenWindow isn't
// asked, since no window is added.
void TPortSwitch::ShowReport(int tag, bool fromToolBar, QWidget* (*create)(), bool specifyFirst) {
    if (QWidget* open = FindOpenWindow(tag)) {
        const QMdiSubWindow* frame = MdiFrameOf(open);
        // A maximised report is already in full view, so bringing it forward would do little; a
        // tool-bar click on it asks for new choices instead. The rebuild follows only if they are
        // accepted.
        if (fromToolBar && frame && frame->isMaximized()) {
            if (SpecifyReport(tag)) WindowOperations(open)->RebuildReport();
        } else {
            BringForward(open);
        }
        return;
    }
    if (!GenSwitch().CanOpenWindow()) return;
    // The choices come before the window is built, so a cancelled dialog leaves no empty report
    // behind.
    if (specifyFirst && !SpecifyReport(tag)) return;
    ShowMdiWindow(create(), tag);
}

// Works as ShowReport does for an open summary, but builds a new one itself, because the shared
// window classes need their tag and their reset flag set first.
void TPortSwitch::ShowSummary(int tag, const QObject* sender) {
    if (FindOpenWindow(tag)) {
        // The null maker is never called: FindOpenWindow has just found this tag, so ShowReport
        // takes its open-window branch and returns. A current summary asked for without a sender
        // counts as a tool-bar click, so a maximised one offers its dialog.
        ShowReport(tag, FromToolBar(sender) || (tag == TagCurrentSummary && !sender), nullptr);
        return;
    }
    if (!GenSwitch().CanOpenWindow()) return;
    // Creating a summary resets its filters; the capital gains summaries are reset first and
    // then specified, so that the window builds on what the user chose.
    const bool specifyFirst = tag == TagCGTCurrentSummary || tag == TagCGTHistoricSummary;
    if (specifyFirst) {
        // The reset has to precede the dialog; done afterwards it would wipe out what the user has
        // just chosen.
        IsCurrent(tag) ? ResetCurrentSummaries() : ResetHistoricSummaries();
        if (!SpecifyReport(tag)) return;
    }
    QWidget* form = nullptr;
    if (IsCurrent(tag)) {
        // The same class shows the plain and the capital gains summary, so the tag is stored
        // before the constructor runs. The flag is true for TagCurrentSummary and false for
        // TagCGTCurrentSummary, whose filters were already reset and specified above.
        CurrentSummaryTag = tag;
        form = new TCurrentSummaryReport(nullptr, !specifyFirst);
    } else {
        HistoricSummaryTag = tag;
        form = new THistoricSummaryReport(nullptr, !specifyFirst);
    }
    ShowMdiWindow(form, tag);
}

void TPortSwitch::ShowCurrentSummary(QObject* sender) {
    ShowSummary(TagCurrentSummary, sender);
}

void TPortSwitch::ShowHistoricSummary(QObject* sender) {
    ShowSummary(TagHistoricSummary, sender);
}

void TPortSwitch::ShowCGTCurrentSummary(QObject* sender) {
    ShowSummary(TagCGTCurrentSummary, sender);
}

void TPortSwitch::ShowCGTHistoricSummary(QObject* sender) {
    ShowSummary(TagCGTHistoricSummary, sender);
}

// A new window opens only after the dialog is accepted. ShowCGTReportForSale opens the same window
// without asking.
void TPortSwitch::ShowCGTReport(QObject* sender) {
    ShowReport(CGTReportTag, FromToolBar(sender), CreateCGTReport, true);
}

void TPortSwitch::ShowTransactionsReport(QObject* sender) {
    ShowReport(TagTransactionsList, FromToolBar(sender), Create<TTransactionsReport>);
}

void TPortSwitch::ShowAssocFilesReport(QObject* sender) {
    ShowReport(AssocFilesReportTag, FromToolBar(sender), Create<TAssocFilesReport>);
}

void TPortSwitch::ShowDividendsReport(QObject* sender) {
    ShowReport(TagDividendsList, FromToolBar(sender), Create<TDividendsReport>);
}

// Narrows the list report to one security and rebuilds it if it is open. With no window the choice
// is still stored in the report's specification. A tag other than TagDividendsList changes the
// transactions report's choices.
void TPortSwitch::ListSecurity(int tag, int security) {
    // The cast gives both branches the common base type; two different specification classes could
    // not otherwise meet in one conditional expression. The reference matters too: the shared
    // specification itself must change, not a copy.
    TListReportSpec& spec =
        tag == TagDividendsList ? static_cast<TListReportSpec&>(DiviReportSpec) : TransReportSpec;
    ChooseListSecurity(spec, CurrentPortfolio, security);
    if (TWindowOperations* report = WindowOperations(FindOpenWindow(tag))) report->RebuildReport();
}

void TPortSwitch::ShowSecuritiesReport(QObject* sender) {
    ShowReport(TagSecuritiesList, FromToolBar(sender), Create<TSecuritiesReport>);
}

// These lists pass false for the tool bar, as SpecifyReport has no dialog for their tags; an open
// list simply comes forward.
void TPortSwitch::ShowInstrumentsReport() {
    ShowReport(TagInstrumentsList, false, Create<TInstrumentsReport>);
}

void TPortSwitch::ShowBusSectorsReport() {
    ShowReport(TagBusSectorsList, false, Create<TBusSectorsReport>);
}

void TPortSwitch::ShowGeoSectorsReport() {
    ShowReport(TagGeoSectorsList, false, Create<TGeoSectorsReport>);
}

// TIndexReport serves both indexes, so the kind is set before ShowReport can build the window. It
// is set even when the report is already open.
void TPortSwitch::ShowRPIReport(QObject* sender) {
    IndexReportKind = IndexKindRpi;
    ShowReport(TagRpiReport, FromToolBar(sender), Create<TIndexReport>, true);
}

void TPortSwitch::ShowCPIReport(QObject* sender) {
    IndexReportKind = IndexKindCpi;
    ShowReport(TagCpiReport, FromToolBar(sender), Create<TIndexReport>, true);
}

// Shows an index report with the inflation figure given, without a dialog. The figure is stored
// under its own kind, so the RPI and CPI reports keep separate values; a kind other than
// IndexKindCpi counts as RPI.
void TPortSwitch::ShowIndexReport(int kind, int inflation) {
    (kind == IndexKindCpi ? CPIRepInflation : RPIRepInflation) = inflation;
    const int tag = kind == IndexKindCpi ? TagCpiReport : TagRpiReport;
    if (QWidget* open = FindOpenWindow(tag)) {
        BringForward(open);
        // An open report was built with the earlier figure, so bringing it forward is not enough.
        WindowOperations(open)->RebuildReport();
        return;
    }
    if (!GenSwitch().CanOpenWindow()) return;
    // Set last before the constructor, so that a refused window leaves the current kind alone.
    IndexReportKind = kind;
    ShowMdiWindow(new TIndexReport(), tag);
}

// Rebuilds whichever of the two index reports is open; a closed one is skipped, not opened.
void TPortSwitch::RefreshIndexReports() {
    for (int tag : {TagRpiReport, TagCpiReport})
        if (TWindowOperations* window = WindowOperations(FindOpenWindow(tag)))
            window->RebuildReport();
}

void TPortSwitch::SpecifyActiveReport() {
    // This test guards the lines below, which use the active window and its tag without checking
    // them.
    if (!ActiveIsPortfolioReport()) return;
    QWidget* active = ActiveMdiForm();
    if (SpecifyReport(WindowTag(active))) WindowOperations(active)->RebuildReport();
}

void TPortSwitch::OpenRPI() {
    OpenIndexTable(IndexKindRpi);
}

void TPortSwitch::OpenCPI() {
    OpenIndexTable(IndexKindCpi);
}

// Opens one of the two index tables, which share a window class and differ by tag. The cast finds
// the window only if it is of that class.
void TPortSwitch::OpenIndexTable(int kind) {
    const int tag = kind == IndexKindCpi ? TagCpiTable : TagRpiTable;
    if (auto* open = qobject_cast<TEnterIndex*>(FindOpenWindow(tag))) {
        const QMdiSubWindow* frame = MdiFrameOf(open);
        // The panel goes up before the window is raised and comes down after, so the move happens
        // behind it. A maximised window is raised without it; a window with no frame is treated
        // like one that isn't maximised.
        if (!frame || !frame->isMaximized()) open->ShowModestyPanel();
        BringForward(open);
        open->HideModestyPanel();
        return;
    }
    if (!GenSwitch().CanOpenWindow()) return;
    auto* window = new TEnterIndex();
    ShowMdiWindow(window, tag);
    // The kind is set once the window has been placed, and the panel is taken away last, when the
    // table has its kind.
    window->SetIndexKind(kind);
    window->HideModestyPanel();
}
