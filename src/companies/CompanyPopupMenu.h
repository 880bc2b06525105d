#pragma once

// The Entries and Reports submenus of the companies windows' right-click menus.

#include "GeneralPopupMenu.h"

class TCompPopupMenu : public TGeneralPopupMenu {
    Q_OBJECT
public:
    explicit TCompPopupMenu(QWidget* owner = nullptr);

protected:
    void ItemClick(int n) override;
};
