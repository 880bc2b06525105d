#include "PrintDialog.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

#include "QtText.h"
#include "ReportPrint.h"

bool ExecPrintDialog(QWidget* parent, int& copies, const std::string& documentName) {
    QPrinter& printer = Printer();
    printer.setDocName(PathToQString(documentName));
    // A print to a file proposes a file named after this document, in the folder of the last
    // one, not the last document's file.
    if (const QString last = printer.outputFileName(); !last.isEmpty() && !documentName.empty())
        printer.setOutputFileName(QFileInfo(last).dir().filePath(PathToQString(documentName) +
                                                                 QStringLiteral(".pdf")));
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
