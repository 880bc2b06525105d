#pragma once

// What the specify dialogs of the current and historic summaries share: the " Summary ",
// " Scope " and " Layout " groups, the Reset box and the buttons, with the grouping rule and
// the storing of these choices on OK. Each dialog adds its own date group.

#include "ReportChoices.h"
#include "SpecifySummaryDialog.h"

class QVBoxLayout;

// The report choices a dialog reads and writes.
struct TSummaryChoices {
    int& Style;
    int& Type;
    int& BusSector;
    int& GeoSector;
    TCaptions& Captions;
    int& Subdivide1;
    int& Subdivide2;
};

class TSummaryDialog : public TSpecifySummaryDialog {
    Q_OBJECT
protected:
    TSummaryDialog(QWidget* parent, const TSummaryChoices& choices, bool historic, int helpContext);

    // Lays out the summary and scope groups, the dialog's own groups, the layout group and the
    // buttons.
    void BuildLayout(QWidget* dateGroup, QWidget* extraGroup);
    // The lists from the variables, the grouping rule applied.
    void LoadLists();
    // Type, sectors, style and groupings into the variables.
    void StoreLists();
    bool ListsAtFirst() const;
    void ResetLists();
    // The grouping lists take part only in the first three styles.
    void ApplyGroupingRule();
    void SummaryStyleChange();

    void showEvent(QShowEvent* event) override;
    void ClearLists() override;

    TSummaryChoices choices_;
    QComboBox* subdivide1_ = nullptr;
    QComboBox* subdivide2_ = nullptr;
    QLabel* subdivide1Label_ = nullptr;
    QLabel* subdivide2Label_ = nullptr;

private:
    bool historic_;
};
