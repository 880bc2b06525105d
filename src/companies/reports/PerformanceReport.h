#pragma once

// How the closing prices of the open companies file moved back from a base date (tag 223): one
// company over the standard periods, every company over one period, or a table of every
// company's percentage changes; what it shows is chosen in its specify dialog.

#include "ReportWindowFrame.h"

class TPerformanceReport : public TReportWindowFrame {
    Q_OBJECT
public:
    explicit TPerformanceReport(QWidget* parent = nullptr);
    void BuildReport() override;

protected:
    void FormActivate() override;
};
