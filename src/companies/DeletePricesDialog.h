#pragma once

// "Delete daily prices": thins the open companies file's history out by deleting, from every
// name, the dates before a chosen date that fall on chosen weekdays.

#include <array>

#include <QDialog>

class QCheckBox;
class TDateEdit;

class TDeletePricesDlg : public QDialog {
    Q_OBJECT
public:
    explicit TDeletePricesDlg(QWidget* parent = nullptr);

    // The number of dates deleted, for the prices window to report.
    int DeletedCount() const { return deleted_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void DayClicked(int day, bool checked);
    bool DeleteBtnClick();

    TDateEdit* dateEdit_;
    // [0] every day, [1] Sunday .. [7] Saturday, [8] every day except Friday.
    std::array<QCheckBox*, 9> days_{};
    int deleted_ = 0;
};
