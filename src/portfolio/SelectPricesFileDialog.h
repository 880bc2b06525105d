#pragma once

// "Add security name to Companies file": chooses the companies file that takes a new security
// name. OK means the chosen file is now the open companies file and has room for a name; the
// caller then adds the name. Made and freed by the caller.

#include <string>

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class TSelectPricesFileDialog : public QDialog {
    Q_OBJECT
public:
    explicit TSelectPricesFileDialog(QWidget* parent = nullptr);

    // The chosen file, with its extension.
    std::string ChosenFile;

    void FormActivate();
    void FormDeactivate();
    void OKBtnClick();
    void HelpBtnClick();
    void FileBoxChange();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool RefuseIndexFile(const std::string& stem, const char* heading, const char* kind);

    QComboBox* fileBox_;
    QLabel* pathLabel_;
    QPushButton* okBtn_;
};
