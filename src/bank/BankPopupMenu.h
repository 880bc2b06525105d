#pragma once

// The Entries and Reports submenus of the bank windows' right-click menus.

#include "GeneralPopupMenu.h"

class TBankPopupMenu : public TGeneralPopupMenu {
    Q_OBJECT
public:
    explicit TBankPopupMenu(QWidget* owner = nullptr);

protected:
    void ItemClick(int n) override;
};
