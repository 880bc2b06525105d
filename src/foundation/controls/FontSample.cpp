/*
 * Draws a small made-up report in the fonts and colours held in ReportFont and ReportFonts, with a
 * layout worked out from font metrics. Both the size hint and the painting go through SampleFonts,
 * which reads those shared settings afresh and caches nothing, so the room asked for and the rows
 * drawn follow the same measurements. After a change to the settings, Refresh has to be called for
 * the layout and the picture to catch up.
 */
#include "FontSample.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>

#include "DesktopFonts.h"
#include "PresentationSettings.h"
#include "Report.h"
#include "ReportDraw.h"

namespace {

constexpr int Inset = 6; // pixels between the panel's edge and the sample
constexpr int MinLineHeight = 4;
constexpr int Column2Chars = 17;
constexpr int Column3Chars = 15;

struct TSampleRow {
    const char* Security;
    const char* Date;
    const char* Price;
};
// Painting walks this whole table, but the height in sizeHint stops after Row2Top, so a third row
// needs a change there too.
constexpr TSampleRow SampleRows[] = {{"ABC Industrials", "23Feb09", "123.45"},
                                     {"XYZ Corporation", "09Nov10", "321.55"}};

void DrawAt(QPainter& painter, const QFont& font, const QColor& colour, int x, int top,
            const QString& text) {
    // QPainter places text by its baseline, so the font's ascent is added to turn the row's top
    // into one.
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QPoint(x, top + QFontMetrics(font, painter.device()).ascent()), text);
}

} // namespace

TSampleLayout SampleLayoutFor(int titleHeight, int labelHeight, int charWidth) {
    TSampleLayout layout;
    layout.LineHeight = std::max(MinLineHeight, RoundPosition(labelHeight * 1.1));
    const int titleRows = RoundPosition(titleHeight * 1.1);
    // The title block grows with the title's height relative to a line: titleRows 44 over a
    // LineHeight of 22 gives 2 * 1.5 + 1 = 4 lines, which puts HeaderTop at 88 and HeadingsTop at
    // 132. The minimum line height also keeps this division from dividing by zero.
    layout.TitleLines = RoundPosition(double(titleRows) / layout.LineHeight * 1.5) + 1;
    layout.HeaderTop = layout.TitleLines * layout.LineHeight;
    layout.HeadingsTop = layout.HeaderTop + 2 * layout.LineHeight;
    layout.Row1Top = layout.HeadingsTop + layout.LineHeight;
    layout.Row2Top = layout.HeadingsTop + 2 * layout.LineHeight;
    layout.Column2 = Column2Chars * charWidth;
    layout.Column3 = layout.Column2 + Column3Chars * charWidth;
    return layout;
}

struct TFontSample::TFonts {
    QFont Normal, Bold, Title;
    TSampleLayout At;
};

TFontSample::TFonts TFontSample::SampleFonts() const {
    TFonts f;
    f.Normal = ToQFont(TFontSpec{ReportFont.Name, 0, ReportFont.Size});
    f.Bold = f.Normal;
    f.Bold.setBold(true);
    TFontSpec titleSpec{ReportFont.Name, 0, ReportFonts.TitleSize, true};
    titleSpec.Underline = ReportFonts.TitleUnderline;
    f.Title = ToQFont(titleSpec);
    const QFontMetrics normal(f.Normal, this);
    // The character width is the average over eight digits in the normal font, in whole pixels and
    // at least 1 so that the columns never collapse onto each other.
    f.At =
        SampleLayoutFor(QFontMetrics(f.Title, this).height(), QFontMetrics(f.Bold, this).height(),
                        std::max(1, normal.horizontalAdvance(QStringLiteral("12345678")) / 8));
    return f;
}

TFontSample::TFontSample(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setAutoFillBackground(true);
    QPalette paper = palette();
    // The automatic background fill uses the palette's Window colour, so this makes the panel
    // white like paper.
    paper.setColor(QPalette::Window, Qt::white);
    setPalette(paper);
}

void TFontSample::Refresh() {
    // A new font changes sizeHint, and the parent layout asks for it again only when told; update
    // alone would repaint at the old size.
    updateGeometry();
    update();
}

QSize TFontSample::sizeHint() const {
    const TFonts f = SampleFonts();
    const int title =
        QFontMetrics(f.Title, this).horizontalAdvance(QStringLiteral("Sample Report"));
    // The rows' width is the third column's start plus the wider price.
    int rows = f.At.Column3;
    for (const TSampleRow& row : SampleRows)
        rows = std::max(
            rows,
            f.At.Column3 +
                QFontMetrics(f.Normal, this).horizontalAdvance(QString::fromLatin1(row.Price)));
    const int frame = 2 * frameWidth() + 2 * Inset;
    return {std::max(title, rows) + frame, f.At.Row2Top + f.At.LineHeight + frame};
}

void TFontSample::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    // Keeps text that is too long or too tall from painting over the frame just drawn.
    painter.setClipRect(contentsRect());

    const TFonts f = SampleFonts();
    const TSampleLayout& at = f.At;
    const QColor heading = ToQColor(ReportFonts.HeadingColor);
    const QColor text = ToQColor(ReportFont.Color);
    const int x1 = contentsRect().left() + Inset;
    const int x2 = x1 + at.Column2;
    const int x3 = x1 + at.Column3;
    const int top = contentsRect().top() + Inset;

    DrawAt(painter, f.Title, ToQColor(ReportFonts.TitleColor), x1, top,
           QStringLiteral("Sample Report"));
    DrawAt(painter, f.Bold, heading, x1, top + at.HeaderTop,
           QStringLiteral("Security              :"));
    DrawAt(painter, f.Normal, text, x2, top + at.HeaderTop, QStringLiteral("<All entries>"));
    DrawAt(painter, f.Bold, heading, x1, top + at.HeadingsTop, QStringLiteral("Security"));
    DrawAt(painter, f.Bold, heading, x2, top + at.HeadingsTop, QStringLiteral("Date"));
    DrawAt(painter, f.Bold, heading, x3, top + at.HeadingsTop, QStringLiteral("Price"));
    int rowTop = top + at.Row1Top;
    for (const TSampleRow& row : SampleRows) {
        DrawAt(painter, f.Normal, text, x1, rowTop, QString::fromLatin1(row.Security));
        DrawAt(painter, f.Normal, text, x2, rowTop, QString::fromLatin1(row.Date));
        DrawAt(painter, f.Normal, text, x3, rowTop, QString::fromLatin1(row.Price));
        rowTop += at.LineHeight;
    }
}
