#include "FontSample.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>

#include "OptionPage.h"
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
constexpr TSampleRow SampleRows[] = {{"ABC Industrials", "23Feb09", "123.45"},
                                     {"XYZ Corporation", "09Nov10", "321.55"}};

void DrawAt(QPainter& painter, const QFont& font, const QColor& colour, int x, int top,
            const QString& text) {
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QPoint(x, top + QFontMetrics(font, painter.device()).ascent()), text);
}

} // namespace

TSampleLayout SampleLayoutFor(int titleHeight, int labelHeight, int charWidth) {
    TSampleLayout layout;
    layout.LineHeight = std::max(MinLineHeight, RoundPosition(labelHeight * 1.1));
    const int titleRows = RoundPosition(titleHeight * 1.1);
    layout.TitleLines = RoundPosition(double(titleRows) / layout.LineHeight * 1.5) + 1;
    layout.HeaderTop = layout.TitleLines * layout.LineHeight;
    layout.HeadingsTop = layout.HeaderTop + 2 * layout.LineHeight;
    layout.Row1Top = layout.HeadingsTop + layout.LineHeight;
    layout.Row2Top = layout.HeadingsTop + 2 * layout.LineHeight;
    layout.Column2 = Column2Chars * charWidth;
    layout.Column3 = layout.Column2 + Column3Chars * charWidth;
    return layout;
}

TFontSample::TFontSample(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setAutoFillBackground(true);
    QPalette paper = palette();
    paper.setColor(QPalette::Window, Qt::white);
    setPalette(paper);
}

void TFontSample::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setClipRect(contentsRect());

    TFontSpec normalSpec{ReportFont.Name, 0, ReportFont.Size};
    const QFont normal = ToQFont(normalSpec);
    QFont bold = normal;
    bold.setBold(true);
    TFontSpec titleSpec{ReportFont.Name, 0, ReportFonts.TitleSize, true};
    titleSpec.Underline = ReportFonts.TitleUnderline;
    const QFont title = ToQFont(titleSpec);

    const QFontMetrics normalMetrics(normal, this);
    const TSampleLayout at = SampleLayoutFor(
        QFontMetrics(title, this).height(), QFontMetrics(bold, this).height(),
        std::max(1, normalMetrics.horizontalAdvance(QStringLiteral("12345678")) / 8));
    const QColor heading = ToQColor(ReportFonts.HeadingColor);
    const QColor text = ToQColor(ReportFont.Color);
    const int x1 = contentsRect().left() + Inset;
    const int x2 = x1 + at.Column2;
    const int x3 = x1 + at.Column3;
    const int top = contentsRect().top() + Inset;

    DrawAt(painter, title, ToQColor(ReportFonts.TitleColor), x1, top,
           QStringLiteral("Sample Report"));
    DrawAt(painter, bold, heading, x1, top + at.HeaderTop,
           QStringLiteral("Security              :"));
    DrawAt(painter, normal, text, x2, top + at.HeaderTop, QStringLiteral("<All entries>"));
    DrawAt(painter, bold, heading, x1, top + at.HeadingsTop, QStringLiteral("Security"));
    DrawAt(painter, bold, heading, x2, top + at.HeadingsTop, QStringLiteral("Date"));
    DrawAt(painter, bold, heading, x3, top + at.HeadingsTop, QStringLiteral("Price"));
    int rowTop = top + at.Row1Top;
    for (const TSampleRow& row : SampleRows) {
        DrawAt(painter, normal, text, x1, rowTop, QString::fromLatin1(row.Security));
        DrawAt(painter, normal, text, x2, rowTop, QString::fromLatin1(row.Date));
        DrawAt(painter, normal, text, x3, rowTop, QString::fromLatin1(row.Price));
        rowTop += at.LineHeight;
    }
}
