#include "PrintingDlg.h"

#include <QApplication>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>

#include "WindowPlace.h"

namespace {

constexpr int ClientWidth = 320;
constexpr int PanelWithPages = 108;
constexpr int PanelWithoutPages = 92;
constexpr int ButtonGap = 10;
constexpr int BottomGap = 8; // at 96 dots per inch

TPrintingDlg* printingDlg = nullptr;

QString OfText(int n, int m) {
    return QStringLiteral("%1 of %2").arg(n).arg(m);
}

QLabel* MakeLabel(QWidget* parent, const QString& text, const char* name, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(x, y);
    return label;
}

QString PrinterShownName(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat) return printer.outputFileName();
    return printer.printerName();
}

} // namespace

TPrintingDlg::TPrintingDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TPrintingDlg"));
    setWindowTitle(QStringLiteral("Printing..."));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("DetailPanel"));
    panel_->setAutoFillBackground(true);
    QPalette white = panel_->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel_->setPalette(white);

    QFont large = font();
    large.setPointSize(12);
    QPalette navy = panel_->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    auto* caption = MakeLabel(panel_, QStringLiteral("Printing to:"), "PrintingToLabel", 16, 10);
    printerLabel_ = MakeLabel(panel_, QString(), "PrinterLabel", 16, 34);
    for (QLabel* label : {caption, printerLabel_}) {
        label->setFont(large);
        label->setPalette(navy);
    }
    copyCaption_ = MakeLabel(panel_, QStringLiteral("Copy:"), "CopyCaption", 16, 64);
    copyLabel_ = MakeLabel(panel_, QString(), "CopyLabel", 64, 64);
    pageCaption_ = MakeLabel(panel_, QStringLiteral("Page:"), "PageCaption", 16, 82);
    pageLabel_ = MakeLabel(panel_, QString(), "PageLabel", 64, 82);

    cancelBtn_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelBtn_->setObjectName(QStringLiteral("CancelBtn"));
    connect(cancelBtn_, &QPushButton::clicked, this, &TPrintingDlg::CancelBtnClick);
}

void TPrintingDlg::ShowCopyNumber(int n) {
    copy_ = n;
    copyLabel_->setText(OfText(copy_, copies_));
}

void TPrintingDlg::ShowCopyCount(int m) {
    copies_ = m;
    copyLabel_->setText(OfText(copy_, copies_));
}

void TPrintingDlg::ShowPageNumber(int n) {
    page_ = n;
    pageLabel_->setText(OfText(page_, pages_));
}

void TPrintingDlg::ShowPageCount(int m) {
    pages_ = m;
    pageLabel_->setText(OfText(page_, pages_));
}

void TPrintingDlg::StartPrinting(QPrinter* printer, QWidget* over) {
    printer_ = printer;
    over_ = over;
    aborted_ = false;
    // The rest of the program stays disabled while the run pumps its messages.
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    QApplication::processEvents();
}

void TPrintingDlg::StopPrinting() {
    hide();
    printer_ = nullptr;
    over_ = nullptr;
}

void TPrintingDlg::CancelBtnClick() {
    if (printer_ != nullptr) printer_->abort();
    aborted_ = true;
}

void TPrintingDlg::showEvent(QShowEvent* event) {
    printerLabel_->setText(printer_ != nullptr ? PrinterShownName(*printer_) : QString());
    printerLabel_->adjustSize();
    ArrangeLines();
    CentreOver();
    QDialog::showEvent(event);
}

void TPrintingDlg::ArrangeLines() {
    const bool copies = copies_ > 1;
    copyCaption_->setVisible(copies);
    copyLabel_->setVisible(copies);
    pageCaption_->setVisible(ShowPages);
    pageLabel_->setVisible(ShowPages);
    for (QLabel* label : {copyLabel_, pageLabel_})
        label->resize(ClientWidth - label->x() - 16, label->sizeHint().height());

    const int panelHeight = ShowPages ? PanelWithPages : PanelWithoutPages;
    panel_->setGeometry(0, 0, ClientWidth, panelHeight);
    const QSize button = cancelBtn_->sizeHint().expandedTo(QSize(75, 25));
    const int buttonTop = panelHeight + ButtonGap;
    cancelBtn_->setGeometry((ClientWidth - button.width()) / 2, buttonTop, button.width(),
                            button.height());
    const int gap = (BottomGap * logicalDpiY() + 48) / 96;
    setFixedSize(ClientWidth, buttonTop + button.height() + gap);
}

// Centred over the main window, kept on the screen's work area.
void TPrintingDlg::CentreOver() {
    const QWidget* main = over_ != nullptr ? over_->window() : QApplication::activeWindow();
    if (main != nullptr && main != this) {
        CentreOnMainForm(*main, *this);
        return;
    }
    if (screen() == nullptr) return;
    const QRect around = screen()->availableGeometry();
    move(around.left() + (around.width() - width()) / 2,
         around.top() + (around.height() - height()) / 2);
    KeepOnWorkArea(*this);
}

TPrintingDlg& PrintingDlg() {
    if (printingDlg == nullptr) {
        printingDlg = new TPrintingDlg;
        // Freed as the application closes down.
        qAddPostRoutine([] {
            delete printingDlg;
            printingDlg = nullptr;
        });
    }
    return *printingDlg;
}
