// The screen as one picture: printed in copies, or saved as a PNG, GIF, JPEG or bitmap file.

#include "ChartScreen.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QPainter>
#include <QPrinter>

#include "Dates.h"
#include "ImageCanvas.h"
#include "PictureFile.h"
#include "PresentationSettings.h"
#include "PrintBitmap.h"
#include "PrintingDlg.h"
#include "QtText.h"
#include "ReportDraw.h"
#include "ReportPrint.h"
#include "SafeFile.h"

namespace {

constexpr int PictureMargin = 10;
constexpr int FooterSpace = 20; // below the screen's image, beside the margin

std::string FooterText() {
    return "Charted with Quintrel 4  -  Copyright (c) Corvanta " + CurrentYearText();
}

int RoundInt(double value) {
    return static_cast<int>(std::lround(value));
}

} // namespace

// In landscape a tenth of the page stays free on each side. Portrait keeps the side margins, takes
// 0.707 of the width as the height and centres it: a 1000 by 1400 page gives left 100, right 900,
// height 566, top 417 and bottom 983. QRect counts both corner points as inside, so that rectangle
// is 801 wide.
QRect ChartPrintRectangle(int pageWidth, int pageHeight, bool landscape) {
    const double w = pageWidth;
    const int left = RoundInt(w / 10);
    const int right = RoundInt(w / 10 * 9);
    if (landscape)
        return QRect(QPoint(left, RoundInt(pageHeight / 10.0)),
                     QPoint(right, RoundInt(pageHeight / 10.0 * 9)));
    const int height = RoundInt((right - left) * 0.707);
    const int top = RoundInt((pageHeight - height) / 2.0);
    return QRect(QPoint(left, top), QPoint(right, top + height));
}

// Redraws the panes in output form or in screen form, using the screen's own image for both. The
// flags go to all MaxPanes panes, though only the shown ones are redrawn. A caller that turns
// output on must turn it off again, which also marks the pane numbered by ActivePane as active.
void TScreenData::SetOutputForm(bool output, bool mono) {
    for (int n = 1; n <= MaxPanes; ++n) {
        TChartData& pane = Pane(n);
        pane.Header().Printing = output;
        pane.Header().BackColourFlag = output && mono;
        pane.Logo().BackColourFlag = output && mono;
        pane.SetActive(!output && n == settings_.ActivePane);
    }
    ClearScreen();
    for (int n = 1; n <= ShownPaneCount(); ++n)
        Pane(n).RedisplayChart();
    if (ShowBitmap) update();
}

QImage TScreenData::ChartPicture(bool mono) {
    SetOutputForm(true, mono);
    // A deep copy, taken between the two calls because the second draws over the same image.
    const QImage shown = image_.copy();
    SetOutputForm(false, false);
    QImage picture(shown.width() + 2 * PictureMargin, shown.height() + PictureMargin + FooterSpace,
                   QImage::Format_RGB32);
    // The 6-point footer takes its pixel size from this resolution, so it is set before the
    // painter begins.
    picture.setDotsPerMeterX(shown.dotsPerMeterX());
    picture.setDotsPerMeterY(shown.dotsPerMeterY());
    picture.fill(ToQColor(BackValue()));
    QPainter painter(&picture);
    painter.drawImage(PictureMargin, PictureMargin, shown);
    painter.setPen(Qt::black);
    // Thick lines get two nested frames. The pen adds a pixel to a rectangle's width, hence the 1
    // taken off: on a picture 200 wide they span 0 to 199 and 1 to 198.
    const int frames = settings_.LineWidth == 2 ? 2 : 1;
    for (int k = 0; k < frames; ++k)
        painter.drawRect(k, k, picture.width() - 1 - 2 * k, picture.height() - 1 - 2 * k);
    QFont font = QApplication::font();
    font.setPointSize(6);
    painter.setFont(font);
    painter.drawText(QRect(PictureMargin, picture.height() - 14, picture.width(), 14),
                     Qt::AlignLeft | Qt::AlignTop, ToQString(FooterText()));
    painter.end();
    if (mono) return picture.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    return picture;
}

int TScreenData::PrintOrSaveChart(const std::string& fileName, int copies) {
    if (!fileName.empty()) return SavePictureFile(ChartPicture(false), fileName);
    QPrinter& printer = Printer();
    // Put back after printing, so that the orientation chosen for this chart does not stay on the
    // printer.
    const auto orientation = printer.pageLayout().orientation();
    const bool mono = !ChartDefaults.Color || printer.colorMode() == QPrinter::GrayScale;
    const QImage picture = ChartPicture(mono);
    printer.setPageOrientation(ChartDefaults.Landscape ? QPageLayout::Landscape
                                                       : QPageLayout::Portrait);
    const bool printed = PrintCopies(printer, picture, std::max(copies, 1));
    printer.setPageOrientation(orientation);
    return printed ? SaveWritten : SaveFailed;
}

// Each copy is a print job of its own, begun and ended within the loop. A stop is looked for
// before each copy, and a failed begin gives up the rest.
bool TScreenData::PrintCopies(QPrinter& printer, const QImage& picture, int copies) {
    TPrintingDlg& dlg = PrintingDlg();
    dlg.ShowPages = false;
    dlg.ShowCopyCount(copies);
    dlg.ShowCopyNumber(1);
    dlg.StartPrinting(&printer, window());
    bool whole = true;
    for (int copy = 1; copy <= copies && !dlg.Aborted(); ++copy) {
        dlg.ShowCopyNumber(copy);
        QApplication::processEvents();
        QPainter painter;
        if (!painter.begin(&printer)) {
            whole = false;
            break;
        }
        const QRect page = painter.viewport();
        PrintBitmap(painter,
                    ChartPrintRectangle(page.width(), page.height(), ChartDefaults.Landscape != 0),
                    picture);
        // end() stands first so that it runs even after an earlier copy failed; the other order
        // would skip it.
        whole = painter.end() && whole;
    }
    dlg.StopPrinting();
    return whole && !dlg.Aborted();
}
