/*
 * Builds the options page for general presentation settings and applies the user's choices as they
 * are made. ShowOptions copies the globals MiscPres, ChartDefaults and PresentationFont into the
 * controls; the handlers write back to the same globals, and some also update the bars, switches
 * or portfolio update window at once. Changes are then reported through PresOptionsChanged,
 * PresDisplayChanged or both. Changed is the usual route: it clears the Reset tick before
 * reporting, and does nothing while filling_ is set. Reset loads the presets, shows them and then
 * applies them to the running windows.
 */
#include "MiscPresPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "BankSwitch.h"
#include "ColorComboBox.h"
#include "CompanySwitch.h"
#include "DesktopFonts.h"
#include "GeneralSwitch.h"
#include "NumberEdits.h"
#include "OptionPage.h"
#include "PortfolioSwitch.h"
#include "PortfolioUpdateWindow.h"
#include "PresentationOptionsDialog.h"
#include "QtText.h"

namespace {

// Makes a whole-number edit limited to 0 up to maximum. Three digits are enough for the largest
// limit passed here, 100.
TNumberEdit* WholeEdit(QWidget* parent, const char* name, int maximum) {
    auto* edit = new TNumberEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetIntegerOnly(true);
    edit->SetShowZeroValue(true);
    edit->SetMinValue(0);
    edit->SetMaxValue(maximum);
    edit->SetDigits(3);
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 8);
    return edit;
}

// The order of items matters to callers: the tool bar and file bar handlers store the chosen index
// itself, so "Below Single bar" is kept as 2. Reordering the texts would change the meaning of
// stored settings.
QComboBox* ChoiceBox(QWidget* parent, const char* name, const QStringList& items) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    return box;
}

// Does nothing when there is no portfolio update window. The option must already be in MiscPres,
// as no value is passed along.
void TakeAllSecurities() {
    if (TEnterPortPrices* update = PortfolioUpdateWindow()) update->ApplyShowAllOption();
}

} // namespace

TOptionsMiscPres::TOptionsMiscPres(QWidget* owner) : TChildForm(owner) {
    setObjectName(QStringLiteral("TOptionsMiscPres"));
    ApplyClassicFont(*this);
    heading_ = PageHeading("Miscellaneous:");

    QGridLayout* pres = nullptr;
    QGroupBox* presGroup = TitledGroup(" Presentation ", pres);
    // The hint box must stay first: SetHintText finds it as the front of boxes_, which AddBox
    // fills in this order. The other rows may be moved freely, as BoxClick recognises them by
    // their option.
    const struct {
        const char* Name;
        const char* Caption;
        bool TOptMiscPres::*Option;
    } boxes[] = {
        {"ShowHintAtButton", "Show &hints at controls", &TOptMiscPres::Hint},
        {"ShowTotalBox", "Show &total portfolio value on update", &TOptMiscPres::Total},
        {"ShowAllSecuritiesBox", "Show &all securities on update", &TOptMiscPres::AllSecurities},
        {"HideStopBox", "Hide stop &loss indicator if sold", &TOptMiscPres::Stop},
        {"ShowSpouseBox", "Attribute share transfers to spouse", &TOptMiscPres::ShowSpouse},
        {"SmartScrollBox", "S&mart scrolling on reports", &TOptMiscPres::Scroll},
        {"SystemColorsBox", "Use system &colors", &TOptMiscPres::SystemColors},
        {"ShowFIDBox", "Show F&oreign Income Dividends [FID]", &TOptMiscPres::ShowFID},
    };
    int row = 0;
    for (const auto& b : boxes)
        pres->addWidget(AddBox(b.Name, b.Caption, b.Option), row++, 0);

    QGridLayout* title = nullptr;
    QGroupBox* titleGroup = TitledGroup(" Title font ", title);
    sample_ = new QLabel(QStringLiteral("Sample Title:"));
    sample_->setObjectName(QStringLiteral("SampleLabel"));
    auto* fontBtn = new QPushButton(QStringLiteral("Edit"));
    fontBtn->setObjectName(QStringLiteral("TitleFontBtn"));
    // The desktop's font dialog offers no colour: the title's colour is chosen beside it.
    titleColor_ = StandardColourBox(*this, "TitleColorBox");
    title->addWidget(sample_, 0, 0, 1, 2);
    title->addWidget(fontBtn, 0, 2, Qt::AlignRight);
    title->addWidget(BuddyLabel("Colo&ur", titleColor_), 1, 0);
    title->addWidget(titleColor_, 1, 1);
    title->setColumnStretch(1, 1);
    connect(fontBtn, &QPushButton::clicked, this, &TOptionsMiscPres::TitleFontBtnClick);
    // Qt emits activated for a choice by the user but not when code sets the current item, so
    // ShowOptions does not set off these handlers.
    connect(titleColor_, &QComboBox::activated, this, &TOptionsMiscPres::TitleColorBoxChange);

    QGridLayout* bars = nullptr;
    QGroupBox* barsGroup = TitledGroup(" Tool bar ", bars);
    toolBarBox_ = ChoiceBox(this, "ToolBarBox", {"Single bar", "Tabbed bars"});
    fileBarBox_ =
        ChoiceBox(this, "FileBarBox",
                  {"Do not show", "Above Single bar", "Below Single bar", "Bottom of screen"});
    bars->addWidget(BuddyLabel("&Bar style", toolBarBox_), 0, 0);
    bars->addWidget(toolBarBox_, 0, 1);
    bars->addWidget(BuddyLabel("&File bar", fileBarBox_), 1, 0);
    bars->addWidget(fileBarBox_, 1, 1);
    connect(toolBarBox_, &QComboBox::activated, this, &TOptionsMiscPres::ToolBarBoxChange);
    connect(fileBarBox_, &QComboBox::activated, this, &TOptionsMiscPres::FileBarBoxChange);

    QGridLayout* charts = nullptr;
    QGroupBox* chartsGroup = TitledGroup(" Charts ", charts);
    printLandBox_ = new QCheckBox(QStringLiteral("Print charts la&ndscape"));
    printLandBox_->setObjectName(QStringLiteral("PrintLandBox"));
    printColorBox_ = new QCheckBox(QStringLiteral("Print charts in &colour"));
    printColorBox_->setObjectName(QStringLiteral("PrintColorBox"));
    maxSlicesEdit_ = WholeEdit(this, "MaxSlicesEdit", 100);
    charts->addWidget(printLandBox_, 0, 0, 1, 2);
    charts->addWidget(printColorBox_, 1, 0, 1, 2);
    charts->addWidget(BuddyLabel("Max &slices in bar/pie charts", maxSlicesEdit_->InnerEdit()), 2,
                      0);
    charts->addWidget(maxSlicesEdit_, 2, 1);
    // The print choices live in ChartDefaults as 1 or 0, not as bool fields of TOptMiscPres, so
    // they cannot go through AddBox and BoxClick.
    connect(printLandBox_, &QCheckBox::clicked, this, [this](bool on) {
        ChartDefaults.Landscape = on ? 1 : 0;
        Changed();
    });
    connect(printColorBox_, &QCheckBox::clicked, this, [this](bool on) {
        ChartDefaults.Color = on ? 1 : 0;
        Changed();
    });
    connect(maxSlicesEdit_, &TNumberEdit::OnExit, this, &TOptionsMiscPres::MaxSlicesEditExit);

    QGridLayout* returns = nullptr;
    QGroupBox* returnsGroup = TitledGroup(" Return on investment ", returns);
    minDaysEdit_ = WholeEdit(this, "MinDaysEdit", 99);
    returns->addWidget(BuddyLabel("I&nclude new purchase after", minDaysEdit_->InnerEdit()), 0, 0);
    returns->addWidget(minDaysEdit_, 0, 1);
    returns->addWidget(new QLabel(QStringLiteral("days")), 0, 2);
    returns->setColumnStretch(3, 1);
    connect(minDaysEdit_, &TNumberEdit::OnExit, this, &TOptionsMiscPres::MinDaysEditExit);

    resetBox_ = new QCheckBox(QStringLiteral("&Reset"));
    resetBox_->setObjectName(QStringLiteral("ResetBox"));
    resetBox_->setToolTip(QStringLiteral("Reset answers to standard values"));
    connect(resetBox_, &QCheckBox::clicked, this, &TOptionsMiscPres::ResetBoxClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(presGroup);
    layout->addWidget(titleGroup);
    layout->addWidget(barsGroup);
    layout->addWidget(chartsGroup);
    layout->addWidget(returnsGroup);
    layout->addWidget(resetBox_);
    layout->addStretch(1);
    // Needs every control in place, and the hint box in boxes_, so it ends the construction.
    ShowOptions();
}

// Ties a box to the MiscPres field it edits. ShowOptions reads the pair to set the tick and
// BoxClick uses it to store the answer.
QCheckBox* TOptionsMiscPres::AddBox(const char* name, const char* caption,
                                    bool TOptMiscPres::*option) {
    auto* box = new QCheckBox(QString::fromLatin1(caption), this);
    box->setObjectName(QString::fromLatin1(name));
    boxes_.push_back({box, option});
    // The pair is captured by value: a reference into boxes_ would dangle once a later push_back
    // moved the vector's storage.
    connect(box, &QCheckBox::clicked, this, [this, field = boxes_.back()] { BoxClick(field); });
    return box;
}

// Filling the controls changes nothing: only the user's own edits count as changes.
void TOptionsMiscPres::ShowOptions() {
    filling_ = true;
    for (const TBoxField& field : boxes_)
        field.Box->setChecked(MiscPres.*field.Option);
    toolBarBox_->setCurrentIndex(MiscPres.ToolBarStyle);
    fileBarBox_->setCurrentIndex(MiscPres.FileBarPosition);
    // Any stored value other than 1 shows as unticked.
    printLandBox_->setChecked(ChartDefaults.Landscape == 1);
    printColorBox_->setChecked(ChartDefaults.Color == 1);
    maxSlicesEdit_->SetIntAmount(MiscPres.Slices);
    minDaysEdit_->SetIntAmount(MiscPres.ReturnMinDays);
    ShowTitleFont();
    // Must follow the loop over boxes_, because the text depends on the tick just set.
    SetHintText();
    filling_ = false;
}

// Draws the page heading and the sample in the current title font and selects its colour, so the
// user sees the effect of a choice at once.
void TOptionsMiscPres::ShowTitleFont() {
    ApplyPresentationFont(*heading_);
    ApplyPresentationFont(*sample_);
    titleColor_->SetCurrentColor(PresentationFont.Color);
}

void TOptionsMiscPres::SetHintText() {
    QCheckBox* hint = boxes_.front().Box;
    // The word "here" marks the place where hints now appear. Ticked gives "Show this hint here at
    // control or at bottom of screen"; unticked gives "Show this hint at control or here at bottom
    // of screen".
    hint->setToolTip(QStringLiteral("Show this hint ") +
                     (hint->isChecked() ? QStringLiteral("here at control or")
                                        : QStringLiteral("at control or here")) +
                     QStringLiteral(" at bottom of screen"));
}

void TOptionsMiscPres::Changed() {
    if (filling_) return;
    resetBox_->setChecked(false);
    PresOptionsChanged();
}

void TOptionsMiscPres::BoxClick(const TBoxField& field) {
    // Stored before anything else, since the refresh calls below are not handed the new value.
    MiscPres.*field.Option = field.Box->isChecked();
    // Hints are reported as a display change alone, so this branch clears the Reset tick itself
    // and returns before Changed would report an options change.
    if (field.Option == &TOptMiscPres::Hint) {
        SetHintText();
        resetBox_->setChecked(false);
        PresDisplayChanged();
        return;
    }
    // These options affect something already on screen or calculated, so each triggers its own
    // update. Boxes without a line here are just stored and reported.
    if (field.Option == &TOptMiscPres::AllSecurities) TakeAllSecurities();
    if (field.Option == &TOptMiscPres::Total)
        if (TEnterPortPrices* update = PortfolioUpdateWindow()) update->RefreshWindow();
    if (field.Option == &TOptMiscPres::Stop) TPortSwitch::Instance().RecalcStopLossAlarms();
    if (field.Option == &TOptMiscPres::Scroll) TGenSwitch::Instance().RefreshAllSwitches();
    Changed();
}

void TOptionsMiscPres::ToolBarBoxChange(int index) {
    // A negative index means that no item is selected. The same index arrives when the user picks
    // the current item again, and the bar is then left alone.
    if (index < 0 || index == MiscPres.ToolBarStyle) return;
    MiscPres.ToolBarStyle = index;
    TGenSwitch::Instance().SetToolBarStyle(index);
    Changed();
}

void TOptionsMiscPres::FileBarBoxChange(int index) {
    // The same two cases are turned away as for the tool bar, so the file bar is not placed again
    // without need.
    if (index < 0 || index == MiscPres.FileBarPosition) return;
    MiscPres.FileBarPosition = index;
    TGenSwitch::Instance().SetFileBarPosition(index);
    Changed();
}

void TOptionsMiscPres::MaxSlicesEditExit() {
    // Merely leaving the edit is no change; without this test each exit would clear the Reset tick
    // and report one.
    if (maxSlicesEdit_->IntAmount() == MiscPres.Slices) return;
    MiscPres.Slices = maxSlicesEdit_->IntAmount();
    Changed();
}

// Stored as the other numbers are: a changed number of days is kept with the options.
void TOptionsMiscPres::MinDaysEditExit() {
    if (minDaysEdit_->IntAmount() == MiscPres.ReturnMinDays) return;
    MiscPres.ReturnMinDays = minDaysEdit_->IntAmount();
    Changed();
}

void TOptionsMiscPres::TitleFontBtnClick() {
    QFontDialog dialog(ToQFont(PresentationFont), this);
    dialog.setObjectName(QStringLiteral("TitleFontDialog"));
    // Cancelling leaves PresentationFont untouched, as nothing is written before this point.
    if (dialog.exec() != QDialog::Accepted) return;
    const QFont font = dialog.selectedFont();
    PresentationFont.Name = FromQString(font.family());
    // Keeps titles between 12 and 30 points: a choice of 8 becomes 12 and 48 becomes 30. A font
    // sized in pixels reports -1 in Qt and so also becomes 12.
    PresentationFont.Size = std::clamp(font.pointSize(), 12, 30);
    PresentationFont.Bold = font.bold();
    PresentationFont.Italic = font.italic();
    PresentationFont.Underline = font.underline();
    // The sample and heading are redrawn before the change is reported both as an option and as a
    // display change.
    ShowTitleFont();
    PresOptionsChanged();
    PresDisplayChanged();
}

// The colour belongs to the title font, as the font dialog's own choice would.
void TOptionsMiscPres::TitleColorBoxChange() {
    PresentationFont.Color = titleColor_->CurrentColor();
    ShowTitleFont();
    PresOptionsChanged();
    PresDisplayChanged();
}

// Brings the running program in line with MiscPres after many options changed at once. The single
// handlers do this for their own option; a reset bypasses them, so the bars, the securities list
// and the switches are all updated here.
void TOptionsMiscPres::ApplyBars() {
    TGenSwitch::Instance().SetFileBarPosition(MiscPres.FileBarPosition);
    TGenSwitch::Instance().SetToolBarStyle(MiscPres.ToolBarStyle);
    TakeAllSecurities();
    TGenSwitch::Instance().RefreshAllSwitches();
}

// Every click restores the presets; the print choices are the user's and stay.
void TOptionsMiscPres::ResetBoxClick() {
    DefaultMiscPres(MiscPres);
    DefaultPresFont(PresentationFont);
    // The controls are filled from the presets just loaded. ChartDefaults was not passed to either
    // call, so the print boxes show the user's choices again.
    ShowOptions();
    ApplyBars();
    // A click on a ticked box unticks it, so the tick is put back: the page is at its presets
    // after every click.
    resetBox_->setChecked(true);
    // Called directly, because Changed would remove the tick that was just set.
    PresOptionsChanged();
}
