#pragma once

// "Comparison of dealing costs": the costs of one net value under every broker's rate set, from
// which the user may pick a broker. Made for each use and freed afterwards.

#include <QDialog>

#include "BrokerRates.h"

class QLabel;
class QPushButton;
class QScrollBar;
class TDataGrid;
class TNumberEdit;

class TCompareCostsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TCompareCostsDlg(QWidget* parent = nullptr);
    ~TCompareCostsDlg() override;

    // On entry the broker the caller has selected, on OK the one chosen.
    int ChosenBroker = 0;
    double NetCost = 5000.00;
    // Only a "Close" button: the comparison informs and chooses nothing.
    bool CloseOnly = false;

    void FormShow();
    void FormActivate();
    void MainGridLoadCells();
    void MainGridDblClick();
    void NetCostEditExit();
    void CalculateBtnClick();
    void OKBtnClick();
    void VertScrollBarScroll(int position);

    TDataGrid* MainGrid() const { return mainGrid_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    TDataGrid* mainGrid_;
    QScrollBar* vertScrollBar_;
    TNumberEdit* netCostEdit_;
    QLabel* lNetCur_;
    QPushButton* calculateBtn_;
    QPushButton* okBtn_;
    QPushButton* cancelBtn_;
    QPushButton* closeBtn_;
    // The rate set in use for the transaction before the comparison.
    TBrokerRates savedRates_;
};
