#pragma once

// The command switch of the bank area: the one place that opens, brings forward, retitles,
// refreshes and closes the bank windows and reports. The main window and the other switches
// reach them only through it.

#include <string>

class QWidget;

class TBankSwitch {
public:
    static TBankSwitch& Instance();

    // The main window, owner of the windows and dialogs the switch creates.
    QWidget* MainWindow = nullptr;

    // ---- Refresh, retitle and relays ----
    // After the open bank file changed, was opened or was closed: the bank windows refresh when
    // a bank file is open, else close. Clears FilesReloaded.
    void BankDataChanged();
    // Retitles every open bank window with the bank file's name and marks.
    void RefreshAllWindows();
    // The transactions and categories windows reload from the document.
    void RefreshEntryWindows();
    // The bank reports are rebuilt.
    void RefreshReportWindows();
    void ApplySmartScroll();
    void ApplyReportSettings();

    // ---- Windows ----
    // Opens the window, or brings it forward maximised.
    void ShowTransactionsWindow();
    void ShowCategoriesWindow();
    // The bank currency through the currency dialog; the file counts as changed on OK.
    void ChooseCurrency();
    // Opens the report built from the current report choices, or brings it forward; given again
    // from a tool-bar button while it is maximised, shows its specify dialog and rebuilds it on
    // OK.
    void ShowTransactionsReport(bool fromToolBar = false);
    void ShowCategoriesReport();
    // 1 bar chart, 0 pie chart.
    void ShowBarPieChart(int chartKind);
    // The bank report dialog; true when it closed with OK (the report then holds the
    // choices).
    bool AskReportSpecification();
    // With the transactions report active: its dialog, and a rebuild on OK.
    void SpecifyActiveReport();

    // ---- Printing and queries ----
    // The active window is a bank report (321 transactions, 322 categories).
    bool ActiveIsBankReport() const;
    // Prints (empty file name) or saves the active bank window's report; -1 when the active
    // window is none of the bank's reports.
    int PrintOrSaveActive(int separatorKind, const std::string& fileName, int copies);

    // ---- Start-up ----
    // A transfer between two bank files that a stop of the program cut short is finished with.
    void RecoverInterruptedTransfer();

private:
    // Installs the bank's Entries and Reports menu and specify command in its report windows.
    TBankSwitch();
};
