#pragma once

// "Watch Security": one entry of the watch list (name, code, date added, high and low alarm)
// added, edited or deleted. One dialog serves the whole run; the list dialog sets its mode and
// entry before each use and reads the entry back after OK.

#include <string>

#include <QDialog>

#include "WatchFile.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class TDateEdit;
class TNumberEdit;
class TUpDownEdit2;

class TEditWatchDlg : public QDialog {
    Q_OBJECT
public:
    enum TMode { ModeAdd, ModeEdit, ModeDelete };

    explicit TEditWatchDlg(QWidget* owner = nullptr);
    ~TEditWatchDlg() override;

    void SetAddMode() { SetMode(ModeAdd); }
    void SetEditMode() { SetMode(ModeEdit); }
    void SetDeleteMode() { SetMode(ModeDelete); }
    TMode Mode() const { return mode_; }

    TWatchEntry Entry;

    void SelectBtnClick();
    void OKBtnClick();
    void NameEditExit();
    void CodeEditExit();
    void DateEditExit();
    void AlarmExit();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void SetMode(TMode mode);
    void FillEdits();
    // An added entry starts in the name picker, then in the name it gave.
    void SelectAtShowing();

    TMode mode_ = ModeAdd;
    std::string shownName_;
    bool calendarOpen_ = false;
    QGroupBox* securityGroup_;
    QGroupBox* dateGroup_;
    QGroupBox* limitGroup_;
    QLineEdit* nameEdit_;
    QLineEdit* codeEdit_;
    QPushButton* selectBtn_;
    TDateEdit* dateEdit_;
    TUpDownEdit2* dateUpDown_;
    QToolButton* calendarItem_;
    TNumberEdit* highEdit_;
    TNumberEdit* lowEdit_;
    QPushButton* okBtn_;
};

// The dialog of the run.
TEditWatchDlg& EditWatchDlg();
