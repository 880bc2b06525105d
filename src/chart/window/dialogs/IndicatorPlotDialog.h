#pragma once

// "Select Indicator": chooses which indicators (rate of change, momentum, MACD, money flow,
// force index, volume) the active name shows, tunes their periods, lines and trigger levels,
// and switches the chart's grid and logo. A new indicator chart must hold an indicator: while
// "New" is chosen and no indicator is ticked, neither Apply nor OK hands anything over.
// Indicators this list does not offer keep what the pane holds.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "GridLogoSettings.h"
#include "PlotDialog.h"
#include "PlotSettings.h"

class QCheckBox;
class QComboBox;

class TAskPlotIndicDlg : public TPlotItemsDialog {
    Q_OBJECT
public:
    explicit TAskPlotIndicDlg(QWidget* owner);
    ~TAskPlotIndicDlg() override;

    // 1 an indicator pane: "Active" is offered; any other kind: "New" or "Replace".
    void SetPaneKind(int kind) override;
    void SelectItem(const std::string& code) override;
    void FormActivate() override;
    // "New" is chosen and no indicator is ticked: nothing may be handed over.
    bool EmptyNewChart() const;

private:
    void CreateLevelPage(const char* page, const char* prefix, TPlotKind kind, int firstLevel,
                         int lowest);
    void CreateMomentumPage();
    void CreateMACDPage();
    void CreateForcePage();
    void CreateVolumePage();
    void PeriodRow(QWidget* page, const char* name, const QString& caption, TPlotKind kind,
                   int value, int minimum);
    void TriggerRows(QWidget* page, const char* prefix, TPlotKind kind, int firstLevel, int lowest);
    // A number field showing value `value` of the item's block.
    void BindValue(TNumberEdit* edit, TPlotKind kind, int value);
    QComboBox* OptionRow(QWidget* page, const char* name, const QString& caption,
                         const QStringList& entries, TPlotKind kind, int option);
    void LineRow(QWidget* page, const char* button, const QString& caption, TPlotKind kind,
                 int field);

    void SetTicks() override;
    void ReadTicks() override;
    void RefreshEntryTexts() override;
    void FillPages() override;
    void FillPage(TPlotKind kind);
    void TickClicked(int row) override;
    void PlacementClick() override;
    void ApplyBtnClick() override;
    void OKBtnClick() override;
    // Apply and OK follow the rule for a new chart.
    void FollowNewRule();
    void UpdateOK();

    // The controls showing one field of an item block, refilled from the working copy.
    struct TBound {
        TPlotKind Kind;
        int Field;
        QWidget* Control;
        char Type; // 'v' value edit, 'f' flag box, 'o' option box, 'l' line sample
    };
    std::vector<TBound> bound_;
    int paneKind_ = 0;
};
