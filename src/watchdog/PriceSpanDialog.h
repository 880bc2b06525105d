#pragma once

// "Set date, period and filter": the base date of the movers pages, a period back from it or a
// fixed from date, the smallest move shown, whether gains, losses or both are shown, and
// whether these are to be kept as the page's settings.

#include <string>

#include <QDialog>

#include "PriceMovers.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QToolButton;
class TDateEdit;
class TNumberEdit;
class TUpDownEdit2;

class TPriceSpanDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPriceSpanDlg(QWidget* owner);
    ~TPriceSpanDlg() override;

    // The page's values, shown; a scope or unit beyond its list becomes 0.
    void SetValues(const std::string& baseDate, const TMoversSpan& span);
    void SetBaseDate(const std::string& date);
    void SetFilter(int filter);
    void SetFixedDate(const std::string& date);
    void SetScope(int scope);
    void SetNumber(int number);
    void SetUnit(int unit);
    void SetUsePeriod(bool on);

    // What OK read from the controls.
    const std::string& BaseDate() const { return baseDate_; }
    const TMoversSpan& Span() const { return span_; }
    bool SaveSettings() const { return saveSettings_; }

    void OKBtnClick();
    void DateUpDownClick(bool fixed, bool up);
    void CalendarItemClick(bool fixed);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::string baseDate_;
    TMoversSpan span_{.Filter = 5, .FixedDate = "01Jan99", .Unit = UnitDay};
    bool saveSettings_ = false;
    bool calendarOpen_ = false;
    bool calendarForFixed_ = false;

    TDateEdit* baseDateEdit_;
    TUpDownEdit2* baseUpDown_;
    QToolButton* baseCalendar_;
    QRadioButton* periodBtn_;
    QGroupBox* periodGroup_;
    TNumberEdit* numberEdit_;
    QComboBox* ofWhatBox_;
    QRadioButton* fixedBtn_;
    QGroupBox* fixedGroup_;
    TDateEdit* fixedDateEdit_;
    TUpDownEdit2* fixedUpDown_;
    QToolButton* fixedCalendar_;
    TNumberEdit* filterEdit_;
    QComboBox* gainLossBox_;
    QCheckBox* saveSettingsBox_;
    QPushButton* okBtn_;
};
