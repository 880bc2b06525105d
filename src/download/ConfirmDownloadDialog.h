#pragma once

// The question whether to download now (prices or names), asked at start-up and from the
// download menu, with a "Don't ask again" box. The caller sets the title, the text (lines
// separated by carriage returns), the box's hint and whether to show the box, shows it, and
// reads the result (Yes or No) and AskAgain.

#include <string>

#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;

class TConfirmDownloadDlg : public QDialog {
    Q_OBJECT
public:
    explicit TConfirmDownloadDlg(QWidget* parent = nullptr);

    std::string Title;
    std::string Text;
    std::string AskHint;
    // In: show the box. Out: true unless the box was ticked.
    bool AskAgain = true;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    QLabel* title_;
    QPlainTextEdit* contents_;
    QCheckBox* askAgainBox_;
};
