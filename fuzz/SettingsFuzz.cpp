// Settings files: the INI reader and every part's options read from what it gives, then
// written back. The INI text must read back as it was written.

#include "CostSettings.h"
#include "DownloadSettings.h"
#include "FuzzTarget.h"
#include "IniFile.h"
#include "OperationSettings.h"
#include "PresentationSettings.h"

namespace {

void ReadSettings(std::string_view bytes) {
    FuzzFolder();
    TIniFile ini;
    ini.LoadFromText(std::string(bytes));
    ReadOperSetup(ini);
    ReadPresSetup(ini);
    ReadDownSetup(ini);
    ReadCostSetup(ini);
    TIniFile written;
    WriteOperSetup(written);
    WritePresSetup(written);
    WriteDownSetup(written);
    WriteCostSetup(written);
    TIniFile again;
    again.LoadFromText(ini.Text());
    FuzzCheck(again.Text() == ini.Text(), "an INI text reads back as written");
}

} // namespace

Q4_FUZZ_TARGET("settings", ReadSettings);
