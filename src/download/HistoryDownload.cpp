#include "HistoryDownload.h"

#include <QDialog>

#include "DataSources.h"
#include "DialupFacade.h"
#include "Folders.h"
#include "HistoryFileDialog.h"
#include "MessageBox.h"
#include "PriceDigitsQuestion.h"
#include "PriceMerge.h"
#include "Win1252.h"

TDownHistoryDlg::TDownHistoryDlg(QWidget* owner) : owner_(owner) {}

void TDownHistoryDlg::DownloadHistory(const std::vector<std::string>& names,
                                      const std::string& initialName) {
    Failed = SettingsChanged = false;
    THistoryFileDlg dialog(owner_);
    dialog.Names = names;
    dialog.InitialName = initialName;
    if (dialog.exec() != QDialog::Accepted) return;
    // "-" as the source, or a choice that names no file, leaves nothing to fetch.
    if (!MasterFiles.Holds(dialog.SourceIndex) || dialog.FileName.empty()) return;
    TDialupDlg facade(owner_);
    facade.DownloadHistoryFile(dialog.SourceIndex, dialog.FileName);
    Failed = facade.Failed;
    SettingsChanged = facade.SettingsChanged;
    if (Failed) return;
    // The history goes into the name it was fetched for, which the user may have changed from
    // the one first offered.
    const std::string path =
        AddBackslash(MasterFiles.Source(dialog.SourceIndex).Folder) + dialog.FileName;
    MergeDownloaded(path, dialog.ChosenName);
}

void TDownHistoryDlg::MergeDownloaded(const std::string& path, const std::string& name) {
    if (RunMergeFromFile(CompaniesFile, path, name, AskWidenRanges)) return;
    ShowTaskMessage("Download Price History",
                    "No prices of " + name + " were merged from the downloaded file " +
                        FileNameText(path) + ".",
                    true, mbOK, mtWarning);
}
