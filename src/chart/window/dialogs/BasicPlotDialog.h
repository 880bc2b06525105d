#pragma once

// "Select Basic Plot": chooses which basic items (price line, bars, candlesticks, four moving
// averages, Bollinger bands, high, low, stop loss, comparison, grid) the active name of the
// active pane shows, and tunes them. The dialog edits working copies only (the name's plot
// settings, the comparison name, the pane's grid and logo) and hands them back with where they
// go: added to the active chart, on a new chart, or in place of the active chart. Apply hands
// them over at once through `OnApply`; after OK the chart window reads them.
//
// Each chart window keeps one instance, so the expanded state, Apply's state and the working
// copies last between showings.

#include <array>
#include <functional>
#include <string>

#include <QDialog>

#include "ChartNames.h"
#include "GridLogoSettings.h"
#include "PlotSettings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TColorComboBox;
class TLineLabel;
class TNumberEdit;

// Where the items go.
constexpr int PlacementAdd = 0;
constexpr int PlacementNew = 1;
constexpr int PlacementReplace = 2;

class TAskPlotBasicDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAskPlotBasicDlg(QWidget* owner);
    ~TAskPlotBasicDlg() override;

    // ---- The working copies, given before showing and read after OK ----
    TPlotNameData Settings;
    TNameData Comparison;
    TGridLogoSettings GridLogo;
    bool ScreenFull = false;
    bool Expanded = false;
    int Placement = PlacementAdd;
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
    void SetExpanded(bool expanded);
    bool ApplyEnabled() const;
    // The entries' texts, in list order, with their details.
    QString EntryText(int row) const;
    bool EntryTicked(int row) const;
    // The page shown below the list ("PricePage", "AvePage" ...; empty with none).
    QString CurrentPage() const;
    // Runs as the dialog becomes active again: the entries and pages show the working copies.
    void FormActivate();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- Creation ----
    void CreateList();
    void CreateButtons();
    QWidget* CreatePricePage();
    QWidget* CreateOCHLPage();
    QWidget* CreateCandlePage();
    QWidget* CreateAvePage();
    QWidget* CreatePeriodPage(const char* page, const char* edit, const char* button,
                              const QString& caption, int minimum, TPlotKind kind);
    QWidget* CreateComparisonPage();
    QWidget* CreateGridPage();
    QWidget* NewPage(const char* name);
    TLineLabel* AddLineRow(QWidget* page, const char* button, const QString& caption,
                           std::function<void(QWidget*)> click);

    // ---- The list ----
    int RowOfCode(const std::string& code, int nth) const;
    std::string CodeOfRow(int row) const;
    int AverageOfRow(int row) const;
    void SetTicks();
    void ReadTicks();
    void RefreshEntryTexts();
    void SetEntryText(int row, const QString& text);
    void ListClick();
    void ListTickChanged(QListWidgetItem* item);

    // ---- Pages ----
    void ShowPageOfRow(int row);
    void FillPages();
    void FillLinePage(TPlotKind kind);
    void FillOCHLPage();
    void FillCandlePage();
    void FillAvePage(int n);
    void FillComparisonPage();
    void FillGridPage();
    void EnableApplyWhenShown(bool shown);
    void OCHLSchemeChange(int index);
    void CandleSchemeChange(int index);
    void AveChanged();
    void EnvelopeChanged();
    void CompSelectBtnClick();
    // The colour and line dialog for a line; false on Cancel.
    bool PickLine(QWidget* button, int32_t& colour, uint8_t& style, bool grid);
    void LineBtnClick(TPlotKind kind, QWidget* button);
    void AveLineBtnClick(bool band, QWidget* button);
    void GridLineBtnClick(QWidget* button);

    // ---- Buttons ----
    void ReadPlacement();
    void PlacementClick();
    void ApplyBtnClick();
    void OKBtnClick();
    void SpecifyBtnClick();
    void FitHeight();

    QGroupBox* selectBox_ = nullptr;
    QListWidget* list_ = nullptr;
    QRadioButton* addBtn_ = nullptr;
    QRadioButton* newBtn_ = nullptr;
    QRadioButton* replaceBtn_ = nullptr;
    QPushButton* applyBtn_ = nullptr;
    QPushButton* specifyBtn_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QWidget* noPage_ = nullptr;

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
    TLineLabel* gridLineView_ = nullptr;

    // Set while pages are filled from the working copies: the controls' handlers then store
    // nothing.
    bool filling_ = false;
};
