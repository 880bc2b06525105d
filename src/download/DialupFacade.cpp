/*
 * Runs connections and downloads through modal windows and reports the result in public fields.
 * The download methods lead to RunDownload, which shows the window, stores credentials and copies
 * the outcome. Connect stores credentials the same way. SourceIndex selects the record used, and
 * each operation that can change credentials clears SettingsChanged first, because the storing
 * steps only ever set it.
 */
#include "DialupFacade.h"

#include "DataSources.h"
#include "DialMachine.h"
#include "DownloadJobSettings.h"
#include "DownloadSettings.h"
#include "FileKinds.h"
#include "Folders.h"
#include "InternetConnectDialog.h"
#include "InternetDownloadDialog.h"
#include "SecretStore.h"
#include "SwitchServices.h"

namespace {

constexpr int MiscellaneousFolder = FolderKindCount - 1;

} // namespace

TDialupDlg::TDialupDlg(QWidget* owner) : owner_(owner) {}

void TDialupDlg::StoreConnection(bool dialledByUs, bool savePassword, const std::string& user,
                                 const std::string& password) {
    // A reference, so the credentials are written into whichever of the two stored connections is
    // in use.
    TOptInternet& kept = MiscDown.UseSecondConnection ? InternetConnection2 : InternetConnection1;
    const bool keptChanged =
        StoreConnectionCredentials(dialledByUs, savePassword, user, password, kept);
    // The active connection is a separate record and is updated as well. Both calls finish before
    // their results are combined; joining them with || directly would skip the second after a
    // change in the first.
    const bool activeChanged =
        StoreConnectionCredentials(dialledByUs, savePassword, user, password, ActiveConnection);
    if (keptChanged || activeChanged) SettingsChanged = true;
}

void TDialupDlg::KeepTickedPasswords(bool ticked) {
    // Relies on SettingsChanged, so it must run after the credentials have been stored.
    if (!ticked || !SettingsChanged) return;
    KeepDownloadPasswords();
    SayIfAPasswordWasNotKept();
}

void TDialupDlg::Connect() {
    Failed = SettingsChanged = AlreadyConnected = false;
    std::string entry, handle;
    // Only a phonebook connection that is up counts here: then nothing is shown.
    if (FindActiveConnection(DialupPhonebook(), entry, handle)) {
        AlreadyConnected = true;
        return;
    }
    TRasConnDlg window(owner_, DialSettingsOf(ActiveConnection, GenSwitch().AutomaticMode()),
                       DataPaths[MiscellaneousFolder]);
    window.exec();
    // The run belongs to the local window, so everything needed from it is read before this method
    // returns.
    const TConnectRun& run = window.Run();
    StoreConnection(run.DialledByUs(), run.SaveConnectionPassword(), run.Settings().ConnectionUser,
                    run.Settings().ConnectionPassword);
    KeepTickedPasswords(run.SaveConnectionPassword());
    Failed = !run.IsConnected();
}

void TDialupDlg::HangUp() {
    // The window is never shown; it is made only for its run object, which does the hanging up.
    TRasConnDlg window(owner_, DialSettingsOf(ActiveConnection, true), "");
    window.Run().HangUpActive();
}

void TDialupDlg::DownloadFiles(int kind, const std::string& fileName,
                               const std::vector<std::string>& list) {
    Failed = SettingsChanged = false;
    Downloaded.clear();
    Failures.clear();
    NoPriceDays.clear();
    // Nothing to fetch is not a failure: Failed stays false and the result lists stay empty.
    if (fileName.empty() && list.empty()) return;
    if (!MasterFiles.Holds(SourceIndex)) {
        Failed = true;
        return;
    }
    // Held by reference so that RunDownload can write changed credentials back into the source's
    // own record.
    TMasterFile& source = MasterFiles.Source(SourceIndex);
    TDownloadJob job = MakeDownloadJob(ActiveConnection, source, kind, fileName, list,
                                       GenSwitch().AutomaticMode());
    job.FirstKnownDay = FirstKnownDay;
    RunDownload(std::move(job), source);
}

void TDialupDlg::DownloadDayAgain(int source, const std::string& fileName,
                                  const std::string& localName) {
    Failed = SettingsChanged = false;
    Downloaded.clear();
    Failures.clear();
    NoPriceDays.clear();
    SourceIndex = source;
    if (!MasterFiles.Holds(source)) {
        Failed = true;
        return;
    }
    TMasterFile& record = MasterFiles.Source(source);
    TDownloadJob job =
        MakeDownloadJob(ActiveConnection, record, DownloadPrices, fileName, {}, true);
    // These fields are set after MakeDownloadJob so that they replace what it filled in.
    job.FixedLocalName = localName;
    job.DateStyle = 0;
    job.LogName = "asked-again.log";
    RunDownload(std::move(job), record);
}

void TDialupDlg::RunDownload(TDownloadJob job, TMasterFile& source) {
    TRasDownDlg window(owner_, std::move(job));
    window.exec();
    const TDownloadOutcome outcome = window.Outcome();
    StoreConnection(outcome.DialledByUs, outcome.SaveConnectionPassword, outcome.ConnectionUser,
                    outcome.ConnectionPassword);
    if (StoreSourceCredentials(outcome, source)) SettingsChanged = true;
    // One tick, for the connection or the source, is enough. This follows both storing steps so
    // that it sees a change made by either.
    KeepTickedPasswords(outcome.SaveConnectionPassword || outcome.SaveSourcePassword);
    Failed = !outcome.AllDownloaded;
    Downloaded = outcome.Downloaded;
    Failures = outcome.Failures;
    NoPriceDays = outcome.NoPriceDays;
}

void TDialupDlg::DownloadPriceFile(int source, const std::string& fileName) {
    SourceIndex = source;
    // FileList matters only when the name is empty; if both are empty, DownloadFiles returns
    // without showing a window.
    DownloadFiles(DownloadPrices, fileName, FileList);
}

void TDialupDlg::DownloadPriceFiles(int source, const std::vector<std::string>& list) {
    SourceIndex = source;
    // The empty name makes the download take the caller's list, and FileList is ignored.
    DownloadFiles(DownloadPrices, "", list);
}

void TDialupDlg::DownloadNamesFile(int source, const std::string& fileName) {
    SourceIndex = source;
    DownloadFiles(DownloadNames, fileName, FileList);
}

void TDialupDlg::DownloadHistoryFile(int source, const std::string& fileName) {
    SourceIndex = source;
    DownloadFiles(DownloadHistories, fileName, FileList);
}
