#pragma once

// The chart default pages of "Options: Presentation": the basic charts, indicators, diagrams
// and chart scales, each a list with one row per chart item summing up its defaults with
// samples of its colours and lines. "Set defaults" (or a double-click) opens the item's default
// dialog; "&Reset" puts the presets of every chart item back.

#include <functional>

#include "ChartDefaultRows.h"
#include "ChildForm.h"

class QCheckBox;
class QListWidget;
class TAskDefaultDlg;

class TChartDefaultsPage : public TChildForm {
    Q_OBJECT
public:
    // Rows rebuilt from the chart defaults, "&Reset" ticked exactly when they are the presets.
    void ShowItems();
    // Opens the default dialog of the highlighted row.
    void SetDefaultBtnClick();
    void ResetBoxClick();

    // The first row whose name, or code, starts with the text; -1 when none.
    int FindItemRow(const std::string& name) const;
    int FindCodeRow(const std::string& code) const;
    // The row of that name takes the text, unless it holds it already.
    void PutItemRow(const std::string& name, const std::string& text);

    TDefaultsList List() const { return list_; }

protected:
    TChartDefaultsPage(QWidget* owner, const char* name, TDefaultsList list, const char* title,
                       const char* group);
    void showEvent(QShowEvent* event) override;

    // The dialog of the page's items.
    virtual TAskDefaultDlg* MakeDialog() = 0;

private:
    TDefaultsList list_;
    QListWidget* itemListBox_;
    QCheckBox* resetBox_;
};

class TOptionsPlot5 : public TChartDefaultsPage {
    Q_OBJECT
public:
    explicit TOptionsPlot5(QWidget* owner = nullptr);

protected:
    TAskDefaultDlg* MakeDialog() override;
};

class TOptionsPlot6 : public TChartDefaultsPage {
    Q_OBJECT
public:
    explicit TOptionsPlot6(QWidget* owner = nullptr);

protected:
    TAskDefaultDlg* MakeDialog() override;
};

class TOptionsPlot7 : public TChartDefaultsPage {
    Q_OBJECT
public:
    explicit TOptionsPlot7(QWidget* owner = nullptr);

protected:
    TAskDefaultDlg* MakeDialog() override;
};

class TOptionsPlot8 : public TChartDefaultsPage {
    Q_OBJECT
public:
    explicit TOptionsPlot8(QWidget* owner = nullptr);

protected:
    TAskDefaultDlg* MakeDialog() override;
};
