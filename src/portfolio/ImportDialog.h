#pragma once

// "Import portfolio": copies transactions or dividends (by ImportMode) from a delimited text
// file into the open portfolio. The user picks a file; the dialog shows its first lines, finds
// the separator and the layout by itself (or takes a preset layout, or what each position of a
// line holds set by hand), previews the rows the portfolio's parser makes of them, and on OK
// files each row under its security.

#include <array>
#include <functional>
#include <string>

#include <QDialog>

#include "ImportLayouts.h"
#include "Win1252.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class TImportPortDlg : public QDialog {
    Q_OBJECT
public:
    explicit TImportPortDlg(QWidget* parent = nullptr);

    std::string ImportFolder;
    std::string ImportFileName;
    std::string ImportExtension;
    bool ApplyingLayout = false;

    // The full path of the chosen file; empty when none is chosen.
    std::string ImportPath() const;
    void FillFileList();
    void ApplyLayout();
    void ParseFile();
    void AutoDetect();
    void ShowInputLines();
    void GuessPriceUnit();
    void FocusMissing();

    void FormActivate();
    void OKBtnClick();
    void ViewBtnClick();
    void BrowseBtnClick();
    void FileBoxChange();
    void SeparatorBoxChange();
    void LayoutBoxChange();
    void ItemBox1Change();
    void HelpBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int Mode() const { return ImportMode; }
    TImportItems Items() const;
    void ChooseFile(const std::string& name);
    void EnableNameBox();
    void CopyRows();
    // The chosen file read once, for every parse while it stays chosen.
    void ReadChosenFile();
    // Runs a reading of the whole file under a progress bar with Cancel: false, with the file
    // no longer chosen, when the user stopped it.
    bool ReadWithProgress(const std::function<void(const TImportSource&)>& read);
    void ForgetFile();
    // The rows the last reading left in the buffer, with its counts.
    void ShowRows();
    // The lines the rows read leave out, and whether the layout found reads the file cleanly.
    void ShowLinesLeftOut();

    // What the last guess of the layout found, until the user chooses for themselves.
    enum class TGuess { None, Clean, Unclean };
    TGuess guessed_ = TGuess::None;
    TOutsideText text_;
    bool textRead_ = false;

    QLabel* pathLabel_;
    QListWidget* fileBox_;
    QPushButton* viewBtn_;
    QPushButton* browseBtn_;
    QComboBox* separatorBox_;
    QComboBox* layoutBox_;
    QCheckBox* nameIsSepBox_;
    QLabel* priceInLabel_;
    QComboBox* priceInBox_;
    QComboBox* nameBox_;
    std::array<QComboBox*, ImportPositions + 1> itemBoxes_{};
    QPlainTextEdit* inputBox_;
    QPlainTextEdit* outputBox_;
    QLabel* importFileLines_;
    QLabel* entriesToCopy_;
    QLabel* linesLeftOut_;
    QPushButton* okBtn_;
};
