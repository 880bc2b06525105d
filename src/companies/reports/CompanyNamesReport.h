#pragma once

// The names of the open companies file in three columns (tag 222). It has nothing to specify.

#include "ReportWindowFrame.h"

class TCompNamesReport : public TReportWindowFrame {
    Q_OBJECT
public:
    explicit TCompNamesReport(QWidget* parent = nullptr);
    void BuildReport() override;
};
