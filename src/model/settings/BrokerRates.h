#pragma once

// The brokers' dealing-cost rate sets: up to 20 brokers, each with a basis, five commission
// bands, a minimum commission and a flat fee. The cost settings fill and save them; the
// dealing-cost options page edits them through these operations; the transaction dialog reads
// them.

#include <array>
#include <string>

struct TBrokerRates {
    std::string Name;     // at most 16 characters; empty marks a free slot
    std::string Currency; // at most 16 characters
    char Basis = 'P';     // 'P' rates are per cent of the consideration, 'F' fixed amounts
    std::array<double, 5> Rates{};
    // The consideration at which each rate gives way to the next.
    std::array<double, 5> Changeovers{};
    double MinCommission = 0; // with the percentage basis
    double FlatFee = 0;
    bool operator==(const TBrokerRates&) const = default;
};

class TDealCosts {
public:
    static constexpr int MaxBrokers = 20;

    // Slots 1..Count hold the brokers; slot 0 is the blank set that stands for no broker.
    std::array<TBrokerRates, MaxBrokers + 1> Brokers{};
    int Count = 0;
    // 'A' alphabetical or 'M' by hand; neither until the user sorts or moves a broker.
    char Order = '\0';

    static void ClearBroker(TBrokerRates& broker);
    // A cleared set at the position 1..Count + 1, the later ones moving up; nothing when full.
    void InsertBroker(int position);
    // The later sets move down and the freed last slot is cleared.
    void DeleteBroker(int position);
    // Exchanges the two sets and hands back the other position; nothing unless both lie in
    // 1..Count.
    void SwapBrokers(int& position, int other);
    // In order 'A' only: sorts by name without regard to case and hands back the new position
    // of the set at the given position.
    void SortByName(int& position);

private:
    bool Holds(int position) const { return position >= 1 && position <= Count; }
    TBrokerRates& Slot(int position) { return Brokers.at(static_cast<size_t>(position)); }
};

extern TDealCosts DealCosts;
