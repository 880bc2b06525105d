#include "PrintDialog.h"

#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QTimer>

#include "ReportPrint.h"

namespace {

// Waits for the print dialog, then lets the act end it.
void WhenDialogShows(const std::function<void(QPrintDialog*)>& act) {
    QTimer::singleShot(10, [act] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog) return WhenDialogShows(act);
        act(dialog);
    });
}

} // namespace

TEST(PrintDialog, OffersPrintersPagesAndFilesAndTakesTheCopiesAsked) {
    QPrinter& printer = Printer();
    printer.setCopyCount(4);
    QAbstractPrintDialog::PrintDialogOptions options;
    QString named;
    WhenDialogShows([&options, &named](QPrintDialog* dialog) {
        options = dialog->options();
        named = dialog->printer()->docName();
        auto* copies = dialog->findChild<QSpinBox*>(QStringLiteral("copies"));
        ASSERT_NE(copies, nullptr);
        // The dialog starts at one copy, whatever the last print asked for.
        EXPECT_EQ(copies->value(), 1);
        copies->setValue(3);
        dialog->accept();
    });
    int copies = 0;
    ASSERT_TRUE(ExecPrintDialog(nullptr, copies, "holdings [Cur]"));
    EXPECT_EQ(copies, 3);
    // The job and the PDF file proposed are named after the report.
    EXPECT_EQ(named, "holdings [Cur]");
    // Each copy is a print job of its own: the printer itself makes one.
    EXPECT_EQ(printer.copyCount(), 1);
    EXPECT_TRUE(options.testFlag(QAbstractPrintDialog::PrintToFile));
    EXPECT_TRUE(options.testFlag(QAbstractPrintDialog::PrintPageRange));
    EXPECT_FALSE(options.testFlag(QAbstractPrintDialog::PrintCollateCopies));

    WhenDialogShows([](QPrintDialog* dialog) { dialog->reject(); });
    copies = 7;
    EXPECT_FALSE(ExecPrintDialog(nullptr, copies, "x"));
    EXPECT_EQ(copies, 7);
}

// Printed to a file before, the dialog proposes a file of this report's name in the same
// folder, not the last report's file.
TEST(PrintDialog, AFileIsProposedUnderTheReportsOwnName) {
    QPrinter& printer = Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QStringLiteral("/tmp/prints/audit [Cur].pdf"));
    QString proposed;
    WhenDialogShows([&proposed](QPrintDialog* dialog) {
        proposed = dialog->printer()->outputFileName();
        dialog->reject();
    });
    int copies = 1;
    EXPECT_FALSE(ExecPrintDialog(nullptr, copies, "transactions [Cur]"));
    EXPECT_EQ(proposed, "/tmp/prints/transactions [Cur].pdf");
    printer.setOutputFileName(QString());
    printer.setOutputFormat(QPrinter::NativeFormat);
}
