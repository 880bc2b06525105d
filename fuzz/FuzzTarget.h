#pragma once

// A fuzz target runs one reader of outside input (a data file, a settings file, an import or a
// downloaded file) on any bytes. Each target registers itself under the name of its corpus
// folder; a libFuzzer program links one target, and the corpus replay test links them all.
// A target may check what must hold of what it read (a file that loads saves and loads again)
// and stops the program when it does not, so that the fuzzer reports it.

#include <string>
#include <string_view>
#include <vector>

using TFuzzRun = void (*)(std::string_view bytes);

struct TFuzzTarget {
    const char* Name;
    TFuzzRun Run;
};

// Every target linked into the program.
std::vector<TFuzzTarget>& FuzzTargets();

struct TFuzzRegistration {
    TFuzzRegistration(const char* name, TFuzzRun run) { FuzzTargets().push_back({name, run}); }
};

#define Q4_FUZZ_TARGET(name, function)                                                             \
    static const TFuzzRegistration fuzzRegistration_##function(name, function)

// The folder the targets work in, made on first use: a fresh temporary folder (in memory where
// the system has one) with HOME, the XDG folders and every data folder pointing into it, so no
// run reads or writes anything of the user's.
const std::string& FuzzFolder();
// Writes the bytes as the file of that name in the fuzz folder (or a path below it) and gives
// its path.
std::string FuzzFile(std::string_view bytes, const std::string& name);
// Stops the program when what must hold does not: the fuzzer keeps the input.
void FuzzCheck(bool holds, const char* what);
