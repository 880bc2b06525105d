#pragma once

// "Options: Operation": the tabbed dialog of the operation options. The page of the chosen tab
// is made in its tab and freed when the tab changes. The pages change the option records in
// memory at once and set the dialog's change flags; what they change of the open documents
// (locks, the portfolio's owner and year end, the companies file's close-only flag, the linked
// files) they change in the dialog's copies. OK saves the settings, hands the copies to the
// documents and refreshes what the changes touch; Cancel puts back exactly what the dialog
// changed, leaving every other setting of the run (recent files, window placement) as it is.

#include <array>
#include <functional>
#include <string>

#include "Folders.h"
#include "OperationSettings.h"
#include "OptionsDialog.h"
#include "SetupFile.h"

class TChildForm;

// The tabs, by number.
constexpr int OperPageFolders = 0;
constexpr int OperPageOpenSave = 1;
constexpr int OperPageFileInfo = 2;
constexpr int OperPageDeletions = 3;
constexpr int OperPageStopLoss = 4;
constexpr int OperPageMiscell = 7;
constexpr int OperPageCount = 8;

// What the File Info page edits of the open documents, applied to them on OK.
struct TOperDocumentEdits {
    std::array<bool, 4> Locked{}; // by file kind 1..3
    bool CompanyOwned = false;
    int YearEndMonth = 3;
    bool CloseOnly = false; // the open companies file shows closing prices only
    // Companies file of the portfolio's total, previous and next files: names with their
    // extensions, or "-".
    std::string TotalFileName = "-";
    std::string PrevPortfolioFile = "-";
    std::string NextPortfolioFile = "-";
    std::string PrevCompaniesFile = "-";
    std::string NextCompaniesFile = "-";
};

class TOptOperDlg : public TOptionsDialog {
    Q_OBJECT
public:
    explicit TOptOperDlg(QWidget* parent = nullptr, int page = OperPageFolders);
    ~TOptOperDlg() override;

    // The stop-loss page belongs to the watch window's area, which installs how it is made.
    using TPageMaker = std::function<TChildForm*(QWidget* owner)>;
    static void SetStopLossPageMaker(TPageMaker maker);

    bool OptionsChanged = false;
    bool DisplayChanged = false;
    bool FoldersChanged = false;
    bool CompaniesFolderChanged = false;
    bool PortfolioInfoChanged = false;
    bool CompaniesInfoChanged = false;
    bool BankInfoChanged = false;
    // The stop-loss page changed the rule: on OK the open portfolio takes it as its own.
    bool StopLossChanged = false;
    TOperDocumentEdits Documents;

    bool AnyChange() const;

    void FormShow();
    void OptPagesChange(int index);
    void OKBtnClick() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool AskBeforeClosing() const override;
    void Restore() override;

private:
    struct TSnapshot {
        TOptDataPaths Paths;
        TOptMiscOper Misc;
        TOptDelDates Dates;
        TOptPortStop Stop;
        std::array<bool, SetupPartCount> Changed{};
    };
    void TakeSnapshot();
    void ReadDocuments();
    void ApplyToDocuments();
    void ApplyLinkedFiles();
    void RefreshWindows();
    void FitLargestPage();

    std::array<QWidget*, OperPageCount> sheets_{};
    TSnapshot snapshot_;
    bool shown_ = false;
};

// The dialog while it exists; the pages reach it through this.
TOptOperDlg* OptOperDlg();
