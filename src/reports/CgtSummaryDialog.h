#pragma once

// What the two capital gains summary dialogs share: the period list that stands for the report
// style, the scope lists, the tax-rate buttons, the taper options of the 98-08 period (loss
// reallocation and a loss carried forward), the note panel with its warning colours, the
// Reset box and the buttons. The period the dialog sets from the dates fits them; one the user
// picks by hand may not, and the dialog then shows its warning mark.

#include <string>
#include <vector>

#include "SpecifySummaryDialog.h"

class QFrame;
class QGroupBox;
class QLayout;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;

class TCgtSummaryDialog : public TSpecifySummaryDialog {
    Q_OBJECT
public:
    double Loss() const { return loss_; }
    int TaxBand() const { return band_; }

protected:
    TCgtSummaryDialog(QWidget* parent, int helpContext);

    // The dialog's own top part, the notes under it, then the rest of its own choices beside
    // the shared choices of the summary, and the buttons.
    void BuildLayout(QWidget* top, int notes, QWidget* middle = nullptr);
    void SetNote(int note, const QString& text);
    // The period list, the company's two entries for a company's portfolio.
    void FillPeriods();
    int Period() const;
    bool Company() const;

    // The shared rules.
    void ShowPost98Box();
    void ShowLoss();
    void LossEditExit();
    void PaintNotePanel();
    void Tax18BtnClick();
    // Captions and ticks of the tax-rate buttons for the last date of sale.
    void SetTaxButtons(const std::string& dateText);
    // A band not yet chosen follows the marginal tax rate, and is stored at once.
    void TakeTaxBand(int& stored);
    void ShowCross(bool on);
    bool CrossShown() const;

    bool eventFilter(QObject* watched, QEvent* event) override;
    virtual void SummaryStyleChange() = 0;

    QGroupBox* taxRateBox_ = nullptr;
    QRadioButton* tax18Btn_ = nullptr;
    QRadioButton* tax28Btn_ = nullptr;
    QGroupBox* post98Box_ = nullptr;
    QCheckBox* reallocateBox_ = nullptr;
    QLineEdit* lossEdit_ = nullptr;
    QLabel* crossImage_ = nullptr;
    double loss_ = 0;
    int band_ = 1;

private:
    QWidget* CreateSummaryColumn();
    QFrame* notePanel_ = nullptr;
    QFrame* lowerSplit_ = nullptr;
    std::vector<QLabel*> notes_;
};
