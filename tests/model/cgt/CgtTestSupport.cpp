/*
 * Builds small portfolios in the global CurrentPortfolio and runs the capital gains engine over
 * them. Securities and transactions are written straight into the records, and results are read
 * back from those records, from the engine's disposals or from the lines of the fixture's report.
 * A test adds its data first, then runs an engine, then reads.
 */
#include "CgtTestSupport.h"

#include <algorithm>

#include "Dates.h"
#include "PresentationSettings.h"
#include "PriceIndexes.h"

// The portfolios and settings are global and outlive a test, so a test that turns ShowSpouse off
// would affect the next one without this reset.
TCgtTest::TCgtTest() {
    CurrentPortfolio.InitEmpty();
    SecondPortfolio.InitEmpty();
    RpiData.Clear();
    ReportMargins.ShowCommas = false;
    ReportMargins.ValueDigits = 6;
    MiscPres.ShowSpouse = true;
    MiscPres.ReturnMinDays = 30;
    report.ShowCommas = false;
}

TCgtTest::~TCgtTest() {
    CurrentPortfolio.InitEmpty();
    SecondPortfolio.InitEmpty();
    RpiData.Clear();
}

int TCgtTest::Security(const std::string& name, double price, double price82) {
    TSecurities& s = *CurrentPortfolio.Securities;
    const int n = ++s.Count;
    TSecurityRec& rec = s.Records[static_cast<size_t>(n)];
    rec = TSecurityRec{};
    rec.Name = name;
    rec.Code = name;
    rec.Price = price;
    rec.Price31Mar82 = price82;
    return n;
}

int AppendTransaction(int security, char type, const std::string& date, double shares, double price,
                      double net) {
    TTransactions& t = *CurrentPortfolio.Transactions;
    t.InsertEntry(t.Count + 1);
    TTransactionRec& rec = t.At(t.Count);
    rec.SecurityNo = security;
    rec.TypeLetter = type;
    rec.DateText = date;
    rec.DateValue = TextToDay(date);
    rec.BankDateText = date;
    rec.BankDateValue = rec.DateValue;
    rec.Shares = shares;
    rec.Price = price;
    rec.Cost = net;
    rec.SecondAmount = net;
    rec.BankFile = "-";
    return t.Count;
}

int TCgtTest::Add(int security, char type, const std::string& date, double shares, double price,
                  double net) {
    const int n = AppendTransaction(security, type, date, shares, price, net);
    // Callers use the returned number with Trans after this sort, even for records added out of
    // date order, so sorting must not renumber records.
    Sort();
    return n;
}

void TCgtTest::Rpi(int year, int month, double value) {
    // Row 0 is 1981 and the month is used as it stands: June 1990 goes to Values[9][6].
    RpiData.Values[static_cast<size_t>(year - 1981)][static_cast<size_t>(month)] = value;
}

void TCgtTest::Sort() {
    CurrentPortfolio.SortTransactions();
}

TTransactionRec& TCgtTest::Trans(int n) {
    return CurrentPortfolio.Transactions->At(n);
}

TSecurityRec& TCgtTest::Sec(int n) {
    return CurrentPortfolio.Securities->Records[static_cast<size_t>(n)];
}

TCapGainsTaxReport& TCgtTest::NewEngine(bool withReport) {
    // Replaces the previous engine, so references obtained from it, including its disposals, must
    // not be used afterwards.
    engine_ =
        std::make_unique<TCapGainsTaxReport>(CurrentPortfolio, withReport ? &report : nullptr);
    return *engine_;
}

void TCgtTest::Calc(int security) {
    NewEngine().CalcSecurity(security, NoDateLimit, 0);
}

double TCgtTest::Allowable(int n) const {
    return DisposalOf(n).AllowableGain;
}

const TCgtDisposal& TCgtTest::DisposalOf(int n) const {
    // Static so that the returned reference stays valid: ADD_FAILURE marks the test failed but
    // lets it run on.
    static const TCgtDisposal none;
    if (engine_)
        for (const TCgtDisposal& d : engine_->Disposals())
            if (d.Transaction == n ||
                std::find(d.Transactions.begin(), d.Transactions.end(), n) != d.Transactions.end())
                return d;
    ADD_FAILURE() << "no disposal of transaction " << n;
    return none;
}

std::vector<std::string> TCgtTest::ReportOf(int security, int event) {
    report.ClearReport();
    TCapGainsTaxReport& engine = NewEngine(true);
    engine.OutputOn = true;
    engine.CalculateSecurity(security, event, 0, false, false, NoDateLimit, 0);
    return report.BodyLines();
}

bool TCgtTest::Shows(const std::string& text) const {
    for (const std::string& line : report.BodyLines())
        if (line.find(text) != std::string::npos) return true;
    return false;
}
