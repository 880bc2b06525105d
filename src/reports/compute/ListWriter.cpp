/*
 * Supplies what a list report needs while it walks its records: the groups to run through, the
 * tests for who belongs and passes the filters, and the header, headings and leading cells. A
 * derived writer calls StartGroup for a group and GroupHeadingIfDue before a line; group_,
 * headingDue_ and hasLines_ carry the state between them. Kind letters and kind names come from
 * the derived class, the other group names from the portfolio.
 */
#include "ListWriter.h"

#include <algorithm>

#include "PresentationSettings.h"

namespace {

constexpr int IndentWidth = 3;
constexpr int GroupNameChars = 16;

} // namespace

// The amount width leaves one place beyond the configured digits but stops at 10: 6 digits give 7,
// 12 give 10. A security filter of zero or less means that no single security was chosen, which
// brings in the name column.
TListWriter::TListWriter(TMyReport& report, const TPortfolio& portfolio,
                         const TListReportSpec& spec)
    : report_(report), portfolio_(portfolio), spec_(spec),
      valueWidth_(std::min(ReportMargins.ValueDigits + 1, 10)), nameWidth_(ReportMargins.NameChars),
      divided_(spec.SubdivideBy != DivideNone), allSecurities_(spec.SecurityFilter <= 0) {}

std::vector<int> TListWriter::Groups(int kindGroups) const {
    std::vector<int> groups;
    switch (spec_.SubdivideBy) {
    case DivideByKind:
        for (int g = 1; g <= kindGroups; ++g)
            groups.push_back(g);
        break;
    case DivideByType: {
        const TInstruments& types = *portfolio_.Instruments;
        // Order supplies record numbers in display order, so a group carries the number that
        // InGroup compares with a security's own field.
        for (int i = 1; i <= types.Count; ++i)
            groups.push_back(types.Order[static_cast<size_t>(i)]);
        break;
    }
    case DivideByBusSector:
    case DivideByGeoSector: {
        const TSectors& list = *(spec_.SubdivideBy == DivideByBusSector ? portfolio_.BusSectors
                                                                        : portfolio_.GeoSectors);
        // Group 0 gathers the unclassified securities and comes first; without it they would drop
        // out of a sector subdivision and its totals.
        groups.push_back(0);
        for (int i = 1; i <= list.Count; ++i)
            groups.push_back(list.Order[static_cast<size_t>(i)]);
        break;
    }
    default:
        groups.push_back(1);
        break;
    }
    return groups;
}

const TSecurityRec& TListWriter::Sec(int security) const {
    // One shared empty record answers for invalid numbers, so the returned reference stays valid
    // and callers need no check of their own.
    static const TSecurityRec none;
    const TSecurities& secs = *portfolio_.Securities;
    return secs.Valid(security) ? secs.Records[static_cast<size_t>(security)] : none;
}

bool TListWriter::InGroup(int group, char letter, int security) const {
    switch (spec_.SubdivideBy) {
    case DivideByKind:
        return letter == GroupLetter(group);
    case DivideByType:
        return Sec(security).SecurityType == group;
    case DivideByBusSector:
        return Sec(security).BusSector == group;
    case DivideByGeoSector:
        return Sec(security).GeoSector == group;
    default:
        return true;
    }
}

bool TListWriter::InScope(int security, double day) const {
    const TSecurityRec& rec = Sec(security);
    // The sector filters use -1 for no filter because 0 is a choice of its own, the unclassified
    // securities. Both ends of the date range are included.
    return (spec_.SecurityTypeFilter == 0 || rec.SecurityType == spec_.SecurityTypeFilter) &&
           (spec_.BusinessFilter == -1 || rec.BusSector == spec_.BusinessFilter) &&
           (spec_.GeographicFilter == -1 || rec.GeoSector == spec_.GeographicFilter) &&
           (spec_.SecurityFilter <= 0 || security == spec_.SecurityFilter) &&
           spec_.FromDay <= day && day <= spec_.ToDay;
}

std::string TListWriter::GroupName(int group) const {
    switch (spec_.SubdivideBy) {
    case DivideByKind:
        return KindGroupName(group);
    case DivideByType: {
        const TInstruments& types = *portfolio_.Instruments;
        return group >= 1 && group <= types.Count
                   ? types.Records[static_cast<size_t>(group)].Name.Str()
                   : std::string();
    }
    case DivideByBusSector:
    case DivideByGeoSector: {
        if (group == 0) return "Unclassified";
        const TSectors& list = *(spec_.SubdivideBy == DivideByBusSector ? portfolio_.BusSectors
                                                                        : portfolio_.GeoSectors);
        return list.Valid(group) ? list.Names[static_cast<size_t>(group)].Str() : std::string();
    }
    default:
        return {};
    }
}

void TListWriter::HeaderBlock(const std::string& kindLabel) {
    const auto label = [this](const std::string& text, int width) {
        report_.AddHeader2Label(text, width);
        report_.AddHeader2Label(":", 2);
    };
    const auto value = [this](const std::string& text) { report_.AddHeader2Text(text, 17); };
    label(kindLabel, 17);
    value(spec_.ChoiceTexts[0]);
    label(portfolio_.BusSectors->ListName.Str(), 18);
    value(spec_.ChoiceTexts[2]);
    report_.EndHeader2Line();
    label("Type of security", 17);
    value(spec_.ChoiceTexts[1]);
    label(portfolio_.GeoSectors->ListName.Str(), 18);
    value(spec_.ChoiceTexts[3]);
    report_.EndHeader2Line();
    label("Security", 17);
    value(spec_.ChoiceTexts[4]);
    report_.EndHeader2Line();
    label("Date range", 17);
    value(DateRangeCaption(spec_.FromDateText, spec_.ToDateText, spec_.DateKind));
    report_.EndHeader2Line();
    report_.EndHeader2Line();
}

// Prints nothing yet: the heading waits for a first line, so an empty group leaves no trace.
// hasLines_ is not reset here; the derived writer does that after its sub-total.
void TListWriter::StartGroup(int group) {
    group_ = group;
    headingDue_ = divided_;
}

void TListWriter::GroupHeadingIfDue() {
    // Set before the early return, so that lines of undivided lists and later lines of a group
    // count as well.
    hasLines_ = true;
    if (!headingDue_) return;
    headingDue_ = false;
    report_.EndLineNoWidths();
    report_.AddHeadingRest(GroupName(group_).substr(0, GroupNameChars) + ":");
    report_.EndLineNoWidths();
    report_.EndLineNoWidths();
}

void TListWriter::Blank(int width) {
    report_.AddText("", width);
}

void TListWriter::Indent() {
    if (divided_) Blank(IndentWidth);
}

void TListWriter::NameCell(int security) {
    if (!allSecurities_) return;
    const std::string name = Sec(security).Name.Str();
    // The cell is one wider than the longest name it can hold, which keeps a gap before the next
    // column.
    report_.AddText(name.substr(0, static_cast<size_t>(nameWidth_)), nameWidth_ + 1);
}

void TListWriter::SetFrozenColumns() {
    report_.FrozenColumns = spec_.SubdivideBy + 2 + (allSecurities_ ? 1 : 0);
}
