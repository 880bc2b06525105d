/*
 * Draws the bar or pie picture off screen into one image, then copies it to the panel, the printer
 * or a picture file. A resize runs LayOut, which fixes the sizes and font, and then Refresh, which
 * has DrawPicture render the data and keeps the result for paintEvent. Printing and saving call
 * DrawPicture again with the same layout, so they have the panel's proportions and first table
 * row. The setters for mode and 3D only store a value; Refresh must follow before the change is
 * seen. The data is held by pointer and read at each drawing, so it must outlive its use here.
 */
#include "PieScreenData.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QScreen>

#include "PictureFile.h"
#include "PieBarData.h"
#include "PieDrawing.h"
#include "PieTables.h"
#include "PresentationSettings.h"
#include "PrintBitmap.h"
#include "PrintingDlg.h"
#include "ReportPrint.h"

namespace {

// The screen's dots per metre, so that point sizes on the image are those of the screen.
int ScreenDotsPerMetre() {
    const QScreen* screen = QApplication::primaryScreen();
    const double dpi = screen != nullptr ? screen->logicalDotsPerInch() : 96.0;
    return static_cast<int>(std::lround(dpi / 0.0254));
}

// 10 % to 90 % of the page, the picture's proportions kept, centred.
QRect PrintTarget(const QSize& picture, const QRect& page) {
    const double width = std::round(page.width() * 0.9) - std::round(page.width() * 0.1);
    const double height = std::round(page.height() * 0.9) - std::round(page.height() * 0.1);
    // The smaller ratio wins, so neither side leaves the target. A page of 1000 x 1400 leaves 800
    // x 1120; a picture of 400 x 400 has ratios 2 and 2.8 and is printed at 800 x 800.
    const double scale =
        std::min(width / std::max(picture.width(), 1), height / std::max(picture.height(), 1));
    const QSize size(static_cast<int>(picture.width() * scale),
                     static_cast<int>(picture.height() * scale));
    return QRect(page.center() - QPoint(size.width() / 2, size.height() / 2), size);
}

} // namespace

int PieFontPoints(int width) {
    // The division drops the remainder: 300 gives 3 + 4 = 7 points, 480 gives 9 and anything wider
    // stays at 9. Below 96 the sum is 4, which the outer max raises to 5.
    const int quotient = width / 96;
    return std::max(quotient < 6 ? quotient + 4 : 9, 5);
}

TPieScreenData::TPieScreenData(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PieScreenData"));
    // The picture covers the whole panel: nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPieScreenData::SetBarMode(bool bar) {
    bar_ = bar;
}

// The chart's width depends on this flag, hence the new layout. LayOut replaces the image with an
// undrawn one, so Refresh has to follow before the next paint.
void TPieScreenData::SetCentred(bool centred) {
    centred_ = centred;
    LayOut();
}

void TPieScreenData::Set3D(bool on) {
    threeD_ = on;
}

void TPieScreenData::LayOut() {
    // The minimum sizes keep the image valid while the panel is still tiny or collapsed.
    layout_.Width = std::max(width(), 60);
    layout_.Height = std::max(height(), 40);
    font_ = QApplication::font();
    font_.setPointSize(PieFontPoints(layout_.Width));
    font_.setStyleStrategy(QFont::PreferDefault);
    image_ = QImage(layout_.Width, layout_.Height, QImage::Format_RGB32);
    image_.setDotsPerMeterX(ScreenDotsPerMetre());
    image_.setDotsPerMeterY(ScreenDotsPerMetre());
    // Measured on the image itself, because the height of a font given in points depends on the
    // dots per metre of the device, set just above.
    QPainter painter(&image_);
    painter.setFont(font_);
    layout_.TitleHeight = painter.fontMetrics().height() + 3;
    layout_.ChartWidth =
        centred_ ? layout_.Width : static_cast<int>(std::lround(layout_.Width * 0.6));
}

int TPieScreenData::TableVisibleRows() const {
    const QRect table(layout_.ChartWidth, layout_.TitleHeight, layout_.Width - layout_.ChartWidth,
                      layout_.Height - layout_.TitleHeight);
    // The layout's font is measured on a one-dot image of the same resolution, so the line height
    // agrees with the one the table is drawn with.
    QImage probe(1, 1, QImage::Format_RGB32);
    probe.setDotsPerMeterX(ScreenDotsPerMetre());
    probe.setDotsPerMeterY(ScreenDotsPerMetre());
    QPainter painter(&probe);
    painter.setFont(font_);
    return ShareTableVisibleRows(table, painter.fontMetrics().height());
}

QImage TPieScreenData::DrawPicture(bool monochrome) const {
    QImage image(layout_.Width, layout_.Height, QImage::Format_RGB32);
    image.setDotsPerMeterX(image_.dotsPerMeterX());
    image.setDotsPerMeterY(image_.dotsPerMeterY());
    image.fill(Qt::white);
    // Without data, or before the first LayOut, the caller gets the plain image.
    if (data_ == nullptr || layout_.Width == 0) return image;
    const QRect plot(0, layout_.TitleHeight, layout_.ChartWidth,
                     layout_.Height - layout_.TitleHeight);
    TPieDrawStyle style;
    style.ThreeD = threeD_;
    style.Monochrome = monochrome;
    style.NamesMode = centred_;
    if (bar_) {
        DrawBarChart(image, plot, data_->Bar, style, font_);
    } else {
        // This painter lives in its own block: an image takes one painter at a time, and it must
        // have ended before the next one starts.
        QPainter painter(&image);
        painter.setFont(font_);
        DrawPieChart(painter, plot, data_->Pie, style);
    }
    QPainter painter(&image);
    painter.setFont(font_);
    if (!centred_) DrawTable(painter);
    DrawTitleBand(painter, layout_.Width, layout_.TitleHeight, data_->Title, monochrome);
    return image;
}

void TPieScreenData::DrawTable(QPainter& painter) const {
    const QRect area(layout_.ChartWidth, layout_.TitleHeight, layout_.Width - layout_.ChartWidth,
                     layout_.Height - layout_.TitleHeight);
    switch (data_->TableLayout) {
    case TablePrices:
        DrawPricesTable(painter, area, data_->Table, firstRow_, data_->TableFlags);
        break;
    case TableResults:
        DrawResultsTable(painter, area, data_->Table, firstRow_, data_->TableFlags);
        break;
    default:
        DrawShareTable(painter, area, data_->Table, firstRow_, data_->NamesWhole);
        break;
    }
}

void TPieScreenData::Refresh() {
    // Covers a Refresh that comes before the first resize, when no sizes or font exist yet.
    if (image_.isNull()) LayOut();
    image_ = DrawPicture(false);
    update();
}

void TPieScreenData::SetFirstRow(int row) {
    firstRow_ = std::max(row, 1);
    Refresh();
}

void TPieScreenData::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (image_.isNull())
        painter.fillRect(event->rect(), Qt::white);
    else
        painter.drawImage(event->rect(), image_, event->rect());
}

void TPieScreenData::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
    Refresh();
}

int TPieScreenData::PrintOrSave(const std::string& fileName, int copies) {
    return fileName.empty() ? Print(copies) : SavePictureFile(DrawPicture(false), fileName);
}

int TPieScreenData::Print(int copies) {
    QPrinter& printer = Printer();
    // The printer object is shared, so its orientation is kept here and put back once the painter
    // has ended.
    const QPageLayout::Orientation before = printer.pageLayout().orientation();
    // A printer without colours gets hatches, whatever the option says.
    const bool colour = ChartDefaults.Color == 1 && printer.colorMode() == QPrinter::Color;
    const QImage picture = DrawPicture(!colour);
    // Set before the painter begins, as the first page takes its layout at that point.
    printer.setPageOrientation(ChartDefaults.Landscape == 1 ? QPageLayout::Landscape
                                                            : QPageLayout::Portrait);
    TPrintingDlg& progress = PrintingDlg();
    progress.ShowPages = false;
    progress.ShowCopyCount(std::max(copies, 1));
    progress.ShowCopyNumber(1);
    progress.StartPrinting(&printer, this);
    QPainter painter;
    bool printed = painter.begin(&printer);
    for (int copy = 1; printed && copy <= std::max(copies, 1) && !progress.Aborted(); ++copy) {
        progress.ShowCopyNumber(copy);
        // Lets a click on the progress dialog's abort button arrive; the flag is read again before
        // anything is drawn.
        QApplication::processEvents();
        // The first page is opened by begin, so only later copies ask for a new one.
        if (copy > 1 && !printer.newPage()) printed = false;
        if (!printed || progress.Aborted()) break;
        const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
        PrintBitmap(painter, PrintTarget(picture.size(), QRect(QPoint(0, 0), page.size())),
                    picture);
    }
    if (painter.isActive()) painter.end();
    progress.StopPrinting();
    printer.setPageOrientation(before);
    // Failure to begin or to open a page gives -2. An abort leaves the flag as it was, so it does
    // not count as a failure.
    return printed ? 0 : -2;
}
