/*
 * Builds small progress dialogs out of shared grid rows and paints each new position at once, so a
 * busy operation can show its progress between items. Cancel, Escape and a close request from the
 * window system all end in the same stored result; none of them stops the work or hides the
 * window, so the running operation has to poll ModalResult. Showing a window does not clear that
 * result, so one that is shown again still holds the old answer until SetModalResult changes it.
 * The merge and sorting windows also mirror their visibility in two global flags, kept by their
 * show and hide events and their destructors.
 */
#include "Gauges.h"

#include <cmath>

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "MessageBox.h"
#include "QtText.h"
#include "WindowPlace.h"

// Written only by the show and hide events and the destructors below; other code should just read
// them.
bool MergeGaugeShowing = false;
bool SortingGaugeShowing = false;

namespace {

// A caption with its text, on a row of its own.
QLabel* AddTextRow(QGridLayout* grid, const char* caption, const char* name) {
    // The grid must already be installed on a widget, which becomes the parent of the labels.
    QWidget* parent = grid->parentWidget();
    // The row count is one past the last row, so rows stack in the order of the calls. The text
    // spans columns 1 and 2, as bars below use column 2 for their percentage.
    const int row = grid->rowCount();
    auto* text = new QLabel(parent);
    text->setObjectName(name);
    grid->addWidget(new QLabel(QString::fromLatin1(caption), parent), row, 0);
    grid->addWidget(text, row, 1, 1, 2);
    return text;
}

// A bar from 0 to 100 and its percentage, on the next row.
TGaugeRow AddBarRow(QGridLayout* grid, const char* barName, const char* percentName) {
    QWidget* parent = grid->parentWidget();
    const int row = grid->rowCount();
    TGaugeRow gauge;
    gauge.Bar = new QProgressBar(parent);
    gauge.Bar->setObjectName(barName);
    gauge.Bar->setRange(0, 100);
    gauge.Bar->setTextVisible(false);
    gauge.Percent = new QLabel(QStringLiteral("0%"), parent);
    gauge.Percent->setObjectName(percentName);
    // Reserved width and right alignment keep the bar's end steady while the text grows from "0%"
    // to "100%".
    gauge.Percent->setMinimumWidth(36);
    gauge.Percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(gauge.Bar, row, 0, 1, 2);
    grid->addWidget(gauge.Percent, row, 2);
    return gauge;
}

// The bar's value and the percentage are separate because a bar may count in other units: at step
// 3 of 8 the value is 3 and the percentage 38. QProgressBar ignores a value outside its range,
// while the label shows whatever it is given, so callers keep both in range.
void ShowPosition(const TGaugeRow& gauge, int value, int percent) {
    gauge.Bar->setValue(value);
    gauge.Percent->setText(QString::number(percent) + '%');
    // repaint draws immediately; update would wait for the event loop, which a busy operation may
    // not reach for a while.
    gauge.Bar->repaint();
    gauge.Percent->repaint();
}

QPushButton* AddCancelButton(QGridLayout* grid, TGaugeWindow* window) {
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), window);
    cancel->setObjectName("CancelBtn");
    // With the window as context object the connection ends when the window is destroyed, so the
    // captured pointer cannot be used after that. The click only stores the result and calls
    // neither accept nor reject, which keeps the dialog up.
    QObject::connect(cancel, &QPushButton::clicked, window,
                     [window] { window->SetModalResult(mrCancel); });
    grid->addWidget(cancel, grid->rowCount(), 0, 1, 3, Qt::AlignHCenter);
    return cancel;
}

} // namespace

TGaugeWindow::TGaugeWindow(QWidget* owner, const char* className, const char* caption)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(className);
    setWindowTitle(QString::fromLatin1(caption));
}

// QDialog sends Escape here. The base version is left out on purpose of the design: it would hide
// the dialog while the operation is still running.
void TGaugeWindow::reject() {
    result_ = mrCancel;
}

void TGaugeWindow::closeEvent(QCloseEvent* event) {
    if (!event->spontaneous()) return QDialog::closeEvent(event);
    result_ = mrCancel;
    // An event left accepted would let Qt hide the window; ignoring it keeps the window on screen
    // with the request recorded.
    event->ignore();
}

void TGaugeWindow::CentreOverMainForm() {
    // Without a main form, or when this window is itself the main form, the position stays as it
    // is.
    if (QWidget* main = ApplicationMainForm(); main && main != this) CentreOnMainForm(*main, *this);
}

TMergeGauge::TMergeGauge(QWidget* owner) : TGaugeWindow(owner, "TMergeGauge", "Merging files...") {
    auto* grid = new QGridLayout(this);
    // Only the middle column takes extra width, so texts and bars grow while captions and
    // percentages keep their size.
    grid->setColumnStretch(1, 1);
    letterText_ = AddTextRow(grid, "Letter:", "LetterText");
    letter_ = AddBarRow(grid, "LetterBar", "LetterPercent");
    fileText_ = AddTextRow(grid, "File:", "FileText");
    file_ = AddBarRow(grid, "FileBar", "FilePercent");
    nameText_ = AddTextRow(grid, "Name:", "NameText");
    name_ = AddBarRow(grid, "NameBar", "NamePercent");
    AddCancelButton(grid, this);
    setMinimumWidth(320);
}

TMergeGauge::~TMergeGauge() {
    // Once this destructor has run, the base class hiding the window no longer reaches this
    // class's hideEvent, so the flag is cleared here. A window already hidden cleared it then, and
    // must not clear it again for another one shown since.
    if (isVisible()) MergeGaugeShowing = false;
}

// The three positions are percentages from 0 to 100, used both as bar value and as text.
void TMergeGauge::SetLetterPosition(int n) {
    ShowPosition(letter_, n, n);
}

void TMergeGauge::SetFilePosition(int n) {
    ShowPosition(file_, n, n);
}

void TMergeGauge::SetNamePosition(int n) {
    ShowPosition(name_, n, n);
}

void TMergeGauge::SetLetter(const std::string& text) {
    letterText_->setText(ToQString(text));
}

void TMergeGauge::SetFileName(const std::string& text) {
    fileText_->setText(ToQString(text));
}

void TMergeGauge::SetCompanyName(const std::string& text) {
    nameText_->setText(ToQString(text));
}

void TMergeGauge::showEvent(QShowEvent* event) {
    // Only the letter bar starts again at each show; the file and name bars keep their last
    // position until they are set.
    SetLetterPosition(0);
    MergeGaugeShowing = true;
    TGaugeWindow::showEvent(event);
}

void TMergeGauge::hideEvent(QHideEvent* event) {
    MergeGaugeShowing = false;
    TGaugeWindow::hideEvent(event);
}

TSortingGauge::TSortingGauge(QWidget* owner) : TGaugeWindow(owner, "TSortingGauge", "Sorting...") {
    auto* outer = new QGridLayout(this);
    auto* panel = new QWidget(this);
    panel->setObjectName("SortingPanel");
    // A child widget does not paint its own background by default; without this the white Window
    // colour would not appear.
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    outer->addWidget(panel);

    auto* grid = new QGridLayout(panel);
    grid->setColumnStretch(1, 1);
    auto* title = new QLabel(QStringLiteral("Sorting..."), panel);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    // The title takes row 0 explicitly, and the helpers then append their rows below it.
    grid->addWidget(title, 0, 0, 1, 3);
    fileText_ = AddTextRow(grid, "Sorting:", "FileText");
    orderText_ = AddTextRow(grid, "Order:", "OrderText");
    row_ = AddBarRow(grid, "Bar", "Percent");
    setMinimumWidth(320);
}

TSortingGauge::~TSortingGauge() {
    if (isVisible()) SortingGaugeShowing = false;
}

void TSortingGauge::SetPosition(int n) {
    ShowPosition(row_, n, n);
}

void TSortingGauge::SetFileName(const std::string& text) {
    fileText_->setText(ToQString(text));
}

void TSortingGauge::SetOrderName(const std::string& text) {
    orderText_->setText(ToQString(text));
}

void TSortingGauge::showEvent(QShowEvent* event) {
    // Qt delivers this event just before the window appears, so it is moved and its bar emptied
    // before the user sees it.
    CentreOverMainForm();
    SetPosition(0);
    SortingGaugeShowing = true;
    TGaugeWindow::showEvent(event);
}

void TSortingGauge::hideEvent(QHideEvent* event) {
    SortingGaugeShowing = false;
    TGaugeWindow::hideEvent(event);
}

TCheckGauge::TCheckGauge(QWidget* owner) : TGaugeWindow(owner, "TCheckGauge", "Checking...") {
    auto* grid = new QGridLayout(this);
    grid->setColumnStretch(1, 1);
    fileText_ = AddTextRow(grid, "Checking:", "FileText");
    row_ = AddBarRow(grid, "Bar", "Percent");
    // Replaces the 0 to 100 range of AddBarRow: this bar counts steps, and steps_ is still 1 here.
    row_.Bar->setRange(0, steps_);
    AddCancelButton(grid, this);
    setMinimumWidth(320);
}

void TCheckGauge::SetMax(int steps) {
    // The number is kept as given, even 0, so that SetPosition can tell that there are no steps
    // and show 0%. The displayed percentage changes only at the next SetPosition.
    steps_ = steps;
    // A bar without room would show Qt's busy animation instead of an empty bar.
    row_.Bar->setRange(0, std::max(steps, 1));
}

void TCheckGauge::SetPosition(int n) {
    position_ = n;
    // Multiplying by 100.0 first makes the division a floating-point one: 1 of 3 steps gives 33.3
    // and shows 33%, 3 of 8 gives 37.5 and shows 38%.
    const int percent = steps_ < 1 ? 0 : static_cast<int>(std::lround(100.0 * n / steps_));
    ShowPosition(row_, n, percent);
}

// Counts on from the last position set. Showing the window sets that to 0, so steps are counted
// after the show.
void TCheckGauge::StepIt() {
    SetPosition(position_ + 1);
}

void TCheckGauge::SetFileName(const std::string& text) {
    fileText_->setText(ToQString(text));
}

void TCheckGauge::showEvent(QShowEvent* event) {
    CentreOverMainForm();
    SetPosition(0);
    TGaugeWindow::showEvent(event);
}
