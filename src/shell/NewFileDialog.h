#pragma once

// "New File": the short name (up to 8 characters) and the description of a new data file of a
// kind, with a few lines on what a file of that kind is for. A name that an existing file of
// the kind already has is taken only when the user agrees to overwrite it.

#include <array>
#include <string>

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;

class TNewFileDlg : public QDialog {
    Q_OBJECT
public:
    TNewFileDlg(QWidget* owner, int kind, int helpContext);

    // On OK: the name (at most 8 characters) and the description as typed.
    std::string FileName;
    std::string FileDescription;

    // The texts of a kind: the caption, then the five information lines.
    static std::array<std::string, 6> KindTexts(int kind);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormActivate();
    void FileNameEditChange();
    void FileNameEditExit();
    void OKBtnClick();

    int kind_;
    int helpContext_;
    QFrame* infoPanel_;
    std::array<QLabel*, 5> texts_{};
    std::array<QLabel*, 3> fixedLines_{};
    QLineEdit* fileNameEdit_;
    QLineEdit* fileDescEdit_;
    QLabel* lengthHint_;
    QLabel* extLabel_;
};
