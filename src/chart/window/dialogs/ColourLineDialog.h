#pragma once

// "Set Colour / Line": picks the colour and the line style of one chart line. Every colour,
// line and grid button of the chart dialogs uses it alike: set the fields, show it modally and
// read colour and style back after OK. Cancel leaves the caller's values as they were.

#include <cstdint>

#include <QDialog>

class QComboBox;
class QLabel;
class TColorComboBox;

class TSetColoursDlg : public QDialog {
    Q_OBJECT
public:
    explicit TSetColoursDlg(QWidget* owner);

    // ---- Set before showing, read after OK ----
    int Colour = 0;    // a colour value, 0x00BBGGRR
    uint8_t Style = 0; // 0 solid, 1 dashed, 2 dotted
    // The styles offered: 3 dotted or dashed (grid lines), 6 solid, dotted or dashed, any
    // other value solid or dotted.
    uint8_t StyleList = 5;
    bool ShowColour = true;
    bool ShowStyle = true;
    // Where the dialog appears (screen pixels); 0 centres it over the main window.
    int Left = 0;
    int Top = 0;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void ColorBoxChange(int index);
    void TypeBoxChange(int index);

    TColorComboBox* colorBox_;
    QLabel* colorLabel_;
    QComboBox* typeBox_;
    QLabel* typeLabel_;
};

// The dialog beside the button (the owner's child) on a colour value and a pen style; false on
// Cancel, else both hold the choice (the style only `withStyle`).
bool PickColourLine(QWidget* owner, QWidget* button, int32_t& colour, uint8_t& style,
                    uint8_t styleList, bool withStyle = true);
