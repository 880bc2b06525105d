#pragma once

// "Select Basic Plot": chooses which basic items (price line, bars, candlesticks, four moving
// averages, Bollinger bands, high, low, stop loss, comparison, grid) the active name of the
// active pane shows, and tunes them. The dialog edits working copies only (the name's plot
// settings, the comparison name, the pane's grid and logo) and hands them back with where they
// go: added to the active chart, on a new chart, or in place of the active chart. Apply hands
// them over at once through `OnApply`; after OK the chart window reads them.

#include <array>
#include <functional>
#include <string>

#include "ChartNames.h"
#include "ControlDeclarations.h"
#include "GridLogoSettings.h"
#include "PlotDialog.h"
#include "PlotSettings.h"

class TAskPlotBasicDlg : public TPlotDialog {
    Q_OBJECT
public:
    explicit TAskPlotBasicDlg(QWidget* owner);
    ~TAskPlotBasicDlg() override;

    // ---- The working copies, given before showing and read after OK ----
    TPlotNameData Settings;
    TNameData Comparison;
    // Apply's hand-over; may be empty.
    std::function<void(const TPlotNameData& settings, int placement,
                       const TGridLogoSettings& gridLogo, const TNameData& comparison)>
        OnApply;

    // 0 a basic pane: "Add" is offered; any other kind: "New" or "Replace". "New" is hidden
    // while the screen is full.
    void SetPaneKind(int kind);
    // Selects and ticks the entry of the item code ("PRI", "AVE3" ...); Apply becomes usable
    // when the entry was not ticked. An unknown or empty code selects nothing.
    void SelectItem(const std::string& code);

private:
    // ---- Creation ----
    void CreatePricePage();
    void CreateOCHLPage();
    void CreateCandlePage();
    void CreateAvePage();
    void CreatePeriodPage(const char* page, const char* edit, const char* button,
                          const QString& caption, int minimum, TPlotKind kind);
    void CreateComparisonPage();

    // ---- The list ----
    int RowOfCode(const std::string& code, int nth) const;
    std::string CodeOfRow(int row) const;
    int AverageOfRow(int row) const;
    void SetTicks() override;
    void ReadTicks() override;
    void RefreshEntryTexts() override;

    // ---- Pages ----
    void ShowPageOfRow(int row) override;
    void FillPages() override;
    void FillLinePage(TPlotKind kind);
    void FillOCHLPage();
    void FillCandlePage();
    void FillAvePage(int n);
    void FillComparisonPage();
    void OCHLSchemeChange(int index);
    void CandleSchemeChange(int index);
    void AveChanged();
    // The average the Ave page shows; none before the page was filled.
    TAverageData* CurrentAverage();
    void CompSelectBtnClick();
    void LineBtnClick(TPlotKind kind, QWidget* button);
    void AveLineBtnClick(bool band, QWidget* button);

    void ApplyBtnClick() override;

    std::array<TLineLabel*, PlotKindCount> lineViews_{};
    std::array<TNumberEdit*, PlotKindCount> periodEdits_{};
    QComboBox* ochlTypeBox_ = nullptr;
    QComboBox* ochlSchemeBox_ = nullptr;
    TColorComboBox* ochlUpBox_ = nullptr;
    TColorComboBox* ochlDnBox_ = nullptr;
    QComboBox* candleSchemeBox_ = nullptr;
    std::array<TColorComboBox*, 4> candleBoxes_{};
    TNumberEdit* averageEdit_ = nullptr;
    QComboBox* avePosBox_ = nullptr;
    QComboBox* aveTypeBox_ = nullptr;
    QGroupBox* aveBandBox_ = nullptr;
    QCheckBox* aveShowBandBox_ = nullptr;
    QComboBox* aveBandTypeBox_ = nullptr;
    TNumberEdit* envelopeEdit_ = nullptr;
    QLabel* envTypeLabel_ = nullptr;
    QLabel* positionLabel_ = nullptr;
    QCheckBox* showAveBox_ = nullptr;
    TLineLabel* aveLineView_ = nullptr;
    TLineLabel* aveBandLineView_ = nullptr;
    QLineEdit* comparisonBox_ = nullptr;
};
