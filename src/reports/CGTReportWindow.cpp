#include "CGTReportWindow.h"

#include <memory>

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>

#include "CapitalGains.h"
#include "FileKinds.h"
#include "Globals.h"
#include "Portfolio.h"
#include "PresentationOptionsDialog.h"
#include "PresentationSettings.h"
#include "QtText.h"
#include "ReportChoices.h"
#include "ReportView.h"
#include "SwitchServices.h"

namespace {

const char* const FormName = "CapGainsTaxReport";
constexpr int SpecifyHelpContext = 4624;
constexpr int NoSpecifyHelpContext = 4600;

} // namespace

TCGTReportWindow::TCGTReportWindow(QWidget* parent)
    : QWidget(parent), report_(new TReportView(this)) {
    setObjectName(FormName);
    setWindowTitle(QStringLiteral("CGT Report"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Smaller than this and the report has no room to show anything.
    setMinimumSize(100, 100);
    resize(435, 300);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(report_);
    setFocusProxy(report_);

    report_->Title = "Individual CGT Calculation";
    report_->ShowCommas = ReportMargins.ShowCommas;
    report_->ChangeSmartScroll(MiscPres.Scroll);
    GenSwitch().ClearActiveName();
    ApplyReportOptions();
    BuildReport();
    CreatePopupMenu();
    setWindowState(windowState() | Qt::WindowMaximized);
}

TCGTReportWindow::~TCGTReportWindow() {
    GenSwitch().DisableReportCommands(FormName);
}

QAction* TCGTReportWindow::AddItem(QMenu* menu, const char* name, const QString& caption,
                                   const QKeySequence& shortCut) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    if (!shortCut.isEmpty()) {
        item->setShortcut(shortCut);
        item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(item);
    }
    return item;
}

void TCGTReportWindow::CreatePopupMenu() {
    popupMenu_ = new QMenu(this);
    popupMenu_->setObjectName("PopupMenu");
    QMenu* m = popupMenu_;
    connect(AddItem(m, "PopupPrint", "&Print...", QKeySequence("Ctrl+P")), &QAction::triggered,
            this, [] { GenSwitch().PrintActiveWindow(); });
    // The main window's save-report command serves this item through its short cut.
    AddItem(m, "PopupSaveReport", "Sa&ve report to file...", QKeySequence("Ctrl+F"));
    connect(AddItem(m, "PopupSpecifyReport", "Specif&y report...", QKeySequence("Ctrl+Y")),
            &QAction::triggered, this, [] { PortSwitch().SpecifyActiveReport(); });

    QMenu* options = m->addMenu("&Options");
    options->setObjectName("PopupOptions");
    popupShowCommas_ = AddItem(options, "PopupShowCommas", "Show &commas");
    popupShowCommas_->setCheckable(true);
    popupShowCommas_->setChecked(report_->ShowCommas);
    popupShowCommas_->setVisible(false);
    connect(popupShowCommas_, &QAction::triggered, this, &TCGTReportWindow::PopupShowCommasClick);
    popupSmartScrolling_ = AddItem(options, "PopupSmartScrolling", "Smart &scrolling");
    popupSmartScrolling_->setCheckable(true);
    popupSmartScrolling_->setChecked(report_->SmartScroll());
    popupSmartScrolling_->setVisible(false);
    connect(popupSmartScrolling_, &QAction::triggered, this,
            &TCGTReportWindow::PopupSmartScrollingClick);
    connect(AddItem(options, "PopupFont", "Report &font"), &QAction::triggered, this,
            [] { GenSwitch().ShowPresentationOptions(PresPageReportFonts); });
    connect(AddItem(options, "PopupLayout", "Report &layout"), &QAction::triggered, this,
            [] { GenSwitch().ShowPresentationOptions(PresPageReportLayout); });

    m->addSeparator();
    AddItem(m, "DummyItem", "Dummy")->setVisible(false);
    // The portfolio's own Entries and Reports menus are merged in here.
    m->addMenu("&Entries")->setObjectName("PopupEntries");
    m->addMenu("&Reports")->setObjectName("PopupReports");
    m->addSeparator();
    connect(AddItem(m, "PopupOpenFile", "Open Portfolio &file", QKeySequence("Ctrl+O")),
            &QAction::triggered, this, [] { GenSwitch().OpenFileDialog(KindPortfolio); });
    connect(AddItem(m, "PopupSaveFile", "&Save Portfolio file", QKeySequence("Ctrl+S")),
            &QAction::triggered, this, [] { GenSwitch().SaveCommand(KindPortfolio); });
    connect(AddItem(m, "PopupClose", "&Close window", QKeySequence("Ctrl+F4")), &QAction::triggered,
            this, &QWidget::close);
}

void TCGTReportWindow::BuildReport() {
    UpdateCaption();
    ShowActiveName();
    auto engine = std::make_unique<TCapGainsTaxReport>(CurrentPortfolio, report_);
    engine->OutputOn = true;
    engine->StartFromNil = CGTRepHideEarlier;
    engine->CalculateSecurity(CGTRepSecurity, CGTRepTransaction, CGTRepLoss, CGTRepShowTaper,
                              CGTRepReallocate, NoDateLimit, 0);
    // The report of a sale stops there; the security's figures must cover its whole history.
    if (CGTRepTransaction == 0) engine->CalcSecurity(CGTRepSecurity, NoDateLimit, 0);
}

void TCGTReportWindow::RebuildReport() {
    report_->ClearReport();
    BuildReport();
    report_->LayoutAndPaint();
}

void TCGTReportWindow::UpdateCaption() {
    setWindowTitle(ToQString(MakeCaption(KindPortfolio, report_->Title)));
}

void TCGTReportWindow::ShowActiveName() {
    if (CGTRepSecurity > 0 && CurrentPortfolio.Securities->Valid(CGTRepSecurity)) {
        const TSecurityRec& rec =
            CurrentPortfolio.Securities->Records[static_cast<size_t>(CGTRepSecurity)];
        GenSwitch().SetActiveName(rec.Name.Str(), rec.Code.Str(), KindPortfolio);
    } else {
        GenSwitch().ClearActiveName();
    }
}

void TCGTReportWindow::ApplyReportOptions() {
    report_->ChangeNormalFont(ReportFont);
    report_->ChangeTitleColor(ReportFonts.TitleColor);
    report_->TitleSize = ReportFonts.TitleSize;
    report_->TitleUnderline = ReportFonts.TitleUnderline;
    report_->ChangeHeadingColor(ReportFonts.HeadingColor);
    report_->ChangeZoom(ReportFonts.Zoom);
    report_->ShowCommas = ReportMargins.ShowCommas;
    report_->ChangeSmartScroll(MiscPres.Scroll);
}

void TCGTReportWindow::RefreshLayout() {
    ApplyReportOptions();
    report_->LayoutAndPaint();
}

int TCGTReportWindow::PrintOrSave(int separatorKind, const std::string& fileName, int copies) {
    report_->ShowDateToday = ReportMargins.DateHeader;
    report_->ShowIdentifier = ReportMargins.FileHeader;
    report_->Identifier =
        std::string(KindsTable.FolderName[KindPortfolio]) + ": " + FileShortName[KindPortfolio];
    return report_->PrintOrSave(separatorKind, fileName, copies);
}

bool TCGTReportWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) FormActivate();
    if (event->type() == QEvent::WindowDeactivate) FormDeactivate();
    return QWidget::event(event);
}

void TCGTReportWindow::FormActivate() {
    ShowActiveName();
    GenSwitch().SetMenuHelpContexts(KindPortfolio);
    GenSwitch().EnablePrintCommands(true);
    GenSwitch().EnableSpecifyCommand(true, SpecifyHelpContext);
}

void TCGTReportWindow::FormDeactivate() {
    GenSwitch().EnablePrintCommands(false);
    GenSwitch().EnableSpecifyCommand(false, NoSpecifyHelpContext);
}

void TCGTReportWindow::keyPressEvent(QKeyEvent* event) {
    report_->ScrollByKey(event->key(), event->modifiers());
}

void TCGTReportWindow::contextMenuEvent(QContextMenuEvent* event) {
    popupMenu_->exec(event->globalPos());
}

void TCGTReportWindow::PopupShowCommasClick() {
    report_->ShowCommas = popupShowCommas_->isChecked();
    RebuildReport();
}

void TCGTReportWindow::PopupSmartScrollingClick() {
    report_->ChangeSmartScroll(popupSmartScrolling_->isChecked());
}
