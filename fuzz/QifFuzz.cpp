// QIF investment files, read as a new portfolio. What they give must save and load as a
// portfolio file.

#include "FuzzTarget.h"
#include "Portfolio.h"

namespace {

void ReadQifFile(std::string_view bytes) {
    FuzzFolder();
    if (!CurrentPortfolio.LoadFromFile(FuzzFile(bytes, "ac7/fuzz.qif"))) return;
    const std::string saved = FuzzFile("", "ac7/saved.ac7");
    FuzzCheck(CurrentPortfolio.SaveToFile(saved) == SaveWritten, "an imported portfolio saves");
    FuzzCheck(CurrentPortfolio.LoadFromFile(saved), "a saved portfolio loads");
}

} // namespace

Q4_FUZZ_TARGET("qif", ReadQifFile);
