#pragma once

// The bank's list windows (transactions and categories): the shared list window over the open
// bank file, with the bank's Entries and Reports submenus, announcing a change to the bank
// switch.

#include "ListWindow.h"

class TBankPopupMenu;

class TBankListWindow : public TListWindow {
    Q_OBJECT
public:
    // The form's name, its caption's title and the title label over the grid.
    TBankListWindow(const char* formName, const std::string& title, const QString& label,
                    QWidget* parent);

    // Sort mode ends, the commands follow the highlighted row and the grid takes the focus.
    void Reactivate() { ShowContents(); }

protected:
    void RefreshKindWindows() override;
    // "Copy from another file" in the copy dialog's mode; what it copied is sorted in.
    void CopyFromAnotherFile(int mode);

    TBankPopupMenu* bankPopup_;
};
