#pragma once

// The figures of a capital gains run as plain values: every disposal with the acquisitions and
// pools it was matched with, and the pools after every record. The calculation report is
// written from these values; other reports and tests read them instead of report text.

#include <array>
#include <string>
#include <vector>

// A pool holds a number of shares with a cost as the calculation carries it (indexation and the
// 31Mar82 value included) and the same sums without indexation or rebasing. What the 31Mar82
// value added to the cost (less when the shares were worth less than they cost) is kept apart,
// so that a disposal's indexation is not confused with it.
struct TCgtPools {
    std::array<double, 5> Number{}; // pools 1..4: "Pre 82", "Post 82", "Post 98", "Post 08"
    std::array<double, 5> Cost{};
    std::array<double, 5> Uncost{};
    std::array<double, 5> Rebase{};

    void Clear() { *this = TCgtPools{}; }
    double Shares() const { return Number[1] + Number[2] + Number[3] + Number[4]; }
    double TotalCost() const { return Cost[1] + Cost[2] + Cost[3] + Cost[4]; }
    double TotalUncost() const { return Uncost[1] + Uncost[2] + Uncost[3] + Uncost[4]; }
    double TotalRebase() const { return Rebase[1] + Rebase[2] + Rebase[3] + Rebase[4]; }
    // The costs of pool p times the factor.
    void ScaleCosts(size_t p, double factor) {
        Cost[p] *= factor;
        Uncost[p] *= factor;
        Rebase[p] *= factor;
    }
};

// One step of indexation allowance: an amount indexed from one month to another by the RPI.
struct TCgtIndexation {
    double From = 0;      // day in the first month
    double To = 0;        // day in the last month, after any cap
    std::string CapLabel; // "Apr98" or "Dec17" when indexation stopped there
    double StartRpi = 0;  // as used, after any fallback
    double EndRpi = 0;
    // A month without an RPI value and the month used instead (0 when none was found).
    struct TMissing {
        double Month = 0;
        double Used = 0;
    };
    std::vector<TMissing> Missing;
    double Factor = 0;    // rounded to three decimals; nil when the RPI has not risen
    double Amount = 0;    // what was indexed
    double Allowance = 0; // the amount times the factor, rounded to pence
    bool Done() const { return From != 0; }
};

// The rule by which an acquisition or a pool was matched with a disposal.
enum class TCgtRule {
    SameDay,          // acquired on the day of the disposal
    ThirtyDays,       // acquired in the 30 days after it
    TenDays,          // acquired in the 10 days before it (1985 to 1998)
    Rules1982,        // identified under the 1982 to 1985 rules
    LastInFirstOut,   // acquired from 06Apr98, before the disposal, latest first (to 2008)
    LaterAcquisition, // acquired more than 30 days after it (the holding was too small)
    Pool,             // taken from a pool
};

struct TCgtMatch {
    TCgtRule Rule = TCgtRule::Pool;
    int Pool = 0;               // the pool it counts under, 1..4
    int Transaction = 0;        // the acquisition's transaction; 0 for a pool
    double AcquisitionDate = 0; // day number; 0 for a pool
    double Quantity = 0;        // shares taken (a part disposal takes none)
    double Cost = 0;            // cost charged, after any indexation restriction
    double UnindexedCost = 0;   // the same without indexation or rebasing
    TCgtIndexation Indexation;  // allowance worked out for this source alone, on top of Cost
    // For the report: the line's label (a date, or empty for the pool's name), the number it
    // shows, its share of the holding for a part disposal, whether the disposal was complete
    // after this source, and whether the source has a line at all.
    std::string Label;
    double Shown = 0;
    double Percent = 0;
    bool MoreToMatch = false;
    bool Listed = true;
};

// The choice of cost of one pool under the rule that indexation may not create or increase a
// loss (disposals after 29Nov93).
enum class TCgtCostChoice { Indexed, PartlyIndexed, Unindexed };
struct TCgtRestriction {
    int Pool = 0;
    double Shares = 0;
    double Proceeds = 0; // the pool's share of the proceeds
    double IndexedCost = 0;
    double UnindexedCost = 0;
    double AllowableCost = 0;
    TCgtCostChoice Choice = TCgtCostChoice::Indexed;
};

// One line of the taper calculation of a source, in pass 1 (gains before losses are set off),
// 2 (after) or 3 (the relief); pass 0 is pass 1 without lines.
struct TCgtTaperRow {
    int Pass = 0;
    int Kind = 1; // 1 non-business, 2 business
    int Pool = 0;
    double Start = 0; // the day from which the years count
    int Years = 0;    // whole years, before the bonus year and the limit
    int Bonus = 0;
    double ReliefPercent = 0;
    double Gain = 0;
    double Relief = 0;
};

struct TCgtTaper {
    bool Applies = false;
    // Worked in full: the disposal the report is about (and every disposal of a silent run).
    bool Full = false;
    double NonBusinessDays = 0, BusinessDays = 0;
    double NonBusinessFraction = 1, BusinessFraction = 0;
    std::vector<TCgtTaperRow> Rows;
    // Gains and losses by pool after pass 1 (of the last kind) and after pass 2.
    std::array<double, 5> Gains1{}, Losses1{}, Gains2{}, Losses2{};
    int Lines1 = 0, Lines2 = 0;
    double Unallocated = 0; // this disposal's loss not set against its gains
    double CarriedForward = 0;
    double Reallocated = 0; // losses set against the gains before taper
    double Relief = 0;
    int LastKind = 1;
};

// The decision whether a capital repayment, a sale of nil-paid rights or the cash of a
// takeover is a disposal.
struct TCgtSmallDisposal {
    bool Tested = false; // types A, L and K only
    double Percent = 0;  // of the value of the holding
    bool Small = false;
    bool Elected = false;
    bool Disposal = true;
};

struct TCgtDisposal {
    int Transaction = 0; // 0 for the notional sale of what is held at the end
    // The sales that make it: a day's sales are one disposal, carried by the last of them.
    std::vector<int> Transactions;
    char Type = 'S';
    double Date = 0;     // day number
    double Quantity = 0; // shares disposed of (a part disposal keeps them)
    double Proceeds = 0;
    double DisposalCosts = 0; // dealing costs: the value at the price less the proceeds
    double AllowableCost = 0; // before taper relief
    double UnindexedCost = 0; // what the shares cost, without indexation or rebasing
    // The cost before indexation, with the 31Mar82 value in place of the cost of shares held
    // then: what indexation is added to.
    double RebasedCost = 0;
    // Indexation allowance on the rebased cost, before and after the restriction.
    double IndexationBeforeRestriction = 0;
    double IndexationAllowed = 0;
    double UnindexedGain = 0;
    double AllowableGain = 0; // proceeds less the allowable cost
    // The same less taper relief, worked out with the disposal's own losses set against its
    // gains first (and, for the disposal a report is about, the report's loss options).
    double GainAfterTaper = 0;
    bool Restricted = false;   // indexation would have created or increased a loss
    bool Transitional = false; // restricted, up to 05Apr95
    double IndexationLoss = 0; // the loss due to indexation alone (transitional relief)
    TCgtSmallDisposal Small;
    std::vector<TCgtMatch> Matches; // in the order the rules took them
    std::vector<TCgtRestriction> Restrictions;
    TCgtTaper Taper;
    // For the report: the matches before the pools, which the restriction notes follow.
    size_t BeforePools = 0;
};

// The pools after a record of the history.
struct TCgtPoolsAt {
    int Transaction = 0;
    double Date = 0;
    TCgtPools Pools;
};
