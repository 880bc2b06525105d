/*
 * Edits the global ChartDesign in place: a click on a choice writes its field at once and then
 * calls PresOptionsChanged, in some handlers by way of Changed, which also unticks Reset.
 * ShowDesign goes the other way, from ChartDesign to the controls, when the page is built and
 * after a reset. The comparator's name and code are stored when their box loses focus or when the
 * picker returns, and an empty one of the two is looked up in CompanyNameIndex from the other.
 */
#include "ChartDesignPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DataSources.h"
#include "DesktopFonts.h"
#include "DocumentTextFields.h"
#include "NamePickerDialog.h"
#include "OptionPage.h"
#include "PresentationOptionsDialog.h"
#include "PresentationSettings.h"
#include "PriceDataList.h"
#include "QtText.h"

namespace {

// The page tests Method against MethodPeriod alone, so a stored value other than 2, say 1, shows
// as all dates and stays stored until one of the two buttons is clicked.
constexpr int MethodAllDates = 0;
constexpr int MethodPeriod = 2;

// The period table's texts, each eight characters wide; period n is entry n - 1.
const char* const PeriodTexts[] = {"1 week  ", "1 month ", "3 months", "6 months",
                                   "1 year  ", "2 years ", "5 years ", "10 years"};

} // namespace

TOptionsPlot4::TOptionsPlot4(QWidget* owner) : TChildForm(owner) {
    setObjectName(QStringLiteral("TOptionsPlot4"));
    ApplyClassicFont(*this);

    QGridLayout* range = nullptr;
    QGroupBox* rangeGroup = TitledGroup(" Date range ", range);
    allDatesBtn_ = Radio("AllDatesBtn", "All &dates");
    periodBtn_ = Radio("PeriodBtn", "&Period");
    periodBox_ = new QComboBox(this);
    periodBox_->setObjectName(QStringLiteral("PeriodBox"));
    for (const char* text : PeriodTexts)
        periodBox_->addItem(QString::fromLatin1(text));
    range->addWidget(allDatesBtn_, 0, 0);
    range->addWidget(periodBtn_, 1, 0);
    range->addWidget(periodBox_, 1, 1);
    auto* rangeButtons = new QButtonGroup(this);
    rangeButtons->addButton(allDatesBtn_);
    rangeButtons->addButton(periodBtn_);
    // Method is written first because ShowDateRange reads it to decide whether the period box is
    // visible. Period is left alone, so the earlier choice is back when the user returns to a
    // period.
    connect(allDatesBtn_, &QRadioButton::clicked, this, [this] {
        ChartDesign.Method = MethodAllDates;
        ShowDateRange();
        PresOptionsChanged();
    });
    connect(periodBtn_, &QRadioButton::clicked, this, [this] {
        ChartDesign.Method = MethodPeriod;
        // The box has no current entry (-1) when the stored period was outside 1 to 8; Period then
        // keeps its value instead of becoming 0.
        if (periodBox_->currentIndex() >= 0) ChartDesign.Period = periodBox_->currentIndex() + 1;
        ShowDateRange();
        Changed();
    });
    connect(periodBox_, &QComboBox::activated, this, [this](int index) {
        if (index < 0) return;
        ChartDesign.Period = index + 1;
        PresOptionsChanged();
    });

    QGridLayout* scale = nullptr;
    QGroupBox* scaleGroup = TitledGroup(" Scale type ", scale);
    linScaleBtn_ = Radio("LinScaleBtn", "Lin&ear");
    logScaleBtn_ = Radio("LogScaleBtn", "L&ogarithmic");
    scale->addWidget(linScaleBtn_, 0, 0);
    scale->addWidget(logScaleBtn_, 1, 0);
    auto* scaleButtons = new QButtonGroup(this);
    for (QRadioButton* button : {linScaleBtn_, logScaleBtn_}) {
        scaleButtons->addButton(button);
        // One handler serves both buttons: clicked comes after the group has settled which button
        // is on, so a click on the linear button reads false here.
        connect(button, &QRadioButton::clicked, this, [this] {
            ChartDesign.LogScale = logScaleBtn_->isChecked();
            PresOptionsChanged();
        });
    }

    QGridLayout* basis = nullptr;
    QGroupBox* basisGroup = TitledGroup(" Scale basis ", basis);
    actualPriceBtn_ = Radio("ActualPriceBtn", "&Actual prices");
    base100Btn_ = Radio("Base100Btn", "Base 1&00");
    base1Btn_ = Radio("Base1Btn", "Base &1");
    basis->addWidget(actualPriceBtn_, 0, 0);
    basis->addWidget(base100Btn_, 1, 0);
    basis->addWidget(new QLabel(QStringLiteral("(per cent)")), 1, 1);
    basis->addWidget(base1Btn_, 2, 0);
    basis->addWidget(new QLabel(QStringLiteral("(per unit)")), 2, 1);
    auto* basisButtons = new QButtonGroup(this);
    int n = 0;
    for (QRadioButton* button : {actualPriceBtn_, base100Btn_, base1Btn_}) {
        basisButtons->addButton(button);
        // The copy of n taken on each pass is the stored basis: 0 actual prices, 1 base 100, 2
        // base 1. The basis array in ShowDesign must keep the same order.
        connect(button, &QRadioButton::clicked, this, [this, n] {
            ChartDesign.PriceBasis = static_cast<std::uint8_t>(n);
            Changed();
        });
        ++n;
    }

    QGridLayout* compare = nullptr;
    QGroupBox* compareGroup = TitledGroup(" Compare with ", compare);
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName(QStringLiteral("NameEdit"));
    nameEdit_->setMaxLength(24);
    codeEdit_ = new QLineEdit(this);
    codeEdit_->setObjectName(QStringLiteral("CodeEdit"));
    codeEdit_->setMaxLength(16);
    auto* selectBtn = new QPushButton(QStringLiteral("&Select..."), this);
    selectBtn->setObjectName(QStringLiteral("SelectBtn"));
    compare->addWidget(BuddyLabel("&Name", nameEdit_), 0, 0);
    compare->addWidget(nameEdit_, 0, 1);
    compare->addWidget(BuddyLabel("&Code", codeEdit_), 1, 0);
    compare->addWidget(codeEdit_, 1, 1);
    compare->addWidget(selectBtn, 2, 1, Qt::AlignRight);
    // Both boxes report to eventFilter, which takes the entry on loss of focus and handles Enter.
    nameEdit_->installEventFilter(this);
    codeEdit_->installEventFilter(this);
    HoldsDocumentText(nameEdit_);
    HoldsDocumentText(codeEdit_);
    // textEdited is sent for the user's edits and not for setText, so the correction does not call
    // itself. setText puts the cursor at the end, hence the saved position: "b" typed between the
    // letters of "AC" gives "ABC" with the cursor still at 2, not 3.
    connect(codeEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text != text.toUpper()) {
            const int at = codeEdit_->cursorPosition();
            codeEdit_->setText(text.toUpper());
            codeEdit_->setCursorPosition(at);
        }
    });
    connect(selectBtn, &QPushButton::clicked, this, &TOptionsPlot4::SelectBtnClick);

    QGridLayout* scales = nullptr;
    QGroupBox* scalesGroup = TitledGroup(" Scales ", scales);
    lockBox_ = Box("LockBox", "&Lock date scales on charts");
    headerBox_ = Box("HeaderBox", "&Full header on secondary charts");
    secDateBox_ = Box("SecDateBox", "Date scale &on secondary charts");
    thickBox_ = Box("ThickBox", "Dra&w charts with thick lines");
    detHeadBox_ = Box("DetHeadBox", "Header to include &details of all lines");
    int row = 0;
    for (QCheckBox* box : {lockBox_, headerBox_, secDateBox_, thickBox_, detHeadBox_})
        scales->addWidget(box, row++, 0);
    connect(lockBox_, &QCheckBox::clicked, this, [this](bool on) {
        SetDatesLocked(on);
        Changed();
    });
    connect(headerBox_, &QCheckBox::clicked, this, [this](bool on) {
        ChartDesign.FullHeader = on;
        Changed();
    });
    connect(secDateBox_, &QCheckBox::clicked, this, [this](bool on) {
        ChartDesign.SecondDate = on;
        Changed();
    });
    // Only 1 and 2 are written, but ShowDesign ticks the box for any width above 1, so a stored 3
    // shows as thick and remains 3 until the box is clicked.
    connect(thickBox_, &QCheckBox::clicked, this, [this](bool on) {
        ChartDesign.LineWidth = on ? 2 : 1;
        Changed();
    });
    connect(detHeadBox_, &QCheckBox::clicked, this, [this](bool on) {
        ChartDesign.DetailedHeader = on;
        Changed();
    });

    resetBox_ = Box("ResetBox", "&Reset");
    resetBox_->setToolTip(QStringLiteral("Reset answers to standard values"));
    connect(resetBox_, &QCheckBox::clicked, this, &TOptionsPlot4::ResetBoxClick);

    auto* columns = new QGridLayout;
    columns->addWidget(rangeGroup, 0, 0);
    columns->addWidget(scaleGroup, 1, 0);
    columns->addWidget(basisGroup, 2, 0);
    columns->addWidget(compareGroup, 0, 1);
    columns->addWidget(scalesGroup, 1, 1, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageHeading("Chart Design:"));
    layout->addLayout(columns);
    layout->addWidget(resetBox_);
    layout->addStretch(1);
    // Must come last, since it sets controls from all the groups above.
    ShowDesign();
}

QRadioButton* TOptionsPlot4::Radio(const char* name, const char* caption) {
    auto* button = new QRadioButton(QString::fromLatin1(caption), this);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QCheckBox* TOptionsPlot4::Box(const char* name, const char* caption) {
    auto* box = new QCheckBox(QString::fromLatin1(caption), this);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// Handlers write their field before calling this, so ChartDesign is already up to date when
// PresOptionsChanged runs. During ShowDesign it returns at once: showing stored values is no edit
// and must not untick Reset.
void TOptionsPlot4::Changed() {
    if (filling_) return;
    resetBox_->setChecked(false);
    PresOptionsChanged();
}

// Leaves the Reset box to its callers. A new control needs a line here as well as its handler, or
// a reset would leave it showing the old value. Only the chosen radio button is set, as its group
// turns the others off.
void TOptionsPlot4::ShowDesign() {
    filling_ = true;
    const TOptChartDesign& d = ChartDesign;
    ShowDateRange();
    // Period 3 selects entry 2, "3 months"; a value such as 0 or 9 selects nothing, and the stored
    // number is not corrected.
    periodBox_->setCurrentIndex(d.Period >= 1 && d.Period <= 8 ? d.Period - 1 : -1);
    (d.LogScale ? logScaleBtn_ : linScaleBtn_)->setChecked(true);
    QRadioButton* basis[] = {actualPriceBtn_, base100Btn_, base1Btn_};
    // A basis above 2 would index past the array, so it shows as actual prices; ChartDesign keeps
    // the number.
    basis[d.PriceBasis <= 2 ? d.PriceBasis : 0]->setChecked(true);
    nameEdit_->setText(ToQString(d.ComparatorName));
    codeEdit_->setText(ToQString(d.ComparatorCode));
    // Sets both the lock box and the secondary date box, which is why neither appears among the
    // lines below.
    SetDatesLocked(d.DatesLocked);
    headerBox_->setChecked(d.FullHeader);
    thickBox_->setChecked(d.LineWidth > 1);
    detHeadBox_->setChecked(d.DetailedHeader);
    filling_ = false;
}

void TOptionsPlot4::ShowDateRange() {
    const bool period = ChartDesign.Method == MethodPeriod;
    (period ? periodBtn_ : allDatesBtn_)->setChecked(true);
    periodBox_->setVisible(period);
}

// Unlocked charts each have a date scale: the box shows so and cannot be changed, and the
// stored choice waits for the scales to be locked again.
void TOptionsPlot4::SetDatesLocked(bool locked) {
    lockBox_->setChecked(locked);
    ChartDesign.DatesLocked = locked;
    secDateBox_->setEnabled(locked);
    // Reads SecondDate without writing it. With SecondDate false, unlocking shows the box ticked
    // and disabled, and locking again shows it unticked.
    secDateBox_->setChecked(locked ? ChartDesign.SecondDate : true);
}

// Runs at each loss of focus, not only after typing, so unchanged text has to be harmless. When a
// name is stored without a code, the same name is looked up again.
void TOptionsPlot4::NameEditExit() {
    // Left as typed, for OK to refuse.
    if (!DocumentHolds(nameEdit_->text())) return;
    TOptChartDesign& d = ChartDesign;
    const std::string name = FromQString(nameEdit_->text());
    if (name == d.ComparatorName && !d.ComparatorCode.empty()) return;
    d.ComparatorName = name;
    // A code already present is kept; only an empty one is looked up. If a code is found, the name
    // is replaced by the one the index holds for it; if not, the name stays as typed.
    if (d.ComparatorCode.empty()) {
        d.ComparatorCode = CompanyNameIndex.CodeOfName(name);
        codeEdit_->setText(ToQString(d.ComparatorCode));
        if (!d.ComparatorCode.empty()) {
            d.ComparatorName = CompanyNameIndex.NameOfCode(d.ComparatorCode);
            nameEdit_->setText(ToQString(d.ComparatorName));
        }
    }
    PresOptionsChanged();
}

// Mirror of NameEditExit. When that has just filled in the code, leaving this box finds the same
// code with a name beside it and stops at the comparison.
void TOptionsPlot4::CodeEditExit() {
    if (!DocumentHolds(codeEdit_->text())) return;
    TOptChartDesign& d = ChartDesign;
    // The edit handler raises only what the user types; text set by ShowDesign or the picker
    // arrives as it was, so it is raised here before being compared and stored.
    const std::string code = FromQString(codeEdit_->text().toUpper());
    if (code == d.ComparatorCode && !d.ComparatorName.empty()) return;
    d.ComparatorCode = code;
    if (d.ComparatorName.empty()) {
        d.ComparatorName = CompanyNameIndex.NameOfCode(code);
        nameEdit_->setText(ToQString(d.ComparatorName));
    }
    PresOptionsChanged();
}

// Loss of focus is acted on but still passed on, since the line edit needs the event for its own
// work.
bool TOptionsPlot4::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == nameEdit_) NameEditExit();
        if (watched == codeEdit_) CodeEditExit();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // No exit method is called here: moving the focus sends the box a FocusOut, which comes
        // back through this filter and stores the entry. Returning true keeps the key from going
        // on to the dialog, where it could press a default button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter takes the entry and moves to the other box.
            (watched == nameEdit_ ? codeEdit_ : nameEdit_)->setFocus();
            return true;
        }
    }
    return TChildForm::eventFilter(watched, event);
}

// The picker works on copies, so giving up leaves boxes and ChartDesign as they were. The fields
// are stored here directly because setText runs neither exit method. An empty name means no
// comparator, so any code returned with it is dropped.
void TOptionsPlot4::SelectBtnClick() {
    std::string name = FromQString(nameEdit_->text());
    std::string code = FromQString(codeEdit_->text());
    if (!TGetNameDlg::Pick(name, code, MasterFiles.PickerList)) return;
    nameEdit_->setText(ToQString(name));
    codeEdit_->setText(name.empty() ? QString() : ToQString(code));
    ChartDesign.ComparatorName = name;
    ChartDesign.ComparatorCode = name.empty() ? std::string() : code;
    resetBox_->setChecked(false);
    PresOptionsChanged();
}

// Every click restores the presets.
void TOptionsPlot4::ResetBoxClick() {
    DefaultChartDesign(ChartDesign);
    ShowDesign();
    // The click itself has toggled the box, so a second click in a row would leave it unticked
    // although the presets are in force.
    resetBox_->setChecked(true);
    PresOptionsChanged();
}
