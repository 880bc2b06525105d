#pragma once

// The RPI (tag 511) or CPI (tag 512) report: the index table's values or annual inflation
// rates by year and month. It lists its own copy of the table, taken again at every build, and
// has none of the portfolio's items in its popup menu.

#include <string>

#include "PriceIndexes.h"
#include "ReportWindowFrame.h"

// The index (1 RPI, 2 CPI) the portfolio switch asks for; the report window and the specify
// dialog read it when they are created.
extern int IndexReportKind;

class TIndexReport : public TReportWindowFrame {
    Q_OBJECT
public:
    explicit TIndexReport(QWidget* parent = nullptr);

    // The table of the kind, with the caption, names and help of the kind.
    void SetIndexKind(int kind);
    int IndexKind() const { return kind_; }
    void BuildReport() override;
    void RebuildReport() override;
    // The caption stays the kind's.
    void UpdateCaption() override {}

protected:
    std::string Identifier() const override;

private:
    int kind_ = IndexKindRpi;
    TIndexData table_;
};
