#pragma once

// "Chart Scales": the date range (all dates, chosen dates or a period back from the last date),
// the price range (all prices or chosen), log or linear, the price basis and the orientation of
// one chart. It works on a pane of its own that the chart window fills from its active chart
// before showing it; every control changes that copy, and Apply and OK hand it back through
// `OnApply`. Made for each use and freed afterwards.

#include <functional>
#include <memory>
#include <string>

#include <QDialog>

#include "ControlDeclarations.h"

class QWidget;
class TChartData;

class TSetScalesDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSetScalesDlg(QWidget* owner);
    ~TSetScalesDlg() override;

    // The working copy; the chart window fills it (TChartData::Assign) before showing.
    TChartData& Pane() { return *pane_; }
    std::function<void(const TChartData& pane)> OnApply;
    bool ApplyEnabled() const;

    // The period box's entries, each padded to eight characters.
    static QString PeriodText(int period);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateDates();
    void CreatePrices();
    void CreateScaleChoices();
    void CreateButtons();
    void FormActivate();
    void ShowDates();
    void ShowPrices();
    void ShowScaleChoices();
    void Changed();
    void AllDatesClick();
    void ChooseDatesClick();
    void PeriodClick();
    void TakeFromDate();
    void TakeToDate();
    void AllPricesClick();
    void ChoosePricesClick();
    void TakeTopPrice();
    void TakeBottomPrice();
    void LogClick(bool on);
    void BasisClick(int basis);
    void InvertClick(bool inverted);
    void ResetClick();
    void ApplyClick();
    // With all prices chosen, the range follows the dates shown.
    void FollowPrices();
    bool TakeDate(QLineEdit* edit, bool from);
    bool TakePrice(QLineEdit* edit, bool top);
    // Why the field cannot take the text typed into it; empty when it can or shows its value.
    std::string DateFault(const std::string& typed, bool from) const;
    std::string PriceFault(const std::string& typed, bool top) const;

    std::unique_ptr<TChartData> pane_;
    QRadioButton* allDates_;
    QRadioButton* chooseDates_;
    QRadioButton* period_;
    QComboBox* periodBox_;
    QLabel* fromLabel_;
    QLabel* toLabel_;
    QLineEdit* fromEdit_;
    QLineEdit* toEdit_;
    QRadioButton* allPrices_;
    QRadioButton* choosePrices_;
    QLabel* topLabel_;
    QLabel* bottomLabel_;
    QWidget* priceFrame_;
    QLineEdit* topEdit_;
    QLineEdit* bottomEdit_;
    QGroupBox* typeBox_;
    QGroupBox* basisBox_;
    QRadioButton* log_;
    QRadioButton* lin_;
    QRadioButton* actual_;
    QRadioButton* base100_;
    QRadioButton* base1_;
    QLabel* perCent_;
    QLabel* perUnit_;
    QRadioButton* normal_;
    QRadioButton* inverted_;
    QCheckBox* reset_;
    QPushButton* ok_;
    QPushButton* apply_;
};
