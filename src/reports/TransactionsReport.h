#pragma once

// "List of Transactions" (tag 123) and "List of Dividends" (tag 124): the two lists of the open
// portfolio's entries. Creating either resets what it lists; while active it names the chosen
// security as the main window's active name.

#include "ReportWindowFrame.h"

class TTransactionsReport : public TReportWindowFrame {
    Q_OBJECT
public:
    explicit TTransactionsReport(QWidget* parent = nullptr);
    void BuildReport() override;

protected:
    void FormActivate() override;
};

class TDividendsReport : public TReportWindowFrame {
    Q_OBJECT
public:
    explicit TDividendsReport(QWidget* parent = nullptr);
    void BuildReport() override;

protected:
    void FormActivate() override;
};
