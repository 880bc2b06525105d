// Companies files in the older text layouts (".pr7" back to ".pr4"), opened and peeked at as
// the binary ones are. What opens must save in the current layout and open again.

#include "Companies.h"
#include "CompaniesPeeks.h"
#include "FuzzTarget.h"

namespace {

void ReadOldCompaniesText(std::string_view bytes) {
    FuzzFolder();
    // A header that names the binary layout goes to the other reader.
    if (bytes.size() >= 2 && (bytes.substr(0, 2) == "oc" || bytes.substr(0, 2) == "OC")) return;
    const std::string path = FuzzFile(bytes, "oc1/fuzz.pr7");
    PeekAtCompaniesFile(path);
    if (!Companies.LoadFromFile(path)) return;
    const std::string saved = FuzzFile("", "oc1/saved.oc1");
    FuzzCheck(Companies.SaveToFile(saved) == SaveWritten, "an opened companies file saves");
    FuzzCheck(Companies.LoadFromFile(saved), "a saved companies file opens");
}

} // namespace

Q4_FUZZ_TARGET("companies_text", ReadOldCompaniesText);
