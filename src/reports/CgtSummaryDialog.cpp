/*
 * Builds and runs the controls that the capital gains summary dialogs share. A derived dialog
 * calls BuildLayout, which creates the period list, the tax buttons and the taper options,
 * connects their signals and finally paints the note panel. From then on the earlier loss is kept
 * in loss_ and the tax band in band_, and the loss field and the tax buttons are set from these
 * two. Whether the cross label is hidden doubles as the warning flag that decides the colours of
 * the note panel.
 */
#include "CgtSummaryDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "EditKeys.h"
#include "EntryFields.h"
#include "Numbers.h"
#include "Portfolio.h"
#include "QtText.h"
#include "ReportChoices.h"
#include "SummaryDialogRules.h"

namespace {

// The taper options show only for the 98-08 period.
constexpr int TaperPeriod = 3;

// The warning mark: a red cross.
QPixmap CrossPixmap() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xC0, 0, 0), 3));
    painter.drawLine(3, 3, 13, 13);
    painter.drawLine(13, 3, 3, 13);
    return pixmap;
}

} // namespace

// The mark is made here, ahead of BuildLayout, because PaintNotePanel reads its hidden state at
// the end of BuildLayout. It has no parent yet and BuildLayout does not place it, so the derived
// dialog has to give it a place.
TCgtSummaryDialog::TCgtSummaryDialog(QWidget* parent, int helpContext)
    : TSpecifySummaryDialog(parent, helpContext) {
    crossImage_ = new QLabel;
    crossImage_->setObjectName("CrossImage");
    crossImage_->setPixmap(CrossPixmap());
    crossImage_->setToolTip(
        "Summary style  or  Date range  has been changed; date may not suit the style ");
    // An explicit hide keeps the mark from appearing together with its parent when the dialog is
    // shown.
    crossImage_->setVisible(false);
}

// Creates the member widgets that BuildLayout connects afterwards, so it has to run before those
// connections are made.
QWidget* TCgtSummaryDialog::CreateSummaryColumn() {
    auto* lower = new QWidget;
    auto* column = new QVBoxLayout(lower);
    column->setContentsMargins(0, 0, 0, 0);

    auto* summaryBox = new QGroupBox(" Summary ");
    summaryBox->setObjectName("SummaryBox");
    auto* summaryGrid = new QGridLayout(summaryBox);
    summaryStyle_ = AddList(summaryGrid, 0, "SummaryStyle", "St&yle", "");
    column->addWidget(summaryBox);
    column->addWidget(scope_.Box());

    taxRateBox_ = new QGroupBox(" Tax rate ");
    taxRateBox_->setObjectName("TaxRateBox");
    tax18Btn_ = new QRadioButton("Show tax at 18%");
    tax18Btn_->setObjectName("Tax18Btn");
    tax28Btn_ = new QRadioButton("Show tax at 28%");
    tax28Btn_->setObjectName("Tax28Btn");
    auto* taxRow = new QHBoxLayout(taxRateBox_);
    taxRow->addWidget(tax18Btn_);
    taxRow->addWidget(tax28Btn_);
    column->addWidget(taxRateBox_);

    post98Box_ = new QGroupBox(" Sales from April 98 to Apr 08 ");
    post98Box_->setObjectName("Post98Box");
    reallocateBox_ = new QCheckBox("&Reallocate portfolio losses");
    reallocateBox_->setObjectName("ReallocateBox");
    reallocateBox_->setToolTip(
        "Reallocate any losses in portfolio before calculating taper relief");
    auto* lLoss = new QLabel("L&oss carried forward");
    lLoss->setObjectName("LLoss");
    lossEdit_ = new QLineEdit;
    lossEdit_->setObjectName("LossEdit");
    // Qt applies this limit to text set from code as well. It equals the 13 that ShowLoss passes
    // to FormatAmount, so change the two together.
    lossEdit_->setMaxLength(13);
    lossEdit_->setAlignment(Qt::AlignRight);
    lossEdit_->setToolTip("Deduct this earlier loss before calculating taper relief");
    lLoss->setBuddy(lossEdit_);
    auto* post98 = new QGridLayout(post98Box_);
    post98->addWidget(reallocateBox_, 0, 0, 1, 3);
    post98->addWidget(lLoss, 1, 0);
    post98->addWidget(new QLabel(ToQString(CurrentPortfolio.Currencies->MainSymbol())), 1, 1);
    post98->addWidget(lossEdit_, 1, 2);
    column->addWidget(post98Box_);
    column->addStretch();
    return lower;
}

// To be called once, since it installs the layout of the dialog itself. The middle part may be
// null, and the summary column then stands alone.
void TCgtSummaryDialog::BuildLayout(QWidget* top, int notes, QWidget* middle) {
    auto* all = new QVBoxLayout(this);
    // Ties the dialog to the size its contents ask for, so it shrinks and grows as groups are
    // hidden and shown.
    all->setSizeConstraint(QLayout::SetFixedSize);
    all->addWidget(top);
    notePanel_ = new QFrame;
    notePanel_->setObjectName("NotePanel");
    auto* noteColumn = new QVBoxLayout(notePanel_);
    for (int i = 0; i < notes; ++i) {
        auto* note = new QLabel;
        note->setWordWrap(true);
        // Object names count from 1 but SetNote counts from 0, so SetNote(0, ...) writes to
        // "Note1".
        note->setObjectName(QString("Note%1").arg(i + 1));
        noteColumn->addWidget(note);
        notes_.push_back(note);
    }
    all->addWidget(notePanel_);
    lowerSplit_ = new QFrame;
    lowerSplit_->setObjectName("LowerSplit");
    lowerSplit_->setFixedHeight(2);
    all->addWidget(lowerSplit_);
    // The rest of the dialog's own choices beside the summary's, both still below the notes
    // that speak of them, so that the dialog fits a laptop's 768 lines in every period.
    auto* lower = new QHBoxLayout;
    if (middle) lower->addWidget(middle, 0, Qt::AlignTop);
    lower->addWidget(CreateSummaryColumn());
    all->addLayout(lower);
    all->addLayout(MakeButtonRow());

    // The activated signal comes only from a choice by the user. Filling the list or selecting a
    // period from code does not run SummaryStyleChange.
    connect(summaryStyle_, &QComboBox::activated, this, [this] { SummaryStyleChange(); });
    connect(tax18Btn_, &QRadioButton::clicked, this, &TCgtSummaryDialog::Tax18BtnClick);
    connect(tax28Btn_, &QRadioButton::clicked, this, &TCgtSummaryDialog::Tax18BtnClick);
    connect(lossEdit_, &QLineEdit::editingFinished, this, &TCgtSummaryDialog::LossEditExit);
    lossEdit_->installEventFilter(this);
    // The check gives an empty string for a number and otherwise the message: "abc" yields "abc is
    // not a number." Blanks are trimmed first, so spaces alone are treated like an empty field.
    ReadsEntry(lossEdit_, "Invalid Number", [](const std::string& typed) {
        const std::string text = TrimBlanks(typed);
        bool number = false;
        TextToNumber(text, number);
        if (number) return std::string();
        return text.empty() ? std::string("The amount cannot be left empty.")
                            : text + " is not a number.";
    });
    // Enter moves from the style list through the three scope lists to OK. The button is fetched
    // when the key is pressed, not now.
    scope_.MoveFocusThrough(summaryStyle_, [this] { return okBtn_; });
    PaintNotePanel();
}

void TCgtSummaryDialog::SetNote(int note, const QString& text) {
    notes_.at(static_cast<size_t>(note))->setText(text);
}

bool TCgtSummaryDialog::Company() const {
    return CurrentPortfolio.CompanyPortfolio;
}

// Clearing and refilling leaves the first entry selected, so a caller has to select its period
// again afterwards. A company's list has only positions 0 and 1, so the same Period() value means
// something else there than in a person's list.
void TCgtSummaryDialog::FillPeriods() {
    ChoiceList.FillCGTPeriods();
    std::vector<std::string> periods = ChoiceList.Strings;
    if (Company()) periods = {"CGT liability [Company]", "   Indexed losses"};
    summaryStyle_->clear();
    for (const std::string& text : periods)
        summaryStyle_->addItem(ToQString(text));
}

// Gives -1 while the list is empty.
int TCgtSummaryDialog::Period() const {
    return summaryStyle_->currentIndex();
}

// Acts only on key presses in the loss field. Returning true swallows the key, which keeps Enter
// from also pressing the default OK button.
bool TCgtSummaryDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched != lossEdit_ || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (IsEnterKey(key)) {
        // The text is judged before LossEditExit, because that may replace a bad entry with the
        // stored amount, which would then pass as a number. Focus moves to OK only for a good
        // entry.
        bool number = false;
        TextToNumber(FromQString(lossEdit_->text()), number);
        LossEditExit();
        if (number) okBtn_->setFocus(Qt::TabFocusReason);
        return true;
    }
    const char typed = TypedChar(key);
    // Keys that give no character, and characters that suit a decimal number, go on to the field;
    // other characters are dropped.
    if (typed != '\0' && !AcceptDecimalKey(FromQString(lossEdit_->text()), typed)) return true;
    return QDialog::eventFilter(watched, event);
}

void TCgtSummaryDialog::ShowPost98Box() {
    post98Box_->setVisible(Period() == TaperPeriod && !Company());
    // The size is adjusted after the group is shown or hidden, so that it reflects the new
    // contents.
    adjustSize();
    ShowLoss();
}

void TCgtSummaryDialog::ShowLoss() {
    lossEdit_->setText(ToQString(TrimLeadingBlanks(FormatAmount(loss_, 13, 2, false, 0, true))));
}

// A text that is not a number leaves loss_ as it was, and ShowLoss then puts the stored amount
// back: with 250 stored, "abc" turns into 250 again.
void TCgtSummaryDialog::LossEditExit() {
    bool number = false;
    const double value = TextToNumber(FromQString(lossEdit_->text()), number);
    // Left for OK with what is not a number: OK says so.
    if (!number && LeavingForAct(lossEdit_)) return;
    if (number) loss_ = value;
    ShowLoss();
}

void TCgtSummaryDialog::PaintNotePanel() {
    const bool warning = CrossShown();
    const QString border = warning ? "#800000" : palette().color(QPalette::Dark).name();
    const QString face = warning ? "white" : palette().color(QPalette::Button).name();
    // The selector names the frame, so the border does not spread to the note labels inside it. It
    // has to match the object name set in BuildLayout.
    notePanel_->setStyleSheet(
        QString("QFrame#NotePanel { background: %1; border: 2px solid %2; }").arg(face, border));
    lowerSplit_->setStyleSheet(QString("QFrame#LowerSplit { background: %1; }").arg(border));
}

// The mark is switched first because PaintNotePanel takes its colours from it.
void TCgtSummaryDialog::ShowCross(bool on) {
    crossImage_->setVisible(on);
    PaintNotePanel();
}

bool TCgtSummaryDialog::CrossShown() const {
    // Asks for the label's own hidden flag. isVisible would also be false while the dialog itself
    // is not yet on screen.
    return !crossImage_->isHidden();
}

// Serves both buttons: band 1 is the lower rate and band 2 the higher.
void TCgtSummaryDialog::Tax18BtnClick() {
    band_ = tax18Btn_->isChecked() ? 1 : 2;
}

// Setting a tick from code sends no clicked signal, so band_ stays as it is. Any band other than 2
// ticks the lower rate.
void TCgtSummaryDialog::SetTaxButtons(const std::string& dateText) {
    const TTaxButtonTexts texts = TaxButtonTexts(dateText);
    tax18Btn_->setText(ToQString(texts.Lower));
    tax28Btn_->setText(ToQString(texts.Higher));
    tax18Btn_->setToolTip(ToQString(texts.LowerHint));
    tax28Btn_->setToolTip(ToQString(texts.HigherHint));
    (band_ == 2 ? tax28Btn_ : tax18Btn_)->setChecked(true);
}

// Writes through to the caller's variable. It does not tick a button, so SetTaxButtons has to
// follow for the band to show.
void TCgtSummaryDialog::TakeTaxBand(int& stored) {
    stored = PresetTaxBand(stored);
    band_ = stored;
}
