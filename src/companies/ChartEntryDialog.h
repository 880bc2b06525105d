#pragma once

// "Chart Entry": adds, edits or confirms the deletion of one name of the open companies file:
// its name and code, and the ranges of its prices and volumes. It edits a copy of the whole
// record and stores nothing itself; a change of range is checked against the name's stored
// prices before OK. The names window keeps one instance for the run.

#include <string>

#include "DatePrices.h"
#include "EntryDialog.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class TChartEntryDlg : public TEntryDialog {
    Q_OBJECT
public:
    explicit TChartEntryDlg(QWidget* parent = nullptr);

    // The name being edited, with its prices; read back after OK.
    TCompanyRec Record;

    // Fills the fields from Record; the caller sets Mode and Record first.
    void LoadRecord();

    void NameEditExit();
    void CodeEditExit();
    void SelectBtnClick();
    void PriceRangeExit();
    void VolRangeExit();
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FormShow() override;
    // Asks about the dates whose values the new range cannot hold; false when the user stops
    // the change (the list is back at its start item).
    bool RangeChangeAccepted(bool volume);

    QGroupBox* companyBox_;
    QGroupBox* detailsBox_;
    QGroupBox* warningBox_;
    QLineEdit* nameEdit_;
    QLineEdit* codeEdit_;
    QPushButton* selectBtn_;
    QComboBox* priceRange_;
    QComboBox* volRange_;
    QPushButton* okBtn_;
    QPushButton* cancelBtn_;
    std::string startName_;
    std::string startCode_;
    int startPrice_ = 1;
    int startVolume_ = -2;
    int helpContext_ = 3231;
};

// The names window's run-long instance, made on first use.
TChartEntryDlg& ChartEntryDlg();
