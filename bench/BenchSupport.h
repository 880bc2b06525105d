#pragma once

// What several benchmarks share: the one QApplication of the run (offscreen), a portfolio
// filled to every limit, and the floors that loads and saves are measured against.

#include <string>

#include "SwitchServices.h"

class TPortfolio;

// The general switch of a batch run without a person: automatic while the run says so.
class TAutomaticSwitch : public TGenSwitchServices {
public:
    bool Automatic = false;
    bool AutomaticMode() override { return Automatic; }
};

// The host of an update engine in a batch run: the engine works without its windows, its files
// are read without their after-load steps and nothing is asked.
template <class THost>
class TBatchHostOf : public THost {
public:
    explicit TBatchHostOf(TAutomaticSwitch& gen) : gen_(gen) {}
    bool SetAutomaticMode(bool on) override {
        const bool was = gen_.Automatic;
        gen_.Automatic = on;
        return was;
    }

private:
    TAutomaticSwitch& gen_;
};

void EnsureApplication();
// Every data file closed and the companies document empty, as at the program's start: a
// set-up that reads data files calls it first, so that a file another benchmark loaded or
// marked open is never read in place of its own.
void CloseDataFiles();
// 500 securities, 2500 transactions and 2500 dividends.
void FillFullPortfolio(TPortfolio& p);
// The open companies document at every limit: 500 names x 2600 dates, five series.
void FillFullCompanies();

// The floor of a load: the file's bytes read in one block into the buffer, nothing decoded.
// False when the file cannot be read whole.
bool RawRead(const std::string& path, std::string& bytes);
// The floor of a safe save: the bytes written as a temporary file beside the path, synced,
// renamed over the path, and the folder synced. False when any step fails.
bool DurableRawWrite(const std::string& path, const std::string& bytes);

// A Companies data folder of 200 full-size companies files (500 names and 2600 dates each,
// about 13 MB a file), written once for the run and removed at its end; names "Name f.c" and
// codes "C" + (f x 1000 + c) of file f ("file<f>.oc1") and record c.
constexpr int FullFolderFiles = 200;
const std::string& FullCompaniesFolder();
