#include "PortfolioListWindow.h"

#include "FileKinds.h"
#include "PortfolioPopupMenu.h"
#include "PortfolioSwitch.h"

TPortfolioListWindow::TPortfolioListWindow(const char* formName, const std::string& title,
                                           const QString& label, QWidget* parent)
    : TListWindow(formName, KindPortfolio, title, label, parent),
      portPopup_(new TPortPopupMenu(this)) {
    kindPopup_ = portPopup_;
}

void TPortfolioListWindow::RefreshKindWindows() {
    TPortSwitch::Instance().RefreshAll();
}
