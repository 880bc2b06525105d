#pragma once

// The lists of the portfolio's reference tables: its securities (tag 126, with a choice of
// layout), types of security (127), business sectors (128) and geographic sectors (129). Only
// the securities list has a specify dialog.

#include "ReportWindowFrame.h"

class TSecuritiesReport : public TReportWindowFrame {
    Q_OBJECT
public:
    explicit TSecuritiesReport(QWidget* parent = nullptr);
    void BuildReport() override;
};

class TInstrumentsReport : public TReportWindowFrame {
    Q_OBJECT
public:
    explicit TInstrumentsReport(QWidget* parent = nullptr);
    void BuildReport() override;
};

// The business (list 1) or geographic (list 2) sectors. The title is the list's name when the
// window opens; an open window keeps it.
class TSectorsReport : public TReportWindowFrame {
    Q_OBJECT
public:
    TSectorsReport(const char* formName, int list, QWidget* parent);
    void BuildReport() override;

private:
    int list_;
};

class TBusSectorsReport : public TSectorsReport {
    Q_OBJECT
public:
    explicit TBusSectorsReport(QWidget* parent = nullptr);
};

class TGeoSectorsReport : public TSectorsReport {
    Q_OBJECT
public:
    explicit TGeoSectorsReport(QWidget* parent = nullptr);
};
