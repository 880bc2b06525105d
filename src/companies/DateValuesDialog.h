#pragma once

// "Delete Date and Prices": confirms the deletion of one date with every price of that date.

#include <string>

#include <QDialog>

class QLineEdit;
class QPushButton;

class TDateValuesDlg : public QDialog {
    Q_OBJECT
public:
    explicit TDateValuesDlg(QWidget* parent = nullptr);

    // The date shown; set before showing.
    void SetDateText(const std::string& text) { dateText_ = text; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* chartDate_;
    QPushButton* cancelBtn_;
    std::string dateText_;
};
