#include "AdjustmentsDialog.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>

#include "Companies.h"
#include "CompaniesTestKit.h"
#include "CompanySwitch.h"
#include "DateTimeEdits.h"
#include "Globals.h"
#include "MessageBox.h"
#include "ModalDialogs.h"
#include "NumberEdits.h"
#include "ScriptedMessageBox.h"

namespace {

class AdjustmentsDialogTest : public TCompaniesTest {
protected:
    AdjustmentsDialogTest() {
        // Acme closes 11, 21, 31; Bolt 12, 22, 32.
        MakeFile("prices", {"Acme", "Bolt"}, {"02Jan24", "03Jan24", "04Jan24"});
        Open("prices");
        CurrentSecurity.Name = "Acme";
        TAdjustmentsDlg::CloseDelayMs = 0;
    }
    ~AdjustmentsDialogTest() override { TAdjustmentsDlg::CloseDelayMs = 2000; }

    template <typename T> static T* Find(QWidget* d, const char* name) {
        return d->findChild<T*>(name);
    }
};

} // namespace

TEST_F(AdjustmentsDialogTest, AConsolidationOfTheCurrentNameMultipliesItsClosesBeforeTheDate) {
    bool stayedOpen = false;
    TScriptedMessageBox box({mrOk});
    WhenModal<TAdjustmentsDlg>([&](TAdjustmentsDlg* d) {
        Find<QRadioButton>(d, "ConsolidationBtn")->click();
        // Nothing given yet: the first missing field takes the focus.
        Find<QPushButton>(d, "OKBtn")->click();
        stayedOpen = d->isVisible();
        EXPECT_TRUE(Find<TNumberEdit>(d, "NewSharesEdit")->isAncestorOf(d->focusWidget()));
        Find<TNumberEdit>(d, "NewSharesEdit")->SetAmount(1);
        Find<TNumberEdit>(d, "OldSharesEdit")->SetAmount(10);
        Find<TDateEdit>(d, "AdjustDate")->SetDateNow("04Jan24");
        Find<QPushButton>(d, "OKBtn")->click();
    });
    TCompSwitch::Instance().ShowPriceAdjustments();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(box.Last().Heading, "Incomplete Information");
    EXPECT_EQ(Close("Acme", "02Jan24"), 110);
    EXPECT_EQ(Close("Acme", "03Jan24"), 210);
    EXPECT_EQ(Close("Acme", "04Jan24"), 31);
    EXPECT_EQ(Close("Bolt", "02Jan24"), 12);
    EXPECT_EQ(genSwitch.Calls.back(), "changed");
}

TEST_F(AdjustmentsDialogTest, EachKindShowsItsOwnFields) {
    TAdjustmentsDlg d;
    d.show();
    struct TCase {
        const char* Button;
        const char* Shown;
        const char* Hidden;
    };
    for (const TCase& c : {TCase{"RightsBtn", "IssuePriceEdit", "PartPayEdit"},
                           TCase{"PartPayBtn", "PartPayEdit", "NewSharesEdit"},
                           TCase{"MultiplierBtn", "MultiplierEdit", "OldSharesEdit"},
                           TCase{"ScripBtn", "NewSharesEdit", "IssuePriceEdit"}}) {
        Find<QRadioButton>(&d, c.Button)->click();
        EXPECT_TRUE(Find<QWidget>(&d, c.Shown)->isVisible()) << c.Button;
        EXPECT_FALSE(Find<QWidget>(&d, c.Hidden)->isVisible()) << c.Button;
    }
}
