#pragma once

// "Download Price History": asks which company's price history to download and from which data
// source, and works out the name of the history file to fetch. The caller fills Names and
// InitialName, shows it and, on OK, reads SourceIndex and FileName (and ChosenName, Company); the
// dialog itself downloads nothing.

#include <string>
#include <vector>

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class THistoryFileDlg : public QDialog {
    Q_OBJECT
public:
    explicit THistoryFileDlg(QWidget* parent = nullptr);

    std::vector<std::string> Names;
    std::string InitialName;
    // The name chosen; empty until one is.
    std::string ChosenName;
    // The chosen company's record in the open companies file; 0 for none.
    int Company = 0;
    // -1 none chosen, 0 "-", 1..5 a data source.
    int SourceIndex = -1;
    // The history file to download; empty for none.
    std::string FileName;
    // The code of the chosen name; empty for none.
    const std::string& Code() const { return code_; }

    void NameBoxChange();
    void SourceBoxChange();
    void OKBtnClick();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void WorkOutFileName();
    // The "Cannot Download" message for the choice; empty when it can be downloaded.
    std::string DownloadRefusal() const;

    QComboBox* nameBox_;
    QLabel* codeLabel_;
    QComboBox* sourceBox_;
    QLabel* fileLabel_;
    QPushButton* okBtn_;
    std::string code_;
};
