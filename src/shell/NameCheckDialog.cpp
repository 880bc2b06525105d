/*
 * Keeps one check page window at a time, built when its tab is entered and deleted when it is
 * left, on sheets that last as long as the dialog. PagesChange drives this: TakeBackPage saves the
 * old page's filter and sort column here, and the next page of that kind starts from them.
 * ShowReportPage puts the report tab in place of the sheet that asked, and CloseReportBtnClick
 * undoes it. Tab changes made by these methods run under switching_, so that the currentChanged
 * handler leaves them alone.
 */
#include "NameCheckDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "CompanyNameCheckPage.h"
#include "CompanySwitch.h"
#include "DesktopFonts.h"
#include "DialogFields.h"
#include "PortfolioNameCheckPage.h"
#include "PrintDialog.h"
#include "ReportExport.h"
#include "ReportView.h"
#include "WindowPlace.h"

// Until something sets it, a dialog given no start page opens on the companies files. showEvent
// stores the page opened with; later changes of tab do not touch it.
int TCheckNamesDlg::LastStartPage = 2;

namespace {

constexpr int ReportHelp = 8611;
// Indexed by the result of SheetIndex, as the captions are, so both must keep the order of
// sheets_.
const int PageHelp[] = {8601, 8602};
const char* const PageCaptions[] = {"Portfolio files", "Companies files"};

} // namespace

// A start page of zero or less falls back on LastStartPage. The tab signal is connected after the
// tabs are in, so that adding them builds no page window; the first one comes with showEvent.
TCheckNamesDlg::TCheckNamesDlg(QWidget* parent, int startPage)
    : QDialog(parent), startPage_(startPage > 0 ? startPage : LastStartPage) {
    setObjectName(QStringLiteral("TCheckNamesDlg"));
    setWindowTitle(QStringLiteral("Name Check"));
    ApplyClassicFont(*this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("CheckPages"));
    for (int p = 0; p < 2; ++p) {
        // Made without a parent because addTab hands the sheet to the tab widget, which then owns
        // it.
        sheets_[static_cast<size_t>(p)] = new QWidget;
        pages_->addTab(sheets_[static_cast<size_t>(p)], QString::fromLatin1(PageCaptions[p]));
    }

    reportSheet_ = new QWidget;
    reportSheet_->setObjectName(QStringLiteral("ReportPage"));
    auto* reportBar = new QToolBar(reportSheet_);
    reportBar->setObjectName(QStringLiteral("ReportToolbar"));
    reportBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The buttons stand at the right end of the report's tool bar.
    auto* spacer = new QWidget(reportBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    reportBar->addWidget(spacer);
    QPushButton* printBtn = MakeButton(reportBar, "PrintReportBtn", QStringLiteral("&Print"));
    QPushButton* closeBtn = MakeButton(reportBar, "CloseReportBtn", QStringLiteral("&Close"));
    for (QPushButton* button : {printBtn, closeBtn}) {
        button->setMinimumWidth(ScaledPixels(*this, 60));
        reportBar->addWidget(button);
    }
    report_ = new TReportView(reportSheet_);
    report_->setObjectName(QStringLiteral("ReportPanel"));
    auto* reportLayout = new QVBoxLayout(reportSheet_);
    reportLayout->addWidget(reportBar);
    reportLayout->addWidget(report_, 1);
    pages_->addTab(reportSheet_, QStringLiteral("Report"));
    pages_->setTabVisible(2, false);
    report_->ApplyPresentationOptions();
    report_->ShowCommas = true;
    report_->ShowIdentifier = false;

    QPushButton* dialogClose = MakeButton(this, "CloseBtn", QStringLiteral("Close"));
    QPushButton* helpBtn = MakeButton(this, "HelpBtn", QStringLiteral("&Help"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(dialogClose);
    buttons->addWidget(helpBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);

    connect(dialogClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpBtn, &QPushButton::clicked, this, [this] {
        // The report sheet is not in sheets_ and gives -1, which picks the report's own topic.
        const int index = SheetIndex(pages_->currentWidget());
        ShowHelpTopic(index >= 0 ? PageHelp[index] : ReportHelp);
    });
    connect(printBtn, &QPushButton::clicked, this, &TCheckNamesDlg::PrintReportBtnClick);
    connect(closeBtn, &QPushButton::clicked, this, &TCheckNamesDlg::CloseReportBtnClick);
    connect(pages_, &QTabWidget::currentChanged, this, [this] {
        if (!switching_) PagesChange();
    });
    // 780 by 580 at 96 dots per inch; at 144 this gives 1170 by 870.
    const int dpi = logicalDpiY();
    resize(dpi * 780 / 96, dpi * 580 / 96);
}

// Finds a sheet by its pointer, since moveTab changes tab positions while the places in sheets_
// stay fixed.
int TCheckNamesDlg::SheetIndex(const QWidget* sheet) const {
    for (int p = 0; p < 2; ++p)
        if (sheets_[static_cast<size_t>(p)] == sheet) return p;
    return -1;
}

TAllData& TCheckNamesDlg::CheckCache(int page) {
    // The caches belong to the dialog, so their rows outlast the page windows that come and go.
    return caches_[page == PortfolioCheckPage ? 0 : 1];
}

TMyReport& TCheckNamesDlg::CheckReport() {
    return *report_;
}

void TCheckNamesDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreDialog(*this);
    TCompSwitch::Instance().CloseQuickChart();
    LastStartPage = startPage_;
    // setCurrentWidget signals only when the tab really changes. Holding the signal off and
    // calling PagesChange by hand builds the page exactly once in both cases.
    switching_ = true;
    pages_->setCurrentWidget(sheets_[startPage_ == 1 ? 0 : 1]);
    switching_ = false;
    PagesChange();
}

void TCheckNamesDlg::hideEvent(QHideEvent* event) {
    TakeBackPage();
    QDialog::hideEvent(event);
}

void TCheckNamesDlg::TakeBackPage() {
    if (page_ == nullptr) return;
    if (auto* port = qobject_cast<TCheckPortNames*>(page_)) {
        portFilters_ = port->Filters;
        portSort_ = port->SortColumn;
    } else if (auto* comp = qobject_cast<TCheckCompNames*>(page_)) {
        compFilter_ = comp->Filter;
        compSort_ = comp->SortColumn;
    }
    // A page's own command (Open, Report) may be what takes it away: it goes once that is done.
    page_->hide();
    page_->deleteLater();
    // Cleared at once, so that another call before the delayed deletion finds nothing to do.
    page_ = nullptr;
}

void TCheckNamesDlg::PagesChange() {
    // Picking another tab ends the report first. The report is no longer current then, so
    // CloseReportBtnClick does not call back here.
    if (reportFrom_ >= 0 && pages_->currentWidget() != reportSheet_) CloseReportBtnClick();
    TakeBackPage();
    const int index = SheetIndex(pages_->currentWidget());
    if (index < 0) return;
    if (index == PortfolioCheckPage) {
        auto* port = new TCheckPortNames(this);
        port->Filters = portFilters_;
        port->SortColumn = portSort_;
        page_ = port;
    } else {
        auto* comp = new TCheckCompNames(this);
        comp->Filter = compFilter_;
        comp->SortColumn = compSort_;
        page_ = comp;
    }
    page_->ShowIn(sheets_[static_cast<size_t>(index)]);
}

void TCheckNamesDlg::ShowReportPage(int page) {
    const int index = page == PortfolioCheckPage ? 0 : 1;
    QWidget* sheet = sheets_[static_cast<size_t>(index)];
    report_->ShowCommas = true;
    report_->ShowIdentifier = false;
    report_->LayoutAndPaint();
    switching_ = true;
    QTabBar* tabs = pages_->tabBar();
    // The tabs stand as portfolio, companies, report. For the companies page the report moves from
    // 2 to 1, beside the sheet it hides. Positions shift with the move, so indexOf is asked afresh
    // each time.
    tabs->moveTab(pages_->indexOf(reportSheet_), pages_->indexOf(sheet));
    pages_->setTabText(pages_->indexOf(reportSheet_), QString::fromLatin1(PageCaptions[index]));
    pages_->setTabVisible(pages_->indexOf(reportSheet_), true);
    // Hiding the current tab makes the tab bar choose another; switching_ keeps that passing
    // choice from building a page.
    pages_->setTabVisible(pages_->indexOf(sheet), false);
    pages_->setCurrentWidget(reportSheet_);
    reportFrom_ = index;
    switching_ = false;
    // The page window leaves; the report stands in its place.
    TakeBackPage();
}

void TCheckNamesDlg::CloseReportBtnClick() {
    if (reportFrom_ < 0) return;
    QWidget* sheet = sheets_[static_cast<size_t>(reportFrom_)];
    // Cleared before PagesChange runs below, which would otherwise take the report for still open
    // and close it a second time.
    reportFrom_ = -1;
    const bool wasShown = pages_->currentWidget() == reportSheet_;
    switching_ = true;
    pages_->setTabVisible(pages_->indexOf(sheet), true);
    // Back to the last place, which restores the order ShowReportPage started from.
    pages_->tabBar()->moveTab(pages_->indexOf(reportSheet_), pages_->count() - 1);
    pages_->setTabVisible(pages_->indexOf(reportSheet_), false);
    if (wasShown) pages_->setCurrentWidget(sheet);
    switching_ = false;
    // The page window was deleted when the report came up, so returning to its sheet needs a new
    // one. If the user chose another tab, the PagesChange already running builds that page.
    if (wasShown) PagesChange();
}

void TCheckNamesDlg::PrintReportBtnClick() {
    int copies = 1;
    if (ExecPrintDialog(this, copies, "Name Check")) SaveReportToFile(SeparatorFixed, "", copies);
}

int TCheckNamesDlg::SaveReportToFile(int separatorKind, const std::string& fileName, int copies) {
    return report_->PrintOrSave(separatorKind, fileName, copies);
}
