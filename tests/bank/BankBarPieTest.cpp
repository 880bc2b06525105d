/*
 * Drives the bank's bar/pie chart through the bank switch in one continuous sequence: it opens,
 * changes its kind, takes another choice of contents, follows a new posting and closes with the
 * file. Each step builds on the state the one before has left. The fixture finds the chart by its
 * tag and reads back the items it holds.
 */
#include <QAction>
#include <QComboBox>

#include "BankSwitch.h"
#include "BankTestKit.h"
#include "PieBarChart.h"
#include "PieBarChoices.h"

namespace {

class BankBarPieTest : public TBankTest {
protected:
    // The choices are global and outlast a test, so each test starts from the defaults; a contents
    // choice left at 2 would hide the withdrawals.
    BankBarPieTest() { PieBarChoices = TPieBarChoices{}; }
    static TPieBarChart* Chart() { return Form<TPieBarChart>(BankBarPieTag); }
    static std::vector<std::pair<std::string, double>> Items() {
        const TPieItems& bar = Chart()->Data().Bar;
        std::vector<std::pair<std::string, double>> items;
        for (int i = 1; i <= bar.Count; ++i)
            items.emplace_back(bar.Names[static_cast<size_t>(i)],
                               bar.Values[static_cast<size_t>(i)]);
        return items;
    }
};

TEST_F(BankBarPieTest, TheSwitchChartsTheCategoriesAndFollowsTheFile) {
    Add(7, "Cash", "01Jun21", -40);
    Add(8, "Pay", "02Jun21", 100);
    TBankSwitch& bank = TBankSwitch::Instance();
    bank.ShowBarPieChart(1);
    ASSERT_NE(Chart(), nullptr);
    EXPECT_TRUE(Chart()->IsBar());
    EXPECT_EQ(Chart()->windowTitle().toStdString(), "Bank Bar/Pie Chart: Current");
    // Categories 7 and 8 appear under their descriptions with the sign kept, and categories
    // without a transaction have no item.
    EXPECT_EQ(Items(), (std::vector<std::pair<std::string, double>>{{"Cash withdrawal", -40},
                                                                    {"Cash deposit", 100}}));
    // A second request switches the one window to a pie.
    bank.ShowBarPieChart(0);
    EXPECT_FALSE(Chart()->IsBar());
    EXPECT_EQ(OpenMdiForms().size(), 1);
    QComboBox* contents = Chart()->findChild<QComboBox*>("ContentsComboBox");
    contents->setCurrentIndex(2);
    // Qt emits activated for a choice by the user and not for setCurrentIndex, so the test has to
    // emit it.
    emit contents->activated(2);
    EXPECT_EQ(Items(), (std::vector<std::pair<std::string, double>>{{"Cash deposit", 100}}));
    EXPECT_EQ(PieBarChoices.BankContents, 2);
    // A posting from elsewhere reaches the chart through the switch.
    Add(0, "Gift", "03Jun21", 5);
    bank.BankDataChanged();
    EXPECT_EQ(Items().back(), (std::pair<std::string, double>{"Unclassified", 5}));
    // Closing the bank file closes the chart with the other bank windows.
    FileOpen[KindBank] = false;
    bank.BankDataChanged();
    EXPECT_EQ(Chart(), nullptr);
}

} // namespace
