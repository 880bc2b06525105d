#pragma once

// "Stop losses": the securities of one portfolio file, or of all of them, whose price has fallen
// below their stop loss, marking those that fell below it since the previous price. The page
// of the WatchDog's tab, and the only content of the "Stop Loss Alarms" box.

#include <string>

#include "StopLosses.h"
#include "WatchPage.h"

class QComboBox;

class TWatchStopLoss : public TWatchPage {
    Q_OBJECT
public:
    explicit TWatchStopLoss(QWidget* host);

    void RowSelected() override;
    void LoadStates(const TWatchPageStates& states) override;
    void SaveStates(TWatchPageStates& states) const override;

    // The file chosen: a portfolio file with its extension; empty for all portfolio files.
    void SetFile(const std::string& file);
    void SetNone(bool on) { none_ = on; }
    // Each evaluates afresh and gives the rows newly below their stops, or all alarm rows.
    int NewAlarmCount();
    int AlarmRowCount();
    const std::string& SelectedSecurity() const { return selectedName_; }

    void Evaluate();
    void FileBoxChange();
    void NoneBtnClick();
    void ChartBtnClick();
    void OpenBtnClick();

protected:
    void ShowPage() override;
    void DefineColumns() override;
    void LoadRow(int row, int entry) override;
    bool SortRows(int column, int& valueColumn) override;
    void EnableCommands() override;
    void BuildReport(TMyReport& report) override;
    void NotesOf(std::string& name, std::string& code) const override;

private:
    void FillFileBox();
    bool AllFiles() const;
    std::string ChoiceText() const;

    std::string fileChoice_;
    bool none_ = false;
    TStopCounts counts_;
    std::string selectedName_;
    QComboBox* fileBox_;
    QAction* noneBtn_;
    QAction* chartBtn_;
    QAction* openBtn_;
};
