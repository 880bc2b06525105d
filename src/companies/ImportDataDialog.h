#pragma once

// "Import prices" for files of closing prices, one line a day with its date in one of nine
// fixed formats: the rows read go to "Copy company prices to", which merges them into a name of
// the open companies file.

#include <QDialog>

#include "ImportFileGroup.h"

class QComboBox;
class QPushButton;

class TImportDataDlg : public QDialog {
    Q_OBJECT
public:
    explicit TImportDataDlg(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormActivate();
    // The preview, the format that reads the most rows and the rows it reads.
    void ChooseFile();
    void BrowseBtnClick();
    // Reads the file with the chosen format; nothing without one.
    void ReadFile();
    // The first field still to be given takes the focus; OK when every one is given.
    void CheckFields();
    void OKBtnClick();

    TImportFileGroup* fileGroup_;
    QComboBox* formatBox_;
    QComboBox* rangeBox_;
    TImportPreviews previews_{};
    QPushButton* okBtn_;
};
