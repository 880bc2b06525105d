#pragma once

// "Specify CGT Report": which security, which of its events (a disposal or the current holding)
// and how the individual capital gains calculation is shown. The choices are read when the
// dialog shows and written on OK.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;
class TNumberEdit;

class TCGTReportDlg : public QDialog {
    Q_OBJECT
public:
    explicit TCGTReportDlg(QWidget* parent = nullptr);

    // 1 the individual report; 2 the form of the same figures.
    void SetMode(int mode);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildLayout();
    void FormShow();
    void FillEventList();
    void ShowTaperForEvent();
    void ShowTaperGroup(const std::string& date);
    void UpdateLossBox();
    int FindEventTransaction() const;
    std::string EventText() const;
    void SecurityNameChange();
    void LossEditExit();
    // False keeps the dialog open.
    bool OKBtnClick();
    bool Held() const;
    int TransactionCount() const;

    int security_ = 0;
    int transaction_ = 0;
    double loss_ = 0;
    bool reallocate_ = true;
    QComboBox* securityName_ = nullptr;
    QLabel* lReportFor_ = nullptr;
    QComboBox* saleDate_ = nullptr;
    QLabel* reportFor_ = nullptr;
    QGroupBox* post98Box_ = nullptr;
    QCheckBox* showTaperBox_ = nullptr;
    QWidget* lossBox_ = nullptr;
    QCheckBox* reallocateBox_ = nullptr;
    QLabel* lLoss_ = nullptr;
    QLabel* lLossCur_ = nullptr;
    TNumberEdit* lossEdit_ = nullptr;
    QCheckBox* hideEarlyBox_ = nullptr;
    QPushButton* okBtn_ = nullptr;
};
