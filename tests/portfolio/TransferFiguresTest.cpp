// Shares transferred to another portfolio file through the transactions window: the security the
// receiving file gets, and the figures its current summary shows, read back from the file.

#include "TransactionsWindow.h"

#include <string>
#include <vector>

#include <QComboBox>
#include <QPushButton>

#include "DataGrid.h"
#include "DateTimeEdits.h"
#include "DialogTestKit.h"
#include "Globals.h"
#include "MessageBox.h"
#include "HoldingTotals.h"
#include "NumberEdits.h"
#include "OperationSettings.h"
#include "PortfolioTestKit.h"
#include "ScriptedMessageBox.h"
#include "SummaryFigures.h"
#include "TransactionDialog.h"

namespace {

class TransferFiguresTest : public TPortfolioTest {
protected:
    TransferFiguresTest() {
        PortStop.Method = 0;
        window = new TEnterTransactions;
        window->resize(900, 500);
        ShowActive(*window);
        window->ShowContents();
    }
    ~TransferFiguresTest() override {
        TransactionDlg().hide();
        delete window;
        PortStop = savedStop;
    }

    // An entry typed into the dialog that Add opens; a transfer names the file it goes to and
    // takes the price the dialog offers.
    void Enter(const char* type, const char* security, const char* date, const char* number,
               const char* price, const char* portfolio = nullptr) {
        WithDialog(*window, "AddBtn", TransactionDlg(), [&] {
            TTransactionDlg& dlg = TransactionDlg();
            Choose(Find<QComboBox>(dlg, "TransType"), type);
            Type(Find<QComboBox>(dlg, "TransSecurityBox"), security);
            Type(Find<TDateEdit>(dlg, "DateEdit"), date);
            if (price != nullptr) Type(Find<TNumberEdit>(dlg, "PriceEachEdit"), price);
            Type(Find<TNumberEdit>(dlg, "NumSharesEdit"), number);
            if (portfolio != nullptr) Choose(Find<QComboBox>(dlg, "TransPort"), portfolio);
            Click(Find<QPushButton>(dlg, "OKBtn"));
        });
    }
    // Alpha's scrip issue of 250 in 1988; its maximum price stays.
    void Scrip() {
        TScriptedMessageBox box({mrNo});
        Enter("Scrip  issue", "Alpha", "01Jan88", "250", nullptr);
        EXPECT_EQ(box.Headings(), std::vector<std::string>{"Reset Maximum Price"});
    }
    // A portfolio file the transfers may go to, on the open portfolio's list of associated
    // files. With a divisor it has the security, without a price; with shares as well, bought
    // at the price.
    void ReceivingFile(const std::string& file, const std::string& security = "", int divisor = 100,
                       double shares = 0, double price = 0) {
        TPortfolio p{TPortfolio::TOwnFileState{}};
        p.InitEmpty();
        if (!security.empty()) {
            TSecurities& s = *p.Securities;
            s.InsertEntry(1);
            s.Records[1].Name = security;
            s.Records[1].PriceDivisor = divisor;
        }
        if (shares > 0) {
            TTransactions& t = *p.Transactions;
            t.InsertEntry(1);
            t.At(1) = Entry(1, 'B', "01Jan15", shares, price, shares * price / divisor);
            p.Securities->Records[1].Price = price;
        }
        ASSERT_EQ(0, p.SaveToFile(PortfolioPath(file)));
        TAssocFiles& ports = *CurrentPortfolio.PortFiles;
        ports.InsertEntry(ports.Count + 1);
        ports.Entries[static_cast<size_t>(ports.Count)].FileName = file;
    }
    // The security as the receiving file keeps it, read back from disk with its holding totals
    // worked out as for a current summary.
    struct TReceived {
        TSecurityRec Security;
        TSecurityFigures Figures;
    };
    TReceived Received(const std::string& file, const std::string& security) {
        TPortfolio p{TPortfolio::TOwnFileState{}};
        EXPECT_TRUE(p.LoadFromFile(PortfolioPath(file))) << file;
        const int n = p.Securities->IndexOfName(security);
        EXPECT_GT(n, 0) << file;
        if (n == 0) return {};
        THoldingTotals(p).RecalcAll(99999, 0);
        return {p.Securities->Records[static_cast<size_t>(n)], HoldingFigures(p, n)};
    }

    TScriptedMessageBox unexpected;
    TOptPortStop savedStop = PortStop;
    TEnterTransactions* window = nullptr;
};

} // namespace

// Beta is priced in pounds: 2,000 bought at £2.00, £1.50 now. 500 transferred carry a cost of
// £1,000 and are worth 500 x £1.50 = £750, 25 % less. A file without Beta makes it in pounds at
// £1.50; one that has Beta in pence, without a price, prices it at 150p; both value it at £750.
TEST_F(TransferFiguresTest, TheReceivingFilePricesTheSecurityInItsOwnUnit) {
    const int beta = Security("Beta", 1.5);
    Sec(beta).PriceDivisor = 1;
    ReceivingFile("other");
    ReceivingFile("pence", "Beta", 100);
    Enter("Buy", "Beta", "01Jan20", "2000", "2.00");
    ASSERT_NEAR(4000, Sec(beta).BookCost, 1e-9);
    const struct {
        const char* File;
        const char* Date;
        int Divisor;
        double Price, PurchasePrice;
    } cases[] = {{"other", "01Jun24", 1, 1.5, 2}, {"pence", "01Jul24", 100, 150, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        Enter("Transfer", "Beta", c.Date, "500", nullptr, (std::string(c.File) + ".ac7").c_str());
        const TReceived r = Received(c.File, "Beta");
        EXPECT_EQ(c.Divisor, r.Security.PriceDivisor);
        EXPECT_NEAR(c.Price, r.Security.Price, 1e-9);
        EXPECT_NEAR(c.Price, r.Security.PrevPrice, 1e-9);
        EXPECT_NEAR(500, r.Figures.Number, 1e-9);
        EXPECT_NEAR(1000, r.Figures.TotalCost, 1e-6);
        EXPECT_NEAR(750, r.Figures.Value, 1e-6);
        EXPECT_NEAR(-25, r.Figures.GainPercent(), 1e-6);
        EXPECT_NEAR(c.PurchasePrice, r.Figures.PurchasePrice, 1e-6);
    }
    EXPECT_NEAR(1000, Sec(beta).NumberHeld, 1e-9);
}

// Alpha, in pence: 1,000 bought at 200p in 1985, a scrip issue of 250 in 1988, 500 sold in 1995:
// 750 held at a cost of £1,200, 160p each. 7 transferred carry 7 x 160p = £11.20 and cost 160p
// each in the receiving file; with 100 bought there at 500p, 107 cost £511.20, 477.8p each.
TEST_F(TransferFiguresTest, TransferredSharesCostWhatTheyCarriedEach) {
    Security("Alpha", 300);
    ReceivingFile("other");
    ReceivingFile("held", "Alpha", 100, 100, 500);
    Enter("Buy", "Alpha", "01Jan85", "1000", "200");
    Scrip();
    Enter("Sell", "Alpha", "01Jan95", "500", "250");
    const TSecurityFigures sending = HoldingFigures(CurrentPortfolio, 1);
    ASSERT_NEAR(750, sending.Number, 1e-9);
    ASSERT_NEAR(1200, sending.TotalCost, 1e-6);
    ASSERT_NEAR(160, sending.PurchasePrice, 1e-6);
    const struct {
        const char* File;
        const char* Date;
        double Number, Cost, PurchasePrice;
    } cases[] = {{"other", "01Jun24", 7, 11.20, 160},
                 {"held", "01Jul24", 107, 511.20, 51120.0 / 107}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        Enter("Transfer", "Alpha", c.Date, "7", nullptr, (std::string(c.File) + ".ac7").c_str());
        const TReceived r = Received(c.File, "Alpha");
        EXPECT_NEAR(c.Number, r.Figures.Number, 1e-9);
        EXPECT_NEAR(c.Cost, r.Figures.TotalCost, 1e-6);
        EXPECT_NEAR(c.PurchasePrice, r.Figures.PurchasePrice, 1e-6);
    }
    EXPECT_NEAR(477.8, 51120.0 / 107, 0.05);
    // The sending portfolio shows the same price for the shares it keeps.
    EXPECT_NEAR(160, HoldingFigures(CurrentPortfolio, 1).PurchasePrice, 1e-6);
}

// A transfer deleted through the window takes its copies out of the receiving file, whether they
// carry the cost price of the shares (as written now) or the price of the purchase itself (as a
// file written before keeps them): nothing of Alpha is left there.
TEST_F(TransferFiguresTest, ADeletedTransferLeavesNothingInTheReceivingFile) {
    Security("Alpha", 300);
    Enter("Buy", "Alpha", "01Jan85", "1000", "200");
    Scrip();
    for (const double written : {160.0, 200.0}) {
        SCOPED_TRACE(written);
        ReceivingFile("other");
        Enter("Transfer", "Alpha", "01Jun24", "7", nullptr, "other.ac7");
        {
            TPortfolio p{TPortfolio::TOwnFileState{}};
            ASSERT_TRUE(p.LoadFromFile(PortfolioPath("other")));
            int carried = 0;
            for (int i = 1; i <= p.Transactions->Count; ++i)
                if (p.Transactions->At(i).TypeLetter == 'B') carried = i;
            ASSERT_GT(carried, 0);
            EXPECT_NEAR(160, p.Transactions->At(carried).Price, 1e-9);
            EXPECT_NEAR(11.20, p.Transactions->At(carried).Cost, 1e-9);
            p.Transactions->At(carried).Price = written;
            ASSERT_EQ(0, p.SaveToFile(PortfolioPath("other")));
        }
        const TTransactions& t = *CurrentPortfolio.Transactions;
        int row = 0;
        for (int entry = 1; entry <= t.Count; ++entry)
            if (t.At(t.DisplayOrder[static_cast<size_t>(entry)]).TypeLetter == 'T') row = entry;
        ASSERT_GT(row, 0);
        window->MainGrid()->GotoEntry(row);
        window->MainGridNewlySelectedCell();
        WithDialog(*window, "DeleteBtn", TransactionDlg(),
                   [] { Click(Find<QPushButton>(TransactionDlg(), "OKBtn")); });
        EXPECT_EQ(2, t.Count);
        TPortfolio p{TPortfolio::TOwnFileState{}};
        ASSERT_TRUE(p.LoadFromFile(PortfolioPath("other")));
        EXPECT_EQ(0, p.Transactions->Count);
        EXPECT_EQ(0, p.Securities->Count);
        CurrentPortfolio.PortFiles->Count = 0;
    }
}
