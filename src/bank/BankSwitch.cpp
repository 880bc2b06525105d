#include "BankSwitch.h"

#include "FileKinds.h"
#include "Globals.h"
#include "MdiWindows.h"
#include "SwitchServices.h"

namespace {

template <typename Action> void ForOpenBankWindows(Action action) {
    for (QWidget* form : OpenMdiForms())
        if (WindowTag(form) / 100 == KindBank)
            if (TWindowOperations* window = WindowOperations(form)) action(*window);
}

} // namespace

TBankSwitch& TBankSwitch::Instance() {
    static TBankSwitch instance;
    return instance;
}

void TBankSwitch::BankDataChanged() {
    if (FileOpen[KindBank])
        RefreshAllWindows();
    else
        GenSwitch().CloseWindowsOfKind(KindBank);
    FilesReloaded = false;
}

void TBankSwitch::RefreshAllWindows() {
    RefreshEntryWindows();
    RefreshReportWindows();
}

void TBankSwitch::RefreshEntryWindows() {
    ForOpenBankWindows([](TWindowOperations& w) {
        w.UpdateCaption();
        w.RefreshWindow();
    });
}

void TBankSwitch::RefreshReportWindows() {
    ForOpenBankWindows([](TWindowOperations& w) { w.RebuildReport(); });
}

void TBankSwitch::ApplySmartScroll() {
    ForOpenBankWindows([](TWindowOperations& w) { w.RefreshLayout(); });
}

void TBankSwitch::ApplyReportSettings() {
    ForOpenBankWindows([](TWindowOperations& w) { w.RefreshLayout(); });
}

// ---- Commands whose windows come with the bank windows ----

void TBankSwitch::ShowTransactionsWindow() {
    ShowCommandNotReady("Bank transactions");
}
void TBankSwitch::ShowCategoriesWindow() {
    ShowCommandNotReady("Bank categories");
}
void TBankSwitch::ChooseCurrency() {
    ShowCommandNotReady("Bank currency");
}
void TBankSwitch::ShowTransactionsReport() {
    ShowCommandNotReady("Bank transactions report");
}
void TBankSwitch::ShowCategoriesReport() {
    ShowCommandNotReady("Bank categories report");
}
void TBankSwitch::ShowBarPieChart(int chartKind) {
    ShowCommandNotReady(chartKind == 1 ? "Bank bar chart" : "Bank pie chart");
}

bool TBankSwitch::ActiveIsBankReport() const {
    const int tag = WindowTag(ActiveMdiForm());
    return tag == 321 || tag == 322;
}

int TBankSwitch::PrintOrSaveActive(int separatorKind, const std::string& fileName, int copies) {
    QWidget* active = ActiveMdiForm();
    TWindowOperations* window = WindowOperations(active);
    if (!window || WindowTag(active) / 100 != KindBank) return -1;
    return window->PrintOrSave(separatorKind, fileName, copies);
}
