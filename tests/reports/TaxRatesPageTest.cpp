/*
 * Tests the options page for tax rates, which edits the global TaxRates directly and sends a
 * signal when a value changes. Each test starts from preset rates and a page placed in a bare host
 * window. The page brings its controls up to date when it is shown, so a test that changes the
 * globals does so before ShowActive, or hides the host and shows it again.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "CostSettings.h"
#include "DialogTestKit.h"
#include "FileKinds.h"
#include "Globals.h"
#include "NumberEdits.h"
#include "TaxRatesPage.h"

namespace {

class TaxRatesPageTest : public ::testing::Test {
protected:
    // Copied before the constructor body overwrites the global, so the destructor can put the
    // earlier rates back.
    TOptTaxRates saved = TaxRates;
    QWidget host;
    // Not deleted here: the page is built as a child of host, and Qt deletes children with their
    // parent.
    TOptionsTax* page = nullptr;

    TaxRatesPageTest() {
        // The presets must be in place before the page is built on them.
        TaxRates = TOptTaxRates{};
        page = new TOptionsTax(&host);
        page->ShowIn(&host);
    }
    ~TaxRatesPageTest() override {
        TaxRates = saved;
        FileOpen[KindPortfolio] = false;
    }
    TNumberEdit* Edit(const char* name) const { return Find<TNumberEdit>(*page, name); }
};

TEST_F(TaxRatesPageTest, EachRateHasItsDecimalsAndDigitsAndRefusesMinusAndFractions) {
    ShowActive(host);
    struct TCase {
        const char* Name;
        int Decimals, Digits;
        const char* Shown;
    };
    // Two fields differ from the rest: the stamp step takes 2 decimals, and the marginal rate
    // takes 3 digits instead of 4.
    for (const TCase& c :
         {TCase{"TaxVATEdit", 3, 4, "0"}, TCase{"TaxStampBuyEdit", 3, 4, "0.5"},
          TCase{"TaxStampSellEdit", 3, 4, "0"}, TCase{"TaxStampStepEdit", 2, 4, "0"},
          TCase{"TaxMargRateEdit", 3, 3, "20"}, TCase{"TaxRateAEdit", 3, 4, "20"},
          TCase{"TaxRateBEdit", 3, 4, "10"}, TCase{"TaxRateCEdit", 3, 4, "40"},
          TCase{"TaxRateDEdit", 3, 4, "0"}, TCase{"TaxRateEEdit", 3, 4, "0"}}) {
        SCOPED_TRACE(c.Name);
        TNumberEdit* edit = Edit(c.Name);
        EXPECT_EQ(edit->Decimals(), c.Decimals);
        EXPECT_EQ(edit->Digits(), c.Digits);
        EXPECT_FALSE(edit->MinusOK());
        EXPECT_FALSE(edit->FractOK());
        EXPECT_EQ(Shown(edit), c.Shown);
    }
    // Enter moves down the rates.
    QLineEdit* a = Edit("TaxRateAEdit")->InnerEdit();
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_TRUE(Edit("TaxRateBEdit")->InnerEdit()->hasFocus());
}

TEST_F(TaxRatesPageTest, OnlyAChangedRateTellsTheHost) {
    ShowActive(host);
    QSignalSpy changed(page, &TOptionsTax::TaxChanged);
    // 20 is already the preset, so typing it again must not count as a change.
    Type(Edit("TaxRateAEdit"), "20");
    EXPECT_EQ(changed.count(), 0);
    Type(Edit("TaxRateAEdit"), "7.5");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(TaxRates.Rates[0], 7.5);
    Type(Edit("TaxMargRateEdit"), "40");
    EXPECT_EQ(TaxRates.MarginalTax, 40);
    // Reset puts the presets back, ticks the apply box, and counts as a change.
    Click(Find<QCheckBox>(*page, "TaxAllPortfoliosBox"));
    EXPECT_FALSE(TaxRates.SameForAllFiles);
    auto* reset = Find<QCheckBox>(*page, "ResetBox");
    // Counted afresh here, since the clicks and typing above may have sent signals; Reset may send
    // more than one, so the test asks only for an increase.
    const int before = changed.count();
    Click(reset);
    EXPECT_EQ(TaxRates, TOptTaxRates{});
    EXPECT_TRUE(Find<QCheckBox>(*page, "TaxAllPortfoliosBox")->isChecked());
    EXPECT_EQ(Shown(Edit("TaxRateAEdit")), "20");
    EXPECT_GT(changed.count(), before);
}

TEST_F(TaxRatesPageTest, RatesForThisFileOnlyNeedAnOpenPortfolio) {
    TaxRates.SameForAllFiles = false;
    ShowActive(host);
    EXPECT_FALSE(Find<QCheckBox>(*page, "TaxAllPortfoliosBox")->isChecked());
    for (const char* group : {"TaxTransBox", "TaxMargBox", "TaxDiviBox"})
        EXPECT_FALSE(Find<QGroupBox>(*page, group)->isEnabled()) << group;
    // The page does not need to notice the opened file while visible; showing it again enables the
    // groups.
    host.hide();
    FileOpen[KindPortfolio] = true;
    ShowActive(host);
    for (const char* group : {"TaxTransBox", "TaxMargBox", "TaxDiviBox"})
        EXPECT_TRUE(Find<QGroupBox>(*page, group)->isEnabled()) << group;
}

} // namespace
