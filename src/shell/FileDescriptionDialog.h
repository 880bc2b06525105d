#pragma once

// "File description": edits the description of the open file of a kind, printed at the top of
// its reports (at most 24 characters; "-" for none). It ends with OK only when the description
// changed.

#include <string>

#include <QDialog>

class QLineEdit;

class TFileDescriptionDlg : public QDialog {
    Q_OBJECT
public:
    TFileDescriptionDlg(QWidget* owner, int kind);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DescriptionEditExit();
    void OKBtnClick();

    int kind_;
    std::string started_;
    QLineEdit* descriptionEdit_;
};
