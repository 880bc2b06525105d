#pragma once

// "Download prices files": the recent price files a data source offers, newest first, with the
// files not yet in its download folder chosen (but for days before the service's first file);
// the user picks which to fetch. A day whose file was refused is shown as refused, and chosen.
// A weekly source offers its Fridays' files only. The rule that names the files is TDateNamedFiles,
// usable without the dialog.

#include <string>
#include <vector>

#include <QDialog>

#include "DateNamedFiles.h"

class QCheckBox;
class QLabel;
class QListWidget;

class TLoadDaysDlg : public QDialog {
    Q_OBJECT
public:
    explicit TLoadDaysDlg(QWidget* parent = nullptr);

    // Set by the caller.
    TDateNamedFiles Files;
    int Frequency = 1;
    // The chosen names, newest first, after OK.
    std::vector<std::string> FileList;

    void AllBoxClick();
    void DaysBoxClick();
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SelectMissing();
    void ShowCounts();

    QListWidget* daysBox_;
    QCheckBox* allBox_;
    QLabel* availableDays_;
    QLabel* alreadyDays_;
    QLabel* theseDays_;
};
