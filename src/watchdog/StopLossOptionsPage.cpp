/*
 * Edits the stop-loss rule in the shared PortStop, with no copy of its own: each handler writes
 * its field at once and then marks the options dialog as changed. FillStopPage goes the other way,
 * from PortStop to the controls, after taking over the open portfolio's rule if that is the one to
 * show. The enabled state runs down a chain, from the all-files tick through the method to the
 * percentage, so a change higher up must show again what lies below it.
 */
#include "StopLossOptionsPage.h"

#include <array>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "DesktopFonts.h"
#include "DialogFields.h"
#include "FileKinds.h"
#include "Globals.h"
#include "NumberEdits.h"
#include "OperationOptionsDialog.h"
#include "OperationSettings.h"
#include "OptionPage.h"
#include "Portfolio.h"

namespace {

// The position in this list is the value kept in PortStop.Method: 0 none, 1 fixed value, 2 per
// cent below the maximum. Another order would change what stored rules mean.
constexpr std::array<const char*, 3> MethodNames = {"None", "Fixed value", "% below max"};

// The rule for one portfolio only is that portfolio's own.
bool OwnRuleShown() {
    // The test for an open portfolio also guards FillStopPage, which reads
    // CurrentPortfolio.Securities when this holds.
    return !PortStop.SameForAllFiles && FileOpen[KindPortfolio];
}

} // namespace

TOptionsStop::TOptionsStop(QWidget* owner) : TChildForm(owner) {
    setObjectName(QStringLiteral("TOptionsStop"));
    ApplyClassicFont(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageHeading("Normal Stop Loss:"));

    QGridLayout* grid = nullptr;
    QGroupBox* group = TitledGroup(" Portfolio files ", grid);
    methodBox_ = MakeList(group, "PortMethodBox");
    methodBox_->setToolTip(QStringLiteral("Stop loss method (none, fixed value, % below max)"));
    methodLabel_ = BuddyLabel("Stop Loss &Method", methodBox_);
    methodLabel_->setObjectName(QStringLiteral("LPortMethod"));
    percentEdit_ = MakeNumberEdit(group, "PortPercentEdit", 3, 1);
    percentEdit_->SetMaxValue(100);
    percentLabel_ = BuddyLabel("&Percent below maximum price", percentEdit_);
    percentLabel_->setObjectName(QStringLiteral("LPortPerCent"));
    sameBox_ = new QCheckBox(QStringLiteral("Apply to all &files"), group);
    sameBox_->setObjectName(QStringLiteral("SamePortStopLossBox"));
    sameBox_->setToolTip(QStringLiteral("Use this method for just current file / all files"));
    grid->addWidget(methodLabel_, 0, 0);
    grid->addWidget(methodBox_, 0, 1);
    grid->addWidget(percentLabel_, 1, 0);
    grid->addWidget(percentEdit_, 1, 1);
    grid->addWidget(sameBox_, 2, 0, 1, 2);
    grid->setColumnStretch(2, 1);
    layout->addWidget(group);

    // Tips files belong to another edition: the group is made, never shown.
    QGridLayout* tipsGrid = nullptr;
    tipsGroup_ = TitledGroup(" Tips files ", tipsGrid);
    tipsGroup_->hide();
    layout->addWidget(tipsGroup_);

    resetBox_ = new QCheckBox(QStringLiteral("&Reset"), this);
    resetBox_->setObjectName(QStringLiteral("ResetBox"));
    resetBox_->setToolTip(QStringLiteral("Reset answers to standard values"));
    layout->addWidget(resetBox_);
    layout->addStretch();

    // activated and clicked come from the user only, not from setCurrentIndex or setChecked, so
    // filling the page does not run these handlers.
    connect(methodBox_, &QComboBox::activated, this, &TOptionsStop::PortMethodBoxChange);
    connect(percentEdit_, &TNumberEdit::OnExit, this, &TOptionsStop::PortPercentEditExit);
    connect(sameBox_, &QCheckBox::clicked, this, &TOptionsStop::SamePortStopLossBoxClick);
    connect(resetBox_, &QCheckBox::clicked, this, &TOptionsStop::ResetBoxClick);
    FillStopPage();
}

void TOptionsStop::FillStopPage() {
    filling_ = true;
    // The heading is found by its object name and used without a test, so it must exist under that
    // name before the page is filled.
    ApplyPresentationFont(*findChild<QLabel*>(QStringLiteral("PageHeading")));
    methodBox_->clear();
    for (const char* name : MethodNames)
        methodBox_->addItem(QString::fromLatin1(name));
    if (OwnRuleShown()) {
        // This overwrites the shared rule, so from here on PortStop holds the open portfolio's
        // method and percentage, and the handlers compare with those.
        PortStop.Method = CurrentPortfolio.Securities->StopKind;
        PortStop.Amount = CurrentPortfolio.Securities->StopPercent;
    }
    sameBox_->setChecked(PortStop.SameForAllFiles);
    ShowStopMethod();
    filling_ = false;
}

void TOptionsStop::ShowStopMethod() {
    const bool enabled = PortStop.SameForAllFiles || FileOpen[KindPortfolio];
    methodBox_->setEnabled(enabled);
    methodLabel_->setEnabled(enabled);
    // With the tick off and no portfolio open there is no rule to edit; index -1 leaves the list
    // blank, and ShowStopPercent takes that as a reason to disable the percentage too.
    methodBox_->setCurrentIndex(enabled ? PortStop.Method : -1);
    ShowStopPercent();
}

void TOptionsStop::ShowStopPercent() {
    // Both tests count: a disabled list stands at -1 while PortStop.Method may still be 2, and the
    // percentage must then stay disabled.
    const bool enabled = methodBox_->currentIndex() > 0 && PortStop.Method > 0;
    percentLabel_->setEnabled(enabled);
    percentEdit_->setEnabled(enabled);
    const bool purchase = PortStop.Method == 1;
    percentLabel_->setText(purchase ? QStringLiteral("&Percent below purchase price")
                                    : QStringLiteral("&Percent below maximum price"));
    percentLabel_->setToolTip(
        purchase
            ? QStringLiteral("Warning if price falls this percentage below purchase price")
            : QStringLiteral("Warning if price falls this percentage below max price reached"));
    percentEdit_->SetShowZeroValue(enabled);
    percentEdit_->SetAmount(enabled ? PortStop.Amount : 0);
}

// A change by hand means the answers are no longer the standard ones, so the Reset tick goes.
// ResetBoxClick calls MarkChanged directly instead, which keeps its own tick.
void TOptionsStop::Changed() {
    if (filling_) return;
    resetBox_->setChecked(false);
    MarkChanged();
}

void TOptionsStop::MarkChanged() {
    if (TOptOperDlg* dialog = OptOperDlg()) {
        dialog->OptionsChanged = true;
        dialog->StopLossChanged = true;
        // The open portfolio takes the rule as its own and is then saved with it.
        if (FileOpen[KindPortfolio]) dialog->PortfolioInfoChanged = true;
    }
}

void TOptionsStop::PortMethodBoxChange() {
    const int index = methodBox_->currentIndex();
    // The list also reports the choice of the entry already current; that is no change and must
    // not mark the dialog.
    if (methodBox_->currentText().isEmpty() || index == PortStop.Method) return;
    PortStop.Method = index;
    ShowStopPercent();
    Changed();
}

void TOptionsStop::PortPercentEditExit() {
    // A disabled field holds the 0 put there by ShowStopPercent. Without the first test, leaving
    // it would store that 0 over an amount of, say, 15.
    if (!percentEdit_->isEnabled() || percentEdit_->Amount() == PortStop.Amount) return;
    PortStop.Amount = percentEdit_->Amount();
    Changed();
}

void TOptionsStop::SamePortStopLossBoxClick() {
    PortStop.SameForAllFiles = sameBox_->isChecked();
    // Needed because the tick decides whether the method can be edited at all: with no portfolio
    // open, unticking blanks and disables the list, and ticking brings PortStop.Method back.
    ShowStopMethod();
    Changed();
}

void TOptionsStop::ResetBoxClick() {
    // Unticking restores nothing, as the earlier answers are not kept anywhere on the page.
    if (!resetBox_->isChecked()) return;
    DefaultPortStopLoss(PortStop);
    FillStopPage();
    MarkChanged();
}
