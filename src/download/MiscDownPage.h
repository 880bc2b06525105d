#pragma once

// The "Miscell" page of "Options: Download": the normal data source, whether files are updated
// by long names or code names, when to offer a download, and how often the names list is
// refreshed.

#include "ChildForm.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class TOptDownDlg;

class TOptionsMiscDown : public TChildForm {
    Q_OBJECT
public:
    explicit TOptionsMiscDown(TOptDownDlg* host);

    void LoadPage();

private:
    void Uncheck();

    TOptDownDlg* host_;
    QComboBox* downSourceBox_;
    QRadioButton* upNameBtn_;
    QRadioButton* upCodeBtn_;
    QCheckBox* resetBox_;
    QCheckBox* askProgBtn_;
    QCheckBox* askDownBtn_;
    QComboBox* frequencyBox_;
    bool loading_ = false;
};
