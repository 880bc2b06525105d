#pragma once

// "Stop Loss Alarms": the box the portfolio switch raises after price updates and on command,
// holding the stop-loss page alone. Closing it with "&Cancel" ticked keeps the alarms that come
// unasked away until prices are next updated.

#include <string>

#include <QDialog>

#include "PortfolioSwitch.h"

class QCheckBox;
class TWatchStopLoss;

class TShowStopLossesDlg : public QDialog, public TStopLossAlarmsBox {
    Q_OBJECT
public:
    explicit TShowStopLossesDlg(QWidget* owner = nullptr);
    ~TShowStopLossesDlg() override;

    void LoadPortfolio(const std::string& fileName) override;
    int AlarmCount() override;
    int SecondAlarmCount() override;
    void SetForced(bool forced) override;
    void ShowModal() override;

    TWatchStopLoss* Page() const { return page_; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    TWatchStopLoss* page_;
    QCheckBox* cancelShowBox_;
    bool shown_ = false;
};
