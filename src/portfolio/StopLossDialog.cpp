/*
 * Edits the stop loss held in Details, where StopKind is 0 for none, 1 for a fixed value and 2 for
 * a percentage below a maximum. The caller fills Details first; FormShow copies it into the
 * controls, and the exit handlers write the amounts straight back, so OK judges Details and not
 * the controls. A change of method goes through SetMethod, after which the amounts and the visible
 * rows are refreshed. Details changes as the user works and is not restored on Cancel, so it must
 * be a copy that the caller takes back only after OK.
 */
#include "StopLossDialog.h"

#include <algorithm>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogKit.h"
#include "NumberEdits.h"
#include "QtText.h"
#include "WindowPlace.h"

namespace {

// The order is the meaning of StopKind: the list index is stored as the method, so entries cannot
// be moved without changing what saved values mean.
const char* const StopMethods[] = {"None", "Fixed value", "% below max"};

// Moves the label and the edit out of their first parent into one row widget, so that hiding the
// row hides both.
QWidget* Row(QWidget* parent, QLabel* label, QWidget* edit) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    label->setParent(row);
    edit->setParent(row);
    layout->addWidget(label);
    layout->addStretch();
    layout->addWidget(edit);
    return row;
}

} // namespace

TStopLossDlg& StopLossDlg() {
    // The pointer turns null by itself if the main form deletes the dialog, and the next call then
    // makes a new one instead of returning a dead object.
    static QPointer<TStopLossDlg> dialog;
    if (dialog.isNull()) dialog = new TStopLossDlg(ApplicationMainForm());
    return *dialog;
}

TStopLossDlg::TStopLossDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TStopLossDlg"));
    setWindowTitle(QStringLiteral("Stop loss details"));
    securityName_ = new QLabel(this);
    securityName_->setObjectName(QStringLiteral("SecurityName"));
    methodBox_ = MakeList(this, "MethodBox");
    auto* methodRow = new QHBoxLayout;
    methodRow->addWidget(MakeLabel(this, "LMethod", QStringLiteral("&Method"), methodBox_));
    methodRow->addWidget(methodBox_);

    detailsBox_ = new QGroupBox(QStringLiteral("Details"), this);
    detailsBox_->setObjectName(QStringLiteral("DetailsBox"));
    fixedEdit_ = MakeNumberEdit(detailsBox_, "FixedEdit", 10, 3);
    percentEdit_ = MakeNumberEdit(detailsBox_, "PercentEdit", 3, 1);
    percentEdit_->SetMinValue(0);
    percentEdit_->SetMaxValue(100);
    maxEdit_ = MakeNumberEdit(detailsBox_, "MaxEdit", 10, 3);
    fixedRow_ = Row(detailsBox_,
                    MakeLabel(detailsBox_, "LFixed", QStringLiteral("&Fixed value"), fixedEdit_),
                    fixedEdit_);
    percentRows_ = new QWidget(detailsBox_);
    auto* percentLayout = new QVBoxLayout(percentRows_);
    percentLayout->setContentsMargins(0, 0, 0, 0);
    percentLayout->addWidget(Row(
        percentRows_,
        MakeLabel(detailsBox_, "LPercent", QStringLiteral("&Percent below maximum"), percentEdit_),
        percentEdit_));
    percentLayout->addWidget(Row(
        percentRows_, MakeLabel(detailsBox_, "LMax", QStringLiteral("&Current maximum"), maxEdit_),
        maxEdit_));
    auto* details = new QVBoxLayout(detailsBox_);
    details->addWidget(fixedRow_);
    details->addWidget(percentRows_);

    const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("OK"));
    okBtn_ = buttons.OK;
    QPushButton* helpBtn = buttons.Help;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(securityName_);
    layout->addLayout(methodRow);
    layout->addWidget(detailsBox_);
    layout->addLayout(buttons.Layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(okBtn_, &QPushButton::clicked, this, &TStopLossDlg::OKBtnClick);
    connect(helpBtn, &QPushButton::clicked, this, &TStopLossDlg::HelpBtnClick);
    connect(methodBox_, &QComboBox::activated, this, &TStopLossDlg::MethodBoxChange);
    connect(fixedEdit_, &TNumberEdit::OnExit, this, &TStopLossDlg::FixedEditExit);
    connect(percentEdit_, &TNumberEdit::OnExit, this, &TStopLossDlg::PercentEditExit);
    connect(maxEdit_, &TNumberEdit::OnExit, this, &TStopLossDlg::MaxEditExit);
    // The array is indexed by method: none goes on to OK, a fixed value to its field, a percentage
    // to the percent field. The clamp keeps a value outside 0 to 2 from reading past the array.
    OnEnter(methodBox_, [this] {
        QWidget* next[] = {okBtn_, fixedEdit_, percentEdit_};
        SetFocusSafe(next[std::clamp<int>(Details.StopKind, 0, 2)]);
    });
}

// Clamping comes before the cast, so -1 from a list without a selection becomes 0 and not 255.
// Going from a fixed value of 1.5 to method 2 with a price of 4 clears the fixed value and sets
// the maximum to 4; a maximum already held is kept. Method 0 leaves the percentage and maximum in
// place until OK clears them.
void TStopLossDlg::SetMethod(int method) {
    Details.StopKind = static_cast<uint8_t>(std::clamp(method, 0, 2));
    if (Details.StopKind == 0) Details.FixedStop = 0;
    if (Details.StopKind == 1) Details.StopPercent = Details.StopMaximum = 0;
    if (Details.StopKind == 2) {
        Details.FixedStop = 0;
        if (Details.StopMaximum == 0) Details.StopMaximum = Details.Price;
    }
}

void TStopLossDlg::MethodBoxChange() {
    SetMethod(methodBox_->currentIndex());
    // The amounts are shown again because SetMethod may have cleared some or supplied the maximum.
    ShowAmounts();
    SetLayout();
}

void TStopLossDlg::ShowAmounts() {
    fixedEdit_->SetAmount(Details.FixedStop);
    percentEdit_->SetAmount(Details.StopPercent);
    maxEdit_->SetAmount(Details.StopMaximum);
}

void TStopLossDlg::SetLayout() {
    detailsBox_->setEnabled(Details.StopKind != 0);
    fixedRow_->setVisible(Details.StopKind == 1);
    percentRows_->setVisible(Details.StopKind == 2);
}

void TStopLossDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TStopLossDlg::hideEvent(QHideEvent* event) {
    FormHide();
    QDialog::hideEvent(event);
}

void TStopLossDlg::FormShow() {
    CentreDialog(*this);
    methodBox_->clear();
    for (const char* method : StopMethods)
        methodBox_->addItem(QString::fromLatin1(method));
    // Setting the index from code does not send activated, so showing the dialog does not run
    // SetMethod and Details keeps its amounts.
    methodBox_->setCurrentIndex(std::clamp<int>(Details.StopKind, 0, 2));
    securityName_->setText(ToQString(Details.Name.Str()));
    ShowAmounts();
    SetLayout();
    okBtn_->setFocus();
}

void TStopLossDlg::FormHide() {
    // The list is refilled at the next show. Emptying it leaves StopKind as it was, for the caller
    // to read.
    methodBox_->clear();
}

void TStopLossDlg::FixedEditExit() {
    Details.FixedStop = fixedEdit_->Amount();
}

void TStopLossDlg::PercentEditExit() {
    Details.StopPercent = percentEdit_->Amount();
}

void TStopLossDlg::MaxEditExit() {
    Details.StopMaximum = maxEdit_->Amount();
}

void TStopLossDlg::OKBtnClick() {
    const int method = Details.StopKind;
    // Pairs a field with the condition under which it counts as missing. With method 2, a
    // percentage of 10 and a maximum of 0, just the maximum is refused; with method 0 nothing is.
    if (RefuseIncomplete({{fixedEdit_, method == 1 && Details.FixedStop == 0},
                          {percentEdit_, method == 2 && Details.StopPercent == 0},
                          {maxEdit_, method == 2 && Details.StopMaximum == 0}}))
        return;
    // Amounts the chosen method does not use go back to zero, so method 0 returns all three as
    // zero.
    if (method != 1) Details.FixedStop = 0;
    if (method != 2) Details.StopPercent = Details.StopMaximum = 0;
    accept();
}

void TStopLossDlg::HelpBtnClick() {
    ShowHelpTopic(3042);
}
