// The figures of a disposal at its own date, for a run that ends after 5 April 2008: a silent
// pass over the history as it stood before that date, whose results the run's disposals take.

#include <algorithm>
#include <iterator>
#include <utility>

#include "CapitalGains.h"
#include "CgtText.h"

// An individual's run that ends after 5 April 2008 works without indexation or taper relief,
// and its report shows the cash gains of earlier disposals. The figures a disposal keeps are
// those of its own date: the disposals before 06Apr08 take them from a silent pass over the
// history as it stood before that date. They differ only where indexation could count: a
// holding acquired before 06Apr98 (or carried in from another security) partly disposed of
// before 06Apr08.
bool TCapGainsTaxReport::NeedsOwnDateFigures() {
    if (ownDatePass_ || port_.CompanyPortfolio || port_.CgtScaleOf(sec_) == 0) return false;
    SetKeyDates();
    const double end = event_ > 0 ? port_.Transactions->At(event_).DateValue : valuationDay_;
    if (end < kd_.Apr08) return false;
    bool early = false;
    bool disposal = false;
    for (int i : SlotsOf(sec_)) {
        const TTransactionRec& r = port_.Transactions->At(i);
        if (LetterIn(r.TypeLetter, "ke")) return true;
        early = early || (r.DateValue < kd_.Apr98 && r.Shares > 0);
        disposal = disposal || (r.DateValue < kd_.Apr08 && LetterIn(r.TypeLetter, "STLAK"));
    }
    return early && disposal;
}

void TCapGainsTaxReport::WorkOwnDateFigures() {
    // Nothing of the pass may show or stay but the figures kept from it.
    const bool output = OutputOn;
    const TMirrorMode mirror = Mirror;
    const TCGT19Info form = CGT19Info;
    const double cost = RunTotalCost;
    const int flows = port_.Securities->CashFlows.Count;
    const double value = port_.Securities->CashFlows.Value;
    OutputOn = false;
    Mirror = TMirrorMode::None;
    ownDatePass_ = true;
    keepPrepared_ = true;
    Run();
    ownDatePass_ = false;
    OutputOn = output;
    Mirror = mirror;
    CGT19Info = form;
    RunTotalCost = cost;
    port_.Securities->CashFlows.Count = flows;
    port_.Securities->CashFlows.Value = value;
    for (TCgtDisposal& d : results_)
        if (d.Transaction > 0 && d.Date < kd_.Apr08) ownDate_.push_back(std::move(d));
    const TSecurityRec& rec = secRec();
    ownDateStats_.IndexLossDisposals = rec.IndexLossDisposals;
    std::copy(std::begin(rec.TaperGains[1][0]), std::end(rec.TaperGains[1][TaperParts - 1]),
              std::begin(ownDateStats_.TaperGains[0]));
    std::copy(rec.TaperLosses + 4, rec.TaperLosses + 8, ownDateStats_.TaperLosses);
    std::copy(rec.TaperUsed + 4, rec.TaperUsed + 8, ownDateStats_.TaperUsed);
    std::copy(rec.TaperMostYears + 4, rec.TaperMostYears + 8, ownDateStats_.TaperMostYears);
}

// The statistics of the real disposals (all before 06Apr08: taper relief and the relief for
// indexation losses ended before then) are those of their own dates.
void TCapGainsTaxReport::KeepOwnDateFigures() {
    TSecurityRec& rec = secRec();
    rec.IndexLossDisposals = ownDateStats_.IndexLossDisposals;
    std::copy(std::begin(ownDateStats_.TaperGains[0]),
              std::end(ownDateStats_.TaperGains[TaperParts - 1]), std::begin(rec.TaperGains[1][0]));
    std::copy(ownDateStats_.TaperLosses, ownDateStats_.TaperLosses + 4, rec.TaperLosses + 4);
    std::copy(ownDateStats_.TaperUsed, ownDateStats_.TaperUsed + 4, rec.TaperUsed + 4);
    std::copy(ownDateStats_.TaperMostYears, ownDateStats_.TaperMostYears + 4,
              rec.TaperMostYears + 4);
}

// A disposal of the run that has figures of its own date takes them: its result, and the
// allowable gain its record keeps.
void TCapGainsTaxReport::TakeOwnDateFigures(TCgtDisposal& d) {
    for (TCgtDisposal& own : ownDate_)
        if (own.Transaction == d.Transaction) {
            d = std::move(own);
            W(d.Transaction).AllowableGain = d.AllowableGain;
            return;
        }
}
