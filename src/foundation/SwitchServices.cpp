/*
 * Passes the core's calls to whichever switch is installed for general, download or portfolio
 * commands, and to a static default object where none is. The pointers own nothing, so an
 * installed switch must stay alive until another one or nullptr replaces it. The default general
 * switch records changes and locks in arrays shared through the globals, and MakeCaption reads
 * those arrays back when it builds a window title.
 */
#include "SwitchServices.h"

#include <filesystem>

#include "Dates.h"
#include "FileKinds.h"
#include "Folders.h"
#include "Globals.h"
#include "SafeFile.h"
#include "Win1252.h"

namespace {

TGenSwitchServices defaultGen;
TDownSwitchServices defaultDown;
TGenSwitchServices* gen = nullptr;
TDownSwitchServices* down = nullptr;
TPortSwitchServices defaultPort;
TPortSwitchServices* port = nullptr;

} // namespace

void TGenSwitchServices::FileChanged(int kind) {
    if (kind >= 1 && kind <= KindCount) FileSaved[static_cast<size_t>(kind)] = false;
}

void TGenSwitchServices::SetFileLocked(int kind, bool locked) {
    if (kind < 1 || kind > KindCount) return;
    const auto k = static_cast<size_t>(kind);
    // A closed file or a lock state that is already set returns here, so repeating a lock does not
    // mark the file modified.
    if (!FileOpen[k] || FileLocked[k] == locked) return;
    FileLocked[k] = locked;
    FileChanged(kind);
}

bool TGenSwitchServices::FirstDateFileExists() {
    std::error_code ec;
    return std::filesystem::exists(AddBackslash(IniFilePath()) + "firstdate.dt2", ec);
}

bool EnsureFirstDateFile() {
    // A marker that exists is never rewritten, so it keeps the date text it was first given.
    if (GenSwitch().FirstDateFileExists()) return true;
    return WriteFileSafely(AddBackslash(IniFilePath()) + "firstdate.dt2", TodayText() + "\r\n");
}

bool FolderWritable(const std::string& folder) {
    return CanCreateFilesIn(folder);
}

void SetGenSwitch(TGenSwitchServices* services) {
    gen = services;
}
TGenSwitchServices& GenSwitch() {
    return gen ? *gen : defaultGen;
}
void SetDownSwitch(TDownSwitchServices* services) {
    down = services;
}
TDownSwitchServices& DownSwitch() {
    return down ? *down : defaultDown;
}
void SetPortSwitch(TPortSwitchServices* services) {
    port = services;
}
TPortSwitchServices& PortSwitch() {
    return port ? *port : defaultPort;
}

std::string MakeCaption(int kind, const std::string& title) {
    if (kind >= 1 && kind <= KindCount) {
        const auto k = static_cast<size_t>(kind);
        if (!FileOpen[k]) return Win1252ToUtf8(title);
        // A modified and locked file ends in " (+L)"; a saved, unlocked one gets no brackets.
        std::string marks;
        if (!FileSaved[k]) marks += "+";
        if (FileLocked[k]) marks += "L";
        std::string caption = Win1252ToUtf8(title) + ": " + FileNameUtf8(ShownFileName(kind));
        if (!marks.empty()) caption += " (" + marks + ")";
        return caption;
    }
    if (kind == KindRpi || kind == KindCpi) {
        // Index kinds count from 100, so kind 101 reads slot 1.
        const auto t = static_cast<size_t>(kind - 100);
        if (IndexLoaded[t] && !IndexSaved[t]) return Win1252ToUtf8(title) + " (+)";
    }
    return Win1252ToUtf8(title);
}

