#pragma once

// "List of Bank Transactions" (tag 321) and "List of Bank Categories" (tag 322): the two
// report windows over the open bank file. The transactions report follows the bank report
// choices; creating it lists every category again.

#include "ReportWindowFrame.h"

class TBankTransactionsReport : public TReportWindowFrame {
    Q_OBJECT
public:
    explicit TBankTransactionsReport(QWidget* parent = nullptr);
    void BuildReport() override;
};

class TBankCategoriesReport : public TReportWindowFrame {
    Q_OBJECT
public:
    explicit TBankCategoriesReport(QWidget* parent = nullptr);
    void BuildReport() override;
};
