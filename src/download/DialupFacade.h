#pragma once

// The one way the rest of the program connects, hangs up or downloads the files of a data
// source: it fills the connect or download window from the internet settings and the source,
// shows it, and copies changed credentials back, saying whether the settings changed and
// whether the operation failed. Made and freed by each caller.

#include <string>
#include <vector>

#include "DownloadReport.h"

class QWidget;
struct TMasterFile;
struct TDownloadJob;

class TDialupDlg {
public:
    explicit TDialupDlg(QWidget* owner = nullptr);

    // Names the single-file downloads take when they are given none.
    std::vector<std::string> FileList;
    // The last operation did not succeed.
    bool Failed = false;
    // The data source (1 to 5) whose record a download uses.
    int SourceIndex = 0;
    // Credentials in the internet settings or the data source changed: the caller marks the
    // download settings changed so that they are saved.
    bool SettingsChanged = false;
    // The connect command found a connection already up.
    bool AlreadyConnected = false;
    // What the last download fetched and what it could not, with why; and the date-named
    // price files the server had no file for while a later day's arrived: days without
    // prices, which do not make the download fail.
    std::vector<std::string> Downloaded;
    std::vector<TFileFailure> Failures;
    std::vector<std::string> NoPriceDays;
    // A price download: the oldest day the user has prices or a file of, before which the
    // service's days are not days without prices (DownloadRun.h); 0 when there is none.
    double FirstKnownDay = 0;

    void Connect();
    void HangUp();
    // Kind 1 prices, 2 names, 3 histories; the file, or the list when the name is empty.
    void DownloadFiles(int kind, const std::string& fileName, const std::vector<std::string>& list);
    void DownloadPriceFile(int source, const std::string& fileName);
    void DownloadPriceFiles(int source, const std::vector<std::string>& list);
    // A day's price file fetched once more, saved under the local name: a second chance, so
    // it runs as nobody watched, and a file that does not come is no failure of the update.
    // Its events go to "asked-again.log", so that "download.log" keeps the update's.
    void DownloadDayAgain(int source, const std::string& fileName, const std::string& localName);
    void DownloadNamesFile(int source, const std::string& fileName);
    void DownloadHistoryFile(int source, const std::string& fileName);

private:
    void RunDownload(TDownloadJob job, TMasterFile& source);
    void StoreConnection(bool dialledByUs, bool savePassword, const std::string& user,
                         const std::string& password);
    // After "Save password" was ticked and a password changed: gives it to the secret store
    // now and says so when it cannot be kept.
    void KeepTickedPasswords(bool ticked);

    QWidget* owner_;
};
