/*
 * Builds and runs the one window that follows a print run and lets the user cancel it.
 * StartPrinting notes the printer and shows the window, and the show event then reads the
 * printer's name, arranges the lines and places the window. The numbers are kept in fields from
 * which the labels are rewritten. Cancel aborts the printer and sets a flag, which the printing
 * code reads through Aborted. Set ShowPages and the copy count before StartPrinting, because lines
 * are shown or hidden only at that moment.
 */
#include "PrintingDlg.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "DesktopFonts.h"
#include "WindowPlace.h"

namespace {

// The window's sizes at 96 dots per inch; the texts in it may make it larger.
constexpr int ClientWidth = 320;
constexpr int PanelWithPages = 108;
constexpr int PanelWithoutPages = 92;
constexpr int ButtonGap = 10;
constexpr int BottomGap = 8;
constexpr int Inset = 16; // the panel's texts from its edges

// Null until PrintingDlg() first creates the window, and again once the application has freed it.
TPrintingDlg* printingDlg = nullptr;

QString OfText(int n, int m) {
    return QStringLiteral("%1 of %2").arg(n).arg(m);
}

QLabel* MakeLabel(const QString& text, const char* name) {
    auto* label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    return label;
}

// A run into a PDF file goes to no printer, so the file's name stands in for it.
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
    ApplyClassicFont(*this);

    panel_ = new QWidget;
    panel_->setObjectName(QStringLiteral("DetailPanel"));
    panel_->setAutoFillBackground(true);
    QPalette white = panel_->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel_->setPalette(white);

    // The printer stands out in larger navy letters, as 12 points stand out from 9.
    QFont large = font();
    // Scaled from the window's own font, so the ratio holds for other sizes: 9 points give 12,
    // 10.5 give 14.
    large.setPointSizeF(font().pointSizeF() * 12 / 9);
    QPalette navy = panel_->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    auto* caption = MakeLabel(QStringLiteral("Printing to:"), "PrintingToLabel");
    printerLabel_ = MakeLabel(QString(), "PrinterLabel");
    for (QLabel* label : {caption, printerLabel_}) {
        label->setFont(large);
        label->setPalette(navy);
    }
    // A long printer or file name is cut in its middle, never silently at its end.
    printerLabel_->setMinimumWidth(1);
    // Ignored keeps the name's length out of the layout, so a long one cannot widen the window;
    // ArrangeLines cuts it to the width there is.
    printerLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    copyCaption_ = MakeLabel(QStringLiteral("Copy:"), "CopyCaption");
    copyLabel_ = MakeLabel(QString(), "CopyLabel");
    pageCaption_ = MakeLabel(QStringLiteral("Page:"), "PageCaption");
    pageLabel_ = MakeLabel(QString(), "PageLabel");

    auto* lines = new QGridLayout(panel_);
    lines->setContentsMargins(Inset, Inset / 2, Inset, Inset / 2);
    lines->addWidget(caption, 0, 0, 1, 2);
    lines->addWidget(printerLabel_, 1, 0, 1, 2);
    lines->addWidget(copyCaption_, 2, 0);
    lines->addWidget(copyLabel_, 2, 1);
    lines->addWidget(pageCaption_, 3, 0);
    lines->addWidget(pageLabel_, 3, 1);
    lines->setColumnStretch(1, 1);
    // The empty row below the lines takes the spare height, so they stay together at the top when
    // some are hidden.
    lines->setRowStretch(4, 1);

    cancelBtn_ = new QPushButton(QStringLiteral("Cancel"));
    cancelBtn_->setObjectName(QStringLiteral("CancelBtn"));
    connect(cancelBtn_, &QPushButton::clicked, this, &TPrintingDlg::CancelBtnClick);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel_);
    layout->addSpacing(ScaledPixels(*this, ButtonGap));
    layout->addWidget(cancelBtn_, 0, Qt::AlignHCenter);
    layout->addSpacing(ScaledPixels(*this, BottomGap));
    // The window follows its layout's size: it adapts when lines come or go, and the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Number and count may come in either order, as the label is rebuilt from both: after number 2 and
// then count 3 it reads "2 of 3".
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

// Both pointers are only borrowed and must stay valid until StopPrinting. They are set before
// show(), whose show event reads them.
void TPrintingDlg::StartPrinting(QPrinter* printer, QWidget* over) {
    printer_ = printer;
    over_ = over;
    aborted_ = false;
    // The rest of the program stays disabled while the run pumps its messages.
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    // Lets the window paint before the run takes over the thread.
    QApplication::processEvents();
}

// The aborted flag and the printer's name are kept, so the caller can still ask for them after the
// run.
void TPrintingDlg::StopPrinting() {
    hide();
    printer_ = nullptr;
    over_ = nullptr;
}

void TPrintingDlg::CancelBtnClick() {
    if (printer_ != nullptr) printer_->abort();
    aborted_ = true;
}

// The order matters: the name is cut to fit in ArrangeLines, which also settles the size that
// CentreOver needs.
void TPrintingDlg::showEvent(QShowEvent* event) {
    printerName_ = printer_ != nullptr ? PrinterShownName(*printer_) : QString();
    printerLabel_->setToolTip(printerName_);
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
    panel_->setMinimumSize(ScaledPixels(*this, ClientWidth),
                           ScaledPixels(*this, ShowPages ? PanelWithPages : PanelWithoutPages));
    cancelBtn_->setMinimumSize(ScaledPixels(*this, 75), ScaledPixels(*this, 25));
    // Applies the new minimum sizes now rather than at a later event; the panel's width read below
    // depends on it.
    layout()->activate();
    const QMargins inset = panel_->layout()->contentsMargins();
    // At 96 dots per inch a panel 320 wide with insets of 16 leaves 288 pixels for the name.
    const int room = panel_->width() - inset.left() - inset.right();
    printerLabel_->setText(
        printerLabel_->fontMetrics().elidedText(printerName_, Qt::ElideMiddle, room));
}

// Centred over the main window, kept on the screen's work area.
void TPrintingDlg::CentreOver() {
    // Without a widget to go over, the active window serves, unless that is this window itself.
    const QWidget* main = over_ != nullptr ? over_->window() : QApplication::activeWindow();
    if (main != nullptr && main != this) {
        CentreOnMainForm(*main, *this);
        return;
    }
    if (screen() == nullptr) return;
    // With no other window, it is centred on the work area: 320 wide on an area of 1920 starting
    // at 0, it goes to 800.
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
            // Cleared so that no pointer to the deleted window is left behind.
            printingDlg = nullptr;
        });
    }
    return *printingDlg;
}
