/*
 * Supplies the parts from which the report dialogs are put together: labelled lists, the scope
 * lists, the Reset box, button rows and a two-column layout. TScopeLists translates between list
 * positions and the portfolio's type and sector numbers. Fill selects the entries for given
 * numbers, and Type and SectorNumber read the numbers back through the same Order arrays, so the
 * portfolio has to stay alive and its order unchanged in between. The button rows run the dialog's
 * own OK function first and accept the dialog only if it returns true.
 */
#include "DialogParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "EditKeys.h"
#include "EntryFields.h"
#include "HelpTopic.h"
#include "Portfolio.h"
#include "QtText.h"

void FillList(QComboBox* list, const std::vector<std::string>& texts) {
    list->clear();
    for (const std::string& text : texts)
        list->addItem(ToQString(text));
}

QComboBox* AddList(QGridLayout* grid, int row, const char* name, const QString& label,
                   const QString& hint, QLabel** labelOut) {
    auto* list = new QComboBox;
    list->setObjectName(name);
    list->setMaxVisibleItems(12);
    // Filled when the dialog opens: the list grows to show its longest entry whole.
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    list->setToolTip(hint);
    auto* text = new QLabel(label);
    // The buddy lets the label's & shortcut move the focus to the list.
    text->setBuddy(list);
    grid->addWidget(text, row, 0);
    grid->addWidget(list, row, 1);
    if (labelOut) *labelOut = text;
    return list;
}

// The target is asked for when Enter is pressed, so it may depend on the dialog's state at that
// moment.
void MoveFocusOnEnter(QWidget* list, std::function<QWidget*()> next) {
    OnEnter(list, [next = std::move(next)] { SetFocusSafe(next()); });
}

void ConnectResetBox(QCheckBox* box, std::function<void()> reset) {
    // Uses clicked, so a tick set from code does not run the reset.
    QObject::connect(box, &QCheckBox::clicked, box, [box, reset = std::move(reset)] {
        if (box->isChecked()) reset();
        // The reset may untick the box through the controls it changes, and a click on a ticked
        // box unticks it too. While the box has the focus the tick is put back, so it goes only
        // when some other control is changed.
        if (box->hasFocus()) box->setChecked(true);
    });
}

TScopeLists::TScopeLists(QWidget* parent, int firstRow)
    : box_(new QGroupBox(" Scope ", parent)), grid_(new QGridLayout(box_)) {
    box_->setObjectName("ScopeBox");
    lists_[0] = AddList(grid_, firstRow, "SecurityType", "Type of s&ecurity",
                        "Include All Entries or just one type");
    lists_[1] = AddList(grid_, firstRow + 1, "BusinessSector", "&Business sector",
                        "Include All Entries or just one sector");
    lists_[2] = AddList(grid_, firstRow + 2, "GeographicSector", "&Geographic sector",
                        "Include All Entries or just one sector");
}

void TScopeLists::Fill(TPortfolio& portfolio, int type, int busSector, int geoSector) {
    portfolio_ = &portfolio;
    for (int list = 0; list < 3; ++list) {
        // The scope lists 0, 1 and 2 ask for choice lists 8, 9 and 10. Each call refills
        // portfolio.Choices, so the texts are copied before the next one.
        portfolio.BuildChoiceListAll(8 + list);
        FillList(lists_[static_cast<size_t>(list)], portfolio.Choices);
    }
    const TInstruments& types = *portfolio.Instruments;
    // Position 0 is the entry for all types, and Order counts from 1, so a type at Order[3] is
    // list position 3. A type that is not found stays at 0, which means all.
    int position = 0;
    for (int i = 1; i <= types.Count; ++i)
        if (types.Order[static_cast<size_t>(i)] == type) position = i;
    lists_[0]->setCurrentIndex(type == 0 ? 0 : position);
    for (int list = 1; list <= 2; ++list) {
        const TSectors& sectors = portfolio.SectorList(list);
        const int number = list == 1 ? busSector : geoSector;
        // Sectors have one more fixed entry: -1 (all) is position 0 and 0 is position 1. A sector
        // at Order[3] is therefore position 4, and a number that is not found falls back to 0, all
        // sectors.
        int at = number == -1 ? 0 : number == 0 ? 1 : 0;
        for (int i = 1; number > 0 && i <= sectors.Count; ++i)
            if (sectors.Order[static_cast<size_t>(i)] == number) at = i + 1;
        lists_[static_cast<size_t>(list)]->setCurrentIndex(at);
    }
}

// Empty lists have index -1, which Type, SectorNumber and AllAtFirst treat like the first entry.
void TScopeLists::Clear() {
    for (QComboBox* list : lists_)
        list->clear();
}

int TScopeLists::Type() const {
    const int at = lists_[0]->currentIndex();
    if (at <= 0 || portfolio_ == nullptr) return 0;
    return portfolio_->Instruments->Order[static_cast<size_t>(at)];
}

// Undoes the shift made in Fill: position 4 reads Order[3], position 1 gives 0, and position 0 or
// an empty list gives -1.
int TScopeLists::SectorNumber(int list) const {
    const int at = lists_[static_cast<size_t>(list)]->currentIndex();
    if (at <= 0) return -1;
    if (at == 1 || portfolio_ == nullptr) return 0;
    return portfolio_->SectorList(list).Order[static_cast<size_t>(at - 1)];
}

int TScopeLists::BusSector() const {
    return SectorNumber(1);
}

int TScopeLists::GeoSector() const {
    return SectorNumber(2);
}

// Keeps at most the first 24 chars; a shorter caption comes back whole.
std::string TScopeLists::Caption(int list) const {
    return FromQString(lists_[static_cast<size_t>(list)]->currentText()).substr(0, 24);
}

bool TScopeLists::AllAtFirst() const {
    for (QComboBox* list : lists_)
        if (list->currentIndex() > 0) return false;
    return true;
}

// Sends no activated signal, so a dialog whose other controls depend on the scope has to apply its
// rules itself afterwards.
void TScopeLists::SelectFirst() {
    for (QComboBox* list : lists_)
        list->setCurrentIndex(0);
}

// Links the widgets in a chain: before, type, business sector, geographic sector, after. Each pass
// connects the previous widget to the current list, and the last link is made after the loop.
void TScopeLists::MoveFocusThrough(QWidget* before, std::function<QWidget*()> after) const {
    QWidget* next = before;
    for (QComboBox* list : lists_) {
        MoveFocusOnEnter(next, [list] { return list; });
        next = list;
    }
    MoveFocusOnEnter(next, std::move(after));
}

namespace {

// OK, Cancel and Help, each connected, in a row that has room at its left.
TResetButtonRow MakeButtonRow(QDialog* dialog, QCheckBox* reset, std::function<bool()> ok) {
    auto* okBtn = new QPushButton("OK");
    okBtn->setObjectName("OKBtn");
    okBtn->setDefault(true);
    ActsOnEntries(okBtn);
    auto* cancelBtn = new QPushButton("Cancel");
    cancelBtn->setObjectName("CancelBtn");
    auto* helpBtn = new QPushButton("&Help");
    helpBtn->setObjectName("HelpBtn");
    auto* row = new QHBoxLayout;
    if (reset) row->addWidget(reset);
    row->addStretch();
    for (QPushButton* button : {okBtn, cancelBtn, helpBtn})
        row->addWidget(button);
    // If ok returns false the dialog stays open, so the user can correct an entry.
    QObject::connect(okBtn, &QPushButton::clicked, dialog, [dialog, ok = std::move(ok)] {
        if (ok()) dialog->accept();
    });
    QObject::connect(cancelBtn, &QPushButton::clicked, dialog, &QDialog::reject);
    // The help topic is read at the click, so the property may be set or changed after the row is
    // made.
    QObject::connect(helpBtn, &QPushButton::clicked, dialog,
                     [dialog] { ShowHelpTopic(dialog->property("HelpContext").toInt()); });
    // The row has no parent yet; the caller has to add it to a layout.
    return {reset, okBtn, row};
}

} // namespace

QPushButton* AddDialogButtons(QDialog* dialog, QVBoxLayout* layout, std::function<bool()> ok) {
    const TResetButtonRow buttons = MakeButtonRow(dialog, nullptr, std::move(ok));
    layout->addLayout(buttons.Row);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return buttons.OK;
}

TResetButtonRow MakeResetButtonRow(QDialog* dialog, std::function<void()> ok) {
    auto* reset = new QCheckBox("&Reset");
    reset->setObjectName("ResetBox");
    // Wraps a function without a result, so OK in these dialogs cannot be refused and closes the
    // dialog once ok returns.
    return MakeButtonRow(dialog, reset, [ok = std::move(ok)] {
        ok();
        return true;
    });
}

// Null groups are skipped, so a caller can pass an optional one without testing it.
void LayOutColumns(QDialog* dialog, std::initializer_list<QWidget*> left,
                   std::initializer_list<QWidget*> right, QLayout* buttons) {
    auto* leftColumn = new QVBoxLayout;
    for (QWidget* group : left)
        if (group) leftColumn->addWidget(group);
    auto* rightColumn = new QVBoxLayout;
    for (QWidget* group : right)
        if (group) rightColumn->addWidget(group);
    // Keeps the right-hand groups together at the top when the left column is taller.
    rightColumn->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(leftColumn);
    columns->addLayout(rightColumn);
    auto* all = new QVBoxLayout(dialog);
    all->setSizeConstraint(QLayout::SetFixedSize);
    all->addLayout(columns);
    all->addLayout(buttons);
}

// Qt makes radio buttons exclusive among children of one parent, so the buttons of one choice
// belong in the layout of the same group.
QRadioButton* AddRadio(QLayout* layout, const char* name, const char* caption, const char* hint) {
    auto* button = new QRadioButton(caption);
    button->setObjectName(name);
    button->setToolTip(hint);
    layout->addWidget(button);
    return button;
}
