#pragma once

// The taper relief part of the capital gains summaries of the 98-08 period: the groups of
// gains by asset kind and taper period, their columns of gains by whole years held, the table
// of distinct taper percentages, and the relief worked out from it after losses are spread
// from the highest percentage down.

#include <string>
#include <vector>

#include "Portfolio.h"

// A group of gains: asset kind 1 non-business or 2 business, taper period 1 (from 06Apr98),
// 2 (from 06Apr00) or 3 (from 06Apr02), and its columns 0 .. Columns - 1 of whole years held.
struct TTaperGroup {
    int Kind = 1;
    int Period = 1;
    int Columns = 0;

    // The security's taper part that holds the group's gains: 0 non-business, else the period.
    int Part() const { return Kind == 1 ? 0 : Period; }
    // The percentage of a gain held the column's years that stays chargeable.
    double Percent(int column) const;
    // From this column on the years held no longer change the percentage.
    int YearsLimit() const;
    // "[06Apr98-05Apr00]", "[06Apr00-05Apr02]", "[Post 06Apr02]"; empty for non-business.
    std::string PeriodText() const;
    // "Non-business asset: " or "Business asset: ".
    std::string KindText() const;
};

// Whether the security has gains or losses of the group in the taper set, the loss before
// taper of that part, and the gain of one column.
bool HasTaperPart(const TSecurityRec& rec, int set, const TTaperGroup& group);
double TaperLoss(const TSecurityRec& rec, int set, const TTaperGroup& group);
double TaperGain(const TSecurityRec& rec, int set, const TTaperGroup& group, int column);

// One distinct taper percentage with the gains taxed at it.
struct TTaperRate {
    double Percent = 0;
    double Gain = 0;
};

class TTaperTables {
public:
    // The groups that the securities held (current summaries) or sold (historic) have parts
    // in; every group's percentages go into the rate table.
    void Prepare(const TPortfolio& portfolio, int set);

    const std::vector<TTaperGroup>& Groups() const { return groups_; }
    bool SeveralGroups() const { return groups_.size() > 1; }
    // The group of a report with one group; a group without columns when there is none.
    TTaperGroup SingleGroup() const;
    // The most columns of any group: the taper columns of the report.
    int ColumnCount() const;

    const std::vector<TTaperRate>& Rates() const { return rates_; }
    // Adds a column's gain to the rate within 0.001 of its percentage.
    void AddGain(double percent, double gain);

private:
    void AddRate(double percent);

    std::vector<TTaperGroup> groups_;
    std::vector<TTaperRate> rates_; // descending percentages
};

// The taper relief summary: losses of the pool taken from the gains of the highest
// percentage first, then the relief of each percentage and the gain left chargeable.
struct TReliefRow {
    double Percent = 0;
    double Gain = 0;
    double Reallocated = 0;
    double Revised = 0;
    double Relief = 0;
    double Charge = 0;
};

struct TReliefSummary {
    std::vector<TReliefRow> Rows;
    TReliefRow Total; // Percent unused
    double PoolLeft = 0;
};

TReliefSummary TaperRelief(const std::vector<TTaperRate>& rates, double pool);
