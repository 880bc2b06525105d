#pragma once

// "Update portfolio": where the Portfolio Update window's "Update these prices..." takes its
// prices from (the companies files, or a data source's download list) and, for the companies
// files, the date to use. Made and freed by the window for each use.

#include <string>

#include <QDialog>

class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class TDateEdit;

class TUpdatePortDlg : public QDialog {
    Q_OBJECT
public:
    explicit TUpdatePortDlg(QWidget* parent = nullptr);

    // The list of sources begins with "Companies files".
    bool AllowCompanies = true;
    bool LatestDate = true;
    std::string PriceDate;
    // 0 the companies files, 1 to 5 a data source.
    int Source = 0;

    // Stores the date and shows it in the date field.
    void SetPriceDate(const std::string& date);

    void FormShow();
    void OKBtnClick();
    void HelpBtnClick();
    // The date group and field follow the source and the radio buttons.
    void ApplyRules();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QComboBox* sourceBox_;
    QGroupBox* dateBox_;
    QRadioButton* latestDateBtn_;
    QRadioButton* earlierDateBtn_;
    TDateEdit* dateEdit_;
    QPushButton* okBtn_;
};
