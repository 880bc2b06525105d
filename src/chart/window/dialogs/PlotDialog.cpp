/*
 * Runs the shared machinery of the plot dialogs: a check list whose rows choose parameter pages,
 * placement buttons, and an Apply button that tracks pending changes. Derived dialogs add entries
 * and pages after the base constructor has built the frame, and supply the filling and reading
 * through virtual methods. Showing the dialog leads to FormActivate, which fills texts, pages and
 * ticks from the working copies; page handlers store into those copies, and OK reads ticks and
 * placement before it accepts. The list signals changes made by code and by the user alike, so
 * filling_ tells them apart.
 */
#include "PlotDialog.h"

#include <algorithm>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include "ChartColors.h"
#include "ColorComboBox.h"
#include "ColourLineDialog.h"
#include "DesktopFonts.h"
#include "DocumentTextFields.h"
#include "EntryFields.h"
#include "HelpTopic.h"
#include "LineLabel.h"
#include "NumberEdits.h"
#include "PageEntries.h"
#include "WindowPlace.h"

namespace {

// Bounds the part of ChartColorTable that the dialogs use. OfferedColour, ColourBox and
// FillGridLogo share it, so a box index from 0 to 15 is also a table index; the table must hold at
// least this many entries.
constexpr int OfferedColours = 16;

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QRadioButton* Radio(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

// The index is clamped before the table is read: -1, which a combo box gives with nothing chosen,
// yields entry 0, and 20 yields entry 15.
int32_t OfferedColour(int index) {
    return ChartColorTable[static_cast<size_t>(std::clamp(index, 0, OfferedColours - 1))].Value;
}

// Reads the raw text of the inner edit, not the stored amount. With limits 1 to 100, a typed 250
// gives 100; text that does not read gives Amount() as it stands, without clamping.
double TypedValue(const TNumberEdit& edit) {
    bool ok = false;
    const double value = ReadNumberEntry(edit.Rules(), edit.InnerEdit()->text().toStdString(), ok);
    if (!ok) return edit.Amount();
    return std::clamp(value, static_cast<double>(edit.MinValue()),
                      static_cast<double>(edit.MaxValue()));
}

// Each of the two connections holds its own copy of the handler, and with it of `take`. The
// context object bounds their life: once it is destroyed, `take` is no longer called, so whatever
// `take` captures should live as long as the context.
void WhenNumberTaken(TNumberEdit* edit, QObject* context, std::function<void(double)> take) {
    const auto taken = [edit, take = std::move(take)] { take(TypedValue(*edit)); };
    QObject::connect(edit, &TNumberEdit::OnExit, context, taken);
    QObject::connect(edit, &TNumberEdit::OnSpinClick, context, taken);
}

// The order matters here: the buttons must exist before the layout looks them up by name, and
// pages_ and specifyBtn_ before SetExpanded touches them. No virtual method of a derived dialog
// runs yet, so entries and pages are left to the derived constructor.
TPlotDialog::TPlotDialog(QWidget* owner, const char* name, const QString& title, int helpContext,
                         const char* listName, int listHeight, bool placement)
    : QDialog(owner) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(title);
    selectBox_ = new QGroupBox(QStringLiteral(" Select "), this);
    selectBox_->setObjectName(QStringLiteral("SelectBox"));
    list_ = new QListWidget(selectBox_);
    list_->setObjectName(QString::fromLatin1(listName));
    list_->setFixedHeight(ScaledPixels(*this, listHeight));
    list_->installEventFilter(this);
    connect(list_, &QListWidget::currentRowChanged, this, [this] { ShowPageOfRow(CurrentRow()); });
    // itemChanged fires for a new text or new flags as well as for a tick, and for changes made by
    // code too. Without the filling_ test, building or refreshing the list would make Apply
    // usable.
    connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!filling_) TickClicked(list_->row(item));
    });
    auto* selectLayout = new QVBoxLayout(selectBox_);
    selectLayout->addWidget(list_);
    if (placement) {
        // The three radio buttons share selectBox_ as parent, which makes them exclusive: checking
        // one unchecks the others.
        addBtn_ = Radio(selectBox_, "ChartAddBtn", QStringLiteral("Add"));
        newBtn_ = Radio(selectBox_, "ChartNewBtn", QStringLiteral("New"));
        replaceBtn_ = Radio(selectBox_, "ChartRepBtn", QStringLiteral("Replace"));
        addBtn_->setChecked(true);
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("Chart:"), selectBox_));
        for (QRadioButton* button : {addBtn_, newBtn_, replaceBtn_}) {
            row->addWidget(button);
            connect(button, &QRadioButton::clicked, this, [this] { PlacementClick(); });
        }
        row->addStretch();
        selectLayout->addLayout(row);
    }
    CreateButtons(helpContext);
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("SpecControl"));
    noPage_ = new QWidget(pages_);
    noPage_->setObjectName(QStringLiteral("NoPage"));
    pages_->addWidget(noPage_);
    // Choosing another entry leaves the page shown only when its fields take what they show.
    ListLeavesEntryPage(list_, pages_, [this](QWidget* page) { BringPageIntoView(page); });

    auto* top = new QHBoxLayout;
    top->addWidget(selectBox_, 1);
    auto* buttons = new QVBoxLayout;
    for (const char* button : {"OKBtn", "CancelBtn", "ApplyBtn", "HelpBtn"})
        buttons->addWidget(findChild<QPushButton*>(QString::fromLatin1(button)));
    buttons->addStretch();
    buttons->addWidget(specifyBtn_);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(pages_);
    // The window is held to the size its layout asks for, so it cannot be resized by hand and
    // follows the pages as they fold and unfold.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    SetExpanded(false);
    applyBtn_->setEnabled(false);
}

void TPlotDialog::CreateButtons(int helpContext) {
    QPushButton* ok = Button(this, "OKBtn", QStringLiteral("OK"));
    ok->setDefault(true);
    QPushButton* cancel = Button(this, "CancelBtn", QStringLiteral("Cancel"));
    applyBtn_ = Button(this, "ApplyBtn", QStringLiteral("&Apply"));
    QPushButton* help = Button(this, "HelpBtn", QStringLiteral("&Help"));
    specifyBtn_ = Button(this, "SpecifyBtn", QStringLiteral("&Specify"));
    connect(ok, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(applyBtn_, &QPushButton::clicked, this, [this] {
        // Apply's key leaves the focus where it is: the number being typed is taken first.
        TakeTypedField(applyBtn_);
        if (!RefuseUnheldTextOnPages(this)) ApplyBtnClick();
    });
    connect(help, &QPushButton::clicked, this, [helpContext] { ShowHelpTopic(helpContext); });
    ActsOnEntries(ok);
    ActsOnEntries(applyBtn_);
    connect(specifyBtn_, &QPushButton::clicked, this, [this] { SetExpanded(!Expanded); });
}

// ---- Building ----

void TPlotDialog::SetButtonCaptions(const QString& apply, const QString& help,
                                    const QString& specify) {
    applyBtn_->setText(apply);
    findChild<QPushButton*>(QStringLiteral("HelpBtn"))->setText(help);
    specifyBtn_->setText(specify);
}

// Each item raises itemChanged as its flags and tick are set, hence the guard. filling_ ends as
// false whatever it was before, so call this outside another fill.
void TPlotDialog::AddEntries(const QStringList& labels) {
    filling_ = true;
    for (const QString& label : labels) {
        auto* item = new QListWidgetItem(label, list_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    filling_ = false;
}

// Keeps only a view of the table, not a copy. Row numbers serve as indexes into it, so the list
// must be empty before the call; rows added earlier would shift every lookup.
void TPlotDialog::AddEntries(std::span<const TPlotEntry> entries) {
    entries_ = entries;
    QStringList labels;
    for (const TPlotEntry& entry : entries)
        labels << QString::fromLatin1(entry.Label);
    AddEntries(labels);
}

// Only the first three characters count: "ROC14" is looked up as "ROC", while "RO" is too short
// and gives -1. If two entries had the same code, the first would be found.
int TPlotDialog::RowOfItem(const std::string& code) const {
    if (code.size() < 3) return -1;
    const std::string item = code.substr(0, 3);
    for (size_t row = 0; row < entries_.size(); ++row)
        if (item == entries_[row].Code) return static_cast<int>(row);
    return -1;
}

// A row outside the table, such as -1 with nothing selected or a list built from plain labels,
// leaves the current page as it is.
void TPlotDialog::ShowPageOfRow(int row) {
    if (row < 0 || row >= static_cast<int>(entries_.size())) return;
    ShowPage(entries_[static_cast<size_t>(row)].Page);
}

QWidget* TPlotDialog::NewPage(const char* name) {
    auto* page = new QWidget(pages_);
    page->setObjectName(QString::fromLatin1(name));
    auto* grid = new QGridLayout(page);
    // Column 2 stays empty and takes the spare width, so captions and controls in columns 0 and 1
    // keep together at the left.
    grid->setColumnStretch(2, 1);
    pages_->addWidget(page);
    return page;
}

TLineLabel* TPlotDialog::AddLineRow(QWidget* page, const char* button, const QString& caption,
                                    std::function<void(QWidget*)> click) {
    // The cast is unchecked: the page must come from NewPage, which gives it a grid layout. The
    // same holds for AddRow.
    auto* grid = static_cast<QGridLayout*>(page->layout());
    const int row = grid->rowCount();
    auto* line = new QPushButton(caption, page);
    line->setObjectName(QString::fromLatin1(button));
    auto* view = new TLineLabel(page);
    // The view's name is derived from the button's: "GridLineBtn" gives "GridLineView".
    view->setObjectName(
        QString::fromLatin1(button).replace(QStringLiteral("Btn"), QStringLiteral("View")));
    grid->addWidget(line, row, 0);
    grid->addWidget(view, row, 1);
    // The handler is given its own button, so that it can pass it to PickLine.
    connect(line, &QPushButton::clicked, this, [click = std::move(click), line] { click(line); });
    return view;
}

void TPlotDialog::AddRow(QWidget* page, const QString& caption, QWidget* control) {
    auto* grid = static_cast<QGridLayout*>(page->layout());
    const int row = grid->rowCount();
    auto* label = new QLabel(caption, page);
    // The buddy link makes the caption's & letter move the focus to the control, since a label
    // cannot take it itself.
    label->setBuddy(control);
    grid->addWidget(label, row, 0);
    grid->addWidget(control, row, 1);
}

QComboBox* TPlotDialog::Box(QWidget* parent, const char* name, const QStringList& entries) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(entries);
    return box;
}

// Items are added in table order, so the index of the chosen item can go straight to OfferedColour
// or be stored as a colour number.
TColorComboBox* TPlotDialog::ColourBox(QWidget* parent, const char* name) {
    auto* box = new TColorComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    for (int i = 0; i < OfferedColours; ++i)
        box->addItem(QString::fromLatin1(ChartColorTable[static_cast<size_t>(i)].Name));
    return box;
}

TNumberEdit* TPlotDialog::WholeEdit(QWidget* parent, const char* name, int minimum, int maximum) {
    auto* edit = new TNumberEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetIntegerOnly(true);
    edit->SetShowZeroValue(true);
    edit->SetMinValue(minimum);
    edit->SetMaxValue(maximum);
    // The field brings a typed value into range itself, so that the user sees it before it is
    // taken (-150 in a trigger from -100 shows -100 first).
    edit->SetHoldsBothLimits(true);
    if (minimum < 0) edit->SetMinusOK(true);
    return edit;
}

void TPlotDialog::CreateGridPage() {
    QWidget* page = NewPage("GridPage");
    gridLineView_ =
        AddLineRow(page, "GridLineBtn", QStringLiteral("Grid &line..."), [this](QWidget* button) {
            // PickLine writes into GridLogo through references. FillGridLogo comes first because
            // it may make Apply usable; FormActivate then refills everything, also after Cancel,
            // and keeps the Apply state it finds.
            if (PickLine(button, GridLogo.GridColour, GridLogo.GridStyle, StylesDottedOrDashed))
                FillGridLogo();
            FormActivate();
        });
}

void TPlotDialog::CreateLogoPage() {
    QWidget* page = NewPage("LogoPage");
    logoColourBox_ = ColourBox(page, "LogoColorBox");
    logoPercentEdit_ = WholeEdit(page, "LogoPercentEdit", 1, 100);
    AddRow(page, QStringLiteral("&Colour"), logoColourBox_);
    AddRow(page, QStringLiteral("S&trength [%]"), logoPercentEdit_);
    // `activated` comes only from a choice by the user, not from setCurrentIndex, so this handler
    // needs no filling_ test. The stored value is the table index, not the colour itself.
    connect(logoColourBox_, &QComboBox::activated, this, [this](int index) {
        GridLogo.LogoColour = index;
        FillGridLogo();
    });
    BindNumber(
        logoPercentEdit_,
        [this](double value) {
            GridLogo.LogoStrength = static_cast<int32_t>(value);
            FillGridLogo();
        },
        [this] { return GridLogo.LogoShown; });
}

// The former filling_ is put back rather than cleared, so this can run inside a larger fill. The
// null tests allow for dialogs that create only one of the two pages, or neither; the logo's two
// controls are created together, so one test covers both.
void TPlotDialog::FillGridLogo() {
    const bool filling = filling_;
    filling_ = true;
    if (gridLineView_) {
        gridLineView_->SetLineColor(GridLogo.GridColour);
        gridLineView_->SetLineStyle(static_cast<TPenStyle>(GridLogo.GridStyle));
    }
    if (logoColourBox_) {
        // The logo's colour is a number of the chart colour table.
        const int colour = GridLogo.LogoColour;
        // A colour number outside 0 to 15 has no item in the box, so -1 shows it with no choice
        // instead of a wrong one; GridLogo keeps the number.
        logoColourBox_->setCurrentIndex(colour >= 0 && colour < OfferedColours ? colour : -1);
        logoPercentEdit_->SetIntAmount(GridLogo.LogoStrength);
    }
    filling_ = filling;
    // Filling can thus make Apply usable, which suits a handler that has just stored a change.
    // FormActivate saves and restores the button's state around FillPages to cancel this effect.
    EnableApplyWhenShown(GridLogo.GridShown || (logoColourBox_ && GridLogo.LogoShown));
}

// ---- Showing ----

void TPlotDialog::showEvent(QShowEvent* event) {
    ApplyClassicFont(*this);
    QDialog::showEvent(event);
    CentreDialog(*this);
    FormActivate();
}

// Apply's state is read before FillPages and put back after it, since filling may enable the
// button. SetExpanded is called with the unchanged value to fit the window to the refreshed
// content.
void TPlotDialog::FormActivate() {
    RefreshEntryTexts();
    const bool apply = applyBtn_->isEnabled();
    FillPages();
    applyBtn_->setEnabled(apply);
    SetTicks();
    SetExpanded(Expanded);
    // ShowPageOfRow may leave the page alone, so the blank page is set first; otherwise a page
    // from an earlier selection would stay in view with no row chosen.
    pages_->setCurrentWidget(noPage_);
    ShowPageOfRow(CurrentRow());
    if (QWidget* ok = findChild<QPushButton*>(QStringLiteral("OKBtn"))) ok->setFocus();
}

bool TPlotDialog::ApplyEnabled() const {
    return applyBtn_->isEnabled();
}

QString TPlotDialog::EntryText(int row) const {
    const QListWidgetItem* item = list_->item(row);
    return item ? item->text() : QString();
}

bool TPlotDialog::EntryTicked(int row) const {
    const QListWidgetItem* item = list_->item(row);
    return item && item->checkState() == Qt::Checked;
}

QString TPlotDialog::CurrentPage() const {
    QWidget* page = pages_->currentWidget();
    return page == noPage_ ? QString() : page->objectName();
}

int TPlotDialog::EntryCount() const {
    return list_->count();
}

int TPlotDialog::CurrentRow() const {
    return list_->currentRow();
}

// ---- Working ----

void TPlotDialog::SetPlacementFor(bool ownKind) {
    if (!addBtn_) return;
    addBtn_->setVisible(ownKind);
    replaceBtn_->setVisible(!ownKind);
    // A full screen has no room for a new chart: the choice left is to replace the active one.
    QRadioButton* checked = ownKind ? addBtn_ : ScreenFull ? replaceBtn_ : newBtn_;
    const bool changed = !checked->isChecked();
    checked->setChecked(true);
    newBtn_->setVisible(!ScreenFull);
    if (changed) PlacementClick();
}

// Without placement buttons, Placement keeps its value. Add is the answer when neither of the
// other two is checked.
void TPlotDialog::ReadPlacement() {
    if (!addBtn_) return;
    Placement = replaceBtn_->isChecked() ? PlacementReplace
                : newBtn_->isChecked()   ? PlacementNew
                                         : PlacementAdd;
}

// The order is essential: SetTicks first restores the ticks of the working copy, and EntryTicked
// must be asked before SetTick, or the row would always seem ticked and Apply would be disabled.
// Pass an existing row: for -1, EntryTicked answers false and Apply would become usable with
// nothing ticked.
void TPlotDialog::SelectRow(int row) {
    list_->setCurrentRow(row);
    SetTicks();
    EnableApply(!EntryTicked(row));
    SetTick(row, true);
    ReadTicks();
}

// Changing the text raises itemChanged, which would otherwise count as a tick. Like AddEntries, it
// leaves filling_ false, so it should not be called within another fill.
void TPlotDialog::SetEntryText(int row, const QString& text) {
    QListWidgetItem* item = list_->item(row);
    if (!item || item->text() == text) return;
    filling_ = true;
    item->setText(text);
    filling_ = false;
}

// Entries that the user cannot tick are skipped, because giving them a check state would draw a
// box beside them.
void TPlotDialog::SetTick(int row, bool on) {
    QListWidgetItem* item = list_->item(row);
    if (!item || !(item->flags() & Qt::ItemIsUserCheckable)) return;
    const bool filling = filling_;
    filling_ = true;
    item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    filling_ = filling;
}

void TPlotDialog::ShowPage(const char* name) {
    if (QWidget* page = pages_->findChild<QWidget*>(QString::fromLatin1(name)))
        pages_->setCurrentWidget(page);
}

// Choosing the row shows the page through currentRowChanged and keeps list and page in step. The
// early return matters when entries share a page: the search takes the first match and would move
// the selection away from the user's row. A page with no entry is shown directly.
void TPlotDialog::BringPageIntoView(QWidget* page) {
    SetExpanded(true);
    if (pages_->currentWidget() == page) return;
    for (size_t row = 0; row < entries_.size(); ++row)
        if (page->objectName() == QLatin1String(entries_[row].Page)) {
            list_->setCurrentRow(static_cast<int>(row));
            return;
        }
    pages_->setCurrentWidget(page);
}

void TPlotDialog::EnableApply(bool on) {
    applyBtn_->setEnabled(on);
}

// Only switches Apply on: a change to a hidden item must not cancel a change that is already
// waiting.
void TPlotDialog::EnableApplyWhenShown(bool shown) {
    if (shown) applyBtn_->setEnabled(true);
}

void TPlotDialog::TickClicked(int row) {
    (void)row;
    applyBtn_->setEnabled(true);
}

void TPlotDialog::PlacementClick() {
    applyBtn_->setEnabled(true);
}

// The check comes before anything is read, so a refused entry leaves the dialog open and its ticks
// and placement unread. Both are read before accept(), so the copies are complete when the caller
// sees the result.
void TPlotDialog::OKBtnClick() {
    if (RefuseUnheldTextOnPages(this)) return;
    ReadTicks();
    ReadPlacement();
    accept();
}

bool TPlotDialog::eventFilter(QObject* watched, QEvent* event) {
    // Enter ticks or unticks the selected entry, as a change still to be applied or not.
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        QListWidgetItem* item = list_->currentItem();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && item) {
            SetTick(list_->row(item), item->checkState() != Qt::Checked);
            // The key is consumed here; passed on, it would reach the dialog and press OK, its
            // default button. With no current entry it does go on.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TPlotDialog::PickLine(QWidget* button, int32_t& colour, uint8_t& style, uint8_t styleList,
                           bool withStyle) {
    TakeTypedField(button);
    return PickColourLine(this, button, colour, style, styleList, withStyle);
}

// Two paths: leaving or spinning the field stores the value through `take`, while OnChange stores
// nothing. `shown` is asked at each change, not once at binding, so it follows the item's present
// state.
void TPlotDialog::BindNumber(TNumberEdit* edit, std::function<void(double)> take,
                             std::function<bool()> shown) {
    WhenNumberTaken(edit, this, std::move(take));
    connect(edit, &TNumberEdit::OnChange, this, [this, shown = std::move(shown)] {
        if (!filling_) EnableApplyWhenShown(shown());
    });
}

void TPlotDialog::TakeTypedField(QWidget* button) {
    QWidget* focus = focusWidget();
    // focusWidget() names the focused child even while the window is inactive, so hasFocus()
    // checks that it really has the keyboard. If the button already has the focus, the field was
    // left earlier and there is nothing to take.
    if (focus && focus != button && focus->hasFocus()) button->setFocus(Qt::OtherFocusReason);
}

// ---- Expanding ----

void TPlotDialog::SetExpanded(bool expanded) {
    Expanded = expanded;
    pages_->setVisible(expanded);
    specifyBtn_->setIcon(
        style()->standardIcon(expanded ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
    specifyBtn_->setToolTip(QString::fromLatin1(expanded ? "Hide" : "Show") +
                            QStringLiteral(" specification of lines to be plotted"));
    FitHeight();
}

void TPlotDialog::FitHeight() {
    adjustSize();
    // Before the first showing there is no position to correct: showEvent centres the dialog. Once
    // visible, unfolding the pages could push its lower edge off the screen.
    if (isVisible()) KeepOnWorkArea(*this);
}
