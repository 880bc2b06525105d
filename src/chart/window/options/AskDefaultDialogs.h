#pragma once

// The four chart default dialogs: basic charts (price, bars, candlesticks, the five averages
// and their bands, high, low, stop loss, comparison), indicators, diagrams, and scales with the
// background, logo, grid, text and lines.

#include "AskDefaultDialog.h"
#include "ChartNames.h"

class QCheckBox;
class QLabel;
class QListWidget;
class TNumberEdit;

class TAskDefaultBasicDlg : public TAskDefaultDlg {
    Q_OBJECT
public:
    explicit TAskDefaultBasicDlg(QWidget* owner = nullptr);

    void SelectItemGroup(const std::string& code, int slot) override;
    // The average controls show slot n (1 to 5); other slots change nothing.
    void ShowAverage(int slot);
    // The comparator picked with "Select..." (listed only, not a default).
    const TNameData& Comparison() const { return comparison_; }

private:
    void CreateAverageGroups();
    void CreateComparisonGroup();
    void CompSelectBtnClick();
    size_t Index() const { return static_cast<size_t>(Slot - 1); }

    QCheckBox* showBandBox_;
    QLabel* bandUnit_;
    QLabel* bandLabel_;
    TNumberEdit* envelopeEdit_;
    QListWidget* comparisonBox_;
    TNameData comparison_;
};

class TAskDefaultIndicDlg : public TAskDefaultDlg {
    Q_OBJECT
public:
    explicit TAskDefaultIndicDlg(QWidget* owner = nullptr);

private:
    // An indicator line with its high and low triggers.
    struct TTriggerFields {
        const char* Prefix;
        bool TOptChartDefaults::*ShowHi;
        int TOptChartDefaults::*Hi;
        bool TOptChartDefaults::*ShowLo;
        int TOptChartDefaults::*Lo;
        int TOptChartDefaults::*HiColor;
        int TOptChartDefaults::*HiStyle;
        int TOptChartDefaults::*LoColor;
        int TOptChartDefaults::*LoStyle;
        int Minimum;
    };
    void AddTriggers(QWidget* page, const char* title, const TTriggerFields& f);
    void AddMainLine(QGridLayout* grid, int TOptChartDefaults::*color,
                     int TOptChartDefaults::*style);
};

class TAskDefaultDiagsDlg : public TAskDefaultDlg {
    Q_OBJECT
public:
    explicit TAskDefaultDiagsDlg(QWidget* owner = nullptr);
};

class TAskDefaultScaleDlg : public TAskDefaultDlg {
    Q_OBJECT
public:
    explicit TAskDefaultScaleDlg(QWidget* owner = nullptr);

    // The previews show the background and logo as they are stored.
    void ShowPreview();

private:
    void CreateBackgroundGroups();
    void CreateLineGroups();

    std::vector<QLabel*> previews_;
};
