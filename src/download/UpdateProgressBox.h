#pragma once

// The small progress box of long runs over the download list and over companies and portfolio
// files: the current file, a file counter and a name counter, with Cancel and Minimise. One
// box lives for the whole run of the program; callers caption it, fill its three lines and
// show or hide it through the general switch. Its Cancel sets the program's cancel flag of
// long runs (UpdateCancelled), which every such run tests before its next item.

#include <string>

#include <QDialog>

class QLabel;
class QPushButton;

class TEnterNamesDlg : public QDialog {
    Q_OBJECT
public:
    explicit TEnterNamesDlg(QWidget* parent = nullptr);

    // The file line (a file name or "-"), "File:" and its counter, "Name:" and its counter.
    void SetNameOfFile(const std::string& text);
    void SetFileNumber(const std::string& text);
    void SetNameNumber(const std::string& text);
    std::string NameOfFile() const;
    std::string FileNumber() const;
    std::string NameNumber() const;

    // Asks "Do you want to cancel this update?"; Yes sets the cancel flag and closes the box.
    void CancelBtnClick();
    void MinimiseBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    // Escape or the window's close asks as Cancel does.
    void reject() override;

private:
    QLabel* nameOfFile_;
    QLabel* fileNumber_;
    QLabel* nameNumber_;
    QPushButton* cancelBtn_;
};
