#pragma once

// "Specify Performance Report": one company over the standard periods, every company over one
// period in file order or by gain, or a table of every company over all periods, each back from
// a base date that snaps to the nearest date of the file.

#include <QDialog>

#include "ControlDeclarations.h"

class TPerfReportDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPerfReportDlg(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FormActivate();
    void MethodBoxChange();
    void ShowMethodBoxes();
    // A date typed becomes the base date, taken as the nearest date of the file.
    void BaseDateExit();
    void ShowBaseDate();
    void ResetBoxClick();
    bool AtPresets() const;
    bool OKBtnClick();

    QComboBox* methodBox_;
    QComboBox* nameBox_;
    QComboBox* periodBox_;
    QComboBox* orderBox_;
    QLineEdit* baseDate_;
    QGroupBox* companyBox_;
    QGroupBox* scopeBox_;
    QCheckBox* resetBox_;
    QPushButton* okBtn_;
};
