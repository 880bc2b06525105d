/*
 * Common base of the dialogs that edit chart defaults: it holds a stack of pages, picks one by
 * plot code and offers helpers that create a control and bind it to a value in `Defaults`. Each
 * helper links the control in two directions, a handler that stores the user's change and a fill
 * that shows the stored value. After a store the fills run again, since several controls may show
 * the same field. `filling_` is set meanwhile, so that a handler set off by a fill stores nothing.
 */
#include "AskDefaultDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ChartCodes.h"
#include "ChartColors.h"
#include "ChartDefaultRows.h"
#include "ColorComboBox.h"
#include "ColourLineDialog.h"
#include "DesktopFonts.h"
#include "DocumentTextFields.h"
#include "EntryFields.h"
#include "HelpTopic.h"
#include "LineLabel.h"
#include "NumberEdits.h"
#include "PlotDialog.h"
#include "PresentationOptionsDialog.h"
#include "WindowPlace.h"

// Makes just the frame, an empty page stack above the buttons; derived constructors add the pages
// afterwards.
TAskDefaultDlg::TAskDefaultDlg(QWidget* owner, const char* name, const char* caption,
                               int helpContext)
    : QDialog(owner) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(QString::fromLatin1(caption));
    specPanel_ = new QStackedWidget(this);
    specPanel_->setObjectName(QStringLiteral("SpecPanel"));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("HelpBtn"));
    connect(ok, &QPushButton::clicked, this, &TAskDefaultDlg::OKBtnClick);
    ActsOnEntries(ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [helpContext] { ShowHelpTopic(helpContext); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(specPanel_);
    layout->addWidget(buttons);
}

// The code is remembered as well as applied, because showEvent selects the page again from it.
void TAskDefaultDlg::SetItemCode(const std::string& code) {
    code_ = code;
    SelectItemGroup(code, 1);
}

void TAskDefaultDlg::SelectItemGroup(const std::string& code, int slot) {
    (void)slot;
    // A page matches when its code begins with the one given, so "CN" finds "CND", while a code
    // longer than the page's finds nothing. With an empty or unknown code the current page stays,
    // yet the controls are still refilled.
    for (const auto& [pageCode, page] : pages_)
        if (!code.empty() && pageCode.compare(0, code.size(), code) == 0) {
            specPanel_->setCurrentWidget(page);
            break;
        }
    FillGroups();
}

QString TAskDefaultDlg::CurrentGroup() const {
    QWidget* page = specPanel_->currentWidget();
    return page ? page->objectName() : QString();
}

// Prepares the dialog each time it is shown. The order counts: the font and the page decide the
// size, and the size decides where the centre lies.
void TAskDefaultDlg::showEvent(QShowEvent* event) {
    ApplyClassicFont(*this);
    SelectItemGroup(code_, Slot);
    QDialog::showEvent(event);
    // Only the group shown takes room.
    for (int i = 0; i < specPanel_->count(); ++i) {
        // A page stack asks for the room of its largest page, but counts a page with the Ignored
        // policy as zero. Without this a small page would be shown in a dialog sized for the
        // biggest one.
        const auto policy = specPanel_->widget(i) == specPanel_->currentWidget()
                                ? QSizePolicy::Preferred
                                : QSizePolicy::Ignored;
        specPanel_->widget(i)->setSizePolicy(policy, policy);
    }
    adjustSize();
    CentreDialog(*this);
    // Starting on OK keeps the focus out of the number fields, whose text a refill leaves alone
    // while they have it.
    if (auto* ok = findChild<QPushButton*>(QStringLiteral("OKBtn"))) ok->setFocus();
}

// Shows the stored values in the controls of all pages, hidden ones included.
void TAskDefaultDlg::FillGroups() {
    const bool filling = filling_;
    filling_ = true;
    for (const auto& fill : fills_)
        fill();
    // Puts back the earlier state instead of false, so a fill nested within another does not end
    // the outer one's protection.
    filling_ = filling;
}

// Refills everything, not just the control that changed: a new colour may also alter the scheme
// shown, and a scheme alters two or more colours.
void TAskDefaultDlg::Stored() {
    FillGroups();
}

void TAskDefaultDlg::OKBtnClick() {
    // Text that a field cannot hold keeps the dialog open, with nothing announced or closed.
    if (RefuseUnheldTextOnPages(this)) return;
    // A number being typed is taken first.
    if (QWidget* focus = focusWidget()) focus->clearFocus();
    // Comes after the focus is cleared, so that the number just typed is already in `Defaults`
    // when the change is announced.
    PresOptionsChanged();
    accept();
}

// ---- Building ----

QWidget* TAskDefaultDlg::NewPage(const char* name, std::initializer_list<const char*> codes) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    // NewGroup adds its boxes to this layout, so a page made without one could not take groups.
    new QVBoxLayout(page);
    specPanel_->addWidget(page);
    // Several codes may lead to the same page.
    for (const char* code : codes)
        pages_[code] = page;
    return page;
}

// `page` must have a layout, as those from NewPage do. The grid returned belongs to the group box,
// which callers can reach as its parent widget.
QGridLayout* TAskDefaultDlg::NewGroup(QWidget* page, const char* title) {
    auto* group = new QGroupBox(QString::fromLatin1(title), page);
    page->layout()->addWidget(group);
    return new QGridLayout(group);
}

namespace {

void AddCaptioned(QGridLayout* grid, const char* caption, QWidget* control, QWidget* buddy) {
    // Read once, before the label goes in: adding the label raises the row count, and a second
    // reading would put the control one row lower than its caption.
    const int row = grid->rowCount();
    auto* label = new QLabel(QString::fromLatin1(caption));
    // The buddy takes the focus when the caption's shortcut key is pressed. It may differ from the
    // control, as with number edits, where the inner edit does the typing.
    label->setBuddy(buddy);
    grid->addWidget(label, row, 0);
    grid->addWidget(control, row, 1);
}

} // namespace

// The field holds the row number in the colour box, not a colour value.
TColorComboBox* TAskDefaultDlg::AddColour(QGridLayout* grid, const char* name, const char* caption,
                                          TGet<int> get, TSet<int> set) {
    TColorComboBox* box = TPlotDialog::ColourBox(this, name);
    AddCaptioned(grid, caption, box, box);
    BindIndex(box, std::move(get), std::move(set));
    return box;
}

QComboBox* TAskDefaultDlg::AddChoice(QGridLayout* grid, const char* name, const char* caption,
                                     const QStringList& items, TGet<int> get, TSet<int> set) {
    QComboBox* box = TPlotDialog::Box(this, name, items);
    AddCaptioned(grid, caption, box, box);
    BindIndex(box, std::move(get), std::move(set));
    return box;
}

void TAskDefaultDlg::BindIndex(QComboBox* box, TGet<int> get, TSet<int> set) {
    // The `activated` signal comes from the user's choice and not from setCurrentIndex, so a
    // refill does not store.
    connect(box, &QComboBox::activated, this, [this, set](int index) {
        if (filling_ || index < 0) return;
        set(Defaults, index);
        Stored();
    });
    AddFill([this, box, get] {
        const int index = get(Defaults);
        // A stored value with no matching row leaves the box blank instead of choosing a wrong
        // entry: with three items, 3 or -2 gives -1. The value itself stays until the user picks a
        // row.
        box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
    });
}

// Stores 0 for solid and 1 for dotted.
QComboBox* TAskDefaultDlg::AddStyle(QGridLayout* grid, const char* name, const char* caption,
                                    TGet<int> get, TSet<int> set) {
    return AddChoice(grid, name, caption, {QStringLiteral("Solid"), QStringLiteral("Dotted")},
                     std::move(get), std::move(set));
}

// Builds a number field. With `eachChange` the value is stored at each keystroke or other change;
// otherwise it waits until the number is taken. An empty caption puts the edit into the last row,
// so another control must have been added before it.
TNumberEdit* TAskDefaultDlg::AddNumber(QGridLayout* grid, const char* name, const char* caption,
                                       int minimum, int maximum, int decimals, TGet<double> get,
                                       TSet<double> set, bool eachChange) {
    TNumberEdit* edit = TPlotDialog::WholeEdit(this, name, minimum, maximum);
    // The edit is created for whole numbers and is opened to fractions just when decimals are
    // wanted.
    if (decimals > 0) {
        edit->SetIntegerOnly(false);
        edit->SetDecimals(decimals);
    }
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 10);
    if (*caption)
        AddCaptioned(grid, caption, edit, edit->InnerEdit());
    else // beside the box above, which it belongs to
        grid->addWidget(edit, grid->rowCount() - 1, 1);
    auto store = [this, set](double value) {
        if (filling_) return;
        set(Defaults, value);
        Stored();
    };
    if (eachChange)
        connect(edit, &TNumberEdit::OnChange, this, [edit, store] { store(TypedValue(*edit)); });
    else
        WhenNumberTaken(edit, this, store);
    // Storing refills all the controls, this one too. Under `eachChange` that would rewrite the
    // text in the middle of typing.
    AddFill([this, edit, get] {
        // The field being typed in keeps its text.
        if (!edit->InnerEdit()->hasFocus()) edit->SetAmount(get(Defaults));
    });
    return edit;
}

TNumberEdit* TAskDefaultDlg::AddWhole(QGridLayout* grid, const char* name, const char* caption,
                                      int minimum, int maximum, TGet<int> get, TSet<int> set,
                                      bool eachChange) {
    // Number fields work in double, so integer fields are converted on both ways. No decimals are
    // allowed in the edit, and the cast would drop a fraction.
    return AddNumber(
        grid, name, caption, minimum, maximum, 0,
        [get](const TOptChartDefaults& d) { return static_cast<double>(get(d)); },
        [set](TOptChartDefaults& d, double v) { set(d, static_cast<int>(v)); }, eachChange);
}

QCheckBox* TAskDefaultDlg::AddCheck(QGridLayout* grid, const char* name, const char* caption,
                                    TGet<bool> get, TSet<bool> set) {
    auto* box = new QCheckBox(QString::fromLatin1(caption), this);
    box->setObjectName(QString::fromLatin1(name));
    grid->addWidget(box, grid->rowCount(), 0);
    // `clicked` is not sent by setChecked, so showing a value does not store it again.
    connect(box, &QCheckBox::clicked, this, [this, set](bool on) {
        if (filling_) return;
        set(Defaults, on);
        Stored();
    });
    AddFill([this, box, get] { box->setChecked(get(Defaults)); });
    return box;
}

// Adds a button that opens the colour and line dialog, with a sample line beside it. The fields
// hold row numbers, while the dialog and the sample work with real colours and pens, so values are
// converted each way.
TLineLabel* TAskDefaultDlg::AddLine(QGridLayout* grid, const char* name, const char* caption,
                                    TGet<int> colour, TSet<int> setColour, TGet<int> style,
                                    TSet<int> setStyle, bool threeStyles) {
    auto* button = new QPushButton(QString::fromLatin1(caption), this);
    button->setObjectName(QString::fromLatin1(name));
    auto* view = new TLineLabel(this);
    // The sample is named after its button: "LineBtn" gives "LineView". A name without "Btn" would
    // be given to both.
    view->setObjectName(
        QString::fromLatin1(name).replace(QStringLiteral("Btn"), QStringLiteral("View")));
    const int row = grid->rowCount();
    grid->addWidget(button, row, 0);
    grid->addWidget(view, row, 1);
    connect(button, &QPushButton::clicked, this,
            [this, button, colour, setColour, style, setStyle, threeStyles] {
                // The dialog works on these local copies, so cancelling leaves `Defaults` as it
                // was.
                int32_t value = ChartColor(colour(Defaults));
                uint8_t pen = RadioIndexToEnum(style(Defaults));
                if (!PickColourLine(this, button, value, pen,
                                    threeStyles ? StylesSolidDottedDashed : StylesSolidOrDotted))
                    return;
                // Both values are stored before the one refill, so the sample never shows the new
                // colour with the old style.
                setColour(Defaults, ColourIndex(value));
                setStyle(Defaults, EnumToRadioIndex(pen));
                Stored();
            });
    AddFill([this, view, colour, style] {
        view->SetLineColor(ChartColor(colour(Defaults)));
        view->SetLineStyle(RadioIndexToEnum(style(Defaults)));
    });
    return view;
}

// Adds a box that sets two colours at once. Row 0, "-", stands for colours that fit no scheme, so
// row n belongs to `schemes[n - 1]`. The list is captured by value because the caller's may be a
// temporary.
QComboBox* TAskDefaultDlg::AddScheme(QGridLayout* grid, const char* name,
                                     const std::vector<TScheme>& schemes, TSet<int> setUp,
                                     TSet<int> setDown, TGet<int> up, TGet<int> down) {
    QStringList items{QStringLiteral("-")};
    for (const TScheme& s : schemes)
        items << QString::fromLatin1(s.Name);
    QComboBox* box = TPlotDialog::Box(this, name, items);
    AddCaptioned(grid, "S&cheme", box, box);
    connect(box, &QComboBox::activated, this, [this, schemes, setUp, setDown](int index) {
        // Choosing "-" changes nothing, and as no refill follows, the box stays on it until the
        // next one.
        if (filling_ || index < 1) return;
        const TScheme& s = schemes[static_cast<size_t>(index - 1)];
        // `setUp` may write further fields besides the up colour, as it does for candlesticks.
        setUp(Defaults, s.Up);
        setDown(Defaults, s.Down);
        Stored();
    });
    AddFill([this, box, schemes, up, down] {
        int shown = 0;
        // Both colours have to match, and the first match ends the loop. With Green/Red first and
        // Blue/Red second, up 12 and down 9 match at i = 1 and show row 2; up 12 and down 2 match
        // nothing and show "-".
        for (size_t i = 0; i < schemes.size() && !shown; ++i)
            if (schemes[i].Up == up(Defaults) && schemes[i].Down == down(Defaults))
                shown = static_cast<int>(i) + 1;
        box->setCurrentIndex(shown);
    });
    return box;
}
