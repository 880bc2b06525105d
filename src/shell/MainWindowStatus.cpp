// The status bar of the main window: hints, row read-outs, the active name and the balance.

#include "MainWindow.h"

#include <cmath>

#include <QLabel>
#include <QStatusBar>

#include "GeneralSwitch.h"
#include "Globals.h"
#include "QtText.h"

namespace {

constexpr int PanelCount = 7;
constexpr int ActiveNameMax = 24;
constexpr int CodeMax = 16;

int Scaled(const QWidget* widget, int pixels) {
    return static_cast<int>(std::lround(pixels * widget->logicalDpiX() / 96.0));
}

std::string RowText(int row, int count, int maximum) {
    std::string text = std::to_string(row) + ":" + std::to_string(count);
    if (maximum > 0) text += "[" + std::to_string(maximum) + "]";
    return text;
}

std::string RowHint(int row, int count, int maximum) {
    std::string hint =
        "Current row is " + std::to_string(row) + "; No. of entries is " + std::to_string(count);
    if (maximum > 0) hint += "; Max entries is " + std::to_string(maximum);
    return hint;
}

} // namespace

void TMainForm::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar");
    bar->setSizeGripEnabled(true);
    for (int n = 0; n < PanelCount; ++n) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QString("StatusPanel%1").arg(n));
        panel->setTextFormat(Qt::PlainText);
        if (n == 1 || n == 2) panel->setAlignment(Qt::AlignCenter);
        statusPanels_[static_cast<size_t>(n)] = panel;
        if (n == 0)
            bar->addWidget(panel, 1);
        else
            bar->addPermanentWidget(panel);
    }
    StatusPanel(0)->setToolTip("Point at a button or box and a hint will appear here");
}

void TMainForm::StatusBarNormalMode() {
    StatusPanel(1)->setFixedWidth(Scaled(this, 90));
    StatusPanel(2)->setFixedWidth(Scaled(this, 90));
    StatusPanel(3)->setFixedWidth(0);
    StatusPanel(4)->setFixedWidth(Scaled(this, 25));
    LayoutStatusBar();
}

void TMainForm::LayoutStatusBar() {
    StatusPanel(5)->setFixedWidth(
        static_cast<int>(std::lround(logicalDpiX() * (width() * 110.0 / 640.0) / 96.0)));
}

void TMainForm::ShowRowStatus(int row, int count, int maximum) {
    if (row < 0) row = 0;
    StatusPanel(1)->setText(ToQString(RowText(row, count, maximum)));
    StatusPanel(1)->setToolTip(ToQString(RowHint(row, count, maximum)));
}

void TMainForm::ShowSecondRowStatus(int row, int count, int maximum) {
    QLabel* panel = StatusPanel(2);
    if (maximum == -9999) {
        panel->setText(ToQString(std::to_string(row) + ":" + std::to_string(count)));
        panel->setToolTip(ToQString("No. of transactions is " + std::to_string(row) +
                                    "; No. of dividends is " + std::to_string(count)));
        return;
    }
    if (row < 0) row = 0;
    panel->setText(ToQString(RowText(row, count, maximum)));
    panel->setToolTip(ToQString(RowHint(row, count, maximum)));
}

void TMainForm::ShowStatusText(const std::string& text, const std::string& hint) {
    StatusPanel(1)->setText(ToQString(text));
    StatusPanel(1)->setToolTip(ToQString(hint));
}

void TMainForm::ShowBalanceText(const std::string& text) {
    StatusPanel(5)->setText(ToQString(text.substr(0, ActiveNameMax)));
    StatusPanel(5)->setToolTip("Balance after highlighted entry");
}

void TMainForm::ClearRowStatus() {
    for (int n : {1, 2}) {
        StatusPanel(n)->clear();
        StatusPanel(n)->setToolTip({});
    }
}

void TMainForm::SetActiveName(const std::string& name, int sourceKind, const std::string& code) {
    // The panel shows names as they are: a plain-text label needs no doubled "&".
    const std::string old = CurrentSecurity.Name;
    ClearSecurityID(CurrentSecurity);
    CurrentSecurity.Name = name.substr(0, name.find('\t')).substr(0, ActiveNameMax);
    CurrentSecurity.Code = code.substr(0, CodeMax);
    if (sourceKind == 1) CurrentSecurity.Text3 = FileShortName[1];
    if (sourceKind == 2) CurrentSecurity.Text4 = FileShortName[2];
    if (CurrentSecurity.Name != old) {
        StatusPanel(5)->setText(ToQString(CurrentSecurity.Name));
        if (!CurrentSecurity.Name.empty())
            StatusPanel(5)->setToolTip(ToQString("Active name: " + CurrentSecurity.Name + " [" +
                                                 CurrentSecurity.Code + "]"));
    }
}

void TMainForm::ClearActiveName() {
    ClearRowStatus();
    ClearSecurityID(CurrentSecurity);
    StatusPanel(5)->clear();
    StatusPanel(5)->setToolTip({});
    StatusBarNormalMode();
}
