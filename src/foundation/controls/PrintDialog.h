#pragma once

// The print command's dialog: the desktop's own print dialog over the program's printer, where
// the user chooses the printer (or a PDF file), the copies, the pages and the paper's
// orientation and size.

class QWidget;

#include <string>

// Shows the dialog for one copy, without collation, allowing a page range and printing to a
// file. The document's name (a file name: the file system's bytes) names the print job and the
// PDF file the dialog proposes. On OK the printer is set up as chosen and `copies` holds the
// copies asked for; the printer itself is left at one copy, since every copy is printed as a job
// of its own. False, with nothing changed, on Cancel.
bool ExecPrintDialog(QWidget* parent, int& copies, const std::string& documentName);
