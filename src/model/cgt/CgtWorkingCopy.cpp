#include "CgtWorkingCopy.h"

#include <algorithm>

#include "Dates.h"

namespace {

// One pass over the list: where a sale stands before a record of the same moment they change
// places, and the walk goes on from the next position, so a sale can travel several places.
// A sale of nil-paid rights goes after the rights taken up at the same moment too: they are
// part of the holding it is measured against, whichever was entered first.
template <typename RecordAt, typename SameMoment>
void SalesAfterSameMoment(std::vector<int>& slots, size_t first, RecordAt recordAt,
                          SameMoment sameMoment) {
    for (size_t p = first; p + 1 < slots.size(); ++p) {
        const auto& a = recordAt(slots[p]);
        const auto& b = recordAt(slots[p + 1]);
        const bool sale = a.TypeLetter == 'S' || (a.TypeLetter == 'L' && b.TypeLetter != 'S');
        if (sale && sameMoment(a, b)) std::swap(slots[p], slots[p + 1]);
    }
}

} // namespace

TCgtRecord MakeCgtRecord(const TTransactionRec& rec, int slot) {
    TCgtRecord w;
    w.Slot = slot;
    w.SecurityNo = w.HoldingSecurityNo = rec.SecurityNo;
    w.TypeLetter = rec.TypeLetter;
    w.TimeCode = rec.TimeCode;
    w.DateText = rec.DateText;
    w.DateValue = rec.DateValue;
    w.TransferMark = rec.TransferMark;
    w.EffectiveDate = rec.TransferMark.empty() ? rec.DateValue : TextToDay(rec.TransferMark);
    w.Shares = rec.Shares;
    w.Price = rec.Price;
    w.Cost = rec.Cost;
    w.SecondAmount = rec.SecondAmount;
    w.CGTTreatment = rec.CGTTreatment;
    w.BankFile = rec.BankFile;
    w.PurchaseDateValue = rec.PurchaseDateValue;
    w.PurchaseTime = rec.PurchaseTime;
    w.MovedMark = rec.MovedMark.empty() ? 0 : rec.MovedMark.Str()[0];
    // Scrip and free issues add shares that are no acquisition of their own.
    w.SharesBought =
        rec.Shares > 0 && rec.TypeLetter != 'C' && rec.TypeLetter != 'F' ? rec.Shares : 0;
    w.BasisPrice = rec.Price;
    w.BasisCost = rec.Cost;
    return w;
}

void TCgtSecurityIndex::Build(const TTransactions& t, int securities) {
    slots_.assign(static_cast<size_t>(std::max(securities, 0) + 1), {});
    for (int i = 1; i <= t.Count; ++i) {
        const int s = t.At(i).SecurityNo;
        if (s >= 1 && s <= securities) slots_[static_cast<size_t>(s)].push_back(i);
    }
    const auto recordAt = [&](int i) -> const TTransactionRec& { return t.At(i); };
    for (std::vector<int>& list : slots_) {
        std::stable_sort(list.begin(), list.end(), [&](int a, int b) {
            const TTransactionRec& x = t.At(a);
            const TTransactionRec& y = t.At(b);
            if (x.DateValue != y.DateValue) return x.DateValue < y.DateValue;
            return x.TimeCode < y.TimeCode;
        });
        SalesAfterSameMoment(list, 0, recordAt,
                             [](const TTransactionRec& a, const TTransactionRec& b) {
                                 return a.DateValue == b.DateValue && a.TimeCode == b.TimeCode;
                             });
    }
    built_ = true;
}

const std::vector<int>& TCgtSecurityIndex::SlotsOf(int security) const {
    static const std::vector<int> none;
    return security >= 1 && static_cast<size_t>(security) < slots_.size()
               ? slots_[static_cast<size_t>(security)]
               : none;
}

void OrderRunRecords(std::vector<int>& slots, size_t first, const std::vector<TCgtRecord>& work) {
    const auto recordAt = [&](int i) -> const TCgtRecord& { return work[static_cast<size_t>(i)]; };
    const auto less = [&](int a, int b) {
        const TCgtRecord& x = recordAt(a);
        const TCgtRecord& y = recordAt(b);
        if (x.EffectiveDate != y.EffectiveDate) return x.EffectiveDate < y.EffectiveDate;
        if (x.DateValue != y.DateValue) return x.DateValue < y.DateValue;
        return x.TimeCode < y.TimeCode;
    };
    // A stable insertion sort: the records come in their security's order, which only records
    // dated by a transfer in or a predecessor's event leave, so this is close to one pass.
    for (size_t k = first + 1; k < slots.size(); ++k) {
        const int slot = slots[k];
        size_t j = k;
        for (; j > first && less(slot, slots[j - 1]); --j)
            slots[j] = slots[j - 1];
        slots[j] = slot;
    }
    SalesAfterSameMoment(slots, first, recordAt, [](const TCgtRecord& a, const TCgtRecord& b) {
        return a.EffectiveDate == b.EffectiveDate && a.DateValue == b.DateValue &&
               a.TimeCode == b.TimeCode;
    });
}
