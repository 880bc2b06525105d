#pragma once

// "Miscell" of "Options: Operation": the window limit, the AutoPlot delay, the price change that
// rings the bell, the automatic date step and transaction times, the questions of manual
// updating, and the separate date of bank entries.

#include <vector>

#include "ChildForm.h"
#include "OperationSettings.h"

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class TNumberEdit;

class TOptionsMiscOper : public TChildForm {
    Q_OBJECT
public:
    explicit TOptionsMiscOper(QWidget* owner = nullptr);

    void FillPage();
    void NumberEditExit(TNumberEdit* edit);
    void AskUpdateCompBoxClick();
    void MatchFilesBoxClick();
    void ShowTimeBoxClick();
    void ShowBankDateBoxClick();
    void WeekendsBoxClick();
    void AllFilesBoxClick();
    void ResetBoxClick();

private:
    struct TNumberField {
        TNumberEdit* Edit;
        int TOptMiscOper::*Option;
        bool Bank; // a change touches the open bank file, not the other options
    };
    TNumberEdit* AddNumber(QGridLayout* grid, int row, const char* name, const char* caption,
                           const char* unit, int TOptMiscOper::*option, bool bank = false);
    QCheckBox* AddBox(const char* name, const char* caption);
    void EnableBankDate();
    void Changed();
    void BankChanged();

    std::vector<TNumberField> numbers_;
    QGroupBox* manualGroup_;
    QCheckBox* askUpdateCompBox_;
    QCheckBox* matchFilesBox_;
    QCheckBox* showTimeBox_;
    QGroupBox* showBankDateBox_;
    TNumberEdit* bankDelayEdit_;
    QLabel* lBankDelay_;
    QLabel* lBankDays_;
    QCheckBox* weekendsBox_;
    QCheckBox* allFilesBox_;
    QCheckBox* resetBox_;
    bool filling_ = false;
};
