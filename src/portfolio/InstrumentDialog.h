#pragma once

// "Type of Security": adds, edits or confirms the deletion of one type of security of the open
// portfolio: its name, whether a transaction takes dealing costs and the number bought, whether
// prices are in pence, its capital gains scale and which dividend tax rate applies. The types
// window sets Mode and Instrument and shows it; on OK it stores Instrument. One instance lives
// for the run.

#include "ControlDeclarations.h"
#include "EntryDialog.h"
#include "PortfolioLists.h"

class TInstrumentDlg : public TEntryDialog {
    Q_OBJECT
public:
    explicit TInstrumentDlg(QWidget* parent = nullptr);
    ~TInstrumentDlg() override;

    TInstrumentRec Instrument;

    void FormShow() override;
    void OKBtnClick();
    void HelpBtnClick();
    void InstrumentNameExit();
    void CGTScaleBoxExit();
    void DiviTaxRateBoxExit();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QGroupBox* nameBox_;
    QGroupBox* transactionsBox_;
    QGroupBox* cgtBox_;
    QGroupBox* dividendsBox_;
    QLineEdit* instrumentName_;
    QCheckBox* includeCostsCheckBox_;
    QCheckBox* showNumberCheckBox_;
    QCheckBox* buyInPenceCheckBox_;
    QComboBox* cgtScaleBox_;
    QComboBox* diviTaxRateBox_;
    QPushButton* okBtn_;
    QPushButton* cancelBtn_;
    int helpContext_ = 3151;
};

// The run-long instance, made on first use.
TInstrumentDlg& InstrumentDlg();

// The capital gains tax scales: "None", "Non-business", "Business".
extern const char* const CgtScaleNames[3];
