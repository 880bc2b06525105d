#pragma once

// "Enter password", asked at start-up while a program password is set, and "Options: Password",
// which sets or removes it. The password itself is checked and kept by ProgramPassword.

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TEnterPasswordDlg : public QDialog {
    Q_OBJECT
public:
    explicit TEnterPasswordDlg(QWidget* parent = nullptr);

    // Tries so far; after the fifth wrong entry the dialog gives up.
    int Tries = 0;
    // The pause after a wrong entry (tests make it 0).
    double FailureDelaySeconds = 1.0;

    void FormShow();
    // The first look at the record once the dialog shows: with no password it closes with OK,
    // with a record that cannot be checked it closes with Cancel after saying so.
    void FirstPaint();
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* passwordEdit_;
    QPushButton* okBtn_;
};

class TSetPasswordDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSetPasswordDlg(QWidget* parent = nullptr);

    void FormShow();
    void UsePasswordBoxClick();
    void OKBtnClick();
    void HelpBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void EnableEntries();
    void Retype(const char* heading, const char* message);

    QGroupBox* usePasswordBox_;
    QLineEdit* passwordEdit1_;
    QLineEdit* passwordEdit2_;
    QLabel* lPassword1_;
    QLabel* lPassword2_;
    QPushButton* okBtn_;
};
