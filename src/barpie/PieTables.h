#pragma once

// The tables beside a bar or pie chart, drawn with a painter from the first row shown (from
// 1): names with their per-cent shares (portfolio, bank, a pie of costs), a company's prices or
// every company's gains, and a company's results.

#include <QPainter>
#include <QRect>

struct TPieItems;
struct TPieTableFlags;

// Names whole, or cut to the report's name width.
void DrawShareTable(QPainter& painter, const QRect& area, const TPieItems& items, int firstRow,
                    bool namesWhole);
// By name the base date stands on top and each price has its gain to the base price beside
// it; by period the companies are listed in the chart's order.
void DrawPricesTable(QPainter& painter, const QRect& area, const TPieItems& items, int firstRow,
                     const TPieTableFlags& flags);
void DrawResultsTable(QPainter& painter, const QRect& area, const TPieItems& items, int firstRow,
                      const TPieTableFlags& flags);
// The rows a table shows in the area: 5 line heights go to its heading and margins.
int ShareTableVisibleRows(const QRect& area, int lineHeight);
