#pragma once

// The texts a PDF written by Qt's printer shows, read back: each text the printer drew (one
// text object of a page), as its characters, page by page. Enough to tell whether a printed
// report kept a column, its heading and its figures; not a reader of PDF files in general.

#include <string>

#include <QStringList>

// One list of texts for each page, in the order drawn; none when the file does not read.
QList<QStringList> PdfPageTexts(const std::string& path);
