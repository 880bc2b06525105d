#pragma once

// "Options: Download": the data sources, the internet connection and the general download
// options, one page at a time in its tab. The pages edit the settings in memory and set the
// dialog's change flags; OK saves the download settings, Cancel puts back what the dialog
// changed.

#include <array>

#include "DataSources.h"
#include "DownloadSettings.h"
#include "OptionsDialog.h"
#include "SetupFile.h"

class TExternalSourceDlg;

// The tabs, by number.
constexpr int DownPageSources = 0;
constexpr int DownPageInternet = 1;
constexpr int DownPageInternet2 = 2;
constexpr int DownPageCitiFeed = 3;
constexpr int DownPageMiscell = 4;
constexpr int DownPageCount = 5;

class TOptDownDlg : public TOptionsDialog {
    Q_OBJECT
public:
    explicit TOptDownDlg(QWidget* parent = nullptr, int page = DownPageSources);
    ~TOptDownDlg() override;

    // Set by the pages.
    bool SettingsChanged = false;
    bool ReindexNames = false;
    bool ResortIndex = false;
    // After OK: updating files by code name was switched on for the source in use.
    bool UpdateByCodeSwitchedOn = false;

    bool AnyChange() const { return SettingsChanged || ReindexNames || ResortIndex; }
    void ShowPage(int index);
    void OKBtnClick() override;

    // The one-source dialog, made on first use and kept while this dialog lives.
    TExternalSourceDlg& SourceDialog();

protected:
    void showEvent(QShowEvent* event) override;
    bool AskBeforeClosing() const override { return AnyChange(); }
    void Restore() override;

private:
    struct TSnapshot {
        TMasterFiles Sources;
        TOptInternet Connection1, Connection2, Active;
        TOptMiscDown Misc;
        int UpdateCount = 0;
        std::array<bool, SetupPartCount> Changed{};
    };

    void FitLargestPage();

    std::array<QWidget*, DownPageCount> sheets_{};
    TSnapshot snapshot_;
    int startSource_ = 0;
    bool startByCode_ = false;
    bool shown_ = false;
    TExternalSourceDlg* sourceDialog_ = nullptr;
};

// The dialog while it exists; the pages reach it through this.
TOptDownDlg* OptDownDlg();
