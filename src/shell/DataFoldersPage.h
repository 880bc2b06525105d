#pragma once

// "Data Folders" of "Options: Operation": the normal data folder of the portfolio, bank,
// companies, notes and miscellaneous files. A folder that does not exist is refused; the
// miscellaneous folder is also the folder of screens, watch lists, index tables and web pages.

#include <array>
#include <string>

#include "ChildForm.h"

class QLineEdit;

class TOptionsPaths : public TChildForm {
    Q_OBJECT
public:
    explicit TOptionsPaths(QWidget* owner = nullptr);

    // Row i: Portfolio, Bank, Companies, Notes, Miscellaneous. False when the box named a folder
    // that does not exist: it shows the stored folder again.
    bool Path_Exit(int row);
    void SelectBtnClick(int row);

private:
    // Stores the folder of the row when it differs, with the flags it sets.
    void StoreFolder(int row, const std::string& folder);
    void ShowHints();

    std::array<QLineEdit*, 5> paths_{};
    bool checking_ = false;
};
