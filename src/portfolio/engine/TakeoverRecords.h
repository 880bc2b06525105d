#pragma once

// The records of a takeover or demerger: one main record on the original security ('K' or 'E')
// and one successor record on each new security ('k' or 'e'). They carry into the new
// securities the shares received and the part of the original base cost, and of its uplift,
// that passes to them. The takeover and demerger dialog fills the inputs and shows the figures;
// the transactions window rebuilds stored events with the same operations, without the dialog.

#include <array>

#include "Portfolio.h"

class TMergeTakeRecords {
public:
    // ---- Inputs ----
    // The main record: type, security, date, reference, successors 1..3 and the ratio slots.
    TTransactionRec WorkRec;
    // Position of the transaction being edited, left out of the holding; 0 when adding.
    int EditPosition = 0;
    // Working copies of the original security and of new securities 1..3.
    TSecurityRec OldSecurity;
    std::array<TSecurityRec, 4> NewSecurities;
    // New security i has a name.
    std::array<bool, 4> Present{};
    // New security i had no price of its own: each build gives it the cost price of its new
    // shares, so that the last build, not the first, prices it. Cleared when the working copy
    // of the security is replaced.
    std::array<bool, 4> Unpriced{};

    // ---- Results ----
    // The successor records 1..3.
    std::array<TTransactionRec, 4> NewRecs;
    // Takeover figures: shares and values of each new security, cash, and their totals.
    std::array<double, 4> Numbers{};
    std::array<double, 4> Values{};
    double CashValue = 0;
    double TotalValue = 0;
    double PricePerShareTotal = 0;
    double TotalProportion = 1;

    void ClearNewRecs();
    // Ready for WorkRec: totals reset, the securities copied from the portfolio, Present set
    // from the successors.
    void Prepare();
    void ApportionTakeover();
    void BuildTakeoverRecords();
    void BuildDemergerRecords();
    // The holding's uplift at the moment, leaving out the transaction at the position: what the
    // capital gains engine carries with the base cost into a new security.
    static double HoldingUplift(int security, int editPosition, double moment);

private:
    // Recomputes the original holding as it stood before the event day and gives its uplift;
    // false when the event has no date, and then nothing is built.
    bool HoldingBeforeEvent(double& uplift);
    void FillSuccessor(int i, char type, double shares, double price, double cost, double uplift);
    void PriceNewSecurity(int i, double price);
};

// A successor record carries its uplift as the second amount's excess over its net amount.
void SetCarriedUplift(TTransactionRec& rec, double uplift);
