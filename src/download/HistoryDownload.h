#pragma once

// A company's price history from a data source: "Download Price History" asks which name and
// which source, the history file is fetched through the download window, and its prices are
// merged into that name of a companies file. Made and freed by each caller (the companies
// prices window, the chart window), which reads Failed and SettingsChanged afterwards.

#include <string>
#include <vector>

class QWidget;

class TDownHistoryDlg {
public:
    explicit TDownHistoryDlg(QWidget* owner = nullptr);

    // The short name of the companies file (in the Companies data folder) the history goes into.
    std::string CompaniesFile;
    // The download did not succeed; nothing was merged.
    bool Failed = false;
    // The download changed the internet settings or the data source: they want saving.
    bool SettingsChanged = false;

    void DownloadHistory(const std::vector<std::string>& names, const std::string& initialName);

private:
    void MergeDownloaded(const std::string& path, const std::string& name);

    QWidget* owner_;
};
