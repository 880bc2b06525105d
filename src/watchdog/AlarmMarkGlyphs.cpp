#include "AlarmMarkGlyphs.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

#include "DataGrid.h"

namespace {

// The letter in bold on white, which the grid makes transparent; drawn without smoothing, so
// that no pale fringe is left around it on a coloured grid.
QPixmap LetterGlyph(const QString& letter, const QColor& colour, const QFont& gridFont) {
    QFont font = gridFont;
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font);
    const QRect ink = metrics.tightBoundingRect(letter);
    QPixmap glyph(ink.width() + 2, ink.height() + 2);
    glyph.fill(Qt::white);
    QPainter p(&glyph);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(1 - ink.left(), 1 - ink.top(), letter);
    return glyph;
}

} // namespace

void UseAlarmMarkGlyphs(TDataGrid& grid) {
    grid.SetGlyphStop1(LetterGlyph(QStringLiteral("H"), QColor(0, 128, 0), grid.font()));
    grid.SetGlyphStop2(LetterGlyph(QStringLiteral("L"), QColor(192, 0, 0), grid.font()));
}
