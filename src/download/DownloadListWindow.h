#pragma once

// "Download List": the MDI window over the download list of one data source (tag 2100 + the
// source). One row per security with its code, name and the last prices loaded; a blank row
// after the last entry for a new one. The user keeps the list by hand (prices in the grid,
// deleting, ordering by code, name or by hand), finds a code, sets the list date, chooses the
// internet connection and reads or mails the download log. The update commands fetch the day's
// price files, read them into the list and pass its prices on to the companies and portfolio
// files, day by day when several days are missing. The window owns its own list object and
// holds the list file open only while it is the active window, so that name pickers and price
// updates elsewhere can open the same file.

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "DownloadList.h"
#include "DownloadReport.h"
#include "GridWindow.h"
#include "ListPriceReader.h"
#include "MdiWindows.h"
#include "PriceDigits.h"

class QLineEdit;
class QStackedWidget;
class QToolButton;
class TDataGrid;
class TDialupDlg;
class TDownloadNameDlg;
class TPriceUpdateHost;

constexpr int DownloadListTagBase = 2100;
// The window accepts no more entries by hand than this, though bulk loads may go beyond.
constexpr int MaxListWindowEntries = 5000;

class TEnterMaster : public TGridWindow, public TWindowOperations, private TListPriceView {
    Q_OBJECT
public:
    explicit TEnterMaster(QWidget* parent = nullptr);
    ~TEnterMaster() override;

    // ---- What the download switch calls ----
    void SetSource(int source);
    // Shows the list; an empty one is offered its complete build unless a command that opened
    // the window for its own work says not to.
    void ShowList(bool offerBuild = true);
    void HideList();
    void RefreshAfterOptions();
    void CloseListFile();
    void ShowModestyPanel() override { HideList(); }
    void HideModestyPanel() override { ShowList(false); }
    void RefreshWindow() override { RefreshAfterOptions(); }

    int Source() const { return source_; }
    bool AfterWizard = false;
    // The command-line download runs: the update commands ask nothing.
    bool Automatic = false;
    // The number of the newest price files the command-line run reads.
    int AutomaticDays = 1;
    TDownloadList& List() { return list_; }

    // ---- Commands ----
    void Edit_AddEntryClick();
    void Edit_EditEntryClick();
    void Edit_DeleteEntryClick();
    void Edit_ConfirmDeleteClick();
    void Edit_ByItemClick();
    void Edit_SortFileClick() { SetOrder('F'); }
    void Edit_SortNameClick() { SetOrder('A'); }
    void Edit_SortManClick() { SetOrder('M'); }
    void SortBtnClick();
    void Edit_RaiseClick() { MoveEntry(-1); }
    void Edit_LowerClick() { MoveEntry(1); }
    void Edit_ViewLogClick();
    void Edit_EmailLogClick();
    void PopupInternetCon1Click() { ChooseConnection(1); }
    void PopupInternetCon2Click() { ChooseConnection(2); }
    void DateItemAcceptText();
    void ReturnBtnClick();
    void CodeEditChange();
    void MainGridDblClick();

    // ---- Update commands (DownloadListUpdates.cpp) ----
    void Edit_LoadPricesClick();
    void Edit_LoadNamesClick();
    void Edit_UpdateListClick();
    void Edit_UpdateFilesClick();
    void Edit_UpdateListFilesClick();
    void Edit_UpdateAllClick();
    // A price file handed to the program: read into the list, then passed on to the files.
    void UpdateFromPriceFile(const std::string& path);
    // The catch-up run: each file in turn (oldest first) read into the list, whose prices then
    // go into every companies and portfolio file before the next file is read. The days named
    // already are days without prices the download named.
    void UpdateFromFiles(const std::vector<std::string>& files, const std::string& folder,
                         const std::vector<std::string>& namedDays = {});
    void UpdateCompaniesFiles(const std::string& folder, const std::string& file, bool allFiles);
    void UpdatePortfolioFiles(const std::string& folder, const std::string& file, bool showAlarms,
                              bool allFiles);
    void OfferSortByCode();

    // ---- List and file maintenance (DownloadListMaintenance.cpp, DownloadListMerge.cpp) ----
    void Edit_PurgeListClick();
    void Edit_BuildFilesClick();
    void Edit_CreateListFilesClick();
    void Edit_CompleteRebuildClick();
    void Edit_MergeFilesClick() { MergeFiles(); }
    void Edit_AddCodesClick();
    void Edit_EditNamesClick();
    // When the list is shown: an empty list, or one opened by a set-up wizard, is offered its
    // complete build from the names file.
    void OfferCompleteBuild();
    // The source's prefix of its series of companies files, with its "_".
    std::string SeriesPrefix() const;
    // Asks for a letter and merges its companies files (or every letter's).
    void MergeFiles();
    // When the list is shown: a merge of the source's files cut short is finished or undone.
    void FinishCutMerge();

    // The current entry: the highlighted row's entry, count + 1 on the blank row.
    int CurrentEntry() const;
    bool ConfirmDelete() const { return confirmDelete_; }
    bool IndexStale() const { return indexStale_; }
    // Row texts as the grid shows them, for the entries on screen.
    void UpdateCommands();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // DownloadListWindow.cpp: building, layout, rows and life cycle
    void BuildToolBar();
    void BuildSidePanels();
    void BuildMenus();
    void Show(std::initializer_list<const char*> names, bool on) const;
    void AdaptToMethod();
    void DefineColumns();
    void ArrangeLayout(int keepEntry);
    void LoadRows();
    void LoadRow(int row, int entry);
    void MarkSortColumn();
    void ShowListDate();
    void ShowPanel(bool update);
    void Activated();
    void Deactivated();
    void FinishWithList();
    int GridEntryCount() const;

    // DownloadListCommands.cpp: the commands
    void HideSortButtons();
    void LeaveEditing();
    void SetOrder(char letter);
    void ResortList();
    void MoveEntry(int step);
    void DeleteEntryAt(int entry);
    int PlaceOfEntryShown(const TDownloadEntry& shown, int row);
    void DeleteAllEntries();
    void InsertNewEntry(const TDownloadEntry& entry);
    void MainGridEditOver(int col, int row);
    void MainGridNewlySelectedCell();
    void ChooseConnection(int n);
    void ShowInternetConnections();
    void ShowCaptionsThatFollowTheList();
    void RefreshPortfolioWindows();
    void ShowRowStatus();
    static void PlotCurrentName();
    // One dialog serves every entry and update command for the whole run.
    static TDownloadNameDlg& NameDialog(QWidget* owner);

    // DownloadListNames.cpp: every name of a source file, or of all of them, added
    void AddAllNames(const TDownloadNameDlg& dialog);
    void AddNamesFromSourceFile(const std::string& path, bool namesFile, bool newList);
    bool AddNameOfLine(const std::string& line, bool namesFile, bool newList);

    // DownloadListMaintenance.cpp
    // Deletes the entries whose codes the file does not hold.
    void PurgeAgainstFile(const std::string& path, bool namesFile);
    // The list filled from the names file (fetched first when missing), purged of old names,
    // then the companies files built.
    void BuildFromNamesFile();
    // Build files; a new name the list holds no price for takes its decimals from the closes
    // given by code (those of the file of closes its name came from).
    void BuildFiles(const std::map<std::string, double>& fileCloses);

    // DownloadListUpdates.cpp: the update commands' steps
    // The progress box and the message loop of every long run of the program.
    static TPriceUpdateHost& Progress();
    void ChooseDaysAndUpdate();
    bool AskSaveBeforeUpdate();
    void ShowFileProgress(int i, int count, const std::string& name);
    void ReadChosenFiles(const TDownloadNameDlg& dialog);
    // The day being read (reading_) read into the list, which its file takes whole or not at all.
    void ReadFileIntoList();
    // File i of count of a catch-up run read into the list, whose changes are held.
    TPriceReadResult ReadDayIntoList(int i, int count);
    // A date of a file before the list's: both dates known.
    static bool IsEarlierDay(const std::string& fileDate, const std::string& listDate);
    // Fetches the price files; false when the download failed. The files that arrived are
    // handed back in the order of the list, with the days the download named as days without
    // prices.
    bool DownloadPriceFiles(const std::vector<std::string>& files,
                            std::vector<std::string>& arrived,
                            std::vector<std::string>& noPriceDays);

    // DownloadListDays.cpp: the days read, judged as days' prices
    double DayOfFile(const std::string& name) const;
    double FirstKnownDayOfSource();
    std::string ReadPathOfDay() const;
    // The day being read, judged first; a catch-up run's file counts as newer than the list.
    TPriceReadResult ReadDay(bool newerThanList);
    // The files after file i, which wait while it is refused.
    std::vector<TDayOfFile> LaterDays(const std::vector<std::string>& files, int i) const;
    // The day files of the folder dated after the file: what waits for a day Update list reads.
    std::vector<TDayOfFile> LaterDaysInFolder(const std::string& folder,
                                              const std::string& name) const;
    TRefusedDay RefusedDayOf(const TDayPricesCheck& check) const;
    bool ReadShortDay(const TDayPricesCheck& check, const std::string& fileDate) override;
    void NoteInLog(const TDownloadReport& report);
    // A day's file refused: kept aside (unless handed to the program), logged and told.
    void RefuseDayFile(const TDayPricesCheck& check);
    void TakeDayFile(const TPriceReadResult& read);
    void NoteDayTaken(const TPriceReadResult& read);
    // A day taken with names lacking is noted beside its file, to be asked of the service once
    // more by the next Complete update; a day taken whole loses its note.
    void NoteLackingDay(const TPriceReadResult& read);
    // The days of the source's folder noted as taken with names lacking, oldest first.
    std::vector<std::string> LackingDays() const;
    // Each of the days asked of the service once more: the names it now gives fill those it
    // lacked, and the log names them and those still missing. Nothing of it fails the update.
    void AskLackingDaysAgain(const std::vector<std::string>& days);
    void AskDayAgain(const std::string& name);
    // The codes filled from the file asked again, passed on to the companies files (and to the
    // list and the portfolio files when the day is the list's own).
    std::vector<std::string> FillLackingDay(const std::string& path, const std::string& day,
                                            const std::vector<std::string>& codes);
    std::vector<std::string> SkippedRefusedDays(const std::vector<std::string>& files,
                                                const std::vector<std::string>& namedDays);
    std::vector<std::string> WithRefusedDays(const std::vector<std::string>& files,
                                             const std::vector<std::string>& refused) const;
    void NamePassedDays(const std::vector<std::string>& skipped);
    void JudgeLoadedDays(const std::vector<std::string>& arrived);
    void OfferDownloadOptions();
    bool ProgramActive() const;
    bool UpdatePortfolioStep(const std::string& folder, const std::string& file, bool allFiles);
    bool UpdateCompaniesStep(const std::string& folder, const std::string& file, bool allFiles);
    // Once a command's updates of companies files are done: the prices they stored rounded to
    // their names' ranges, noted once in the download log.
    void NoteRoundedPrices();
    void ProcessMessages() override;
    void ValuesCleared() override;
    void ListDateSettled() override;
    void FollowLine(int line, int count, int entry) override;
    // The update progress box is up: a running operation keeps the list file.
    static bool UpdateProgressShowing();

    TDownloadList list_;
    int source_ = -1;
    bool bound_ = false;
    bool closing_ = false;
    bool confirmDelete_ = true;
    bool indexStale_ = false;
    bool updatePanel_ = false;
    bool layoutPending_ = true;
    // The next price file of a newer date clears every value first.
    bool zeroOnNewDate_ = false;
    // "All files" of the update: older files are read without asking.
    bool readAllFiles_ = false;
    // The run reads a file handed to the program, which is the user's to keep where it is.
    bool handedFile_ = false;
    // The day being read: the path of its own file, and the later days of the run that wait
    // for it.
    struct TReadingDay {
        std::string Path;
        std::vector<TDayOfFile> Waiting;
    };
    TReadingDay reading_;
    // The user was asked whether to read the day being read as it is.
    bool askedShortDay_ = false;
    // Names added in bulk are appended; the list is sorted once at the end.
    bool deferResort_ = false;
    // A complete build started from an empty list.
    bool newList_ = false;
    // The prices the command's updates of companies files stored rounded.
    TRoundedPrices rounded_;
    std::string dateText_;
    // Why a merge cut short was last left as it was, as the user was told: the list is shown
    // again and again (an unattended run shows it at every step), and the same is told once.
    std::string toldMergeProblem_;

    QLineEdit* dateItem_;
    QWidget* sidePanel_;
    QToolButton* updateSwitch_;
    QToolButton* maintenanceSwitch_;
    QStackedWidget* panels_;
    QToolBar* updateBar_;
    QToolBar* maintenanceBar_;
    QLineEdit* codeEdit_;
    QWidget* modestyPanel_;
    QMenu* maintenanceMenu_;
    QMenu* sortMenu_;
    QMenu* popupSortMenu_;
    QMenu* popupUpdateMenu_;
    QMenu* popupConnectionMenu_;
    QMenu* popupListsMenu_;
};
