#pragma once

// The five settings files of the program, one per part of the options, in the settings folder.
// TSetupFile reads each part into the option records and writes it back. A file that has gone
// is restored from its previous copy (".inx"), or recreated from presets with a warning; a
// save never loses the previous settings.

#include <array>
#include <functional>
#include <string>
#include <vector>

class TIniFile;

constexpr int SetupPartOper = 0;
constexpr int SetupPartPres = 1;
constexpr int SetupPartDown = 2;
constexpr int SetupPartCost = 3;
constexpr int SetupPartTips = 4; // another edition's part: never loaded, saved without a key
constexpr int SetupPartCount = 5;

// Reads and writes the sections of one part. Reading takes each missing key's preset.
struct TSetupPartHandler {
    std::function<void(const TIniFile&)> Read;
    std::function<void(TIniFile&)> Write;
};

// The steps of loading that belong to the data sources; an empty one does nothing.
struct TDataSourceSteps {
    // Takes the data sources of an older "old.ini" (first run of a new installation).
    std::function<void(const TIniFile& oldIni)> ConvertOldIni;
    // Gives every named data source the folder made from its name (test-installation move).
    std::function<void()> RecomputeSourceFolders;
    // Renames the old download folder names in the sources' locations; true when any changed.
    std::function<bool()> RenameDownloadFolders;
};

class TSetupFile {
public:
    TSetupFile();

    // "qnt4_oper.ini" ... "qnt4_tips.ini", and the caption naming the part in messages.
    static std::string PartFileName(int part);
    static std::string PartCaption(int part);

    void SetPartHandler(int part, TSetupPartHandler handler);
    void SetDataSourceSteps(TDataSourceSteps steps);
    // The folder that stands for "c:\" in the test-installation move; "/" unless a test moves it.
    void SetTestInstallRoot(const std::string& root) { testInstallRoot_ = root; }

    void LoadSetupPart(int part);
    // False when the part could not be written; its ".ini" and ".inx" then stay as they were.
    bool SaveSetupPart(int part);
    // The save of an options dialog's OK: the part is marked changed until it is written, so
    // that a save that fails is tried again when the program closes; the failure is shown.
    bool SaveSetupPartShown(int part);
    // Parts 0 to 3, then the test-installation move and the download-folder rename.
    void LoadAllSetupParts();
    // Saves parts 0 to 3 whose changed flag is set; false when any of them failed.
    bool SaveChangedSetupParts();
    // Reads the data sources of an older "old.ini" in the settings folder, when it exists.
    void ConvertOldIni();

    // While held, the warnings of parts recreated from presets wait: at start-up they come
    // once the main window stands placed and in front, not before it (behind the splash, or
    // under whatever the start-up opens meanwhile).
    void HoldWarnings(bool hold) { holdWarnings_ = hold; }
    // Shows the warnings that waited, in order, and holds no more.
    void ShowHeldWarnings();

    // The part's options changed since it was last loaded or saved.
    std::array<bool, SetupPartCount> Changed{};
    // Set by each load: no "firstdate.dt2" in the settings folder, the first run of a new
    // installation.
    bool FirstRun = false;

private:
    void applyShownOptions();
    void testInstallationMove();

    std::array<TSetupPartHandler, SetupPartCount> handlers_;
    TDataSourceSteps dataSources_;
    std::string testInstallRoot_ = "/";
    bool holdWarnings_ = false;
    std::vector<int> heldWarnings_;
};

extern TSetupFile SetupFile;
