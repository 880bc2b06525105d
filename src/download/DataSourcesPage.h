#pragma once

// The "Data Sources" page of "Options: Download": the sources in a grid, added (by hand or
// from a preset), edited, deleted and ordered by name or by hand.

#include "ChildForm.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTableWidget;
class TOptDownDlg;
struct TMasterFile;

// Presets of AddPreset.
constexpr int PresetCorvantaClose = 1;
constexpr int PresetCorvantaOCHLV = 2;
constexpr int PresetCitiFeed = 4;

class TOptionsSources : public TChildForm {
    Q_OBJECT
public:
    explicit TOptionsSources(TOptDownDlg* host);

    // The selected entry, 1 for the first row.
    int Entry() const;
    void SelectEntry(int entry);

    void AddBtnClick();
    void EditBtnClick();
    void DeleteBtnClick();
    void SortBtnClick();
    void SortByFirstColumn();
    void UpBtnClick();
    void DownBtnClick();
    void AddPreset(int kind);
    void PresetClick(int kind);
    void EnableCommands();
    // A double click, Enter or Space on a row: Add on the empty row, Edit on a source's.
    void SourcesGridDblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadRows();
    void MarkChanged();
    void OfferConnectionPage(const TMasterFile& source);
    void Move(int step);
    void SourcesChanged(bool current);
    void ShowPopup(const QPoint& at);

    TOptDownDlg* host_;
    QTableWidget* grid_;
    QLabel* numberPanel_;
    QPushButton *addBtn_, *editBtn_, *deleteBtn_, *sortBtn_, *upBtn_, *downBtn_;
    QPushButton *presetClose_, *presetOchlv_;
    QMenu* popup_;
    QAction *sortAlpha_, *sortManual_;
    int pendingPreset_ = 0;
};
