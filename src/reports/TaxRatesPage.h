#pragma once

// "Tax Rates": the options page of VAT on commission, stamp duty, the marginal income tax rate
// (which presets the capital gains tax band) and the five dividend tax rates that types of
// security refer to. Every change goes straight into TaxRates; the host dialog saves the cost
// settings when it closes with OK.

#include <array>

#include "ChildForm.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class TNumberEdit;

class TOptionsTax : public TChildForm {
    Q_OBJECT
public:
    explicit TOptionsTax(QWidget* owner = nullptr);

signals:
    // A rate or the apply box changed: the host marks the portfolio changed and saves.
    void TaxChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct TRateEdit {
        TNumberEdit* Edit;
        double* Field;
    };
    QWidget* BuildPage();
    TNumberEdit* AddRate(QGroupBox* group, int row, const char* name, const char* caption,
                         const char* hint, const char* unit, int decimals, int digits,
                         double& field);
    void LoadPage();
    void ShowRates();
    void RateExit(const TRateEdit& rate);
    void TaxAllPortfoliosBoxClick();
    void ResetBoxClick();

    std::vector<TRateEdit> rates_;
    std::array<QGroupBox*, 3> groups_{};
    QLabel* lTaxRate_ = nullptr;
    QCheckBox* allPortfolios_ = nullptr;
    QCheckBox* resetBox_ = nullptr;
};
