#pragma once

// The capital gains engine. For one security of a portfolio it works out the whole history of
// the holding under the United Kingdom rules: pools, matching of disposals, 31Mar82 rebasing,
// indexation, takeovers and demergers, capital events, small disposals, taper relief, and the
// valuation of what is still held. A run writes its calculation report into a report when one
// is given and output is on; otherwise it only leaves its figures in the portfolio.
//
// The engine works on a working copy of its own; the portfolio keeps every record as it was,
// except for the unindexed gain of each disposal, which a run copies back.

#include <array>
#include <set>
#include <string>
#include <vector>

#include "CgtResults.h"
#include "CgtWorkingCopy.h"
#include "Portfolio.h"
#include "Report.h"

constexpr int MaxMatchEntries = 30;
constexpr int MaxPredecessorLevels = 10;
constexpr double NoDateLimit = 99999;

// The monthly RPI value of a four-digit year and a month; 0 or less when not known.
double CgtRpiValue(int year, int month);

// Figures of the latest run for the capital gains form, kept for the report window.
struct TCGT19Info {
    std::string Name;
    std::string Code;
    std::string FirstPurchase;
    bool MoreHistory = false;
    bool RemainingHolding = false;
    bool PerDisposal = false;
    std::string SaleDate = "NONE";
    double NumberSold = 0;
    double ValueSold = 0;
    double Proceeds = 0;
    double ValueBought = 0;
    double CostBought = 0;
    double Cost = 0;
    double TransferCost = 0;
};

// Set by every caller that runs the engine without its window.
extern bool HiddenEngine;
// The cost lines of the runs since the caller last cleared it.
extern double RunTotalCost;
extern TCGT19Info CGT19Info;

struct TMatchEntry {
    int Sale = 0;
    int SalePos = 0;
    int StartPos = 0;
    int EndPos = 0;
    double Number = 0;
    // Thirty-day matches: the shares of each later acquisition (slot) the sale has first call
    // on, before any later sale.
    std::vector<std::pair<int, double>> Claims;
};

// Entries 1..Count in the order they were added; a list has room for 30.
struct TMatchList {
    std::array<TMatchEntry, MaxMatchEntries + 1> Entries{};
    int Count = 0;

    bool Full() const { return Count >= MaxMatchEntries; }
    void Clear();
    void Add(const TMatchEntry& entry);
    void SwapToFront(int k);
    void Delete(int k);
    TMatchEntry& First() { return Entries[1]; }
    const TMatchEntry& Last() const { return Entries[static_cast<size_t>(Count)]; }
};

struct TPredecessorLevel {
    double Date = 0;
    int Successor = 0;
    int Predecessor = 0;
    double Proportion = 0;
    double OldPerUnit = 0;
    double NewPerUnit = 0;
    char Kind = 0;
    bool Opened = false;
    // The pools held outside this level's predecessor history while it is worked through.
    TCgtPools Saved;
};

struct TCgtKeyDates {
    double Feb97 = 0, Mar82 = 0, Pool2Start = 0, Rules85End = 0, Nov93 = 0, LossRelief = 0,
           Apr98 = 0, Apr00 = 0, Apr08 = 0, Dec17 = 0;
};

// The working values of one disposal's evaluation, with the result it builds.
struct TDisposalValues {
    TCgtDisposal Result;
    double ToMatch = 0;
    double Proceeds = 0;
    double Matched = 0;
    double TotalAllowable = 0;
    double TotalUnindexed = 0;
    // The indexation that the restriction took away.
    double Restriction = 0;
    std::array<double, 5> Taken{}, Indexed{}, Unindexed{}, Allowable{};
    // What the 31Mar82 value added to the indexed cost each pool gives.
    std::array<double, 5> Rebase{};
    // A pool's own part before the indexation worked out for it alone, and that indexation.
    std::array<double, 5> PoolPart{};
    std::array<TCgtIndexation, 5> PoolIndexation{};
    std::array<bool, 5> Used{};
    bool Part = false;
    bool MoreToMatch = false;
    bool TenDay = false;
    bool Rules8285 = false;
    double PoolSharesAtStart = 0;
    std::array<double, 5> StartCost{}, StartUncost{}, StartRebase{};
    double PoolSharesStep10 = 0;
    bool Reported = false;
    bool TaperOption = false;
    int Index = 0;
    // Positions of this disposal's same-day and thirty-day matches; 0 when it has none.
    int SameStart = 0, SameEnd = 0, ThirtyStart = 0, ThirtyEnd = 0;
    // Taper relief of one evaluation.
    std::array<double, 5> Gains{}, Losses{};
    int TaperLines = 0;
    double R = 0, r = 0;
    int StopBucket = 0;
    // Transitional relief: each pool's loss due to indexation alone and its indexed gain.
    std::array<double, 5> IndexationLoss{}, FullGain{};
};

enum class TMirrorMode { None, Add, Delete };

class TCapGainsTaxReport {
public:
    // The report takes the calculation when output is on; null for a hidden engine.
    explicit TCapGainsTaxReport(TPortfolio& portfolio, TMyReport* report = nullptr);

    // Parameters that callers set around a run.
    bool OutputOn = false;
    bool StartFromNil = false;
    int ExcludedTransaction = 0;
    TMirrorMode Mirror = TMirrorMode::None;
    std::string MirrorDate;
    std::string MirrorName;
    int MirrorSecurity = 0;
    // A transfer that would not fit into the receiving portfolio; its run copied nothing.
    bool MirrorFull = false;
    TPortfolio* MirrorTarget = &SecondPortfolio;

    void CalculateSecurity(int security, int event, double lossForward, bool taperOption,
                           bool lossOption, double toDate, double fromDate);
    void CalcSecurity(int security, double toDate, double fromDate);
    void CalcAllSecurities(double toDate, double fromDate);
    double IndexationOfSecurity(int security, double toDate, double fromDate);
    std::string ValuationDate(int security);
    double ValuationDay(int security);

    // Set by a caller whose runs leave the portfolio unchanged between them (the holding
    // totals): each security's calculation order is then worked out once for all, and a silent
    // run asked for again gives its figures without running (its disposals stay those of the
    // latest run made).
    bool ReuseOrders = false;

    // The working record of a transaction after the latest run that reached it.
    const TCgtRecord& Record(int slot) const;
    // A security's transactions in calculation order.
    const std::vector<int>& SlotsOf(int security);

    // Reached limits of the latest run, reported in its calculation.
    bool MatchListOverflow() const { return matchOverflow_; }
    bool PredecessorOverflow() const { return levelOverflow_; }
    bool CashFlowOverflow() const { return flowOverflow_; }

    const TCgtPools& Pools() const { return pools_; }
    // The months whose RPI value the runs of this engine needed and the table lacked (the
    // first day of each), in order: their indexation used a month nearby, or none.
    const std::set<double>& MissingRpiMonths() const { return missingRpi_; }
    // The disposals of the latest run in the order they were evaluated, the notional sale of
    // what is still held last; and the pools after every record of the run.
    const std::vector<TCgtDisposal>& Disposals() const { return results_; }
    const std::vector<TCgtPoolsAt>& PoolsAt() const { return poolsAt_; }
    const TCgtKeyDates& KeyDates() const { return kd_; }
    void SetKeyDates();

    // Annual returns of the cash flows gathered since the last clearing; 0 = the portfolio.
    void AnnualReturns(int security);

    // The figures of the capital gains form: those of the disposals, and those and the names.
    static void ClearFormFigures();
    static void ClearAllFormFigures();

private:
    // ---- Working copy ----
    TCgtRecord& W(int slot) { return work_[static_cast<size_t>(slot)]; }
    // The stored transaction of a working record; an empty one for a record the engine makes.
    const TTransactionRec& Stored(const TCgtRecord& rec) const;
    TSecurityRec& secRec() { return port_.Securities->Records[static_cast<size_t>(sec_)]; }
    // The working slot at a position 1..Count() of the run's calculation order.
    int OrderAt(int pos) const { return run_[static_cast<size_t>(pos)]; }
    int Count() const { return static_cast<int>(run_.size()) - 1; }
    // The position after every record: the notional sale of what is held at the end.
    int EndPosition() const { return static_cast<int>(run_.size()); }
    bool Out() const { return OutputOn && rep_ != nullptr; }

    // ---- Driver (CapitalGains.cpp) ----
    void RunSilently(int security, double toDate, double fromDate);
    void Run();
    void PreScan();
    void MainLoop();
    bool SkipRecord(int pos, const TCgtRecord& rec) const;
    bool AfterEvent(const TCgtRecord& rec) const;
    void HandleRecord();
    void EndOfRun();
    void ValueHolding();
    void DisposalLoop();
    bool IsDisposalNow() const;
    void CompleteDisposal(bool due);
    void CloseHolding();
    bool After08Run() const { return individual_ && after08_; }

    // ---- Preparing a run (CgtPreparation.cpp) ----
    void Prepare(double toDate);
    void PrepareRecords(double toDate);
    void KeepPreparedRecords();
    void RestorePreparedRecords();
    void PrepareWorkingCopy();
    void OrderChainRecords();
    void CollectPositions();
    void FoldSameDaySales();
    void UnfoldSameDaySales();
    void GatherTakenOverHistory();

    // ---- Figures of a disposal's own date (CgtOwnDateFigures.cpp) ----
    bool NeedsOwnDateFigures();
    void WorkOwnDateFigures();
    void KeepOwnDateFigures();
    void TakeOwnDateFigures(TCgtDisposal& d);

    // ---- Report layout (CapitalGainsReport.cpp) ----
    void SkipColumns(int n);
    void BlankLine();
    void EndLine();
    void TextLine(int n, const std::string& text);
    void DashedLine(int n, char mark, int width, const std::string& gap);
    void AddMoney(double value);
    void AddPoolRule(int kind);
    void SkipPoolColumns();
    void SkipPoolColumnsBefore(int pool);
    void SkipPoolColumnsAfter(int pool);
    void AddPoolRules(int kind);
    void PoolRuleLine(int kind);
    void PoolTotalsRows();
    void Apr82TotalLine();
    void ColumnWidthsLine();
    void ReportHeader();
    void ColumnHeadings();
    void PurchaseLine();
    void DisposalLine(bool part, bool due);
    void HoldingLine(double price);
    std::string PriceWithSymbol(double price) const;
    // The price each the current disposal was made at: rights sold nil paid and capital repaid
    // keep the share's price of the day in their record and their own price beside it.
    double DisposalPriceEach() const;
    std::string Symbol() const { return currency_; }
    std::string ShareText(double n) const;
    int PoolColumnCount() const;
    int CommaExtra() const;

    // ---- Pools and match lists (CgtPools.cpp) ----
    int PoolOfDate(double day) const;
    int PoolOfRights(double day) const;
    // The pool an acquisition went to: rights into an empty holding by their own rule.
    int PoolOfRecord(const TCgtRecord& r) const;
    void AcquireIntoPool();
    void SetColumnFlags(double day);
    void FinishColumnFlags();
    void MarkSameDayMatches();
    // An acquisition of the security that the same-day and thirty-day rules can match.
    bool IsMatchable(const TCgtRecord& r) const;
    // Shares of an acquisition claimed by the thirty-day matches of other waiting sales.
    double ClaimedByOthers(int slot) const;
    // Shares of an acquisition that another disposal than the current one has first call on.
    double HeldForOthers(const TCgtRecord& r) const;
    void BuildMatchLists();
    void FindMatches(TMatchEntry& entry, int firstOffset, int lastOffset);
    void AddMatch(TMatchList& list, const TMatchEntry& entry);
    void FlagTenDayPurchase();
    void FindTenDayPurchase();
    void CheckPost08Start();
    void MergeAfterRecord();
    void MergePools08();
    void PoolStatement(bool deferred);
    void IdentifiedAcquisitions(int pool, bool period8285, bool costs, int& listed);
    bool InPeriod8285(const TCgtRecord& rec) const;
    bool InPeriod9808(const TCgtRecord& rec) const;

    // ---- Rebasing and indexation (CgtIndexation.cpp) ----
    void Rebase31Mar82();
    void IndexPools();
    void IndexPoolCosts();
    void IndexPooledAcquisitions();
    // The factor from the start month to the end month, the end capped as the owner requires;
    // nil when the RPI has not risen.
    TCgtIndexation IndexationFactor(double start, double end);
    // An amount indexed from the start month to the acquisition date; nothing when that is not
    // in a later month.
    TCgtIndexation Indexation(double start, double amount);
    TCgtIndexation IndexItem(int delay, int position, double number);
    double RpiOfMonth(double date, double other, int direction,
                      std::vector<TCgtIndexation::TMissing>& missing) const;
    bool EarlyDisposalFollows() const;
    std::string FactorLine(const TCgtIndexation& step) const;
    void WriteIndexationHeading(const TCgtIndexation& step);
    void WriteAllowanceLine(double factor, double amount, double allowance, int skip);
    // Delay 1 places the allowance one column further.
    void WriteIndexation(const TCgtIndexation& step, int delay);
    bool IndexationStopped() const;

    // ---- Takeovers and demergers (CgtTakeovers.cpp) ----
    void BuildPredecessorChain(int event, double toDate);
    void MovePredecessorTransactions(const TCgtRecord& rec);
    void ConvertPredecessorTransactions(const TCgtRecord& rec);
    void OpenPredecessorBlock();
    int HomeLevel(int home) const;
    int FirstLevelToOpen(const TCgtRecord& rec) const;
    void ClosePredecessorBlock();
    bool PredecessorBlockOpen() const;
    void PredecessorBlockText(const TPredecessorLevel& level, bool opening);
    void ScaleEarlierCosts(double factor);
    void HandleTakeover();
    void HandleDemerger();
    void HandleTakenOverFrom();

    // ---- Transfers and other capital events (CgtEvents.cpp) ----
    void AdjustEarlierAcquisitions(bool before98, double amountPerShare, double factor);
    void OpenTransferBlock();
    void CloseTransferBlock();
    void RejoinTransferredPools();
    void HandleTransferredIn();
    void HandleScrip();
    void HandleConsolidation();
    void HandleRightsAndPayments();
    void HandleEqualisation();
    void HandleNameChange();
    void HandleAssetStatus();
    void ConsolidationNote();
    double HoldingAfterPendingSales();
    // Copies an acquisition that a transfer takes (number shares at their basis price, cost
    // net) to the receiving portfolio, or removes the copy from it.
    void MirrorTransaction(const TCgtRecord& rec, double net, double number, double price);
    double MirrorPrice(double price) const;
    std::string TransferText(bool from, const std::string& linked) const;
    std::string TransferredFromText(const std::string& linked, const std::string& date) const;

    // ---- Small disposals (CgtSmallDisposals.cpp) ----
    bool SmallDisposalIsDisposal();
    void SmallDisposalNote();

    // ---- Evaluation of a disposal (CgtDisposal.cpp) ----
    void EvaluateDisposal(int disposal, bool reported);
    void StartEvaluation(TDisposalValues& v, int disposal, bool reported);
    TCgtMatch& AddMatch(TDisposalValues& v, TCgtRule rule, int pool, const TCgtRecord* acquisition,
                        double taken, double cost, double uncost);
    void TakeIdentified(TDisposalValues& v, TCgtRecord& r, int pool, double taken, double cost);
    void TakeTenDayPurchases(TDisposalValues& v);
    void Identify2008(TDisposalValues& v);
    void Identify1998(TDisposalValues& v);
    void Identify8285(TDisposalValues& v);
    void IdentifyLaterAcquisitions(TDisposalValues& v);
    void TakeFromPools(TDisposalValues& v, int first, int last);
    void MatchDays(TDisposalValues& v, const std::vector<int>& positions, bool only2008,
                   TCgtRule rule);
    void Match1998(TDisposalValues& v, int pos, bool only2008, TCgtRule rule, double limit);
    void ReducePooledAcquisitions(int pool, double taken, double number);
    void PoolMatches(TDisposalValues& v);
    void StoreResults(TDisposalValues& v);
    void AccountCosts(const TDisposalValues& v);
    double Rest(const TDisposalValues& v) const { return v.ToMatch - v.Matched; }

    // ---- Indexation limits (CgtIndexationLimits.cpp) ----
    void RestrictionDecision(TDisposalValues& v);
    void ChooseCost(TDisposalValues& v, int p);
    void TransitionalRelief(TDisposalValues& v);
    double ProceedsShare(const TDisposalValues& v, int p) const;

    // ---- Taper relief (CgtTaper.cpp) ----
    struct TTaperSource {
        int Pool = 3;
        double Date = 0;
        double Cost = 0;
        double Number = 0;
    };
    void AddAssetDays(double saleDay);
    bool TaperAppliesNow();
    void RecomputeFractions();
    void TaperStep(TDisposalValues& v);
    std::vector<TTaperSource> TaperSources(const TDisposalValues& v);
    void TaperValue(TDisposalValues& v, int pass, const TTaperSource& source);

    // ---- A disposal's report lines (CgtDisposalReport.cpp) ----
    void WriteDisposal(const TDisposalValues& v);
    void WriteMatch(const TDisposalValues& v, const TCgtMatch& m, bool decided, bool& heading);
    void CostLine(const TDisposalValues& v, const TCgtMatch& m, bool decided, bool& heading);
    void WriteRestriction(const TDisposalValues& v, bool heading);
    void GainBlock(const TDisposalValues& v, const TCgtRestriction& c, bool indexed);
    void WriteTransitionalRelief(const TDisposalValues& v);
    void ResultLine(const TDisposalValues& v, double proceeds, double cost, bool moreLines);
    void WriteTaper(const TDisposalValues& v);
    void TaperRowLine(const TCgtTaperRow& row);
    void TaperGainLines(const std::array<double, 5>& gains, const std::array<double, 5>& losses,
                        int lines, bool withTotal);

    // ---- Annual returns (CgtReturns.cpp) ----
    void AddCashFlows(int security);
    bool AddFlow(double amount, double years);

    // ---- State ----
    TPortfolio& port_;
    TMyReport* rep_;
    TCgtKeyDates kd_;
    int keyDatesOf_ = 0; // 1 individual, 2 company: whose key dates kd_ holds

    int sec_ = 0;
    int event_ = 0;
    double toDate_ = NoDateLimit;
    double fromDate_ = 0;
    double lossForward_ = 0;
    bool taperOption_ = false;
    bool lossOption_ = false;
    bool individual_ = true;
    bool after08_ = false;
    double endDay_ = 0;
    // The valuation date of the run, and its day.
    std::string endText_;
    double valuationDay_ = 0;
    // The day of the portfolio's prices; 0 when it has none.
    double priceDay_ = 0;
    int cgtScale_ = 1;
    int assetStatus_ = 1;
    int assetKind_ = 1;
    double nonBusDays_ = 0;
    double busDays_ = 0;
    double lastStatusChange_ = 0;
    double busFraction_ = 0;
    double nonBusFraction_ = 1;
    std::array<double, 11> taperTotals_{};

    TCgtPools pools_;
    TCgtRecord cur_;
    TCgtRecord prev_;
    int curIndex_ = 0;
    int curPos_ = 0;
    double holdingBefore_ = 0;
    // Day numbers; 0 for none.
    double acqDate_ = 0;
    double indexedTo_ = 0;
    double firstPurchase_ = 0;
    double latestPurchase_ = 0;
    std::array<bool, 5> columns_{};
    int shareWidth_ = 5;
    int shareDecimals_ = 0;
    int moneyWidth_ = 10;
    std::string currency_;
    std::string priceUnit_;
    int priceDivisor_ = 100;

    TMatchList sameDay_;
    TMatchList thirtyDay_;
    int tenDayPos_ = 0;
    bool tenDayFlag_ = false;
    bool smallIsDisposal_ = true;
    TCgtSmallDisposal smallDisposal_;
    bool merged_ = false;
    bool mergeRuledOut_ = false;
    bool mergePending_ = false;
    bool nextAfter08_ = false;
    bool partLine_ = false;
    bool partPaymentFlag_ = false;
    bool indexFromIndexedTo_ = false;
    double consolidationRatio_ = 0;
    double pendingHolding_ = 0;
    int lastDisposal_ = 0;
    bool lastBlank_ = false;
    bool firstLine_ = true;
    bool firstRecord_ = true;
    double uplift_ = 0;

    std::array<TPredecessorLevel, MaxPredecessorLevels + 1> levels_{};
    int depth_ = 0;
    int blockLines_ = 0;
    std::string transferInDate_;
    // The holding already here while records carried in by a transfer are worked through.
    TCgtPools transferSaved_;
    bool transferOpen_ = false;
    // The italic block of carried-in records is still to be closed, and the file they came from.
    bool transferBlock_ = false;
    std::string transferFile_;
    TPredecessorLevel lastClosed_;

    // One working record per transaction of the portfolio (slot 0 unused), and each security's
    // calculation order.
    std::vector<TCgtRecord> work_;
    TCgtSecurityIndex index_;
    // The run's working slots in calculation order, from position 1 (position 0 unused).
    std::vector<int> run_;
    // Positions of the records of the run, ascending.
    std::vector<int> myPos_;
    // Working records of predecessors that a run reworks, kept and put back at its end.
    std::vector<int> backupSlots_;
    std::vector<TCgtRecord> backup_;
    std::vector<int> chainSecurities_;
    // The sales of each day that are one disposal, the one that carries them last.
    std::vector<std::vector<int>> folded_;
    // What a silent run added to the cash flows and the cost lines' total, to give again when
    // the same run is asked for once more over an unchanged table.
    struct TRunMemo {
        bool Valid = false;
        double ToDate = 0, FromDate = 0;
        std::vector<double> Amounts, Years;
        double Value = 0;
        double Cost = 0;
        bool Overflow = false;
    };
    std::vector<TRunMemo> memo_;
    std::vector<TCgtDisposal> results_;
    // The silent pass over the history as it stood before 06Apr08, and what it leaves: the
    // disposals before that date and the statistics of the real disposals.
    bool ownDatePass_ = false;
    // The run's records as prepared for the first of the two passes, which the second takes
    // as they are.
    struct TPrepared {
        bool Valid = false;
        std::vector<int> Run, Positions;
        std::vector<TCgtRecord> Records;
        std::vector<std::vector<int>> Folded;
        std::array<TPredecessorLevel, MaxPredecessorLevels + 1> Levels{};
        int Depth = 0;
        std::vector<int> Chain;
        bool LevelOverflow = false;
        int Event = 0;
        std::vector<int> BackupSlots;
        std::vector<TCgtRecord> Backup;
    } prepared_;
    bool keepPrepared_ = false;
    std::vector<TCgtDisposal> ownDate_;
    struct TOwnDateStats {
        double IndexLossDisposals = 0;
        double TaperGains[TaperParts][TaperYears] = {};
        double TaperLosses[4] = {};
        bool TaperUsed[4] = {};
        int32_t TaperMostYears[4] = {};
    } ownDateStats_;
    std::vector<TCgtPoolsAt> poolsAt_;
    bool completedHere_ = false;
    bool started_ = false;
    bool matchOverflow_ = false;
    bool levelOverflow_ = false;
    bool flowOverflow_ = false;
    std::set<double> missingRpi_;
};
