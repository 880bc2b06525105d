/*
 * Fills a report with the reference lists of a portfolio: its securities, its types of security
 * and the names in a sector list. A build adds its headings before its rows, then walks positions
 * 1 to Count through an Order array, which turns a position in the list into a record number. The
 * securities come out as one table or as groups under headings, depending on the layout. In the
 * securities and type lists a row of empty cells goes in first and is dropped again, so that the
 * column widths are set before the real rows.
 */
#include "ReferenceLists.h"

#include <vector>

#include "PresentationSettings.h"

namespace {

constexpr int TypeWidth = 17;
constexpr int SectorWidth = 19;
constexpr int GroupNameChars = 17;
constexpr int InstrumentNameWidth = 20;
constexpr int FlagWidth = 6;
constexpr int MemberWidth = 4 + 24; // the indent and a whole name

// Sector 0 is a valid entry here, while TypeName starts at 1. A number outside 0 to Count gives an
// empty text rather than an index outside the table.
std::string SectorName(const TSectors& list, int sector) {
    return sector >= 0 && sector <= list.Count ? list.Names[static_cast<size_t>(sector)].Str()
                                               : std::string();
}

std::string TypeName(const TPortfolio& portfolio, int type) {
    const TInstruments& types = *portfolio.Instruments;
    return type >= 1 && type <= types.Count ? types.Records[static_cast<size_t>(type)].Name.Str()
                                            : std::string();
}

// The position runs from 1 to Count and is not checked, so callers must keep their loops within
// that range. The order array gives the record number, which is then the index into Records.
const TSecurityRec& SecurityAt(const TPortfolio& portfolio, int position) {
    const TSecurities& secs = *portfolio.Securities;
    return secs.Records[static_cast<size_t>(
        secs.Order[ReportSecurityOrder][static_cast<size_t>(position)])];
}

void SecurityTable(TMyReport& report, const TPortfolio& portfolio) {
    const int nameChars = ReportMargins.NameChars;
    for (const char* heading : {"Name", "Type"})
        report.AddHeadingLeft(heading);
    report.AddHeadingLeft(portfolio.BusSectors->ListName.Str());
    report.AddHeadingLeft(portfolio.GeoSectors->ListName.Str());
    report.EndHeadingLine();
    const auto line = [&](const std::string& name, const std::string& type, const std::string& bus,
                          const std::string& geo) {
        // The cell is one wider than the longest name it can hold, which leaves a space before the
        // type: with NameChars at 20, a name is cut to 20 characters in a cell of 21.
        report.AddText(name.substr(0, static_cast<size_t>(nameChars)), nameChars + 1);
        report.AddText(type, TypeWidth);
        report.AddText(bus, SectorWidth);
        report.AddText(geo, SectorWidth);
    };
    // The empty row has the same cells as the real ones and is dropped at once, so the columns
    // have their widths even if the portfolio has no securities.
    line("", "", "", "");
    report.DropLine();
    for (int pos = 1; pos <= portfolio.Securities->Count; ++pos) {
        const TSecurityRec& rec = SecurityAt(portfolio, pos);
        line(rec.Name.Str(), TypeName(portfolio, rec.SecurityType),
             SectorName(*portfolio.BusSectors, rec.BusSector),
             SectorName(*portfolio.GeoSectors, rec.GeoSector));
        report.EndLine();
    }
}

// A layout other than type or business sector counts as geographic. GroupedSecurities picks its
// sector list by the same rule, and the two have to agree or members would be matched against the
// numbers of another list.
int GroupOf(const TSecurityRec& rec, int layout) {
    switch (layout) {
    case SecListByType:
        return rec.SecurityType;
    case SecListByBusSector:
        return rec.BusSector;
    default:
        return rec.GeoSector;
    }
}

void GroupedSecurities(TMyReport& report, const TPortfolio& portfolio, int layout) {
    const bool byType = layout == SecListByType;
    const TSectors& sectors =
        *(layout == SecListByBusSector ? portfolio.BusSectors : portfolio.GeoSectors);
    report.AddHeadingLeft(byType ? "Security Category" : sectors.ListName.Str());
    report.EndHeadingLine();
    report.AddHeadingLeft("    Name");
    report.EndHeadingLine();
    // Holds record numbers in display order, not positions, because they are compared with the
    // numbers stored in the securities. For sectors, 0 is added last, so the unclassified
    // securities close the list.
    std::vector<int> groups;
    if (byType) {
        for (int i = 1; i <= portfolio.Instruments->Count; ++i)
            groups.push_back(portfolio.Instruments->Order[static_cast<size_t>(i)]);
    } else {
        for (int i = 1; i <= sectors.Count; ++i)
            groups.push_back(sectors.Order[static_cast<size_t>(i)]);
        groups.push_back(0);
    }
    report.AddText("", MemberWidth);
    report.DropLine();
    const int count = portfolio.Securities->Count;
    for (int group : groups) {
        // The heading waits for the first member found, so a group without members leaves no trace
        // in the report. The securities are scanned again for each group, which keeps them in list
        // order within it.
        bool shown = false;
        for (int pos = 1; pos <= count; ++pos) {
            const TSecurityRec& rec = SecurityAt(portfolio, pos);
            if (GroupOf(rec, layout) != group) continue;
            if (!shown) {
                const std::string name = !byType && group == 0 ? std::string("Unclassified")
                                         : byType              ? TypeName(portfolio, group)
                                                               : SectorName(sectors, group);
                report.EndLineNoWidths();
                // The colon is added before the cut to 17 characters: a name of 16 keeps its
                // colon, one of 17 or more loses it.
                report.AddHeadingRest((name + ":").substr(0, GroupNameChars));
                report.EndLineNoWidths();
                shown = true;
            }
            report.AddText("    " + rec.Name.Str(), 0);
            report.EndLine();
        }
    }
}

} // namespace

std::string SecuritiesListTitle() {
    return "List of Security Names";
}

std::string InstrumentsListTitle() {
    return "List of Security Types";
}

// List 2 is the geographic one and any other number means business. A list named "Region" gives
// "List of Regions"; the name is cut to 28 characters, so the title has at most 37.
std::string SectorsListTitle(const TPortfolio& portfolio, int list) {
    const TSectors& sectors = *(list == 2 ? portfolio.GeoSectors : portfolio.BusSectors);
    return "List of " + sectors.ListName.Str().substr(0, 28) + "s";
}

// Any layout other than SecListNormal goes to the grouped form, and one that is neither type nor
// business sector is grouped by geographic sector there.
void BuildSecuritiesList(TMyReport& report, const TPortfolio& portfolio, int layout) {
    if (layout == SecListNormal)
        SecurityTable(report, portfolio);
    else
        GroupedSecurities(report, portfolio, layout);
}

void BuildInstrumentsList(TMyReport& report, const TPortfolio& portfolio) {
    static const char* const legend[][2] = {{"D:", "Include dealing costs"},
                                            {"N:", "Include number bought"},
                                            {"P:", "Price is in currency/100 (eg. pence, cents)"},
                                            {"C:", "Liable for Capital Gains Tax"},
                                            {"T:", "Dividend tax rate [%]"}};
    for (const auto& [letter, text] : legend) {
        report.AddHeader2Text("", 4);
        report.AddHeader2Label(letter, 3);
        report.AddHeader2Text(text, 50);
        report.EndHeader2Line();
    }
    report.EndHeader2Line();
    for (const char* heading : {"Name", " D", " N", " P", " C", " T"})
        report.AddHeadingLeft(heading);
    report.EndHeadingLine();
    // Takes one value for each flag column, in the order of the headings after the name: D, N, P,
    // C. The tax rate is a number and is added separately after them.
    const auto flags = [&](const std::string& name, std::initializer_list<bool> values) {
        report.AddText(name, InstrumentNameWidth);
        for (bool on : values)
            report.AddText(on ? "Yes" : " - ", FlagWidth);
    };
    // This row must keep the same cells as the rows in the loop below: a name, four flags and a
    // number of width 5 with two decimals. A column added to one has to be added to the other.
    flags("", {false, false, false, false});
    report.AddNumber(5, 2, 0);
    report.DropLine();
    const TInstruments& types = *portfolio.Instruments;
    const auto& rates = portfolio.Currencies->Records[0].TaxRates;
    for (int i = 1; i <= types.Count; ++i) {
        const TInstrumentRec& type =
            types.Records[static_cast<size_t>(types.Order[static_cast<size_t>(i)])];
        flags(type.Name.Str(), {type.DealingCosts != 0, type.ShowNumber != 0, type.InPence != 0,
                                type.CgtScale == 1 || type.CgtScale == 2});
        // Bands 1 to 5 map to indexes 0 to 4 of the rates in currency record 0, so band 3 reads
        // rates[2]. Any other band shows a rate of 0 and never reaches the array.
        const int band = type.TaxRate;
        report.AddNumber(5, 2, band >= 1 && band <= 5 ? rates[static_cast<size_t>(band - 1)] : 0);
        report.EndLine();
    }
}

void BuildSectorsList(TMyReport& report, const TPortfolio& portfolio, int list) {
    const TSectors& sectors = *(list == 2 ? portfolio.GeoSectors : portfolio.BusSectors);
    report.AddHeadingLeft("Name");
    report.EndHeadingLine();
    // Starts at position 1, so the unclassified sector 0 is not listed.
    for (int i = 1; i <= sectors.Count; ++i) {
        report.AddText(
            sectors.Names[static_cast<size_t>(sectors.Order[static_cast<size_t>(i)])].Str(),
            SectorWidth);
        report.EndLine();
    }
}
