#pragma once

// The individual capital gains calculation of one security of the open portfolio, in a window
// of its own. The capital gains engine writes its report straight into the window's report
// control; callers that only need the engine's figures use the engine without this window.

#include <string>

#include "ReportWindowFrame.h"

// The tag the portfolio command switch finds the window by.
constexpr int CGTReportTag = 133;

class TCGTReportWindow : public TReportWindowFrame {
    Q_OBJECT
public:
    explicit TCGTReportWindow(QWidget* parent = nullptr);

    // Runs the engine on the chosen security and sale into the report control.
    void BuildReport() override;
    void ShowActiveName();

protected:
    std::string Identifier() const override;
    void FormActivate() override;
};
