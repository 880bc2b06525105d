#pragma once

// "Copy company prices to": merges the price history of one source name into a name of the open
// companies file, an existing one or a new one, and shows how many prices the merge would
// replace, fill in or add. The source is a name of another companies file, or the rows a price
// import has put into the import buffer. The caller sets the source, shows the dialog modally,
// and the merge is done on OK.

#include <string>

#include <QDialog>

#include "PriceMerge.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TCopyDatesValuesDlg : public QDialog {
    Q_OBJECT
public:
    explicit TCopyDatesValuesDlg(QWidget* owner = nullptr);
    ~TCopyDatesValuesDlg() override;

    // ---- The source, set before showing ----
    // A name of another companies file...
    std::string SourceFile;
    std::string SourceName;
    std::string SourceCode;
    // ...or the rows of the import buffer, with the ranges a new name takes.
    bool SourceInBuffer = false;
    int NewPriceDecimals = 1;
    int NewVolumeDecimals = -2;

    // The merge the dialog sets up; its counts as shown.
    TPriceMerge& Merge() { return merge_; }
    const TMergeCounts& Counts() const { return counts_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillTarget();
    void ShowCounts();
    void TargetEdited();
    void TargetLeft();
    void AddDatesClicked();
    void OKBtnClick();

    QLineEdit* copyFromName_;
    QLabel* numReplace_;
    QLabel* numZero_;
    QLabel* numNew_;
    QComboBox* copyToName_;
    QLabel* existingDates_;
    QLabel* existingValues_;
    QCheckBox* overwriteBox_;
    QCheckBox* addDatesBox_;
    QCheckBox* askAddBox_;
    QPushButton* okBtn_;
    TPriceMerge merge_;
    TMergeCounts counts_;
};
