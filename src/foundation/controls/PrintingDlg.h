#pragma once

// The "Printing..." window: where a print run goes, which copy and page it has reached, and the
// Cancel button that aborts it. One window serves every print run of the program (reports and
// charts); it is shown for a run and hidden after it.

#include <QDialog>

class QLabel;
class QPrinter;
class QPushButton;

class TPrintingDlg : public QDialog {
    Q_OBJECT

public:
    explicit TPrintingDlg(QWidget* parent = nullptr);

    bool ShowPages = true; // show the page line

    // Each shows "n of m" in its line at once.
    void ShowCopyNumber(int n);
    void ShowCopyCount(int m);
    void ShowPageNumber(int n);
    void ShowPageCount(int m);

    // Shows the window over the window of `over` for a run on the printer, keeping the rest of
    // the program disabled until StopPrinting.
    void StartPrinting(QPrinter* printer, QWidget* over);
    void StopPrinting();
    // Cancel was pressed during the run.
    bool Aborted() const { return aborted_; }
    // The printer or PDF file of the run, whole; the window may show it cut in the middle.
    const QString& PrinterName() const { return printerName_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CancelBtnClick();
    void ArrangeLines();
    void CentreOver();

    QWidget* panel_;
    QLabel* printerLabel_;
    QLabel* copyCaption_;
    QLabel* copyLabel_;
    QLabel* pageCaption_;
    QLabel* pageLabel_;
    QPushButton* cancelBtn_;
    QPrinter* printer_ = nullptr;
    QString printerName_;
    QWidget* over_ = nullptr;
    bool aborted_ = false;
    int copy_ = 1, copies_ = 1, page_ = 1, pages_ = 1;
};

// The program's one Printing window, created on first use and freed with the application.
TPrintingDlg& PrintingDlg();
