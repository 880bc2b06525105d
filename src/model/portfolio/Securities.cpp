#include "Securities.h"

#include <algorithm>
#include <numeric>

#include "PresentationSettings.h"

namespace {

const TSecurityRec& ClearedSecurity() {
    static const TSecurityRec rec = [] {
        TSecurityRec r;
        TSecurities::ClearEntry(r);
        return r;
    }();
    return rec;
}

// An alarm is not shown for a security that is no longer held when the "Stop" option is on.
bool AlarmSuppressed(const TSecurityRec& rec) {
    return MiscPres.Stop && rec.NumberHeld == 0;
}

} // namespace

TSecurities::TSecurities() {
    InitEmpty();
}

void TSecurities::InitEmpty() {
    Records.fill(ClearedSecurity());
    Count = 0;
    for (auto& list : Order)
        std::iota(list.begin(), list.end(), 0);
    SortState2 = TSortState{'M', 0, 0, false, false};
    SortState3 = SortState2;
    Resort2 = false;
    Resort3 = false;
    CashFlows = TCashFlows{};
    Returns = TPortfolioReturns{};
    StopKind = 0;
    StopPercent = 0;
}

int TSecurities::IndexOfName(std::string_view name, std::string_view exceptName) const {
    const TFixedText<24> wanted(name);
    const TFixedText<24> except(exceptName);
    for (int i = 1; i <= Count; ++i) {
        const auto& rec = Records[static_cast<size_t>(i)];
        if (MatchesExcept(rec.Name, wanted, except)) return i;
    }
    return 0;
}

int TSecurities::IndexOfCode(std::string_view code, std::string_view exceptCode) const {
    const TFixedText<16> wanted(code);
    const TFixedText<16> except(exceptCode);
    for (int i = 1; i <= Count; ++i) {
        const auto& rec = Records[static_cast<size_t>(i)];
        if (MatchesExcept(rec.Code, wanted, except)) return i;
    }
    return 0;
}

bool TSecurities::NameInUse(std::string_view name, std::string_view exceptName) const {
    return IndexOfName(name, exceptName) > 0;
}

bool TSecurities::CodeInUse(std::string_view code, std::string_view exceptCode) const {
    return IndexOfCode(code, exceptCode) > 0;
}

bool TSecurities::NameAndTypeInUse(std::string_view name, std::string_view oldName, int type,
                                   int oldType) const {
    const TFixedText<24> wanted(name);
    const TFixedText<24> old(oldName);
    for (int i = 1; i <= Count; ++i) {
        const auto& rec = Records[static_cast<size_t>(i)];
        const bool isOld = CompareTextNoCase(rec.Name, old) == 0 && rec.SecurityType == oldType;
        if (CompareTextNoCase(rec.Name, wanted) == 0 && rec.SecurityType == type && !isOld)
            return true;
    }
    return false;
}

void TSecurities::InsertEntry(int n) {
    if (Count >= MaxSecurities) return;
    ++Count;
    Records[static_cast<size_t>(Count)] = ClearedSecurity();
    for (int list = 1; list <= 3; ++list)
        PlaceInOrder(Order[static_cast<size_t>(list)], Count, n);
}

void TSecurities::DeleteEntry(int n) {
    if (!Valid(n)) return;
    Records.MoveDown(static_cast<size_t>(n), static_cast<size_t>(Count));
    Records[static_cast<size_t>(Count)] = ClearedSecurity();
    for (int list = 1; list <= 3; ++list)
        RemoveFromOrder(Order[static_cast<size_t>(list)], Count, n);
    --Count;
}

void TSecurities::ClearEntry(TSecurityRec& rec) {
    rec.Code = "";
    rec.Name = "";
    rec.SecurityType = 1;
    rec.BusSector = 0;
    rec.GeoSector = 0;
    rec.Currency = 0;
    rec.PriceDivisor = 100;
    rec.StopKind = 0;
    rec.TransCounted = 0;
    rec.HoldStartDate = "";
    rec.HoldStartDay = 0;
    rec.NumberHeld = 0;
    rec.AverageCost = 0;
    rec.BookCost = 0;
    rec.Price = 0.000001;
    rec.PrevPrice = 0.000001;
    rec.PriceUpdated = false;
    rec.TargetPrice = 0;
    rec.Price31Mar82 = 0;
    rec.PERatio = 0;
    rec.Yield = 0;
    rec.FixedStop = 0;
    rec.StopPercent = 0;
    rec.StopMaximum = 0;
    rec.MaxPrice = 0;
    rec.CostDemerged = 0;
    rec.NumberAtTakeover = 0;
    rec.ValuePerShareTakeover = 0;
    rec.CostAtTakeover = 0;
    rec.NumberTransferred = 0;
    rec.AvgTransferPrice = 0;
    rec.CostTransferred = 0;
}

void TSecurities::GetDetails(int n, TSecurityStopDetails& details) const {
    if (!Valid(n)) return;
    const auto& rec = Records[static_cast<size_t>(n)];
    details.Name = rec.Name;
    details.StopKind = static_cast<uint8_t>(rec.StopKind);
    details.StopState = static_cast<uint8_t>(rec.StopState);
    details.FixedStop = rec.FixedStop;
    details.StopPercent = rec.StopPercent;
    details.Price = rec.Price;
    details.StopMaximum = rec.StopMaximum;
}

void TSecurities::SetDetails(int n, const TSecurityStopDetails& details) {
    if (!Valid(n)) return;
    auto& rec = Records[static_cast<size_t>(n)];
    rec.Name = details.Name;
    rec.StopKind = details.StopKind;
    rec.StopState = details.StopState;
    rec.FixedStop = details.FixedStop;
    rec.StopPercent = details.StopPercent;
    rec.Price = details.Price;
    rec.StopMaximum = details.StopMaximum;
}

void TSecurities::MoveInOrder(int list, int& position, int otherPosition) {
    if (list < 1 || list > 3) return;
    SwapInOrder(Order[static_cast<size_t>(list)], Count, position, otherPosition);
}

void TSecurities::SortOrder(int list, int& position) {
    if (list < 1 || list > 3) return;
    char letter = 'A';
    if (list > 1) {
        (list == 2 ? Resort2 : Resort3) = false;
        TSortState& state = SortStateOf(list);
        AdvanceSortState(state);
        letter = state.Letter;
    }
    if (letter != 'A' && letter != 'C') return;
    SortOrderByName(Order[static_cast<size_t>(list)], Count, position, [&](int i) {
        const auto& rec = Records[static_cast<size_t>(i)];
        return letter == 'A' ? rec.Name.View() : rec.Code.View();
    });
}

void TSecurities::ClearResults(int n) {
    if (!Valid(n)) return;
    auto& rec = Records[static_cast<size_t>(n)];
    std::fill(&rec.TaperGains[0][0][0],
              &rec.TaperGains[0][0][0] + sizeof(rec.TaperGains) / sizeof(double), 0.0);
    std::fill(std::begin(rec.TaperLosses), std::end(rec.TaperLosses), 0.0);
    std::fill(std::begin(rec.TaperUsed), std::end(rec.TaperUsed), false);
    std::fill(std::begin(rec.TaperMostYears), std::end(rec.TaperMostYears), 0);
}

void TSecurities::CheckStopLoss(int n) {
    if (!Valid(n)) return;
    auto& rec = Records[static_cast<size_t>(n)];
    rec.StopState = 0;
    double level = 0;
    if (rec.StopKind == 1) level = rec.FixedStop;
    if (rec.StopKind == 2) level = (1 - rec.StopPercent / 100) * rec.StopMaximum;
    if (AlarmSuppressed(rec)) return;
    if (level <= 0 || rec.Price <= 0 || rec.Price >= level) return;
    rec.StopState = rec.PrevPrice > 0 && rec.PrevPrice < level ? 2 : 1;
}

void TSecurities::CheckPriceTarget(int n) {
    if (!Valid(n)) return;
    auto& rec = Records[static_cast<size_t>(n)];
    rec.TargetState = 0;
    if (AlarmSuppressed(rec)) return;
    if (rec.TargetPrice <= 0 || rec.Price <= 0 || rec.Price <= rec.TargetPrice) return;
    rec.TargetState = rec.PrevPrice > 0 && rec.PrevPrice > rec.TargetPrice ? 2 : 1;
}
