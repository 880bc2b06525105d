// Enter in the dialogs built with the shared row of buttons: OK is the default button, and the
// fields keep the Enter steps of their own; a value typed and then Enter is the value stored.

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "CostSettings.h"
#include "DateTimeEdits.h"
#include "DialogTestKit.h"
#include "DividendDialog.h"
#include "DividendsWindow.h"
#include "EmailMethodDialog.h"
#include "FileDescriptionDialog.h"
#include "FileKinds.h"
#include "Globals.h"
#include "NewFileDialog.h"
#include "NumberEdits.h"
#include "PortfolioTestKit.h"
#include "PresentationSettings.h"
#include "RenameFileDialog.h"
#include "ScriptedMessageBox.h"
#include "StopLossDialog.h"
#include "TotalDialog.h"
#include "TransactionDialog.h"
#include "TransactionsWindow.h"

namespace {

struct TRowDialog {
    const char* Name;
    std::function<std::unique_ptr<QDialog>()> Make;
};

} // namespace

// Enter where no control takes it presses OK; on a focused Cancel it presses Cancel.
TEST(DialogEnterTest, OKIsTheDefaultButtonOfTheGeneralDialogs) {
    FileShortName[KindPortfolio] = "holdings";
    const TRowDialog dialogs[] = {
        {"TEmailMethodDlg", [] { return std::make_unique<TEmailMethodDlg>(nullptr); }},
        {"TFileDescriptionDlg",
         [] { return std::make_unique<TFileDescriptionDlg>(nullptr, KindPortfolio); }},
        {"TNewFileDlg", [] { return std::make_unique<TNewFileDlg>(nullptr, KindPortfolio, 0); }},
        {"TRenameFileDlg", [] { return std::make_unique<TRenameFileDlg>(nullptr, KindPortfolio); }},
    };
    for (const TRowDialog& row : dialogs) {
        SCOPED_TRACE(row.Name);
        // OK on an empty form may say what is missing.
        TScriptedMessageBox box({mrOk});
        const std::unique_ptr<QDialog> dialog = row.Make();
        // Only a dialog on the screen presses its default button on Enter.
        ShowActive(*dialog);
        auto* ok = Find<QPushButton>(*dialog, "OKBtn");
        auto* cancel = Find<QPushButton>(*dialog, "CancelBtn");
        EXPECT_TRUE(ok->isDefault());
        int pressed = 0;
        QObject::connect(ok, &QPushButton::pressed, [&] { ++pressed; });
        QTest::keyClick(dialog.get(), Qt::Key_Return);
        EXPECT_EQ(pressed, 1);
        dialog->setResult(-1);
        QTest::keyClick(cancel, Qt::Key_Return);
        EXPECT_EQ(pressed, 1);
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
    }
}

// "Send email": Enter on the method chosen sends it.
TEST(DialogEnterTest, EnterInSendEmailTakesTheMethodChosen) {
    TEmailMethodDlg dialog(nullptr);
    ShowActive(dialog);
    auto* saved = Find<QRadioButton>(dialog, "AlreadySavedBtn");
    QTest::mouseClick(saved, Qt::LeftButton);
    saved->setFocus();
    QTest::keyClick(saved, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Method(), 3);
    EXPECT_TRUE(dialog.AsAttachment());
}

// A field whose Enter moves on keeps it: Enter in the description goes to OK, and Enter there
// presses it.
TEST(DialogEnterTest, EnterInTheDescriptionMovesToOKAndThenPressesIt) {
    FileShortName[KindPortfolio] = "holdings";
    TFileDescriptionDlg dialog(nullptr, KindPortfolio);
    ShowActive(dialog);
    auto* edit = Find<QLineEdit>(dialog, "DescriptionEdit");
    edit->setFocus();
    QTest::keyClicks(edit, "Pension");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(Find<QPushButton>(dialog, "OKBtn")->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

namespace {

// The portfolio dialogs over one security, "Acme", whose type takes the dividend tax rate of 20%.
class DialogEnterStoresTest : public TPortfolioTest {
protected:
    DialogEnterStoresTest() {
        Security("Acme", 250);
        TaxRates.Rates = {10, 20, 40, 0, 0};
        MiscPres.ShowFID = true;
    }
    ~DialogEnterStoresTest() override {
        TransactionDlg().hide();
        DividendDlg().hide();
        TaxRates = savedRates_;
        MiscPres = savedPres_;
    }

    // A new dividend of Acme with its kind and date chosen.
    TDividendDlg& NewDividend() {
        TDividendDlg& dlg = DividendDlg();
        dlg.Mode = 0;
        TDividends::ClearEntry(dlg.Dividend);
        dlg.Links = TDividendLinks{};
        dlg.setResult(0);
        dlg.SetupDialog();
        ShowActive(dlg);
        Choose(Find<QComboBox>(dlg, "DiviType"), "Ordinary");
        Choose(Find<QComboBox>(dlg, "DiviSecurityName"), "Acme");
        Type(Find<TDateEdit>(dlg, "DateEdit"), "01Jun10");
        return dlg;
    }
    // A new transaction of Acme of that type, dated.
    TTransactionDlg& NewTransaction(const char* type) {
        TTransactionDlg& dlg = TransactionDlg();
        dlg.Mode = 0;
        TTransactions::ClearEntry(dlg.Transaction);
        dlg.EditPosition = 0;
        dlg.setResult(0);
        dlg.Prepare();
        ShowActive(dlg);
        Choose(Find<QComboBox>(dlg, "TransType"), type);
        Type(Find<QComboBox>(dlg, "TransSecurityBox"), "Acme");
        Type(Find<TDateEdit>(dlg, "DateEdit"), "01Jan10");
        return dlg;
    }
    template <class T> T& Keep(std::unique_ptr<T> dialog) {
        T& kept = *dialog;
        local_ = std::move(dialog);
        ShowActive(kept);
        return kept;
    }

    // Any message a case does not expect fails it.
    TScriptedMessageBox unexpected_;
    std::unique_ptr<QDialog> local_;
    TOptTaxRates savedRates_ = TaxRates;
    TOptMiscPres savedPres_ = MiscPres;
};

// Typed over what the field shows, as a user reaching it by the keyboard does, then Enter.
void TypeThenEnter(TNumberEdit* field, const char* text) {
    field->InnerEdit()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(field->InnerEdit(), QString::fromLatin1(text));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

} // namespace

// Each number field whose value is taken as it is left: typed, then Enter, and the dialog closes
// with the value stored.
TEST_F(DialogEnterStoresTest, AValueTypedThenEnterIsStored) {
    struct TCase {
        const char* Field;
        const char* Typed;
        double Stored;
        std::function<QDialog&()> Open;
        std::function<double()> ReadBack;
    };
    TTotalDlg* total = nullptr;
    TStopLossDlg* stop = nullptr;
    const auto totalOf = [&](int mode) {
        auto dialog = std::make_unique<TTotalDlg>();
        dialog->Mode = mode;
        dialog->Amount = 37.5;
        total = dialog.get();
        return std::ref(Keep(std::move(dialog)));
    };
    const auto stopLoss = [&](int method) {
        auto dialog = std::make_unique<TStopLossDlg>();
        dialog->Details.Price = 250;
        dialog->SetMethod(method);
        dialog->Details.FixedStop = method == 1 ? 200 : 0;
        dialog->Details.StopPercent = method == 2 ? 10 : 0;
        stop = dialog.get();
        return std::ref(Keep(std::move(dialog)));
    };
    TDividendDlg& divi = DividendDlg();
    TTransactionDlg& trans = TransactionDlg();
    const TCase cases[] = {
        {"AmountEdit", "123", 123, [&]() -> QDialog& { return totalOf(0); },
         [&] { return total->Amount; }},
        {"AmountEdit", "45.6", 45.6, [&]() -> QDialog& { return totalOf(1); },
         [&] { return total->Amount; }},
        {"DiviGrossEdit", "100", 80, [&]() -> QDialog& { return NewDividend(); },
         [&] { return divi.Dividend.Net; }},
        {"DiviTaxEdit", "20", 80, [&]() -> QDialog& { return NewDividend(); },
         [&] { return divi.Dividend.Net; }},
        {"ForeignGrossEdit", "50", 40, [&]() -> QDialog& { return NewDividend(); },
         [&] { return divi.Dividend.FidNet; }},
        {"ForeignTaxEdit", "10", 40, [&]() -> QDialog& { return NewDividend(); },
         [&] { return divi.Dividend.FidNet; }},
        {"EqualisationEdit", "5", 5,
         [&]() -> QDialog& {
             TDividendDlg& dlg = NewDividend();
             Click(Find<QCheckBox>(dlg, "ShowEqualBox"));
             return dlg;
         },
         [&] { return divi.Dividend.Equalisation; }},
        {"FixedEdit", "150", 150, [&]() -> QDialog& { return stopLoss(1); },
         [&] { return stop->Details.FixedStop; }},
        {"PercentEdit", "15", 15, [&]() -> QDialog& { return stopLoss(2); },
         [&] { return stop->Details.StopPercent; }},
        {"MaxEdit", "320", 320, [&]() -> QDialog& { return stopLoss(2); },
         [&] { return stop->Details.StopMaximum; }},
        {"CurPriceEdit", "240", 240,
         [&]() -> QDialog& {
             TTransactionDlg& dlg = NewTransaction("Capital repayment");
             Type(Find<TNumberEdit>(dlg, "PriceEachEdit"), "10");
             Type(Find<TNumberEdit>(dlg, "NumSharesEdit"), "1000");
             return dlg;
         },
         [&] { return trans.Transaction.Price; }},
        {"EqualEdit", "12.34", -12.34, [&]() -> QDialog& { return NewTransaction("Equalisation"); },
         [&] { return trans.Transaction.Cost; }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Field);
        QDialog& dialog = c.Open();
        TypeThenEnter(Find<TNumberEdit>(dialog, c.Field), c.Typed);
        EXPECT_EQ(QDialog::Accepted, dialog.result());
        EXPECT_DOUBLE_EQ(c.Stored, c.ReadBack());
    }
}

namespace {

// A portfolio window over Acme, its file saved.
class DialogEnterWindowTest : public TPortfolioTest {
protected:
    DialogEnterWindowTest() {
        Security("Acme", 250);
        FileSaved[KindPortfolio] = true;
    }
    // Runs the window's command; the total dialog it shows is given the keys.
    void WithTotal(QWidget& window, const char* command,
                   const std::function<void(TTotalDlg&)>& keys) {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* dlg = window.findChild<TTotalDlg*>();
            ASSERT_NE(dlg, nullptr);
            ShowActive(*dlg);
            keys(*dlg);
            ran = true;
            if (dlg->isVisible()) dlg->reject();
        });
        window.findChild<QAction*>(QString::fromLatin1(command))->trigger();
        EXPECT_TRUE(ran) << command;
    }
};

} // namespace

// A total closed by Enter as it was shown leaves the portfolio unmodified; a total typed and then
// Enter is kept, and the portfolio is modified.
TEST_F(DialogEnterWindowTest, EnterOnAnUnchangedTotalLeavesThePortfolioUnmodified) {
    struct TCase {
        const char* Command;
        std::function<std::unique_ptr<QWidget>()> Make;
        std::function<double()> Total;
    };
    const auto shown = [](auto window) -> std::unique_ptr<QWidget> {
        window->resize(900, 500);
        ShowActive(*window);
        window->ShowContents();
        return window;
    };
    const TCase cases[] = {
        {"TotalCostsBtn", [&] { return shown(std::make_unique<TEnterTransactions>()); },
         [] { return CurrentPortfolio.DealingCostsTotal; }},
        {"TotalDivisBtn", [&] { return shown(std::make_unique<TEnterDividends>()); },
         [] { return CurrentPortfolio.Dividends->DividendsTotal; }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Command);
        const std::unique_ptr<QWidget> window = c.Make();
        FileSaved[KindPortfolio] = true;
        const double before = c.Total();
        WithTotal(*window, c.Command, [](TTotalDlg& dlg) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(QDialog::Accepted, dlg.result());
        });
        EXPECT_DOUBLE_EQ(before, c.Total());
        EXPECT_TRUE(FileSaved[KindPortfolio]);

        WithTotal(*window, c.Command, [](TTotalDlg& dlg) {
            TypeThenEnter(Find<TNumberEdit>(dlg, "AmountEdit"), "123");
            EXPECT_EQ(QDialog::Accepted, dlg.result());
        });
        EXPECT_DOUBLE_EQ(123, c.Total());
        EXPECT_FALSE(FileSaved[KindPortfolio]);
    }
}
