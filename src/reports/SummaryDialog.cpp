/*
 * Moves a summary report's style, scope and subdivision choices between its variables and the
 * dialog's lists. BuildLayout creates the widgets and must run first; LoadLists then fills them at
 * a showing, and StoreLists writes them back. choices_ holds references, so whatever is assigned
 * to it reaches the report's variables at once. ApplyGroupingRule keeps the subdivision lists in
 * step with the style after a load, a reset or a user's choice.
 */
#include "SummaryDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "Portfolio.h"
#include "QtText.h"
#include "SummaryDialogRules.h"

TSummaryDialog::TSummaryDialog(QWidget* parent, const TSummaryChoices& choices, bool historic,
                               int helpContext)
    : TSpecifySummaryDialog(parent, helpContext), choices_(choices), historic_(historic) {}

void TSummaryDialog::BuildLayout(QWidget* dateGroup, QWidget* extraGroup) {
    auto* summaryBox = new QGroupBox(" Summary ");
    summaryBox->setObjectName("SummaryBox");
    auto* summaryGrid = new QGridLayout(summaryBox);
    summaryStyle_ = AddList(summaryGrid, 0, "SummaryStyle", "St&yle",
                            "Select preset style of report (ie. content of columns)");

    auto* layoutBox = new QGroupBox(" Layout ");
    layoutBox->setObjectName("LayoutBox");
    auto* layoutGrid = new QGridLayout(layoutBox);
    const QString hint = "Report may be undivided or subdivided by type of security, etc";
    subdivide1_ = AddList(layoutGrid, 0, "Subdivide1", "Subdivide by &1", hint, &subdivide1Label_);
    subdivide2_ =
        AddList(layoutGrid, 1, "Subdivide2", historic_ ? "Subdivide by 2" : "Subdivide by &2", hint,
                &subdivide2Label_);

    QHBoxLayout* buttons = MakeButtonRow();
    resetBox_->setChecked(true);
    resetBox_->setToolTip(historic_ ? "Set all answers to preset values (usually  All Entries)"
                                    : "Set all answers to preset values (usually <All Entries> )");
    LayOutColumns(this, {summaryBox, scope_.Box(), layoutBox}, {dateGroup, extraGroup}, buttons);

    // QComboBox emits activated only for a choice made by the user, so setCurrentIndex in
    // LoadLists and ResetLists does not untick the Reset box.
    for (QComboBox* list : {summaryStyle_, subdivide1_, subdivide2_})
        connect(list, &QComboBox::activated, this, &TSummaryDialog::SummaryStyleChange);
    // The target is worked out when focus moves, because the fourth style disables the subdivision
    // lists and focus must then go straight to OK.
    scope_.MoveFocusThrough(summaryStyle_, [this] {
        return subdivide1_->isEnabled() ? static_cast<QWidget*>(subdivide1_) : okBtn_;
    });
    MoveFocusOnEnter(subdivide1_, [this] { return subdivide2_; });
    MoveFocusOnEnter(subdivide2_, [this] { return okBtn_; });
}

void TSummaryDialog::showEvent(QShowEvent* event) {
    // The base class runs FormActivate here, so the lists have to be filled before the size is
    // taken.
    TSpecifySummaryDialog::showEvent(event);
    // The lists were filled just now: the dialog takes the room their entries need.
    adjustSize();
}

void TSummaryDialog::ClearLists() {
    TSpecifySummaryDialog::ClearLists();
    subdivide1_->clear();
    subdivide2_->clear();
}

void TSummaryDialog::LoadLists() {
    scope_.Fill(CurrentPortfolio, choices_.Type, choices_.BusSector, choices_.GeoSector);
    // Either call leaves its texts in the shared ChoiceList.Strings, which is copied into the list
    // straight away.
    if (historic_)
        ChoiceList.FillHistoricStyles();
    else
        ChoiceList.FillCurrentStyles();
    summaryStyle_->clear();
    for (const std::string& text : ChoiceList.Strings)
        summaryStyle_->addItem(ToQString(text));
    // The stored style counts from 1 and the rows from 0: 1 selects row 0, 4 row 3, and a stray 0
    // or 9 is held to row 0 or 3.
    summaryStyle_->setCurrentIndex(std::clamp(choices_.Style - 1, 0, 3));
    CurrentPortfolio.BuildChoiceList(19);
    for (QComboBox* list : {subdivide1_, subdivide2_}) {
        list->clear();
        for (const std::string& text : CurrentPortfolio.Choices)
            list->addItem(ToQString(text));
    }
    subdivide1_->setCurrentIndex(choices_.Subdivide1);
    subdivide2_->setCurrentIndex(choices_.Subdivide2);
    ApplyGroupingRule();
}

void TSummaryDialog::StoreLists() {
    choices_.Type = scope_.Type();
    choices_.Captions[1] = scope_.Caption(0);
    choices_.BusSector = scope_.BusSector();
    choices_.Captions[2] = scope_.Caption(1);
    choices_.GeoSector = scope_.GeoSector();
    choices_.Captions[3] = scope_.Caption(2);
    // With nothing selected currentIndex is -1, so 0 is stored, which LoadLists clamps back to the
    // first row.
    choices_.Style = summaryStyle_->currentIndex() + 1;
    // Captions[0] is the style and 1 to 3 the scope lists, whose own captions count from 0. The
    // style's text is cut to 24 characters.
    choices_.Captions[0] = FromQString(summaryStyle_->currentText()).substr(0, 24);
    // An empty selection (-1) counts as row 0. TidyGroupings works on the pair before either value
    // is stored.
    int first = std::max(0, subdivide1_->currentIndex());
    int second = std::max(0, subdivide2_->currentIndex());
    TidyGroupings(first, second);
    choices_.Subdivide1 = first;
    choices_.Subdivide2 = second;
}

bool TSummaryDialog::ListsAtFirst() const {
    return scope_.AllAtFirst() && summaryStyle_->currentIndex() == 0 &&
           subdivide1_->currentIndex() == 0 && subdivide2_->currentIndex() == 0;
}

void TSummaryDialog::ResetLists() {
    scope_.SelectFirst();
    summaryStyle_->setCurrentIndex(0);
    subdivide1_->setCurrentIndex(0);
    subdivide2_->setCurrentIndex(0);
    // Needed explicitly, as setting the rows in code does not run SummaryStyleChange; it enables
    // the subdivision lists again if the fourth style had disabled them.
    ApplyGroupingRule();
}

void TSummaryDialog::ApplyGroupingRule() {
    // The fourth style's columns leave no room for groups: both go at once, even on Cancel.
    const bool grouped = summaryStyle_->currentIndex() < 3;
    for (QWidget* w : std::initializer_list<QWidget*>{subdivide1_, subdivide2_, subdivide1Label_,
                                                      subdivide2Label_})
        w->setEnabled(grouped);
    if (!grouped) {
        subdivide1_->setCurrentIndex(0);
        subdivide2_->setCurrentIndex(0);
        choices_.Subdivide1 = choices_.Subdivide2 = 0;
    }
}

// Connected to the style and both subdivision lists; any choice in them means the answers are no
// longer the preset ones.
void TSummaryDialog::SummaryStyleChange() {
    ApplyGroupingRule();
    UntickReset();
}
