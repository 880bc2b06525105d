#pragma once

// What the lists of transactions and dividends share: their widths, the groups a subdivision
// forms and who belongs to them, the scope filters, the header block, group headings and the
// cells that lead every line. One writer builds one report and is dropped.

#include <string>
#include <vector>

#include "Portfolio.h"
#include "Report.h"
#include "ReportChoices.h"

// Subdivisions of the lists.
constexpr int DivideNone = 0;
constexpr int DivideByKind = 1; // transaction type or dividend kind
constexpr int DivideByType = 2;
constexpr int DivideByBusSector = 3;
constexpr int DivideByGeoSector = 4;

class TListWriter {
protected:
    TListWriter(TMyReport& report, const TPortfolio& portfolio, const TListReportSpec& spec);
    virtual ~TListWriter() = default;

    // The groups of the subdivision in order; one group (1) when undivided. kindGroups is the
    // number of kind groups.
    std::vector<int> Groups(int kindGroups) const;
    // The entry (of a kind letter and a security) belongs to the group.
    bool InGroup(int group, char letter, int security) const;
    // The type-of-security, sector and security filters, and the date range.
    bool InScope(int security, double day) const;
    virtual char GroupLetter(int group) const = 0;
    virtual std::string KindGroupName(int group) const = 0;
    std::string GroupName(int group) const;

    // The four lines of the report's choices and an empty line; kindLabel heads the first.
    void HeaderBlock(const std::string& kindLabel);
    // Before the first line of a group: an empty line, the bold group name and an empty line.
    void StartGroup(int group);
    void GroupHeadingIfDue();
    void Blank(int width = 0);
    // The indent of a subdivided list.
    void Indent();
    void NameCell(int security);
    const TSecurityRec& Sec(int security) const;
    // The leading columns kept in view while the body scrolls sideways.
    void SetFrozenColumns();

    TMyReport& report_;
    const TPortfolio& portfolio_;
    const TListReportSpec& spec_;
    int valueWidth_ = 7;
    int nameWidth_ = 16;
    bool divided_ = false;
    bool allSecurities_ = true;
    int group_ = 1;
    bool headingDue_ = false;
    bool hasLines_ = false;
};
