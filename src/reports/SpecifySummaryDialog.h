#pragma once

// What every specify dialog of a summary report holds: the summary list, the scope lists, and
// the Reset box beside OK, Cancel and Help. It shows as modal with its help topic; each showing
// sets the form up from the stored choices (FormActivate), and hiding it empties the lists, as
// they are filled afresh for the portfolio open when it next shows.

#include <QDialog>

#include "DialogParts.h"

class QComboBox;
class QPushButton;

class TSpecifySummaryDialog : public QDialog {
    Q_OBJECT
public:
    QCheckBox* ResetBox() const { return resetBox_; }

protected:
    TSpecifySummaryDialog(QWidget* parent, int helpContext);

    // The Reset box and the buttons, OK running OKBtnClick, in a row still to be laid out.
    QHBoxLayout* MakeButtonRow();
    void UntickReset();

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // The lists a hidden dialog leaves empty.
    virtual void ClearLists();
    virtual void FormActivate() = 0;
    virtual void OKBtnClick() = 0;

    QComboBox* summaryStyle_ = nullptr;
    TScopeLists scope_;
    QCheckBox* resetBox_ = nullptr;
    QPushButton* okBtn_ = nullptr;
};
