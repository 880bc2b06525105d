/*
 * Opens, finds and closes the download-list windows and starts downloads, wizards and connection
 * checks. A window is identified by a tag, DownloadListTagBase plus the source's number, so there
 * is no list of windows to keep in step. The calls that start work go through ShowDownloadList and
 * then look the window up again, because that method can return without opening one. The automatic
 * run uses the same window, with a timer that cancels it when it takes too long.
 */
#include "DownloadSwitch.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QDialog>
#include <QMdiSubWindow>
#include <QTimer>

#include "CitiFeedWizard.h"
#include "Clock.h"
#include "DataServiceWizard.h"
#include "DataSources.h"
#include "Dates.h"
#include "DialMachine.h"
#include "DownloadListWindow.h"
#include "DownloadList.h"
#include "DownloadSettings.h"
#include "Folders.h"
#include "Globals.h"
#include "MdiWindows.h"
#include "MessageBox.h"
#include "RunLog.h"
#include "SwitchServices.h"

TDownSwitch& TDownSwitch::Instance() {
    static TDownSwitch instance;
    return instance;
}

void TDownSwitch::NotifySourceChanged() {
    // An empty std::function throws when called, so an event that nobody has set is passed over.
    if (OnSourceChanged) OnSourceChanged();
}

void TDownSwitch::NotifySourcesChanged() {
    if (OnSourcesChanged) OnSourcesChanged();
}

namespace {

// The open download-list window of data source n; nullptr when none. A window is trusted only
// when it is open under the tag of its source.
TEnterMaster* ListWindow(int source) {
    return qobject_cast<TEnterMaster*>(FindOpenWindow(DownloadListTagBase + source));
}

} // namespace

void TDownSwitch::CloseListFiles() {
    // The loop runs to MaxSources rather than SourceCount, so a window left from a source since
    // removed is reached too.
    for (int n = 1; n <= TMasterFiles::MaxSources; ++n)
        if (TEnterMaster* window = ListWindow(n)) window->CloseListFile();
    DownloadList.CloseFile();
}

void TDownSwitch::CloseListWindows() {
    for (int n = 1; n <= TMasterFiles::MaxSources; ++n)
        ReleaseMdiWindow(FindOpenWindow(DownloadListTagBase + n));
}

bool TDownSwitch::ListWindowOpen(int source) const {
    return FindOpenWindow(DownloadListTagBase + source) != nullptr;
}

void TDownSwitch::ShowDownloadList(int source, bool afterWizard, bool offerBuild) {
    if (!MasterFiles.Holds(source) || !GenSwitch().CanOpenWindow()) return;
    TEnterMaster* window = ListWindow(source);
    if (window != nullptr) {
        const QMdiSubWindow* frame = MdiFrameOf(window);
        if (frame != nullptr && !frame->isMaximized()) window->HideList();
        BringForward(window);
    } else {
        window = new TEnterMaster(MainWindow);
        window->SetSource(source);
        ShowMdiWindow(window, DownloadListTagBase + source);
    }
    window->AfterWizard = afterWizard;
    window->ShowList(offerBuild);
}

void TDownSwitch::RefreshListWindows() {
    for (int n = 1; n <= MasterFiles.SourceCount; ++n)
        if (TEnterMaster* window = ListWindow(n)) window->RefreshAfterOptions();
}

void TDownSwitch::StartPricesDownload(int source) {
    ShowDownloadList(source, false, false);
    // No window is found when the source does not exist or no further window may open. The last
    // false above keeps the offer of a complete build from coming before the update.
    if (TEnterMaster* window = ListWindow(source)) window->Edit_UpdateAllClick();
}

void TDownSwitch::StartNamesDownload(int source) {
    ShowDownloadList(source, false, false);
    if (TEnterMaster* window = ListWindow(source)) window->Edit_CompleteRebuildClick();
}

void TDownSwitch::UpdateListFromPriceFile(int source, const std::string& fileName) {
    ShowDownloadList(source, false, false);
    if (TEnterMaster* window = ListWindow(source)) window->UpdateFromPriceFile(fileName);
}

namespace {

// The list window's update stops before its next step, and every dialog it waits on (the
// download window, a prompt over it) is cancelled.
void StopAutomaticRun() {
    // Set before the dialogs are rejected: a rejected modal dialog returns control to the code
    // waiting on it, which must already find the flag.
    UpdateCancelled = true;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(widget);
            dialog != nullptr && dialog->isVisible() && dialog->isModal())
            dialog->reject();
}

} // namespace

// The result tells only of an overrun, so it is true as well when no window could be opened.
bool TDownSwitch::RunAutomaticDownload(int source, int days) {
    ShowDownloadList(source, false, false);
    TEnterMaster* window = ListWindow(source);
    if (window == nullptr) return true;
    bool overrun = false;
    // Declared after overrun and so destroyed first: once this method returns, the callback can no
    // longer touch that variable. The timer fires while an event loop runs, such as that of a
    // modal dialog the download waits on.
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [&overrun] {
        overrun = true;
        StopAutomaticRun();
    });
    limit.start(AutomaticRunLimitMs);
    // Automatic holds for this one run and is cleared below, so that it does not carry over to
    // commands the user gives later in the same window.
    window->Automatic = true;
    window->AutomaticDays = days;
    // A source the user fetches for himself has its files already: they are only read.
    if (MasterFiles.Source(source).Method == MethodInternet)
        window->Edit_UpdateAllClick();
    else
        window->Edit_UpdateListFilesClick();
    window->Automatic = false;
    return !overrun;
}

void TDownSwitch::NoteInDownloadLog(int source, const std::string& title,
                                    const std::vector<std::string>& lines) {
    if (!MasterFiles.Holds(source)) return;
    const TDateTime now = NowDateTime();
    // The first, empty line sets the entry apart from the one before. Subtracting the floor leaves
    // the part of the day: 45000.75 gives 0.75.
    std::vector<std::string> note{"", title + ": " + TodayText() +
                                          "  Time: " + TimeToText(now - std::floor(now))};
    note.insert(note.end(), lines.begin(), lines.end());
    AppendLogLines(AddBackslash(MasterFiles.Source(source).Folder) + "download.log", note);
}

void TDownSwitch::RunCorvantaWizard(int kind) {
    // 5 selects OCHLV data and any other number closing prices.
    const bool closingPrices = kind != 5;
    const bool exists =
        closingPrices ? TWizCorvanta::SourceExists() : TWizCorvanta::OchlvSourceExists();
    // Made before the question is asked, because the question quotes the name the wizard gives its
    // source.
    TWizCorvanta wizard(MainWindow, closingPrices);
    if (!CanAddSource(wizard.Source.Name, exists)) return;
    if (wizard.exec() == QDialog::Accepted) ShowDownloadList(MasterFiles.CurrentSource, true);
}

void TDownSwitch::RunCitiFeedWizard() {
    TWizCitiFeed wizard(MainWindow);
    if (!CanAddSource(TWizCitiFeed::SourceName(), TWizCitiFeed::SourceExists())) return;
    if (wizard.exec() == QDialog::Accepted) ShowDownloadList(MasterFiles.CurrentSource, true);
}

bool TDownSwitch::CanAddSource(const std::string& name, bool exists) {
    if (exists)
        return ShowTaskMessage("Data Source Already Exists",
                               "There is already a data source entry for " + name + ".\r\r" +
                                   "If you continue this will overwrite that entry.\r\r" +
                                   "[This may be useful if you have made changes to the entry "
                                   "and want to reverse those changes.]\r\r" +
                                   "Do you want to continue?",
                               true, mbYesNo, mtConfirmation) == mrYes;
    // Overwriting takes no new place, so the limit counts for new names alone: with room for 5, a
    // count of 4 passes and 5 is refused.
    if (MasterFiles.SourceCount < TMasterFiles::MaxSources) return true;
    ShowTaskMessage("Maximum Entries Reached",
                    "There are already the maximum of " + std::to_string(TMasterFiles::MaxSources) +
                        " data sources entered.\r\r" +
                        "At least one of these is probably not being used.\r\r" +
                        "Click on   Options | Download | Data sources... and delete at least one "
                        "entry to make room for this one.",
                    true, mbOK, mtWarning);
    return false;
}

bool TDownSwitch::ConnectionExists() {
    const std::string& name = ActiveConnection.DialupName;
    // A dash stands for no dial-up connection, so the phone book is not read for it.
    if (name == "-") return false;
    const std::vector<std::string> entries = ListPhonebookEntries(DialupPhonebook());
    return std::find(entries.begin(), entries.end(), name) != entries.end();
}

bool TDownSwitch::NoConnectionAvailable() {
    return !ConnectionExists() && !ActiveConnection.NeverDial && !ActiveConnection.UseProxy;
}

// True means the user wants to enter the details now; both a No and details that are in order give
// false.
bool TDownSwitch::ConnectionDetailsMissing() {
    if (ActiveConnection.NeverDial || ConnectionExists()) return false;
    return ShowTaskMessage("Internet Connection",
                           "The data source relies on the internet to download data but the "
                           "details of your internet connection are incomplete or missing.\r\r"
                           "Do you want enter them now?",
                           true, mbYesNo, mtWarning) == mrYes;
}
