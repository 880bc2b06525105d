/*
 * Keeps the brokers packed in slots 1 to Count, so each operation that adds, removes or reorders
 * them moves whole rate sets. Positions outside the range change nothing, and slot 0 is never
 * written.
 */
#include "BrokerRates.h"

#include <utility>

#include "Numbers.h"

TDealCosts DealCosts;

void TDealCosts::ClearBroker(TBrokerRates& broker) {
    broker = TBrokerRates{};
}

void TDealCosts::InsertBroker(int position) {
    if (Count >= MaxBrokers || position < 1 || position > Count + 1) return;
    // Working from the top down copies each set before its slot is overwritten.
    for (int i = Count; i >= position; --i)
        Slot(i + 1) = Slot(i);
    ClearBroker(Slot(position));
    ++Count;
}

void TDealCosts::DeleteBroker(int position) {
    if (!Holds(position)) return;
    for (int i = position; i < Count; ++i)
        Slot(i) = Slot(i + 1);
    ClearBroker(Slot(Count));
    --Count;
}

void TDealCosts::SwapBrokers(int& position, int other) {
    if (!Holds(position) || !Holds(other)) return;
    std::swap(Slot(position), Slot(other));
    position = other;
}

void TDealCosts::SortByName(int& position) {
    if (Order != 'A') return;
    // The selection is remembered by name here rather than in slot 0, which must stay blank.
    const bool selected = Holds(position);
    const std::string name = selected ? Slot(position).Name : "";
    // After each pass slot i holds the first of the remaining names in the alphabet.
    for (int i = 1; i < Count; ++i)
        for (int j = Count; j >= i; --j)
            if (UpCaseText(Slot(i).Name) > UpCaseText(Slot(j).Name)) std::swap(Slot(i), Slot(j));
    if (!selected) return;
    position = 1;
    // Needs no test for a missing name, as the loop ends at Count at the latest.
    while (position < Count && Slot(position).Name != name)
        ++position;
}
