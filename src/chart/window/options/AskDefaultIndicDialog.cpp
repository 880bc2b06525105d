/*
 * Builds the indicator defaults dialog, with one page for each indicator, brought up by its item
 * code. The constructor does all the building: it ties each control to a field of Defaults through
 * a getter and a setter, and the base class handles storing and refilling. AddMainLine and
 * AddTriggers hold the parts that several pages repeat and take pointers to members, so that one
 * routine serves different fields. The page codes must match those DefaultsItems gives for
 * dlIndicators, and the choice orders must agree with how IndicatorRow words the stored numbers.
 */
#include <QCheckBox>
#include <QGridLayout>
#include <QWidget>

#include "AskDefaultDialogs.h"

namespace {

// The list runs opposite to the stored numbers, where 0 is centred and 1 lagging, so the boxes
// that use it convert with 1 - index.
QStringList Positions() {
    return {QStringLiteral("Lagging"), QStringLiteral("Centred")};
}

} // namespace

TAskDefaultIndicDlg::TAskDefaultIndicDlg(QWidget* owner)
    : TAskDefaultDlg(owner, "TAskDefaultIndicDlg", "Set Indicator Defaults", 7034) {
    using D = TOptChartDefaults;
    QWidget* page = NewPage("ROCPage", {"ROC"});
    QGridLayout* g = NewGroup(page, "ROC line");
    AddWhole(g, "ROCEdit", "&Period", 2, 999, Get(&D::ROCPeriod), Set(&D::ROCPeriod));
    AddMainLine(g, &D::ROCColor, &D::ROCStyle);
    // The table is filled by position and many of its members have the same type, so two swapped
    // fields would still compile. Keep the order of TTriggerFields.
    AddTriggers(page, "Triggers",
                {"ROC", &D::ROCShowHiTrig, &D::ROCHiTrig, &D::ROCShowLoTrig, &D::ROCLoTrig,
                 &D::ROCHiTrigColor, &D::ROCHiTrigStyle, &D::ROCLoTrigColor, &D::ROCLoTrigStyle,
                 0});

    page = NewPage("MomentumPage", {"MOM"});
    g = NewGroup(page, "Momentum line");
    AddWhole(g, "MomPeriodEdit", "&Period", 2, 999, Get(&D::MomPeriod), Set(&D::MomPeriod));
    AddWhole(g, "MomAveEdit", "&Average of", 2, 999, Get(&D::MomAverage), Set(&D::MomAverage));
    // The same subtraction serves both ways: picking "Centred", index 1, stores 0, and a stored 1
    // shows index 0, "Lagging".
    AddChoice(
        g, "MomPosBox", "Po&sition", Positions(), [](const D& d) { return 1 - d.MomPosition; },
        [](D& d, int index) { d.MomPosition = 1 - index; });
    AddMainLine(g, &D::MomColor, &D::MomStyle);
    // Momentum triggers may go down to -100, while the other trigger groups start at 0.
    AddTriggers(page, "Triggers",
                {"Mom", &D::MomShowHiTrig, &D::MomHiTrig, &D::MomShowLoTrig, &D::MomLoTrig,
                 &D::MomHiTrigColor, &D::MomHiTrigStyle, &D::MomLoTrigColor, &D::MomLoTrigStyle,
                 -100});

    page = NewPage("MACDPage", {"MAC"});
    g = NewGroup(page, "MACD line");
    AddWhole(g, "MACDAveEdit", "&Average of", 2, 999, Get(&D::MACDAverage1), Set(&D::MACDAverage1));
    AddWhole(g, "MACDAve2Edit", "Average &2 of", 2, 999, Get(&D::MACDAverage2),
             Set(&D::MACDAverage2));
    AddChoice(
        g, "MACDPosBox", "&Position", Positions(), [](const D& d) { return 1 - d.MACDPosition; },
        [](D& d, int index) { d.MACDPosition = 1 - index; });
    // The index is stored as it is, so the order must stay that of macdTypes in IndicatorRow.
    AddChoice(g, "MACDAveTypeBox", "T&ype",
              {QStringLiteral("Simple"), QStringLiteral("Exponential"),
               QStringLiteral("Triangular"), QStringLiteral("Weighted")},
              Get(&D::MACDType), Set(&D::MACDType));
    AddMainLine(g, &D::MACDColor, &D::MACDStyle);
    // MACD has a single trigger, given as an average and not as a high and low level, so the group
    // is built here and not by AddTriggers.
    g = NewGroup(page, "Trigger");
    AddCheck(g, "MACDShowTrigBox", "A&verage of", Get(&D::MACDShowTrig), Set(&D::MACDShowTrig));
    AddWhole(g, "MACDTrigEdit", "", 1, 999, Get(&D::MACDTrigAve), Set(&D::MACDTrigAve));
    AddLine(g, "MACDTrigLineBtn", "L&ine", Get(&D::MACDTrigColor), Set(&D::MACDTrigColor),
            Get(&D::MACDTrigStyle), Set(&D::MACDTrigStyle));

    page = NewPage("MFIPage", {"MFI"});
    g = NewGroup(page, " Money Flow line ");
    AddWhole(g, "MFIPeriodEdit", "&Period", 2, 999, Get(&D::MoneyFlowPeriod),
             Set(&D::MoneyFlowPeriod));
    AddMainLine(g, &D::MoneyFlowColor, &D::MoneyFlowStyle);
    AddTriggers(page, " Triggers ",
                {"MFI", &D::MoneyShowHiTrig, &D::MoneyFlowHighTrig, &D::MoneyShowLoTrig,
                 &D::MoneyFlowLowTrig, &D::MoneyHiTrigColor, &D::MoneyHiTrigStyle,
                 &D::MoneyLoTrigColor, &D::MoneyLoTrigStyle, 0});

    page = NewPage("ForcePage", {"FOR"});
    g = NewGroup(page, " Force Index line ");
    AddWhole(g, "ForcePeriodEdit", "&Period", 2, 999, Get(&D::ForcePeriod), Set(&D::ForcePeriod));
    AddMainLine(g, &D::ForceColor, &D::ForceStyle);

    page = NewPage("VolumePage", {"VOL"});
    g = NewGroup(page, " Volume lines ");
    AddColour(g, "VolLineUpColorBox", "Line &up", Get(&D::VolumeUpColor), Set(&D::VolumeUpColor));
    AddColour(g, "VolLineDnColorBox", "Line &down", Get(&D::VolumeDownColor),
              Set(&D::VolumeDownColor));
}

// Leaves threeStyles at its default, so an indicator's own line can be solid or dotted but not
// dashed.
void TAskDefaultIndicDlg::AddMainLine(QGridLayout* grid, int TOptChartDefaults::*color,
                                      int TOptChartDefaults::*style) {
    AddLine(grid, "LineBtn", "Lin&e", Get(color), Set(color), Get(style), Set(style));
}

// The order of the calls sets the layout: a number with an empty caption goes beside the check box
// added just before it. The table is needed only during the call, because Get and Set copy the
// member pointers into their functions.
void TAskDefaultIndicDlg::AddTriggers(QWidget* page, const char* title, const TTriggerFields& f) {
    const std::string p = f.Prefix;
    // Prefix "Mom" and "HiTrigEdit" give "MomHiTrigEdit". The string returned is a temporary that
    // lives to the end of the calling statement, so its c_str() serves the Add call but must not
    // be kept in a variable.
    auto name = [&p](const char* rest) { return p + rest; };
    QGridLayout* g = NewGroup(page, title);
    AddCheck(g, name("ShowHiTrigBox").c_str(), "&High trigger [%]", Get(f.ShowHi), Set(f.ShowHi));
    AddWhole(g, name("HiTrigEdit").c_str(), "", f.Minimum, 100, Get(f.Hi), Set(f.Hi));
    AddCheck(g, name("ShowLoTrigBox").c_str(), "&Low trigger [%]", Get(f.ShowLo), Set(f.ShowLo));
    AddWhole(g, name("LoTrigEdit").c_str(), "", f.Minimum, 100, Get(f.Lo), Set(f.Lo));
    AddLine(g, name("HiLineBtn").c_str(), "H&igh line", Get(f.HiColor), Set(f.HiColor),
            Get(f.HiStyle), Set(f.HiStyle));
    AddLine(g, name("LoLineBtn").c_str(), "L&ow line", Get(f.LoColor), Set(f.LoColor),
            Get(f.LoStyle), Set(f.LoStyle));
}
