/*
 * Checks how the bank report's specification is chosen and used. The dialog is run through the
 * bank switch and answered by steps set up beforehand, and its result is then read from the global
 * BankReportSpec. Accepting stores the choices there and cancelling leaves it alone. The last test
 * goes on to the report window, which is built from that same specification.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

#include "BankReportDialog.h"
#include "BankReport.h"
#include "BankSwitch.h"
#include "BankTestKit.h"
#include "DateTimeEdits.h"
#include "Dates.h"
#include "DialogTestKit.h"
#include "FileKinds.h"
#include "Globals.h"
#include "ModalDialogs.h"
#include "ReportChoices.h"
#include "ReportView.h"
#include "ReportWindowFrame.h"

namespace {

class BankReportDialogTest : public TBankTest {
protected:
    // The dates lie around the tax year 2020/21: 01Apr20 falls before it, 06Apr20 is its first day
    // and 06Apr21 the first day after it.
    BankReportDialogTest() {
        Add(8, "Deposit", "01Apr20", 100);
        Add(7, "Cash", "06Apr20", -40);
        Add(7, "Cash", "06Apr21", -10);
    }

    // Shows the dialog; the steps answer it.
    static bool Specify(const std::function<void(TBankReportDlg&)>& steps) {
        // Set up before the dialog is asked for, because the call below does not return until the
        // dialog has closed. The result is true after OK and false after Cancel.
        WhenModal<TBankReportDlg>([steps](TBankReportDlg* dlg) {
            ShowActive(*dlg);
            steps(*dlg);
        });
        return TBankSwitch::Instance().AskReportSpecification();
    }
    static void Press(QDialog& dlg, const char* button) { Click(Find<QPushButton>(dlg, button)); }
};

} // namespace

TEST_F(BankReportDialogTest, ATaxYearRunsFromTheSixthOfAprilAndOkStoresTheChoices) {
    EXPECT_TRUE(Specify([](TBankReportDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle().toStdString(), "Specify Bank Transactions Report");
        EXPECT_TRUE(dlg.ResetBox()->isChecked());
        Choose(Find<QComboBox>(dlg, "CategoryList"), "Cash withdrawal");
        // Choosing a category is enough to clear the reset box, which was ticked when the dialog
        // came up.
        EXPECT_FALSE(dlg.ResetBox()->isChecked());
        Click(Find<QRadioButton>(dlg, "TaxYearBtn"));
        Choose(Find<QComboBox>(dlg, "TaxYearBox"), "2020/21");
        Click(Find<QCheckBox>(dlg, "TotalsBox"));
        Press(dlg, "OKBtn");
    }));
    const TBankReportSpec& spec = BankReportSpec;
    EXPECT_EQ(spec.Category, 7);
    EXPECT_EQ(spec.CategoryText, "Cash withdrawal");
    EXPECT_EQ(spec.DateKind, DateChoiceTaxYear);
    // The year "2020/21" becomes the dates 06Apr20 to 05Apr21, as text and as day numbers.
    EXPECT_EQ(spec.FromDateText, "06Apr20");
    EXPECT_EQ(spec.ToDateText, "05Apr21");
    EXPECT_DOUBLE_EQ(spec.FromDay, TextToDay("06Apr20"));
    // The single click on the totals box turned it off, so it was on before; the reference column,
    // not touched, stays on.
    EXPECT_FALSE(spec.ColumnTotals);
    EXPECT_TRUE(spec.Reference);
}

TEST_F(BankReportDialogTest, ALateFromDateIsRefusedAndCancelKeepsTheSpecification) {
    const TBankReportSpec before = BankReportSpec;
    EXPECT_FALSE(Specify([](TBankReportDlg& dlg) {
        Click(Find<QRadioButton>(dlg, "ChooseDatesBtn"));
        EXPECT_FALSE(dlg.ResetBox()->isChecked());
        TDateEdit* to = Find<TDateEdit>(dlg, "DateTo");
        // The end date goes in first, so that the start date has something to be later than.
        Type(to, "31Dec20");
        EXPECT_EQ(to->DateNow(), "31Dec20");
        TDateEdit* from = Find<TDateEdit>(dlg, "DateFrom");
        Type(from, "01Jan21");
        // 01Jan21 is after 31Dec20, so the field falls back to the first date.
        EXPECT_EQ(from->DateNow(), FirstDateText());
        Press(dlg, "CancelBtn");
    }));
    EXPECT_EQ(BankReportSpec.ToDateText, before.ToDateText);
    EXPECT_EQ(BankReportSpec.DateKind, before.DateKind);
}

// The report is built without asking; from a tool-bar button while it is maximised it asks
// first, from a menu it does not.
TEST_F(BankReportDialogTest, TheReportOpensFromTheSpecificationAndTheToolBarAsksAgain) {
    BankReportSpec.Category = 7; // creating the report lists every category again
    TBankSwitch& sw = TBankSwitch::Instance();
    sw.ShowTransactionsReport(true);
    auto* report = Form<TReportWindowFrame>(BankTransactionsReportTag);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(BankReportSpec.Category, 0);
    EXPECT_EQ(report->windowTitle().toStdString(), "List of Bank Transactions: Current");
    EXPECT_NE(report->Report()->BodyLines().front().find("Opening Balance"), std::string::npos);
    ASSERT_TRUE(MdiFrameOf(report)->isMaximized());

    // No answer is set up for this call, so a dialog appearing here would have nobody to close it.
    sw.ShowTransactionsReport(false); // a menu item: nothing more
    WhenModal<TBankReportDlg>([](TBankReportDlg* dlg) {
        Choose(Find<QComboBox>(*dlg, "CategoryList"), "Cash withdrawal");
        Press(*dlg, "OKBtn");
    });
    sw.ShowTransactionsReport(true);
    // With one category chosen the report no longer starts with an opening balance. The pointer
    // taken earlier is still good, as the same window is filled again and remains the only one.
    EXPECT_EQ(report->Report()->BodyLines().front().find("Opening Balance"), std::string::npos);
    EXPECT_EQ(OpenMdiForms().size(), 1);
}
