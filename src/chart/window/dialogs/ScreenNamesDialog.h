#pragma once

// "Screen Names": the five chart names of a screen, in the order the charts number them, and
// the one name the comparisons are drawn against. New names come from the chart name dialog.
// The dialog edits its own copies only; the chart window fills them, shows it modally and, on
// OK, takes the names and the active one back.

#include <array>

#include <QDialog>

#include "ChartNames.h"

class QAction;
class QLabel;
class QListWidget;

class TScreenNamesDlg : public QDialog {
    Q_OBJECT
public:
    explicit TScreenNamesDlg(QWidget* owner);

    static constexpr int NameCount = 5;
    static constexpr int ComparisonSlot = 6;
    // Slots 1 to 5 the chart names, slot 6 the comparison.
    TNameData& Name(int slot) { return names_.at(static_cast<size_t>(slot - 1)); }
    // Set before showing: the list to start in and the active name (1-based); after OK the
    // line of the names list that was selected (0 none).
    bool StartInComparison = false;
    int ActivePosition = 0;
    // The number of chart names.
    int NameLines() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateLists();
    void CreateToolBar();
    void FormActivate();
    void FillLists();
    int LineHeight() const;
    void UpdateToolBar();
    bool InComparison() const { return inComparison_; }
    int SelectedLine() const;
    void SelectLine(int line);
    void Exchange(int a, int b);
    void AddClick();
    void DeleteClick();
    void UpClick();
    void DownClick();
    void OKClick();

    std::array<TNameData, ComparisonSlot> names_;
    bool inComparison_ = false;
    QListWidget* namesList_;
    QListWidget* compareList_;
    QAction* add_;
    QAction* delete_;
    QAction* up_;
    QAction* down_;
};
