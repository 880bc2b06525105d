#pragma once

// "Import prices": reads one security's dated prices from a delimited text file into the
// companies document's import buffer and hands them to "Copy company prices to", which merges
// them into a name of the open companies file. The dialog guesses the separator and the layout
// of the file, shows the file's first lines and the rows read, and lets the user say which field
// of a line holds the date and each price, by a preset layout or position by position.

#include <array>
#include <string>

#include <QDialog>

#include "ImportFileGroup.h"

class QComboBox;
class QPushButton;

class TImportCompDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int Positions = 16;
    // What a position of a line holds; the index of the item in every position list.
    enum TItem { ItemNone, ItemName, ItemDate, ItemOpen, ItemClose, ItemHigh, ItemLow, ItemVolume };
    enum TLayout { LayoutClose, LayoutClose2, LayoutOCHLV };

    explicit TImportCompDlg(QWidget* parent = nullptr);

    // The full path of the chosen file; empty when none is chosen.
    std::string ImportPath() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FormActivate();
    // The first position that holds the item; 0 when none.
    int PositionOf(int item) const;
    void ApplyLayout(int layout);
    void EnableNameBox();
    // Reads the file into the import buffer with the chosen separator and positions.
    void ReadFile();
    void ShowRows();
    void ShowInputLines();
    void DetectLayout();
    // A file was chosen from the list: its separator and layout are guessed.
    void ChooseFile();
    // The first field still to be given takes the focus; OK when every one is given.
    void CheckFields();
    // Positions set by hand stand for a layout when they name a date and a close.
    bool PositionsComplete() const;

    void BrowseBtnClick();
    void ViewBtnClick();
    void SeparatorBoxChange();
    void LayoutBoxChange();
    void ItemBoxChange();
    void OKBtnClick();

    TImportFileGroup* fileGroup_;
    QPushButton* viewBtn_;
    std::array<QComboBox*, Positions + 1> itemBoxes_{};
    QComboBox* separatorBox_;
    QComboBox* layoutBox_;
    QComboBox* rangeBox_;
    QComboBox* raVolBox_;
    QComboBox* nameBox_;
    TImportPreviews previews_{};
    QPushButton* okBtn_;
    bool applyingLayout_ = false;
};
