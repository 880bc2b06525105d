#pragma once

// The list of one company's prices over the open companies file (tag 221): every date with its
// open, close, high, low and volume, the closes or dates alone in five groups of columns, or a
// comma-separated export; what it lists is chosen in its specify dialog.

#include "ReportWindowFrame.h"

class TCompPricesReport : public TReportWindowFrame {
    Q_OBJECT
public:
    explicit TCompPricesReport(QWidget* parent = nullptr);
    void BuildReport() override;
    // The main window's active name: the chosen company, or none.
    static void ShowActiveName();

protected:
    void FormActivate() override;
};
