#pragma once

// The settings a download or connect run takes from the options and a data source, and the
// credentials it hands back to them afterwards.

#include <cstdint>
#include <string>
#include <vector>

#include "DownloadRun.h"

struct TMasterFile;
struct TOptInternet;

// Kinds of download.
constexpr int DownloadPrices = 1;
constexpr int DownloadNames = 2;
constexpr int DownloadHistories = 3;

// The most a server's answer may hold for a file of the kind, with room to spare: a day's
// prices of a full download list, a names file of as many names, a price history of a century
// of business days. Lines are counted at 512 bytes, far more than any of them needs.
std::uint64_t MaxAnswerBytes(int kind);
// What a file of the kind is, as a reason names it: "a price file".
std::string AnswerKindName(int kind);

// The connection part; the proxy address and port only when the proxy is used.
TDialSettings DialSettingsOf(const TOptInternet& connection, bool automatic);

// A run over the given file, or the list when the name is empty. A price file must hold a
// price line of the source's layout, and date-named price files know their dates.
TDownloadJob MakeDownloadJob(const TOptInternet& connection, const TMasterFile& source, int kind,
                             const std::string& fileName, const std::vector<std::string>& list,
                             bool automatic);

// After a dial the run made itself with a name and password typed at its prompt: the user name
// and, when "Save password" was ticked, the password go into the connection's settings. True
// when anything changed.
bool StoreConnectionCredentials(bool dialledByUs, bool savePassword, const std::string& user,
                                const std::string& password, TOptInternet& connection);

// After a run that downloaded every file: the source's user name and, when "Save password" was
// ticked at the web-site prompt, its password. True when anything changed.
bool StoreSourceCredentials(const TDownloadOutcome& outcome, TMasterFile& source);
