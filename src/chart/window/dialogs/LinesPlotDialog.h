#pragma once

// "Draw Lines and Text": edits, item by item, what is drawn on the active pane: its chart
// texts and straight lines, the trend lines of its active name, the look of the buy and sell
// lines taken from the portfolio, and the grid. It works on copies that the chart window fills
// before each showing and takes back as a whole through Apply or after OK. Everything belongs
// to the active pane: there is no placement. What the dialog does not list (the logo, the
// Fibonacci, Gann and speed drawings, the trigger lines) stays as the pane holds it.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "DrawingRecords.h"
#include "PaneSettings.h"
#include "PlotDialog.h"
#include "PlotSettings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class TAskPlotLinesDlg : public TPlotDialog {
    Q_OBJECT
public:
    explicit TAskPlotLinesDlg(QWidget* owner);
    ~TAskPlotLinesDlg() override;

    // ---- The working copies, given before showing (texts also after Apply), read after OK ----
    std::vector<TTextData> Texts = std::vector<TTextData>(TextSlots);
    std::vector<TLineData> Lines = std::vector<TLineData>(LineSlots);
    std::array<TTrendData, TrendsPerName> Trends{};
    // The look of every buy and sell line of the active name, and whether they are shown.
    TBuySellData BuySellLook;
    bool BuySellShown = false;
    // The first and last date of the pane's prices, for the trend lines.
    double FirstDataDate = 0;
    double LastDataDate = 0;
    std::function<void(const TAskPlotLinesDlg& dialog)> OnApply;

    void SelectItem(const std::string& code);
    void FormActivate() override;
    // The text, line and trend line shown on their pages (1-based).
    int CurrentText() const { return text_; }
    int CurrentLine() const { return line_; }
    int CurrentTrend() const { return trend_; }

private:
    void CreateTextPage();
    void CreateLinesPage();
    void CreateTrendPage();
    void CreateBuySellPage();
    // The number of the item the page shows, from 1 to `maximum`: a change leaves the item shown
    // only when the page's fields take what they show; `show` then shows the item `shown` names.
    TNumberEdit* ItemEdit(QWidget* page, const char* name, int maximum, int& shown,
                          std::function<void()> show);
    QCheckBox* ShowBox(QWidget* page, const char* name, const QString& hint,
                       std::function<void(bool)> store);
    QLineEdit* DateEdit(QWidget* page, const char* name);
    TNumberEdit* PriceEdit(QWidget* page, const char* name);

    void SetTicks() override;
    void ReadTicks() override;
    void ShowPageOfRow(int row) override;
    void FillPages() override;
    void FillTextPage();
    void FillLinePage();
    void FillTrendPage();
    void FillBuySellPage();
    // A change on the text or line page shows the item.
    void ShowText();
    void ShowLine();
    void TrendModeClick(int mode);
    void TrendPeriodChange(int index);
    void ApplyBtnClick() override;

    int text_ = 1;
    int line_ = 1;
    int trend_ = 1;

    TNumberEdit* textItemEdit_ = nullptr;
    QCheckBox* showTextBox_ = nullptr;
    QLineEdit* textEdit_ = nullptr;
    TNumberEdit* textPriceEdit_ = nullptr;
    QLineEdit* textDateEdit_ = nullptr;
    TColorComboBox* textColorBox_ = nullptr;
    QComboBox* textBackBox_ = nullptr;

    TNumberEdit* lineItemEdit_ = nullptr;
    QCheckBox* showLineBox_ = nullptr;
    std::array<TNumberEdit*, 2> linePriceEdits_{};
    std::array<QLineEdit*, 2> lineDateEdits_{};
    TLineLabel* lineColorView_ = nullptr;

    TNumberEdit* trendItemEdit_ = nullptr;
    QCheckBox* showTrendBox_ = nullptr;
    std::array<QRadioButton*, 3> trendModeBtns_{};
    QLineEdit* trendDateFrom_ = nullptr;
    QLineEdit* trendDateTo_ = nullptr;
    QLabel* trendDateFromText_ = nullptr;
    QLabel* trendDateToText_ = nullptr;
    QComboBox* trendPeriodBox_ = nullptr;
    TNumberEdit* trendHiLoEdit_ = nullptr;
    QCheckBox* extendTrendBox_ = nullptr;
    TLineLabel* trendColorView_ = nullptr;

    QLineEdit* buyTextEdit_ = nullptr;
    QLineEdit* sellTextEdit_ = nullptr;
    TLineLabel* buyLineView_ = nullptr;
    TLineLabel* sellLineView_ = nullptr;
};
