#pragma once

// "Base date": the date a chart of company prices looks back from. A date typed in moves to
// the nearest date of the companies file; "Use latest date" takes the file's last date.

#include <string>

#include <QDialog>

class QCheckBox;
class TDateEdit;
class TDatePrices;

class TBaseDateDlg : public QDialog {
    Q_OBJECT
public:
    TBaseDateDlg(const TDatePrices& prices, const std::string& latestDate,
                 const std::string& baseDate, QWidget* parent = nullptr);
    ~TBaseDateDlg() override;
    // The field's date text.
    std::string BaseDate() const;

    void DateEditExit();
    void LatestCheckClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    const TDatePrices& prices_;
    std::string latestDate_;
    TDateEdit* dateEdit_;
    QCheckBox* latestCheck_;
};
