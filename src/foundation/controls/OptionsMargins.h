#pragma once

// The report layout page of the presentation options: the margins of the printed page, the
// spacing of value and name columns, commas in values, and the date and file name at the top of
// every report. Every edit goes straight into ReportMargins. Paper size and orientation are not
// here: printing takes them from the printer chosen.

#include "ReportOptionsPage.h"

class QCheckBox;
class QComboBox;
class TNumberEdit;

class TOptionsMargins : public TReportOptionsPage {
    Q_OBJECT
public:
    explicit TOptionsMargins(QWidget* owner = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildMarginsGroup();
    QWidget* BuildColumnsGroup();
    QWidget* BuildHeaderGroup();
    TNumberEdit* MakeMarginEdit(const char* name, double& margin);
    QCheckBox* MakeFlagBox(const char* name, const char* caption, const char* hint, bool& flag);
    // Shows ReportMargins, its value digits first brought within 4 to 9.
    void LoadPage();

    void ValueBoxSelect(int index);
    void CharEditTake();
    void ResetBoxClick();

    TNumberEdit* left_;
    TNumberEdit* right_;
    TNumberEdit* top_;
    TNumberEdit* bottom_;
    QComboBox* valueBox_;
    TNumberEdit* charEdit_;
    QCheckBox* showCommas_;
    QCheckBox* showDate_;
    QCheckBox* showFile_;
};
