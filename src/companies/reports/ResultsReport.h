#pragma once

// The published results of one company of the open companies file (tag 224): the profit and
// loss statement of one set, or a table of the basic data or the ratios of all its sets; what
// it shows is chosen in its specify dialog. The results window rebuilds it after a change.

#include "ReportWindowFrame.h"

class TResultsReport : public TReportWindowFrame {
    Q_OBJECT
public:
    explicit TResultsReport(QWidget* parent = nullptr);
    void BuildReport() override;

protected:
    void FormActivate() override;
};
