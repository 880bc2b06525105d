#include "AdjustmentsDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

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

namespace {

// Types into a field key by key and leaves it with Tab.
void Key(QWidget* field, const QString& text) {
    QWidget* edit = field;
    if (auto* number = qobject_cast<TNumberEdit*>(field)) edit = number->InnerEdit();
    edit->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(edit)) line->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

} // namespace

// Zulu keeps closes to the nearest 0.01 (up to 640). A consolidation of 1 for 10 before
// 01Jan12 needs a range up to 6,400, which rounds the later 62.17 and drops 0.01: the user is
// told; Cancel changes nothing, Yes stores the closes worked out from those stored.
TEST_F(AdjustmentsDialogTest, AConsolidationSaysWhatWideningTheRangeWouldRound) {
    const std::vector<std::string> dates = {"02Dec11", "05Dec11", "12Dec11", "19Dec11",
                                            "28Dec11", "03Jan12", "04Jan12", "05Jan12"};
    const std::vector<double> stored = {30.47, 27.95, 58.43, 60.95, 70, 62.17, 0.01, 61};
    MakeFile("zulu", {"Zulu"}, dates);
    Open("zulu");
    TCompanyRec& zulu = Companies.Prices.Company[1];
    zulu.PriceDecimals = 2;
    zulu.PriceScale = 100;
    for (size_t d = 0; d < dates.size(); ++d) {
        double close = stored[d];
        Companies.Prices.SetPrice(SeriesClose, 1, close, static_cast<int>(d) + 1);
    }
    CurrentSecurity.Name = "Zulu";

    TScriptedMessageBox box({mrCancel, mrYes});
    bool stayed = false;
    WhenModal<TAdjustmentsDlg>([&](TAdjustmentsDlg* d) {
        // A step that goes wrong must not leave the dialog waiting.
        QTimer::singleShot(10000, d, &QDialog::reject);
        // Active, as on the screen, so that leaving a field takes its value.
        QApplication::setActiveWindow(d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        auto* consolidation = Find<QRadioButton>(d, "ConsolidationBtn");
        QTest::mouseClick(consolidation, Qt::LeftButton, {},
                          QPoint(6, consolidation->height() / 2));
        EXPECT_TRUE(consolidation->isChecked());
        Key(Find<TNumberEdit>(d, "NewSharesEdit"), "1");
        Key(Find<TNumberEdit>(d, "OldSharesEdit"), "10");
        Key(Find<TDateEdit>(d, "AdjustDate"), "01Jan12");
        QTest::mouseClick(Find<QPushButton>(d, "OKBtn"), Qt::LeftButton);
        stayed = d->isVisible();
        EXPECT_EQ(Close("Zulu", "02Dec11"), 30.47);
        QTest::mouseClick(Find<QPushButton>(d, "OKBtn"), Qt::LeftButton);
    });
    TCompSwitch::Instance().ShowPriceAdjustments();
    EXPECT_TRUE(stayed);
    ASSERT_EQ(box.Count(), 2u);
    EXPECT_EQ(box.Last().Heading, "Prices Too Large");
    EXPECT_NE(box.Last().Message.find("2 prices that Zulu holds would then be rounded"),
              std::string::npos)
        << box.Last().Message;

    ASSERT_EQ(Companies.SaveToFile(CompaniesPath("zulu")), 0);
    Open("zulu");
    const std::vector<double> expected = {304.7, 279.5, 584.3, 609.5, 700, 62.2, 0, 61};
    for (size_t d = 0; d < dates.size(); ++d)
        EXPECT_NEAR(Close("Zulu", dates[d]), expected[d], 1e-9) << dates[d];
}

// Zulu's closes before 01Jan12, to the nearest 0.01, become ten times larger; 640 on 29Feb00
// needs a range up to 6,400. Every day is adjusted or none: the question offers only going on
// (Yes) or Cancel, no No that would adjust a part; Cancel leaves the dialog open with every
// close as it was. Yes adjusts every day, and the question has named the day whose 0.01
// becomes no price.
TEST_F(AdjustmentsDialogTest, AConsolidationIsMadeToEveryDayOrToNone) {
    const std::vector<std::string> dates = {"29Feb00", "02Dec11", "05Dec11", "12Dec11",
                                            "19Dec11", "03Jan12", "04Jan12", "05Jan12"};
    const std::vector<double> stored = {640, 30.47, 27.95, 58.43, 60.95, 62.17, 0.01, 61};
    MakeFile("zulu", {"Zulu"}, dates);
    Open("zulu");
    TCompanyRec& zulu = Companies.Prices.Company[1];
    zulu.PriceDecimals = 2;
    zulu.PriceScale = 100;
    for (size_t d = 0; d < dates.size(); ++d) {
        double close = stored[d];
        Companies.Prices.SetPrice(SeriesClose, 1, close, static_cast<int>(d) + 1);
    }
    CurrentSecurity.Name = "Zulu";
    const auto closes = [&] {
        std::vector<double> now;
        for (const std::string& date : dates)
            now.push_back(Close("Zulu", date));
        return now;
    };

    TScriptedMessageBox box({mrCancel, mrYes});
    std::vector<bool> stayed;
    std::vector<std::vector<double>> seen;
    WhenModal<TAdjustmentsDlg>([&](TAdjustmentsDlg* d) {
        QTimer::singleShot(10000, d, &QDialog::reject);
        Find<QRadioButton>(d, "ConsolidationBtn")->click();
        Find<TNumberEdit>(d, "NewSharesEdit")->SetAmount(1);
        Find<TNumberEdit>(d, "OldSharesEdit")->SetAmount(10);
        Find<TDateEdit>(d, "AdjustDate")->SetDateNow("01Jan12");
        for (int run = 0; run < 2; ++run) {
            Find<QPushButton>(d, "OKBtn")->click();
            stayed.push_back(d->isVisible());
            seen.push_back(closes());
        }
    });
    TCompSwitch::Instance().ShowPriceAdjustments();
    ASSERT_EQ(box.Count(), 2u);
    for (const TTaskMessage& asked : box.Messages()) {
        EXPECT_EQ(asked.Heading, "Prices Too Large");
        EXPECT_EQ(asked.Buttons, mbYes | mbCancel);
        EXPECT_NE(asked.Message.find("on 04Jan12."), std::string::npos) << asked.Message;
    }
    ASSERT_EQ(stayed.size(), 2u);
    EXPECT_TRUE(stayed[0]); // after Yes it closes once " Done " has shown
    EXPECT_EQ(seen[0], stored);
    EXPECT_EQ(zulu.PriceDecimals, 1);

    ASSERT_EQ(Companies.SaveToFile(CompaniesPath("zulu")), 0);
    Open("zulu");
    const std::vector<double> expected = {6400, 304.7, 279.5, 584.3, 609.5, 62.2, 0, 61};
    const std::vector<double> read = closes();
    for (size_t d = 0; d < dates.size(); ++d)
        EXPECT_NEAR(read[d], expected[d], 1e-9) << dates[d];
}
