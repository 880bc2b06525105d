/*
 * Builds the point and figure page and the Kagi page, binding their controls to `Defaults` with
 * the helpers of the base dialog. Storing a value refills the controls, which is how a scheme
 * changes the colour boxes beside it and how the percent sign follows its check box.
 */
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>

#include "AskDefaultDialogs.h"

namespace {

// Row numbers in the colour boxes, as the schemes store them in the fields those boxes use.
constexpr int Black = 0, Green = 2, Red = 9, Blue = 12;

} // namespace

TAskDefaultDiagsDlg::TAskDefaultDiagsDlg(QWidget* owner)
    : TAskDefaultDlg(owner, "TAskDefaultDiagsDlg", "Set Diagram Defaults", 7035) {
    using D = TOptChartDefaults;
    const std::vector<TScheme> schemes = {
        {"Red / Green", Green, Red}, {"Red / Blue", Blue, Red}, {"Black / Black", Black, Black}};
    // The unit beside a step, shown while the step is a percentage.
    auto addUnit = [this](QGridLayout* g, bool D::*percent) {
        auto* unit = new QLabel(QStringLiteral("[%]"), this);
        g->addWidget(unit, 0, 2);
        // The fill runs long after this helper has returned, so it captures the label and the
        // member pointer by value. Ticking the percentage box stores the flag and refills, and the
        // sign appears at once.
        AddFill([this, unit, percent] { unit->setVisible(Defaults.*percent); });
    };

    QWidget* page = NewPage("PAFPage", {"PAF"});
    QGridLayout* g = NewGroup(page, "Point and Figure");
    AddWhole(g, "PAFStepEdit", "Step &size", 1, 999, Get(&D::PAFStep), Set(&D::PAFStep));
    addUnit(g, &D::PAFStepPC);
    AddWhole(g, "PAFRevEdit", "Steps to re&verse", 1, 999, Get(&D::PAFBoxes), Set(&D::PAFBoxes));
    AddCheck(g, "PAFStepPerCentBox", "St&ep as percentage of value", Get(&D::PAFStepPC),
             Set(&D::PAFStepPC));
    g = NewGroup(page, "Colours");
    AddColour(g, "PAFUpColorBox", "Line &up", Get(&D::PAFUpColor), Set(&D::PAFUpColor));
    AddColour(g, "PAFDnColorBox", "Line &down", Get(&D::PAFDownColor), Set(&D::PAFDownColor));
    AddScheme(g, "PAFColorSchemeBox", schemes, Set(&D::PAFUpColor), Set(&D::PAFDownColor),
              Get(&D::PAFUpColor), Get(&D::PAFDownColor));
    // The row number itself is stored as the style: 0 for the chevron, 1 for the other.
    g = NewGroup(page, "&Line");
    AddChoice(g, "PAFTypeBox", "&Type", {QStringLiteral("Chevron"), QStringLiteral("O and  X")},
              Get(&D::PAFStyle), Set(&D::PAFStyle));

    page = NewPage("KagiPage", {"KAG"});
    g = NewGroup(page, "Kagi");
    AddWhole(g, "KagiStepEdit", "Step &size", 1, 999, Get(&D::KagiStep), Set(&D::KagiStep));
    addUnit(g, &D::KagiStepPC);
    AddCheck(g, "KagiStepPerCentBox", "St&ep as percentage of value", Get(&D::KagiStepPC),
             Set(&D::KagiStepPC));
    g = NewGroup(page, "Colours");
    AddColour(g, "KagiUpColorBox", "Line &up", Get(&D::KagiUpColor), Set(&D::KagiUpColor));
    AddColour(g, "KagiDnColorBox", "Line &down", Get(&D::KagiDownColor), Set(&D::KagiDownColor));
    AddScheme(g, "KagiColorSchemeBox", schemes, Set(&D::KagiUpColor), Set(&D::KagiDownColor),
              Get(&D::KagiUpColor), Get(&D::KagiDownColor));
    g = NewGroup(page, "&Line");
    // The field is a flag while the box has rows, so the two are converted: true shows row 0,
    // "Thick/Thin", and false row 1, "Thin". Reordering the entries would reverse the meaning of
    // the stored flag.
    AddChoice(
        g, "KagiThickBox", "&Thickness", {QStringLiteral("Thick/Thin"), QStringLiteral("Thin")},
        [](const D& d) { return d.KagiThick ? 0 : 1; },
        [](D& d, int index) { d.KagiThick = index == 0; });
}
