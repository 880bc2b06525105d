#pragma once

// The Entries and Reports submenus of the portfolio windows' right-click menus.

#include "GeneralPopupMenu.h"

class TPortPopupMenu : public TGeneralPopupMenu {
    Q_OBJECT
public:
    explicit TPortPopupMenu(QWidget* owner = nullptr);

protected:
    void ItemClick(int n) override;
};
