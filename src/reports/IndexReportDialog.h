#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;

// "Specify RPI Report" or "Specify CPI Report": index values or annual inflation rates, and a
// blank line every five years. The kind is IndexReportKind's when the dialog is created.
class TIndexReportDlg : public QDialog {
    Q_OBJECT
public:
    explicit TIndexReportDlg(QWidget* parent = nullptr);
    void SetIndexKind(int kind);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OKBtnClick();

    int kind_ = 1;
    QRadioButton* indexBtn_ = nullptr;
    QRadioButton* inflationBtn_ = nullptr;
    QCheckBox* blankLineBtn_ = nullptr;
    QPushButton* okBtn_ = nullptr;
};
