#pragma once

// "Specify Results Report": the company whose results are reported, one set of its results (a
// profit and loss statement) or all of them (their basic data or their ratios).

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

class TResultsReportDlg : public QDialog {
    Q_OBJECT
public:
    explicit TResultsReportDlg(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FormActivate();
    // A company chosen is taken at once and its sets are listed with none chosen.
    void NameBoxChange();
    void FillResults();
    void MethodBoxChange();
    void ResetBoxClick();
    bool OKBtnClick();
    bool OneResult() const;

    QComboBox* nameBox_;
    QComboBox* methodBox_;
    QComboBox* resultsBox_;
    QComboBox* summaryBox_;
    QGroupBox* selectResultsBox_;
    QGroupBox* selectSummaryBox_;
    QCheckBox* resetBox_;
    QPushButton* okBtn_;
};
