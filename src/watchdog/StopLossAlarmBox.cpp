/*
 * Puts a single stop-loss page into a modal box, behind a tab control whose tab bar is hidden. The
 * calls of the alarm interface are passed on to the page: the file and the None switch are only
 * stored there, and each count then evaluates with them, so both have to be set before a count is
 * asked for. However the box is closed, done() turns the tick into the shared cancel flag.
 */
#include "StopLossAlarmBox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "DesktopFonts.h"
#include "DialogFields.h"
#include "HelpTopic.h"
#include "OperationSettings.h"
#include "SetupFile.h"
#include "StopLossPage.h"
#include "WindowPlace.h"

namespace {

constexpr int HelpContext = 8503;

} // namespace

TShowStopLossesDlg::TShowStopLossesDlg(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TShowStopLossesDlg"));
    setWindowTitle(QStringLiteral("Stop Loss Alarms"));
    setProperty("helpContext", HelpContext);
    ApplyClassicFont(*this);
    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("WatchPages"));
    pages->tabBar()->hide();
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("StopLosses"));
    pages->addTab(tab, QStringLiteral("Stop losses"));
    page_ = new TWatchStopLoss(this);
    page_->ShowIn(tab);

    cancelShowBox_ = new QCheckBox(QStringLiteral("&Cancel"), this);
    cancelShowBox_->setObjectName(QStringLiteral("CancelShowBox"));
    cancelShowBox_->setToolTip(QStringLiteral("Do not show again until prices are next updated"));
    auto* closeBtn = MakeButton(this, "CloseBtn", QStringLiteral("Cl&ose"));
    auto* helpBtn = MakeButton(this, "HelpBtn", QStringLiteral("&Help"));
    connect(closeBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpBtn, &QPushButton::clicked, this, [] { ShowHelpTopic(HelpContext); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cancelShowBox_);
    buttons->addStretch();
    buttons->addWidget(closeBtn);
    buttons->addWidget(helpBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);
    resize(ScaledPixels(*this, 680), ScaledPixels(*this, 420));
}

TShowStopLossesDlg::~TShowStopLossesDlg() = default;

void TShowStopLossesDlg::LoadPortfolio(const std::string& fileName) {
    page_->SetFile(fileName);
}

// Not a plain getter: the page fills its file list again and reads the files anew on each call, as
// it does for SecondAlarmCount.
int TShowStopLossesDlg::AlarmCount() {
    return page_->NewAlarmCount();
}

int TShowStopLossesDlg::SecondAlarmCount() {
    return page_->AlarmRowCount();
}

void TShowStopLossesDlg::SetForced(bool forced) {
    page_->SetNone(forced);
}

void TShowStopLossesDlg::ShowModal() {
    exec();
}

void TShowStopLossesDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog gets a show event each time it is shown again, so the flag keeps later ones from
    // moving it back to the centre.
    if (shown_) return;
    shown_ = true;
    if (QWidget* main = ApplicationMainForm()) CentreOnMainForm(*main, *this);
}

// The Close button, Esc and the window's own close button all go through reject() to here, so the
// tick is read in one place.
void TShowStopLossesDlg::done(int result) {
    if (cancelShowBox_->isChecked()) {
        PortStop.Cancel = true;
        SetupFile.Changed[SetupPartOper] = true;
    }
    QDialog::done(result);
}
