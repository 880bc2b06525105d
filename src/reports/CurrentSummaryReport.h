#pragma once

// The current summary window: what the open portfolio holds and is worth (tag 121), or the
// capital gains that selling it all would make (tag 131, "CGT Summary [Current holdings]").

#include "ReportWindowFrame.h"
#include "SummarySpec.h"

// The tag the portfolio switch asks for; a window reads it when it is created.
extern int CurrentSummaryTag;

class TCurrentSummaryReport : public TReportWindowFrame {
    Q_OBJECT
public:
    // Creating the window resets the filters of the summaries; a switch that has just reset
    // them and let the user choose asks it not to.
    explicit TCurrentSummaryReport(QWidget* parent = nullptr, bool resetChoices = true);

    void BuildReport() override;
    // The window's copy of the report choices, and the help topic of its tag.
    void TakeSpecification();
    const TSummarySpec& Specification() const { return spec_; }

private:
    TSummarySpec spec_;
};
