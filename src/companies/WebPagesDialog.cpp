/*
 * Hosts the list window and its report as two pages of a tab widget whose tabs are hidden, so only
 * the code changes pages. The first show places the dialog, hands StartEntry to the list window
 * and has it load the list. ShowReport builds the report and ShowReportPage remembers the page and
 * help topic to return to, which CloseReportPage restores. Every ending passes through done, where
 * the list window finishes and saves.
 */
#include "WebPagesDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "CommandIcons.h"
#include "DataGrid.h"
#include "DesktopFonts.h"
#include "HelpTopic.h"
#include "PrintDialog.h"
#include "ReportExport.h"
#include "ReportView.h"
#include "WebPageList.h"
#include "WebPagesReport.h"
#include "WebPagesWindow.h"
#include "WindowPlace.h"

namespace {

// Page numbers follow the order of the addTab calls in the constructor.
constexpr int EntriesPage = 0;
constexpr int ReportPage = 1;

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // An auto-default button in a dialog answers Enter; here Enter belongs to the grid, which
    // opens the highlighted link with it.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TWebPagesDlg::TWebPagesDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TWebPagesDlg"));
    setWindowTitle(QStringLiteral("Web Pages"));
    ApplyClassicFont(*this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("WebPages"));
    pages_->tabBar()->hide();
    auto* entriesPage = new QWidget;
    entriesPage->setObjectName(QStringLiteral("Entries"));
    pages_->addTab(entriesPage, QStringLiteral("Web pages"));
    pages_->addTab(MakeReportPage(), QStringLiteral("Report"));
    entries_ = new TEnterWebPages(this);
    entries_->ShowIn(entriesPage);

    QPushButton* closeBtn = Button(this, "CloseBtn", QStringLiteral("Cl&ose"));
    QPushButton* helpBtn = Button(this, "HelpBtn", QStringLiteral("&Help"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(closeBtn);
    buttons->addWidget(helpBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);
    // Close rejects the dialog, yet nothing is lost: the list is saved in done for any result.
    connect(closeBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpBtn, &QPushButton::clicked, this, [this] { ShowHelpTopic(helpContext_); });
    // Sized last, when the list window is in place and the width hint takes in its grid.
    resize(sizeHint().width(), ScaledPixels(*this, 520));
}

// Makes report_ as well as the page, so it must run before anything uses the report view.
QWidget* TWebPagesDlg::MakeReportPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Report"));
    auto* toolbar = new QToolBar(page);
    toolbar->setObjectName(QStringLiteral("ReportToolbar"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The spacer keeps Print and Close at the right end.
    auto* spacer = new QLabel(toolbar);
    spacer->setObjectName(QStringLiteral("SpacerItem"));
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar->addWidget(spacer);
    const struct {
        const char* Name;
        const char* Caption;
        const char* Hint;
        void (TWebPagesDlg::*Handler)();
    } tools[] = {
        {"PrintReportBtn", "&Print", "Print this report", &TWebPagesDlg::PrintReportBtnClick},
        {"CloseReportBtn", "&Close", "Close this report", &TWebPagesDlg::CloseReportPage},
    };
    for (const auto& tool : tools) {
        QAction* action = toolbar->addAction(QString::fromLatin1(tool.Caption));
        action->setObjectName(QString::fromLatin1(tool.Name));
        action->setToolTip(QString::fromLatin1(tool.Hint));
        connect(action, &QAction::triggered, this, tool.Handler);
        // Set after addAction, which makes the button that widgetForAction returns.
        toolbar->widgetForAction(action)->setMinimumWidth(ScaledPixels(*this, 60));
    }
    ApplyCommandIcons(toolbar);
    auto* panel = new QWidget(page);
    panel->setObjectName(QStringLiteral("ReportPanel"));
    report_ = new TReportView(panel);
    report_->setObjectName(QStringLiteral("ReportView"));
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(report_);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(toolbar);
    layout->addWidget(panel, 1);
    return page;
}

void TWebPagesDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Placing and loading belong to the first show only; a repeat, as after being hidden, must not
    // reload the list over changes.
    if (shown_) return;
    shown_ = true;
    // Moves the dialog by the distance between the two centres. With the screen's at (960, 540),
    // the frame's at (500, 400) and the dialog at (100, 100), it goes to (560, 240).
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - frameGeometry().center() + pos());
    // Handed over before Initialise, which reads it to choose the highlighted row. Waiting for the
    // show lets the caller set StartEntry after construction.
    entries_->StartEntry = StartEntry;
    entries_->Initialise();
    report_->ApplyPresentationOptions();
}

int TWebPagesDlg::CurrentEntry() const {
    return entries_->MainGrid()->CurrentEntry();
}

void TWebPagesDlg::ShowReport() {
    // The view is used again for each report, so the lines of the last one go first.
    report_->ClearReport();
    BuildWebPagesReport(*report_, WebPageList);
    ShowReportPage(EntriesPage);
}

void TWebPagesDlg::ShowReportPage(int page) {
    returnPage_ = page;
    // Saved before the report's own topic replaces it; CloseReportPage puts it back.
    returnHelp_ = helpContext_;
    helpContext_ = 8430;
    report_->ShowIdentifier = false;
    report_->ApplyPresentationOptions();
    report_->LayoutAndPaint();
    pages_->setCurrentIndex(ReportPage);
    report_->setFocus();
}

void TWebPagesDlg::CloseReportPage() {
    pages_->setCurrentIndex(returnPage_);
    helpContext_ = returnHelp_;
    // The focus goes back to the grid, so its keys work again at once.
    if (returnPage_ == EntriesPage) entries_->MainGrid()->setFocus();
}

void TWebPagesDlg::PrintReportBtnClick() {
    // ExecPrintDialog gets the variable to fill in the number of copies; on Cancel nothing is
    // printed.
    int copies = 1;
    // The desktop's print dialog prints to a printer or, chosen there, to a PDF file.
    if (ExecPrintDialog(this, copies, "Web Pages")) PrintOrSave(SeparatorFixed, "", copies);
}

int TWebPagesDlg::PrintOrSave(int separatorKind, const std::string& fileName, int copies) {
    report_->ShowIdentifier = false;
    return report_->PrintOrSave(separatorKind, fileName, copies);
}

void TWebPagesDlg::wheelEvent(QWheelEvent* event) {
    // On the entries page the wheel is left to the usual handling; on the report page it scrolls
    // the report even when the pointer is outside the view.
    if (pages_->currentIndex() != ReportPage) return QDialog::wheelEvent(event);
    const QPoint at = event->position().toPoint();
    if (event->angleDelta().y() < 0)
        report_->WheelDown(event->modifiers(), at);
    else
        report_->WheelUp(event->modifiers(), at);
    event->accept();
}

// Accepting, rejecting and the window's close button all end here. The list window finishes before
// the dialog closes, so the caller finds the list in its final order.
void TWebPagesDlg::done(int result) {
    entries_->Finish();
    QDialog::done(result);
}
