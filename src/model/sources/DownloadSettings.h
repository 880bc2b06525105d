#pragma once

// The download settings: the data sources, the order and first choice of the download lists,
// the two internet connections and the general download options. Passwords are kept in the
// secret store; the file only notes that one was set.

#include <string>

#include "SecretStore.h"

class TIniFile;
class TSetupFile;

struct TOptInternet {
    std::string DialupName = "-"; // "-" for none: the existing connection is used
    std::string UserName;
    TStoredPassword Password;
    bool NeverDial = true;
    bool UseProxy = false;
    std::string ProxyAddress;
    std::string ProxyPort;
    int Attempts = 5;
    int Delay = 4; // seconds between attempts
    bool operator==(const TOptInternet&) const = default;
};
extern TOptInternet InternetConnection1;
extern TOptInternet InternetConnection2;
// A copy of the connection in use.
extern TOptInternet ActiveConnection;

struct TOptMiscDown {
    bool UpdateByCode = false; // match files by codes rather than names
    bool PromptOnStart = true;
    bool PromptOnList = false;
    bool UseSecondConnection = false;
    int NamesInterval = 4; // refresh interval of the names list, 1 a day .. 8 a year
    std::string NamesDate;
    bool operator==(const TOptMiscDown&) const = default;
};
extern TOptMiscDown MiscDown;

// The system's default internet connection, else its first dial-up entry; empty when there
// is none (always so on this desktop).
std::string DefaultDialupName();
// A name other than "-" that is not one of the system's dial-up entries (with regard to case)
// becomes the default one.
std::string CheckDialupName(const std::string& name);
// ActiveConnection becomes a copy of connection 2 when it is chosen, else of connection 1.
void ApplyInternetConnection();
// Chooses connection n (1 or 2) and applies it.
void UseInternetConnection(int n);

// Reads every section, in file order; absent keys take their presets. A file edited by hand
// with a gap between named sources loses none of them: they close up, and "Initial list"
// follows the source it named.
void ReadDownSetup(const TIniFile& ini);
// Writes every section, in file order; the sources' sections 1..SourceCount, the others erased.
void WriteDownSetup(TIniFile& ini);
// Gives the passwords of the sources and connections to the secret store now, as a save of the
// settings would.
void KeepDownloadPasswords();

// Lets the settings file read and write the download part, and run the data sources' steps of
// loading (the three below).
void InstallDownSetup(TSetupFile& setup);

// First run of a new installation: each source of an older settings file that used the
// maker's closing-price service becomes that service's preset, keeping its intervals and login.
void ConvertOldIniSources(const TIniFile& oldIni);
// Each named source's folder made anew from its name, after the data folders moved.
void RecomputeSourceFolders();
// The renamed folder of downloaded data in the sources' web locations; true when any changed.
bool RenameDownloadFolders();
