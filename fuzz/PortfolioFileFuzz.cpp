// The portfolio file in all its versions and its peeks. A file that loads must save and load
// again.

#include <vector>

#include "FuzzTarget.h"
#include "Globals.h"
#include "Portfolio.h"

namespace {

void ReadPortfolioFile(std::string_view bytes) {
    FuzzFolder();
    const std::string path = FuzzFile(bytes, "ac7/fuzz.ac7");
    // The peeks run before the full load and their results are dropped, so a file that the load
    // refuses has still been through each of them.
    TPortfolio::FileVersion(path);
    TPortfolio::ReadDescription(path);
    std::string next, previous, description, currency, symbol;
    TPortfolio::ReadFileLinks(path, next, previous);
    double value = 0, cost = 0;
    bool locked = false;
    // Takes the bare name, where the calls around it take the path.
    TPortfolio::ReadFileSummary("fuzz", description, currency, symbol, value, cost, locked);
    int count = 0;
    std::vector<TSecurityRec> securities;
    SecondPortfolio.ReadFileHeader(path, description, count, securities, locked);
    // A refused file is an ordinary end of the run, not a failure.
    if (!CurrentPortfolio.LoadFromFile(path)) return;
    // The empty file is made for its path, which the save then writes to.
    const std::string saved = FuzzFile("", "ac7/saved.ac7");
    FuzzCheck(CurrentPortfolio.SaveToFile(saved) == SaveWritten, "a loaded portfolio saves");
    FuzzCheck(CurrentPortfolio.LoadFromFile(saved), "a saved portfolio loads");
}

} // namespace

Q4_FUZZ_TARGET("portfolio", ReadPortfolioFile);
