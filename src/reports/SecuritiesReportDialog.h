#pragma once

#include <QDialog>

class QPushButton;
class QRadioButton;

// "Specify Security Names Report": the list as a table or grouped by type or sector.
class TSecuritiesReportDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSecuritiesReportDlg(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OKBtnClick();

    QRadioButton* buttons_[4] = {};
    QPushButton* okBtn_ = nullptr;
};
