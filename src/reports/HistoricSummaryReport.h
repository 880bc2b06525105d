#pragma once

// The historic summary window: what the open portfolio sold within a date range (tag 122), or
// the capital gains of those sales (tag 132, "CGT Summary [Sales]").

#include "ReportWindowFrame.h"
#include "SummarySpec.h"

// The tag the portfolio switch asks for; a window reads it when it is created.
extern int HistoricSummaryTag;

class THistoricSummaryReport : public TReportWindowFrame {
    Q_OBJECT
public:
    // Creating the window resets the filters of the summaries; a switch that has just reset
    // them and let the user choose asks it not to.
    explicit THistoricSummaryReport(QWidget* parent = nullptr, bool resetChoices = true);

    void BuildReport() override;
    void TakeSpecification();
    const TSummarySpec& Specification() const { return spec_; }

private:
    TSummarySpec spec_;
};
