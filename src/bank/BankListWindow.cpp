#include "BankListWindow.h"

#include "BankPopupMenu.h"
#include "BankSwitch.h"
#include "FileKinds.h"

TBankListWindow::TBankListWindow(const char* formName, const std::string& title,
                                 const QString& label, QWidget* parent)
    : TListWindow(formName, KindBank, title, label, parent), bankPopup_(new TBankPopupMenu(this)) {
    kindPopup_ = bankPopup_;
}

void TBankListWindow::RefreshKindWindows() {
    TBankSwitch::Instance().BankDataChanged();
}
