#pragma once

// "Deletions" of "Options: Operation": the dates before which dividends of a portfolio and
// transactions of a bank file may be deleted when the file is full, each for the open file or
// for all files.

#include <array>

#include "ChildForm.h"

class QCheckBox;
class QLabel;
class TDateEdit;

class TOptionsDele : public TChildForm {
    Q_OBJECT
public:
    explicit TOptionsDele(QWidget* owner = nullptr);

    // Row 0 the portfolio's dividends, row 1 the bank file's transactions.
    void FillRow(int row);
    void DateEditExit(int row);
    void SameDateClick(int row);

private:
    void RowChanged(int row);

    std::array<QLabel*, 2> labels_{};
    std::array<TDateEdit*, 2> dates_{};
    std::array<QCheckBox*, 2> sameBoxes_{};
};
