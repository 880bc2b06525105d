#pragma once

// What the specify dialogs of the lists of transactions and dividends share: the " Scope "
// group (the kind, the type of security, the two sectors and the security), the " Layout "
// group, the " Date range " group, the " Include " group of column boxes, the Reset box and
// the buttons. The choices are read when the dialog opens and written on OK; the dates of a
// range are kept as soon as they are entered.

#include <string>
#include <vector>

#include <QDialog>

#include "DialogParts.h"
#include "ReportChoices.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class TDateRangeBox;

// One box of the " Include " group and the choice it sets.
struct TIncludeBox {
    const char* Name;
    const char* Caption;
    const char* Hint;
    bool* Value;
    bool Preset; // its state when the Reset box is ticked
};

struct TListDialogTexts {
    const char* FormCaption;
    const char* ActiveCaption;
    const char* KindList; // the kind list's object name
    const char* KindLabel;
    const char* KindDivision; // the kind's entry in the Subdivide list
    const char* FromName;     // the date edits' object names
    const char* ToName;
    int HelpContext;
};

class TListReportDialog : public QDialog {
    Q_OBJECT
public:
    QCheckBox* ResetBox() const { return resetBox_; }

protected:
    TListReportDialog(QWidget* parent, TListReportSpec& spec, const TListDialogTexts& texts,
                      std::vector<TIncludeBox> includes);

    // The kind list's entries after "All Entries".
    virtual std::vector<std::string> KindNames() const = 0;
    // Whether "&All dates" unticks the Reset box as the other date choices do.
    virtual bool AllDatesUntickReset() const { return true; }

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildLayout();
    QWidget* BuildIncludeBox();
    void FormActivate();
    void FillLists();
    void SelectChoices();
    bool AtPresets() const;
    void UntickReset();
    void ResetBoxClick();
    void AllDatesBtnClick();
    void ChooseDatesBtnClick();
    void TaxYearBtnClick();
    void TaxYearBoxChange();
    void SetDateBoxContents();
    void OKBtnClick();
    int SecurityNumber() const;

    TListReportSpec& spec_;
    TListDialogTexts texts_;
    std::vector<TIncludeBox> includes_;
    QComboBox* kindList_ = nullptr;
    TScopeLists scope_;
    QComboBox* securityName_ = nullptr;
    QComboBox* subdivide_ = nullptr;
    TDateRangeBox* dateBox_ = nullptr;
    std::vector<QCheckBox*> includeBoxes_;
    QCheckBox* resetBox_ = nullptr;
    QPushButton* okBtn_ = nullptr;
};

// "Specify Transactions Report".
class TTransReportDlg : public TListReportDialog {
    Q_OBJECT
public:
    explicit TTransReportDlg(QWidget* parent = nullptr);

protected:
    std::vector<std::string> KindNames() const override;
};

// "Specify Dividends Report": "Foreign Income" is offered only with the foreign income option.
class TDiviReportDlg : public TListReportDialog {
    Q_OBJECT
public:
    explicit TDiviReportDlg(QWidget* parent = nullptr);

protected:
    std::vector<std::string> KindNames() const override;
    bool AllDatesUntickReset() const override { return false; }
};
