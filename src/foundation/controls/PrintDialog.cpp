#include "PrintDialog.h"

#include <algorithm>

#include <QPrintDialog>
#include <QPrinter>

#include "QtText.h"
#include "ReportPrint.h"

bool ExecPrintDialog(QWidget* parent, int& copies, const std::string& documentName) {
    QPrinter& printer = Printer();
    printer.setDocName(PathToQString(documentName));
    printer.setCopyCount(1);
    printer.setCollateCopies(false);
    printer.setPrintRange(QPrinter::AllPages);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted) return false;
    copies = std::max(1, printer.copyCount());
    printer.setCopyCount(1);
    return true;
}
