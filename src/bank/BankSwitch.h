#pragma once

// The command switch of the bank area: the bank windows and reports. The main window and the
// other switches reach them only through it. Commands whose window this version does not have
// yet say so in one message (ShowCommandNotReady).

#include <string>

class QWidget;

class TBankSwitch {
public:
    static TBankSwitch& Instance();

    // The main window, owner of the windows and dialogs the switch creates.
    QWidget* MainWindow = nullptr;

    // After the open bank file changed, was opened or was closed: the bank windows refresh when
    // a bank file is open, else close. Clears FilesReloaded.
    void BankDataChanged();
    void RefreshAllWindows();
    void RefreshEntryWindows();
    void RefreshReportWindows();
    void ApplySmartScroll();
    void ShowTransactionsWindow();
    void ShowCategoriesWindow();
    void ChooseCurrency();
    void ShowTransactionsReport();
    void ShowCategoriesReport();
    // 1 bar chart, 0 pie chart.
    void ShowBarPieChart(int chartKind);
    void SpecifyActiveReport() {}
    // The active window is a bank report (321 transactions, 322 categories).
    bool ActiveIsBankReport() const;
    // Prints (empty file name) or saves the active bank window's report; -1 when the active
    // window is none of the bank's.
    int PrintOrSaveActive(int separatorKind, const std::string& fileName, int copies);
    void ApplyReportSettings();
};
