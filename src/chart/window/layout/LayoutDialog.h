#pragma once

// "Screen Layout": how many charts a chart window shows and which is active, how the screen is
// divided among them (or into quarters), the scales and headers, line thickness, background
// and logo. It works on a screen of its own that the chart window copies its screen into
// before showing it; every control changes that copy at once, and Apply and OK hand the copy
// and the five Show choices back through `OnApply`. Made for each use and freed afterwards.

#include <array>
#include <functional>
#include <memory>

#include <QDialog>

#include "ScreenSettings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TColorComboBox;
class TScreenData;

class TLayoutDlg : public QDialog {
    Q_OBJECT
public:
    explicit TLayoutDlg(QWidget* owner);
    ~TLayoutDlg() override;

    // The working screen; the chart window copies its screen in (TScreenData::Assign) before
    // showing.
    TScreenData& Screen() { return *screen_; }
    // Chart i + 1 is wanted.
    const TPaneFlags& ShowChoices() const { return show_; }
    std::function<void(TScreenData& screen, const TPaneFlags& show)> OnApply;
    // The least share of the screen, in per cent, that shows a chart with its scales; the chart
    // window gives it from its screen's height.
    int LeastChartPercent = 1;
    bool ApplyEnabled() const;

    // The divisions a reset gives n stacked charts: 100 less 20 per cent a chart below for two
    // charts, 15 for more.
    static int ResetDivision(int i, int charts);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct TRow {
        QLabel* Chart;
        QLabel* Quarter;
        QLabel* Type;
        QRadioButton* Active;
        QSpinBox* Division; // rows 1 to 4
        QCheckBox* Show;
    };
    QWidget* CreateCharts();
    QWidget* CreateScales();
    QWidget* CreateBackground();
    QWidget* CreateLogo();
    void CreateButtons(QWidget* charts, QWidget* scales, QWidget* background, QWidget* logo);
    void FormActivate();
    void ResetShowChoices();
    void FillRows();
    void FillRow(int i);
    void ShowDivisions();
    void ShowLook();
    void ShowSecondaryDates();
    void Changed();
    void ActiveClick(int i);
    void DivisionChanged();
    void DivisionLeft(int i);
    void ResetDivisionsClick();
    void QuartersClick();
    void LockDatesClick();
    void LogoClick();
    void ApplyClick();

    std::unique_ptr<TScreenData> screen_;
    TPaneFlags show_{};
    // Set while the dialog itself writes the division fields.
    bool writing_ = false;
    std::array<TRow, MaxPanes> rows_{};
    QCheckBox* quarters_;
    QCheckBox* resetDivisions_;
    QComboBox* scalePosition_;
    QComboBox* dateStyle_;
    TColorComboBox* scaleColour_;
    QCheckBox* lockDates_;
    QCheckBox* secondaryDates_;
    QCheckBox* fullHeader_;
    QCheckBox* thickLines_;
    QCheckBox* headerDetails_;
    TColorComboBox* backColour_;
    QSpinBox* backStrength_;
    QCheckBox* showLogo_;
    QLabel* logoColourLabel_;
    TColorComboBox* logoColour_;
    QLabel* logoStrengthLabel_;
    QSpinBox* logoStrength_;
    QPushButton* ok_;
    QPushButton* apply_;
};
