/*
 * Decodes the packed price series of a name into arrays of doubles, scales them to a chart base
 * and looks up closes by date. Look-ups share one path: Walk finds the first point at or after the
 * date, skipping closes of 0, and ValueFromWalk turns that point and the one before it into a
 * value. Plain look-ups start at point 1, while the cursor variant resumes from the state its last
 * call left. The walk expects dates in rising order.
 */
#include "PriceBuffer.h"

#include <algorithm>
#include <utility>

#include "ChartNames.h"
#include "PriceCodes.h"

void TCurrentData::Clear() {
    for (TSeries* s : {&Dates, &Close, &Open, &High, &Low, &Volume})
        s->fill(0);
    Count = 0;
    BaseValue = 0;
    CursorIndex = 1;
    CursorDate = 0;
    CursorValue = 0;
}

void TCurrentData::Assign(const TCurrentData& other) {
    if (&other == this) return;
    Dates = other.Dates;
    Close = other.Close;
    Open = other.Open;
    High = other.High;
    Low = other.Low;
    Volume = other.Volume;
    Count = other.Count;
    BaseValue = other.BaseValue;
}

void TCurrentData::LoadFromName(const TNameData& name) {
    Clear();
    const TNameRecord& rec = name.Record();
    const int count = std::clamp(rec.Count, 0, MaxChartPoints);
    auto series = [&rec](int k) { return rec.Series[static_cast<size_t>(k - 1)].data(); };
    const char* dates = series(NameSeriesDates);
    const char* closes = series(NameSeriesClose);
    // Each value takes two bytes, so point 3 starts at byte 4. Points without a positive close are
    // dropped and the rest move up: closes of 0, 12 and 15 give Count 2 with 12 in entry 1.
    // Writing at Count and not at n keeps all six series aligned.
    for (int n = 1; n <= count; ++n) {
        const int at = 2 * (n - 1);
        const double close = CodeBytesToNumber(closes + at) / rec.PriceFactor;
        if (!(close > 0)) continue;
        ++Count;
        Dates[Count] = CodeBytesToNumber(dates + at);
        Close[Count] = close;
        Open[Count] = CodeBytesToNumber(series(NameSeriesOpen) + at) / rec.PriceFactor;
        High[Count] = CodeBytesToNumber(series(NameSeriesHigh) + at) / rec.PriceFactor;
        Low[Count] = CodeBytesToNumber(series(NameSeriesLow) + at) / rec.PriceFactor;
        Volume[Count] = CodeBytesToNumber(series(NameSeriesVolume) + at) / rec.VolumeFactor;
    }
}

// The base is read before any scaling. With a base of 50 and basis 100 the factor is 2, so a close
// of 60 becomes 120. Volume is left out because it is not a price.
void TCurrentData::Rebase(int basis, double date) {
    const double base = PriceAtDate(date);
    BaseValue = base;
    if (base == 0) return;
    RebaseFactor = basis == Basis100 ? 100 / base : basis == BasisOne ? 1 / base : 1;
    for (TSeries* s : {&Close, &Open, &High, &Low})
        for (int i = 1; i <= Count; ++i)
            (*s)[i] *= RebaseFactor;
}

TCurrentData::TSeries& TCurrentData::Series(int k) {
    // Casting the const away is valid because this overload runs only on an object that is not
    // const.
    return const_cast<TSeries&>(std::as_const(*this).Series(k));
}

const TCurrentData::TSeries& TCurrentData::Series(int k) const {
    switch (k) {
    case 2:
        return Open;
    case 3:
        return High;
    case 4:
        return Low;
    case 5:
        return Volume;
    default:
        return Close;
    }
}

double TCurrentData::FirstClose() const {
    for (int i = 1; i <= Count; ++i)
        if (Close[i] != 0) return Close[i];
    return 0;
}

TCurrentData::TWalk TCurrentData::Walk(double date, int from, double prevDate,
                                       double prevClose) const {
    // A previous close of 0 stands for no previous point, which is how a fresh walk and a reset
    // cursor both start.
    TWalk walk{0, prevDate, prevClose, prevClose != 0};
    for (int i = std::max(from, 1); i <= Count; ++i) {
        if (Close[i] == 0) continue;
        if (!(Dates[i] < date)) {
            walk.Index = i;
            return walk;
        }
        walk.PrevDate = Dates[i];
        walk.PrevClose = Close[i];
        walk.HasPrev = true;
    }
    return walk;
}

// With points (10, 100) and (20, 200), date 15 gives 100 + 5 * 100 / 10 = 150 and date 20 gives
// 200. Date 25 gives 0, and date 5 gives 0 or, with firstIfBefore, 100.
double TCurrentData::ValueFromWalk(double date, const TWalk& walk, bool firstIfBefore) const {
    if (walk.Index == 0) return 0;
    const double pointDate = Dates[walk.Index];
    const double pointClose = Close[walk.Index];
    if (!(date < pointDate)) return pointClose;
    // Equal dates would make the divisor zero, so they fall through to the last line.
    if (walk.HasPrev && walk.PrevDate != pointDate)
        return walk.PrevClose +
               (date - walk.PrevDate) * (pointClose - walk.PrevClose) / (pointDate - walk.PrevDate);
    return firstIfBefore ? pointClose : 0;
}

double TCurrentData::ValueAtDate(double date, bool firstIfBefore, bool useCursor) {
    if (!useCursor) return firstIfBefore ? PriceAtDateOrFirst(date) : PriceAtDate(date);
    if (!(date > 0)) return FirstClose();
    // Dates must not fall between cursor calls. With the points (10, 100) and (20, 200), a look-up
    // at 15 leaves the cursor on the second point; asking for 5 next would extend the line
    // backwards to 50, where PriceAtDate gives 0.
    const TWalk walk = Walk(date, CursorIndex, CursorDate, CursorValue);
    if (walk.Index > 0) {
        CursorIndex = walk.Index;
        CursorDate = walk.HasPrev ? walk.PrevDate : 0;
        CursorValue = walk.HasPrev ? walk.PrevClose : 0;
    } else {
        // Past the last point the cursor returns to the start, so a new run of dates can begin.
        CursorIndex = 1;
        CursorDate = 0;
        CursorValue = 0;
    }
    return ValueFromWalk(date, walk, firstIfBefore);
}

double TCurrentData::PriceAtDate(double date) const {
    if (!(date > 0)) return FirstClose();
    return ValueFromWalk(date, Walk(date, 1, 0, 0), false);
}

double TCurrentData::PriceAtDateOrFirst(double date) const {
    if (!(date > 0)) return FirstClose();
    return ValueFromWalk(date, Walk(date, 1, 0, 0), true);
}

double TCurrentData::NextPriceAtDate(double date) {
    return ValueAtDate(date, false, true);
}
