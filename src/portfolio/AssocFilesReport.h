#pragma once

// "Summary of Associated Files" (tag 130): the current value of the open portfolio and of its
// associated portfolio and bank files, with the totals and, where a file keeps another
// currency, its value in that currency and the exchange rates used. Its specify dialog chooses
// which lists it covers.

#include <QDialog>

#include "ReportWindowFrame.h"

class QRadioButton;

constexpr int AssocFilesReportTag = 130;

class TAssocFilesReport : public TReportWindowFrame {
    Q_OBJECT
public:
    explicit TAssocFilesReport(QWidget* parent = nullptr);
    void BuildReport() override;
};

// "Specify Associated Files Report": portfolio and bank files, portfolio files only or bank
// files only. OK stores the choice for the run.
class TAssocFilesReportDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAssocFilesReportDlg(QWidget* parent = nullptr);

    void FormActivate();
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QRadioButton* choices_[3];
};
