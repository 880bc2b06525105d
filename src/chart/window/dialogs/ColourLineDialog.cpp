/*
 * Builds and runs the modal dialog that edits one line's colour and pen style. The caller fills
 * the public fields first; showEvent then goes through FormShow, which places the window and loads
 * both boxes from those fields. After that a user's pick in a box goes straight back into Colour
 * or Style, so the fields hold the running choice. PickColourLine wraps the whole cycle for a
 * button and copies the fields out only after OK.
 */
#include "ColourLineDialog.h"

#include <vector>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPoint>
#include <QPushButton>
#include <QVBoxLayout>

#include "ChartColors.h"
#include "ColorComboBox.h"
#include "DesktopFonts.h"
#include "HelpTopic.h"
#include "WindowPlace.h"

namespace {

constexpr int HelpContext = 7017;
// The colour boxes offer the table's colours up to white.
constexpr int OfferedColours = 16;

struct TStyleEntry {
    const char* Caption;
    uint8_t Style;
};

// The order here is the order in the box and differs from the style numbers, so an index can't
// stand in for a style: in list 6, Dashed sits at index 2 but is style 1. StyleListName words the
// hint for the same list numbers, so the two have to change together.
std::vector<TStyleEntry> StyleEntries(int list) {
    if (list == 3) return {{"Dotted", 2}, {"Dashed", 1}};
    if (list == 6) return {{"Solid", 0}, {"Dotted", 2}, {"Dashed", 1}};
    return {{"Solid", 0}, {"Dotted", 2}};
}

const char* StyleListName(int list) {
    if (list == 3) return "Dotted or dashed";
    if (list == 6) return "Solid, dotted or dashed";
    return "Solid or dotted";
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

TSetColoursDlg::TSetColoursDlg(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TSetColoursDlg"));
    setWindowTitle(QStringLiteral("Set Colour / Line"));
    auto* group = new QGroupBox(QStringLiteral(" Line "), this);
    group->setObjectName(QStringLiteral("LineBox"));
    colorBox_ = new TColorComboBox(group);
    colorBox_->setObjectName(QStringLiteral("ColorBox"));
    for (int i = 0; i < OfferedColours; ++i)
        colorBox_->addItem(QString::fromLatin1(ChartColorTable[static_cast<size_t>(i)].Name));
    colorLabel_ = new QLabel(QStringLiteral("&Colour"), group);
    colorLabel_->setObjectName(QStringLiteral("LColour"));
    colorLabel_->setBuddy(colorBox_);
    typeBox_ = new QComboBox(group);
    typeBox_->setObjectName(QStringLiteral("TypeBox"));
    typeLabel_ = new QLabel(QStringLiteral("&Style"), group);
    typeLabel_->setObjectName(QStringLiteral("LType"));
    typeLabel_->setBuddy(typeBox_);
    auto* fields = new QGridLayout(group);
    fields->addWidget(colorLabel_, 0, 0);
    fields->addWidget(colorBox_, 0, 1);
    fields->addWidget(typeLabel_, 1, 0);
    fields->addWidget(typeBox_, 1, 1);

    QPushButton* ok = Button(this, "OKBtn", QStringLiteral("OK"));
    ok->setDefault(true);
    QPushButton* cancel = Button(this, "CancelBtn", QStringLiteral("Cancel"));
    QPushButton* help = Button(this, "HelpBtn", QStringLiteral("&Help"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {ok, cancel, help})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [] { ShowHelpTopic(HelpContext); });
    // activated fires for user picks only, so the filling done in FormShow does not write back
    // into the fields.
    connect(colorBox_, &QComboBox::activated, this, &TSetColoursDlg::ColorBoxChange);
    connect(typeBox_, &QComboBox::activated, this, &TSetColoursDlg::TypeBoxChange);
}

void TSetColoursDlg::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TSetColoursDlg::FormShow() {
    ApplyClassicFont(*this);
    adjustSize();
    // Left alone decides: when it is 0, Top is ignored.
    if (Left == 0) {
        CentreDialog(*this);
    } else {
        move(Left, Top);
        KeepOnWorkArea(*this);
    }
    // FormShow runs at every show, so entries of an earlier show go first.
    typeBox_->clear();
    const std::vector<TStyleEntry> entries = StyleEntries(StyleList);
    int selected = -1;
    for (const TStyleEntry& entry : entries) {
        // count() is the index this entry is about to get. With list 3 and style 1, Dashed matches
        // when one entry is already there, so selected becomes 1. A style the list lacks, such as
        // solid in list 3, leaves -1: the box shows no choice and Style keeps its value unless the
        // user picks one.
        if (entry.Style == Style) selected = typeBox_->count();
        typeBox_->addItem(QString::fromLatin1(entry.Caption), entry.Style);
    }
    const QString hint =
        QStringLiteral("Select style: ") + QString::fromLatin1(StyleListName(StyleList));
    typeBox_->setToolTip(hint);
    typeLabel_->setToolTip(hint);
    colorBox_->SetCurrentColor(Colour);
    typeBox_->setCurrentIndex(selected);
    colorLabel_->setVisible(ShowColour);
    colorBox_->setVisible(ShowColour);
    typeLabel_->setVisible(ShowStyle);
    typeBox_->setVisible(ShowStyle);
}

void TSetColoursDlg::ColorBoxChange(int index) {
    // Keeps the table lookup within the entries the constructor added.
    if (index >= 0 && index < OfferedColours)
        Colour = ChartColorTable[static_cast<size_t>(index)].Value;
}

void TSetColoursDlg::TypeBoxChange(int index) {
    // The style is read from the entry's item data, stored there by FormShow.
    if (index >= 0) Style = static_cast<uint8_t>(typeBox_->itemData(index).toInt());
}

bool PickColourLine(QWidget* owner, QWidget* button, int32_t& colour, uint8_t& style,
                    uint8_t styleList, bool withStyle) {
    TSetColoursDlg dialog(owner);
    const QPoint corner = button->mapToGlobal(QPoint(button->width(), 0));
    // Measured from the button's top right corner: a corner at (300, 200) puts the dialog at (320,
    // 160).
    dialog.Left = corner.x() + 20;
    dialog.Top = corner.y() - 40;
    dialog.Colour = colour;
    dialog.Style = style;
    dialog.StyleList = styleList;
    dialog.ShowStyle = withStyle;
    const bool ok = dialog.exec() == QDialog::Accepted;
    if (ok) {
        colour = dialog.Colour;
        // With the style row hidden the caller's style stays untouched, even after OK.
        if (withStyle) style = dialog.Style;
    }
    return ok;
}
