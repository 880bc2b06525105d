/*
 * Works the specify dialogs on their own, without report windows, finding their controls by object
 * name and then reading the globals they store into. Showing a dialog loads the stored choices
 * into its controls, OK writes them back and Cancel leaves them alone. Because those globals
 * outlive a dialog, the fixture puts the presets back both before and after a test.
 */
#include <string>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "CGTReportDialog.h"
#include "CgtTestSupport.h"
#include "Dates.h"
#include "DialogTestKit.h"
#include "Globals.h"
#include "IndexReportDialog.h"
#include "IndexReportWindow.h"
#include "ListReportDialog.h"
#include "NumberEdits.h"
#include "PresentationSettings.h"
#include "ReferenceLists.h"
#include "ReportChoices.h"
#include "ScriptedMessageBox.h"
#include "SecuritiesReportDialog.h"

namespace {

// Collects the entries in their order, so one comparison checks the texts, their number and their
// sequence.
QStringList Items(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// Acme (a share) bought, sold and repaid, held now; Bolt (a gilt) bought once; Cole with no
// transactions.
class ReportDialogsTest : public TCgtTest {
protected:
    // The numbers that Security returned; the dialogs store these same numbers when a security is
    // chosen by name.
    int acme = 0, bolt = 0, cole = 0;

    ReportDialogsTest() {
        VarRepStartUp();
        acme = Security("Acme Holdings", 250);
        bolt = Security("Bolt Gilt", 100);
        cole = Security("Cole Energy", 80);
        Sec(bolt).SecurityType = 4;
        Add(acme, 'B', "01Jun01", 1000, 100, 1000);
        Add(acme, 'S', "10Jun03", -200, 150, -300);
        // Has an amount but no number of shares and no price. The capital gains dialog lists it as
        // a Cap event.
        Add(acme, 'A', "01Sep05", 0, 0, -20);
        // Bolt's one entry is a sale, which the capital gains dialog shows as Sale: 01Jun09.
        Add(bolt, 'S', "01Jun09", -100, 100, -100);
        // What the entries leave: 1000 less the 200 sold. A holding is what adds the Current
        // holding event for Acme.
        Sec(acme).NumberHeld = 800;
        // The date at which current holdings are valued, late enough to fall outside taper relief.
        CurrentPortfolio.PriceDate = "01Jun21";
    }
    // Besides the report choices, the tests change the current security and the foreign income
    // option, so both are put back too.
    ~ReportDialogsTest() override {
        VarRepStartUp();
        CurrentSecurity = {};
        MiscPres.ShowFID = false;
    }
};

// Follows one dialog through three stages: choices made and stored with OK, the same choices found
// again on a second showing, then a reset that Cancel throws away.
TEST_F(ReportDialogsTest, TheTransactionsDialogShowsAndStoresTheChoices) {
    TTransReportDlg d;
    ShowActive(d);
    EXPECT_EQ(d.windowTitle(), "Specify Transactions Report");
    auto* kinds = Find<QComboBox>(d, "TransType");
    ASSERT_EQ(kinds->count(), 22);
    EXPECT_EQ(kinds->itemText(1), "Purchases");
    EXPECT_EQ(kinds->itemText(3), "Scrip  issues");
    EXPECT_EQ(Items(Find<QComboBox>(d, "Subdivide")),
              (QStringList{"Not Divided", "Transaction type", "Type of security", "Business sector",
                           "Geographic sector"}));
    EXPECT_EQ(Items(Find<QComboBox>(d, "SecurityName")),
              (QStringList{"All Entries", "Acme Holdings", "Bolt Gilt", "Cole Energy"}));
    // The columns start without dealing costs, which Reset would tick.
    EXPECT_FALSE(Find<QCheckBox>(d, "ResetBox")->isChecked());

    Choose(Find<QComboBox>(d, "SecurityName"), "Bolt Gilt");
    Click(Find<QRadioButton>(d, "TaxYearBtn"));
    auto* years = Find<QComboBox>(d, "TaxYearBox");
    EXPECT_TRUE(years->isVisible());
    // The year is picked by its position, 2, because its text depends on the years listed; that
    // position is what TaxYear must hold afterwards.
    Choose(years, years->itemText(2));
    Click(Find<QCheckBox>(d, "DealCostsBox"));
    Click(Find<QPushButton>(d, "OKBtn"));
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(TransReportSpec.SecurityFilter, bolt);
    EXPECT_EQ(TransReportSpec.ChoiceTexts[4], "Bolt Gilt");
    EXPECT_EQ(TransReportSpec.DateKind, DateChoiceTaxYear);
    EXPECT_EQ(TransReportSpec.TaxYear, 2);
    // A British tax year begins on 6 April. The year itself is left out of the comparison, since
    // it follows from the list.
    EXPECT_EQ(TransReportSpec.FromDateText.substr(0, 5), "06Apr");
    // The start is stored twice, as text and as a day number, and the two must stand for the same
    // day.
    EXPECT_EQ(TransReportSpec.FromDay, TextToDay(TransReportSpec.FromDateText));
    EXPECT_TRUE(TransReportSpec.DealingCosts);

    // Shown again, it selects what was chosen; Reset puts back the presets.
    ShowActive(d);
    EXPECT_EQ(Find<QComboBox>(d, "SecurityName")->currentText(), "Bolt Gilt");
    EXPECT_TRUE(Find<QRadioButton>(d, "TaxYearBtn")->isChecked());
    auto* reset = Find<QCheckBox>(d, "ResetBox");
    reset->setFocus();
    Click(reset);
    EXPECT_TRUE(reset->isChecked());
    // Entry 0 is All Entries, so the reset has dropped Bolt from the control but not yet from the
    // stored choices.
    EXPECT_EQ(Find<QComboBox>(d, "SecurityName")->currentIndex(), 0);
    EXPECT_TRUE(Find<QRadioButton>(d, "AllDatesBtn")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(d, "TakeOverBox")->isChecked());
    // A change of any choice unticks it; Cancel keeps the choices stored before.
    Choose(Find<QComboBox>(d, "TransType"), "Sales");
    EXPECT_FALSE(reset->isChecked());
    Click(Find<QPushButton>(d, "CancelBtn"));
    // The control stood at All Entries and the type at Sales when Cancel was pressed; neither has
    // reached the stored choices.
    EXPECT_EQ(TransReportSpec.SecurityFilter, bolt);
    EXPECT_EQ(TransReportSpec.TypeFilter, 0);
}

TEST_F(ReportDialogsTest, TheDividendsDialogOffersForeignIncomeOnlyWithItsOption) {
    for (bool fid : {false, true}) {
        // Set before the dialog is constructed, so that the new dialog meets the option in the
        // state being tested.
        MiscPres.ShowFID = fid;
        TDiviReportDlg d;
        ShowActive(d);
        EXPECT_EQ(d.windowTitle(), "Specify Dividends Report");
        EXPECT_EQ(Find<QComboBox>(d, "DiviType")->count(), fid ? 5 : 4);
        // Its columns start at their presets.
        auto* reset = Find<QCheckBox>(d, "ResetBox");
        EXPECT_TRUE(reset->isChecked());
        // All dates leaves Reset as it is; a chosen range unticks it.
        Click(Find<QRadioButton>(d, "AllDatesBtn"));
        EXPECT_TRUE(reset->isChecked());
        Click(Find<QRadioButton>(d, "ChooseDatesBtn"));
        EXPECT_FALSE(reset->isChecked());
        EXPECT_NE(d.findChild<QWidget*>("DateFrom"), nullptr);
    }
}

TEST_F(ReportDialogsTest, TheSecuritiesAndIndexDialogsTickAndStoreTheirChoice) {
    // Set to something the test does not choose later, so that the ticked button and the stored
    // result differ.
    SecListOrder = SecListByType;
    TSecuritiesReportDlg securities;
    ShowActive(securities);
    EXPECT_EQ(securities.windowTitle(), "Specify Security Names Report");
    EXPECT_TRUE(Find<QRadioButton>(securities, "TypeBtn")->isChecked());
    Click(Find<QRadioButton>(securities, "GeographicBtn"));
    Click(Find<QPushButton>(securities, "OKBtn"));
    EXPECT_EQ(SecListOrder, SecListByGeoSector);

    // Kind 2 makes this the CPI dialog, which takes its starting button from CPIRepInflation.
    IndexReportKind = 2;
    CPIRepInflation = 1;
    TIndexReportDlg index;
    ShowActive(index);
    EXPECT_EQ(index.windowTitle(), "Specify CPI Report");
    EXPECT_TRUE(Find<QRadioButton>(index, "InflationBtn")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(index, "BlankLineBtn")->isChecked());
    Click(Find<QRadioButton>(index, "IndexBtn"));
    // The box was ticked on showing, so this click clears it, and OK must store false.
    Click(Find<QCheckBox>(index, "BlankLineBtn"));
    Click(Find<QPushButton>(index, "OKBtn"));
    EXPECT_EQ(CPIRepInflation, 0);
    // The RPI report keeps a choice of its own, which must still be 0 after the CPI dialog has
    // stored its result.
    EXPECT_EQ(RPIRepInflation, 0);
    EXPECT_FALSE(IndexRepBlankLines);
    // Put back by hand for the tests that follow.
    IndexReportKind = 1;
}

TEST_F(ReportDialogsTest, TheCapitalGainsDialogListsTheEventsOfTheSecurity) {
    // Written in lower case on purpose of the check below: the dialog must find the security
    // whatever the case of the letters.
    CurrentSecurity.Name = "acme holdings";
    TCGTReportDlg d;
    d.SetMode(1);
    ShowActive(d);
    EXPECT_EQ(d.windowTitle(), "Specify Individual CGT Report");
    // No stored security: the current security is chosen.
    EXPECT_EQ(Find<QComboBox>(d, "SecurityName")->currentText(), "Acme Holdings");
    auto* events = Find<QComboBox>(d, "SaleDate");
    // The holding comes first, then the events from the latest to the earliest. The purchase of
    // 2001 is no event to report on and is missing.
    EXPECT_EQ(Items(events), (QStringList{"Current holding", "Cap : 01Sep05", "Sale: 10Jun03"}));
    // The holding is valued after 2008: no taper; the sale of 2003 has it.
    auto* taper = Find<QGroupBox>(d, "Post98Box");
    EXPECT_FALSE(taper->isVisible());
    Choose(events, "Sale: 10Jun03");
    EXPECT_TRUE(taper->isVisible());
    // Without the taper calculation the loss shows nothing and reallocation is off.
    auto* showTaper = Find<QCheckBox>(d, "ShowTaperBox");
    auto* reallocate = Find<QCheckBox>(d, "ReallocateBox");
    auto* loss = Find<TNumberEdit>(d, "LossEdit");
    EXPECT_FALSE(showTaper->isChecked());
    EXPECT_FALSE(reallocate->isChecked());
    EXPECT_FALSE(reallocate->isEnabled());
    EXPECT_EQ(Shown(loss), "");
    // One click changes two other controls: reallocation becomes ticked, and the loss goes from
    // empty to 0.00 and can be filled in.
    Click(showTaper);
    EXPECT_TRUE(reallocate->isChecked());
    EXPECT_EQ(Shown(loss), "0.00");
    Type(loss, "150");
    Click(Find<QCheckBox>(d, "HideEarlyBox"));
    Click(Find<QPushButton>(d, "OKBtn"));
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(CGTRepSecurity, acme);
    // The stored value is the number of a transaction, looked up here to see that it is the sale
    // and not the capital event.
    EXPECT_EQ(Trans(CGTRepTransaction).TypeLetter, 'S');
    EXPECT_EQ(CGTRepCaptions[0], "Acme Holdings");
    EXPECT_TRUE(CGTRepShowTaper);
    EXPECT_TRUE(CGTRepReallocate);
    EXPECT_TRUE(CGTRepHideEarlier);
    EXPECT_EQ(CGTRepLoss, 150);
}

TEST_F(ReportDialogsTest, TheCapitalGainsDialogRefusesASecurityWithoutTransactions) {
    // Has to be in place before OK is pressed, as it answers the warning that would otherwise wait
    // for a user.
    TScriptedMessageBox box({mrOk});
    TCGTReportDlg d;
    ShowActive(d);
    // One event: a label in place of the list.
    Choose(Find<QComboBox>(d, "SecurityName"), "Bolt Gilt");
    // Bolt has one sale and no number held, so there is no Current holding entry and nothing to
    // choose between.
    EXPECT_FALSE(Find<QComboBox>(d, "SaleDate")->isVisible());
    EXPECT_TRUE(Find<QLabel>(d, "ReportFor")->isVisible());
    EXPECT_EQ(Find<QLabel>(d, "ReportFor")->text(), "Sale: 01Jun09");
    // None: the label says so and OK stays.
    Choose(Find<QComboBox>(d, "SecurityName"), "Cole Energy");
    EXPECT_EQ(Find<QLabel>(d, "ReportFor")->text(), "No transactions entered");
    Click(Find<QPushButton>(d, "OKBtn"));
    EXPECT_TRUE(d.isVisible());
    // Nothing was stored by the refused OK; 0 stands for no security.
    EXPECT_EQ(CGTRepSecurity, 0);
    // A gilt is not liable: the report is still made, after a warning.
    Choose(Find<QComboBox>(d, "SecurityName"), "Bolt Gilt");
    Click(Find<QPushButton>(d, "OKBtn"));
    EXPECT_FALSE(d.isVisible());
    // The box has been listening since the start of the test, so a single heading also shows that
    // the refusal for Cole Energy raised no message.
    EXPECT_EQ(box.Headings(), (std::vector<std::string>{"No CGT Liability"}));
    EXPECT_EQ(CGTRepSecurity, bolt);
    EXPECT_EQ(Trans(CGTRepTransaction).TypeLetter, 'S');
}

} // namespace
