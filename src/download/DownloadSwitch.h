#pragma once

// The command switch of the download area: the download-list windows of the data sources, the
// download options and wizards. The main window reaches them only through it.

#include <functional>
#include <string>
#include <vector>

#include "SwitchServices.h"

class QWidget;

class TDownSwitch : public TDownSwitchServices {
public:
    static TDownSwitch& Instance();

    // The main window, owner of the windows and dialogs the switch creates.
    QWidget* MainWindow = nullptr;

    // Events fired into the main window: the current data source changed, the sources changed.
    std::function<void()> OnSourceChanged;
    std::function<void()> OnSourcesChanged;
    // Mails the current data source's download log to the maker's data address.
    std::function<void()> OnEmailLog;
    void NotifySourceChanged() override;
    void NotifySourcesChanged() override;

    // The download-list window of data source n (1 to 5), opened or brought forward; the
    // opened-by-wizard flag goes to the window.
    void ShowDownloadList(int source, bool afterWizard, bool offerBuild = true);
    void OpenDownloadList(int source) { ShowDownloadList(source, false); }
    // Every open download-list window takes the presentation options again.
    void RefreshListWindows();
    // The download-list window of data source n opened and its fetch started: the complete
    // update of its prices, or the complete build of its names.
    void StartPricesDownload(int source);
    void StartNamesDownload(int source);
    // The download list of data source n takes the prices of one downloaded price file.
    void UpdateListFromPriceFile(int source, const std::string& fileName);
    // The set-up wizards of the data services: 1 closing prices, 5 OCHLV data. After Finish
    // the new source's list opens and, being empty, is offered its complete build.
    void RunCorvantaWizard(int kind);
    // The set-up wizard of the CitiFeed service.
    void RunCitiFeedWizard();

    // Whether a data source may be added: a name that exists asks before it is overwritten; a
    // sixth source is refused with a message.
    bool CanAddSource(const std::string& name, bool exists);

    // The internet connection settings: the configured dial-up connection is one of the
    // system's; none can be used (no connection, and neither "Never dial" nor a proxy); the
    // details are missing, in which case the user is asked whether to enter them now (true).
    bool ConnectionExists();
    bool NoConnectionAvailable();
    bool ConnectionDetailsMissing();
    // No data source needs a connection of its own.
    bool SourceNeedsConnection() { return false; }

    // The automatic run of the command line for data source n: its download list runs its
    // complete update (or, for a source whose files the user fetches, its update of list and
    // files over the newest given number of files) without questions. Nobody watches it: what
    // it still waits on after AutomaticRunLimitMs is cancelled, and it returns false.
    bool RunAutomaticDownload(int source, int days);
    int AutomaticRunLimitMs = 30 * 60 * 1000;
    // Adds the lines, under the title with the date and time, at the end of data source n's
    // download log.
    void NoteInDownloadLog(int source, const std::string& title,
                           const std::vector<std::string>& lines);
    // No download-list file stays open between user actions: each open list window closes its
    // file, then the download list itself.
    void CloseListFiles();
    // The download-list windows know their source by its position: they are closed before the
    // sources are reordered, and after the download options are accepted.
    void CloseListWindows();
    bool ListWindowOpen(int source) const;
};
