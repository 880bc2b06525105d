#pragma once

// "Results": one set of published results of the open companies file, added, edited or shown
// before it is deleted. It edits a copy (Record) that the caller copies back on OK. Its nine
// profit-and-loss figures keep one another consistent while the user types: a given top and
// result work out the deduction between them, and so on down and up the four lines. One
// instance lives for the whole run (ResultsDlg).

#include <array>

#include "CompanyResults.h"
#include "ControlDeclarations.h"
#include "DatedEntryDialog.h"
#include "ProfitChain.h"

class TResultsDlg : public TDatedEntryDialog {
    Q_OBJECT
public:
    explicit TResultsDlg(QWidget* parent = nullptr);
    ~TResultsDlg() override;

    TResultRec Record;

    // Fills the lists and the fields from Record, the deductions worked out; run before each
    // showing.
    void LoadRecord();
    // The nine figures as the dialog holds them, deductions included.
    const TProfitFigures& Figures() const { return figures_; }

    void TypeBoxExit();
    void CompanyBoxChange();
    void DateExit() override;
    void PerShareExit();
    // A figure left with another value: kept, and the chain follows, unless the figure (or one
    // worked out from it) does not fit, which is said and the value typed is undone.
    void FigureExit(int figure);
    void OKBtnClick();

private:
    void BuildLayout();
    void ConnectFields();
    void FormActivate() override;
    void ShowFigures();

    QGroupBox* resultsBox_;
    QGroupBox* profitBox_;
    QGroupBox* earningsBox_;
    QComboBox* typeBox_;
    QComboBox* companyBox_;
    std::array<TNumberEdit*, ProfitFigureCount> figureEdits_{};
    TNumberEdit* earningsEdit_;
    TNumberEdit* dividendEdit_;
    QPushButton* okBtn_;
    QPushButton* cancelBtn_;
    TProfitFigures figures_{};
    bool loading_ = false;
};

// The one results dialog, created on first use.
TResultsDlg& ResultsDlg();
