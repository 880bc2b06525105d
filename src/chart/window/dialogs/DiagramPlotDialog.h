#pragma once

// "Select Diagram": chooses between the point and figure and the Kagi diagram of the active
// name, tunes their steps, reversal, symbols, colours and thickness, and switches the chart's
// grid and logo. One diagram at a time: ticking one with the mouse leaves the other unticked.

#include <functional>
#include <string>

#include "PlotDialog.h"
#include "PlotSettings.h"

class QCheckBox;
class QComboBox;
class QLabel;

class TAskPlotDiagsDlg : public TPlotItemsDialog {
    Q_OBJECT
public:
    explicit TAskPlotDiagsDlg(QWidget* owner);
    ~TAskPlotDiagsDlg() override;

    // 2 a diagram pane: "Add" is offered; any other kind: "New" or "Replace".
    void SetPaneKind(int kind) override;
    void SelectItem(const std::string& code) override;

private:
    // The controls of one diagram's page.
    struct TDiagramPage {
        TPlotKind Kind;
        TNumberEdit* Step = nullptr;
        TNumberEdit* Reverse = nullptr;
        QCheckBox* PerCent = nullptr;
        QLabel* PerCentLabel = nullptr;
        QComboBox* Scheme = nullptr;
        TColorComboBox* Up = nullptr;
        TColorComboBox* Down = nullptr;
        QComboBox* Look = nullptr;
    };
    void CreateDiagramPage(TDiagramPage& page, const char* prefix, const char* name);
    void FillPage(const TDiagramPage& page);
    // The step, reversal and look fields of a diagram's settings.
    static int StepValue(TPlotKind kind);
    void StoreLook(TPlotKind kind, int index);
    int LookIndex(TPlotKind kind) const;

    void SetTicks() override;
    void ReadTicks() override;
    void FillPages() override;
    void TickClicked(int row) override;
    void ApplyBtnClick() override;

    TDiagramPage paf_{pkPointFigure};
    TDiagramPage kagi_{pkKagi};
};
