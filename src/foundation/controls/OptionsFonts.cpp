/*
 * Runs the options page for the report's fonts, sizes, colours and screen zoom. The controls are
 * built first, then LoadPage copies ReportFont and ReportFonts into them. From there each handler
 * writes a user's choice straight into those settings and reports it, through Changed or, for the
 * zoom and Reset, by emitting OptionsChanged directly. The two size handlers also keep the title
 * at least as large as the text. Handlers return early when the value is the stored one, so an
 * entry taken twice, on Enter and again on leaving the field, counts once.
 */
#include "OptionsFonts.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "ColorComboBox.h"
#include "EditKeys.h"
#include "FontSample.h"
#include "NumberEdits.h"
#include "Numbers.h"
#include "DesktopFonts.h"
#include "OptionPage.h"
#include "PresentationSettings.h"
#include "QtText.h"
#include "Report.h"

namespace {

// Both ends are valid zooms. The list in BuildZoomGroup stops at 150, so the percentages above it
// have to be typed.
constexpr int MinZoom = 60;
constexpr int MaxZoom = 160;
// Point sizes a report can be read and printed at: 0 prints nothing, and a title of hundreds of
// points leaves no room for the report on a page.
constexpr int MinPoints = 6;
constexpr int MaxPoints = 72;

QStringList SortedFontNames() {
    QStringList names = QFontDatabase::families();
    // Compares without regard to case, so that a family named in small letters is not sorted
    // behind all the capitals.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

} // namespace

TOptionsFonts::TOptionsFonts(QWidget* owner) : TReportOptionsPage(owner) {
    setObjectName(QStringLiteral("TOptionsFonts"));
    ApplyClassicFont(*this);

    sample_ = new TFontSample;
    sample_->setObjectName(QStringLiteral("SamplePanel"));
    reset_ = MakeResetBox(QStringLiteral("&Reset"));
    reset_->setToolTip(QStringLiteral("Reset answers to standard values"));
    connect(reset_, &QCheckBox::clicked, this, &TOptionsFonts::ResetBoxClick);

    auto* grid = new QGridLayout(this);
    grid->addWidget(PageHeading("Report Fonts:"), 0, 0, 1, 2);
    grid->addWidget(BuildFontGroup(), 1, 0);
    grid->addWidget(BuildZoomGroup(), 1, 1);
    grid->addWidget(BuildTitleGroup(), 2, 0);
    grid->addWidget(BuildMainGroup(), 2, 1);
    grid->addWidget(sample_, 3, 0, 1, 2);
    grid->addWidget(reset_, 4, 0);
    // The sample's row takes the spare height, and the two columns below share the width equally.
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    // Must come last: it writes to the controls that the Build methods and the lines above create.
    LoadPage();
}

QWidget* TOptionsFonts::BuildFontGroup() {
    QGridLayout* grid = nullptr;
    QGroupBox* group = TitledGroup(" Font ", grid);
    fontName_ = new QComboBox;
    fontName_->setObjectName(QStringLiteral("FontName"));
    fontName_->addItems(SortedFontNames());
    // The activated signal comes from the user's choice and not from setCurrentIndex, so
    // ShowFontName can move the selection without calling FontNameSelect.
    connect(fontName_, &QComboBox::activated, this, &TOptionsFonts::FontNameSelect);
    fontNote_ = new QLabel;
    fontNote_->setObjectName(QStringLiteral("FontNote"));
    grid->addWidget(BuddyLabel("Na&me", fontName_), 0, 0);
    grid->addWidget(fontName_, 0, 1);
    grid->addWidget(fontNote_, 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    return group;
}

QWidget* TOptionsFonts::BuildTitleGroup() {
    QGridLayout* grid = nullptr;
    QGroupBox* group = TitledGroup(" Title ", grid);
    titleSize_ = MakeSizeEdit("TitleSizeEdit");
    // The size is taken on leaving the field, on a spin click and on Enter. In all three cases the
    // field has committed its text before it signals, so IntAmount is already the new value.
    connect(titleSize_, &TNumberEdit::OnExit, this, &TOptionsFonts::TitleSizeTake);
    connect(titleSize_, &TNumberEdit::OnSpinClick, this, &TOptionsFonts::TitleSizeTake);
    connect(titleSize_, &TNumberEdit::OnKeyPress, this, [this](QObject*, int key) {
        if (key == '\r') TitleSizeTake();
    });
    titleColor_ = MakeColourBox("TitleColorBox", ReportFonts.TitleColor);
    underline_ = new QCheckBox(QStringLiteral("&Underline"));
    underline_->setObjectName(QStringLiteral("Underline"));
    // Uses clicked rather than toggled, because setChecked in LoadPage would set off toggled and
    // count as a change by the user.
    connect(underline_, &QCheckBox::clicked, this, [this](bool on) {
        ReportFonts.TitleUnderline = on;
        Changed();
    });
    grid->addWidget(BuddyLabel("S&ize", titleSize_), 0, 0);
    grid->addWidget(titleSize_, 0, 1, Qt::AlignLeft);
    grid->addWidget(BuddyLabel("&Colour", titleColor_), 1, 0);
    grid->addWidget(titleColor_, 1, 1);
    grid->addWidget(underline_, 2, 1);
    return group;
}

QWidget* TOptionsFonts::BuildMainGroup() {
    QGridLayout* grid = nullptr;
    QGroupBox* group = TitledGroup(" Main report ", grid);
    mainSize_ = MakeSizeEdit("MainSizeEdit");
    connect(mainSize_, &TNumberEdit::OnExit, this, &TOptionsFonts::MainSizeTake);
    connect(mainSize_, &TNumberEdit::OnSpinClick, this, &TOptionsFonts::MainSizeTake);
    connect(mainSize_, &TNumberEdit::OnKeyPress, this, [this](QObject*, int key) {
        if (key == '\r') MainSizeTake();
    });
    headingColor_ = MakeColourBox("HeadingColorBox", ReportFonts.HeadingColor);
    normalColor_ = MakeColourBox("NormalColorBox", ReportFont.Color);
    grid->addWidget(BuddyLabel("&Size", mainSize_), 0, 0);
    grid->addWidget(mainSize_, 0, 1, Qt::AlignLeft);
    // The dialog's "&Help" has the H.
    grid->addWidget(BuddyLabel("H&eading", headingColor_), 1, 0);
    grid->addWidget(headingColor_, 1, 1);
    grid->addWidget(BuddyLabel("&Normal", normalColor_), 2, 0);
    grid->addWidget(normalColor_, 2, 1);
    return group;
}

QWidget* TOptionsFonts::BuildZoomGroup() {
    QGridLayout* grid = nullptr;
    QGroupBox* group = TitledGroup(" Screen size ", grid);
    zoom_ = new QComboBox;
    zoom_->setObjectName(QStringLiteral("ZoomEdit"));
    zoom_->setEditable(true);
    // What is typed stays as typed: the list neither grows nor completes it.
    zoom_->setInsertPolicy(QComboBox::NoInsert);
    zoom_->setCompleter(nullptr);
    for (int percent = 60; percent <= 150; percent += 10)
        zoom_->addItem(QString::number(percent));
    // The box is sized for four characters and its arrow, not for its longest entry.
    zoom_->setMinimumContentsLength(4);
    zoom_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    zoom_->installEventFilter(this); // the list hands its keys on to its edit
    grid->addWidget(BuddyLabel("&Zoom", zoom_), 0, 0);
    grid->addWidget(zoom_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("%")), 0, 2);
    grid->setColumnStretch(3, 1);
    return group;
}

// The handler keeps a reference to the colour and writes through it later, so the variable must
// outlive the box. The callers pass fields of ReportFonts and ReportFont, which Reset overwrites
// in place, so the reference still holds afterwards.
TColorComboBox* TOptionsFonts::MakeColourBox(const char* name, int& colour) {
    TColorComboBox* box = StandardColourBox(*this, name);
    connect(box, &QComboBox::activated, this, [this, box, &colour] {
        colour = box->CurrentColor();
        Changed();
    });
    return box;
}

TNumberEdit* TOptionsFonts::MakeSizeEdit(const char* name) {
    auto* edit = new TNumberEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetIntegerOnly(true);
    edit->SetDigits(3);
    edit->SetShowZeroValue(true);
    edit->SetSpinVisible(true);
    // Title and text fields get the same limits, since TitleSizeTake and MainSizeTake copy a size
    // from one field into the other.
    edit->SetMinValue(MinPoints);
    edit->SetMaxValue(MaxPoints);
    return edit;
}

// A face not installed here stays the setting (the file may go back to Windows); the list shows
// the desktop's font that reports use in its place, and the note says so.
void TOptionsFonts::ShowFontName() {
    const QString used = InstalledFamily(ReportFont.Name);
    // MatchFixedString ignores case. When no entry matches, findText gives -1 and the list shows
    // no selection.
    fontName_->setCurrentIndex(fontName_->findText(used, Qt::MatchFixedString));
    const bool missing = !FontInstalled(ReportFont.Name);
    fontNote_->setText(missing
                           ? QStringLiteral("\u201C%1\u201D is not installed here; reports use %2.")
                                 .arg(ToQString(ReportFont.Name), used)
                           : QString());
    fontNote_->setVisible(missing);
}

// Brings every control into line with the settings, at the start and after Reset. It changes no
// setting itself.
void TOptionsFonts::LoadPage() {
    ShowFontName();
    titleSize_->SetIntAmount(ReportFonts.TitleSize);
    titleColor_->SetCurrentColor(ReportFonts.TitleColor);
    underline_->setChecked(ReportFonts.TitleUnderline);
    headingColor_->SetCurrentColor(ReportFonts.HeadingColor);
    normalColor_->SetCurrentColor(ReportFont.Color);
    mainSize_->SetIntAmount(ReportFont.Size);
    zoom_->setEditText(QString::number(ReportFonts.Zoom));
    sample_->Refresh();
}

void TOptionsFonts::FontNameSelect(int index) {
    if (index < 0) return;
    const std::string name = FromQString(fontName_->itemText(index));
    // The comparison is with the stored name, not with the one shown. If the stored face is
    // missing and the list shows its replacement, choosing that replacement still stores it and
    // clears the note.
    if (name == ReportFont.Name) return;
    ReportFont.Name = name;
    ShowFontName();
    Changed();
}

// A title smaller than the text would read as text: the text comes down to the title's size.
void TOptionsFonts::TitleSizeTake() {
    const int size = titleSize_->IntAmount();
    if (size == ReportFonts.TitleSize) return;
    ReportFonts.TitleSize = size;
    // With title 14 and text 12, a new title size of 10 also sets the text to 10; a title size of
    // 13 leaves the text at 12.
    if (size < ReportFont.Size) {
        ReportFont.Size = size;
        mainSize_->SetIntAmount(size);
    }
    Changed();
}

void TOptionsFonts::MainSizeTake() {
    const int size = mainSize_->IntAmount();
    if (size == ReportFont.Size) return;
    ReportFont.Size = size;
    // The reverse of TitleSizeTake: with title 14 and text 12, a text size of 16 lifts the title
    // to 16.
    if (ReportFonts.TitleSize < size) {
        ReportFonts.TitleSize = size;
        titleSize_->SetIntAmount(size);
    }
    Changed();
}

// The zoom leaves Reset as it is; a zoom the report cannot show puts the stored one back.
void TOptionsFonts::ZoomTake() {
    bool ok = false;
    const double value = TextToNumber(FromQString(zoom_->currentText()), ok);
    // The limits are tested before rounding, so a number slightly above 160 is refused, not
    // rounded down to it.
    if (ok && value >= MinZoom && value <= MaxZoom) {
        const int percent = RoundPosition(value);
        if (percent != ReportFonts.Zoom) {
            ReportFonts.Zoom = percent;
            emit OptionsChanged();
        }
    }
    // Runs after an accepted entry too, so the box then shows the whole percentage that was
    // stored.
    zoom_->setEditText(QString::number(ReportFonts.Zoom));
}

void TOptionsFonts::ResetBoxClick(bool ticked) {
    // Clearing the tick does nothing: the values from before the reset are not kept here.
    if (!ticked) return;
    DefaultReportFont(ReportFont);
    ReportFonts = TOptReportFonts{};
    // The settings must already hold their standard values, as LoadPage only copies them to the
    // controls. The zoom is part of ReportFonts and is reset with it.
    LoadPage();
    emit OptionsChanged();
}

void TOptionsFonts::ShowChange() {
    sample_->Refresh();
}

// Enter takes the zoom but is still passed on, so it keeps its usual effect. A typed character
// that AcceptDigitKey refuses is swallowed by returning true; keys for which TypedChar gives 0 go
// through.
bool TOptionsFonts::eventFilter(QObject* watched, QEvent* event) {
    if (watched == zoom_) {
        if (event->type() == QEvent::FocusOut) {
            ZoomTake();
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (IsEnterKey(key)) {
                ZoomTake();
            } else {
                const char typed = TypedChar(key);
                if (typed != 0 && !AcceptDigitKey(FromQString(zoom_->currentText()), typed))
                    return true;
            }
        }
    }
    return TReportOptionsPage::eventFilter(watched, event);
}
