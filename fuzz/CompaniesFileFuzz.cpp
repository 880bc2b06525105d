// Companies files in the current binary layout: opening one, the peeks at files that are not
// open and the name index, which reads every companies file of the folder. A file that opens
// must save and open again.

#include "Companies.h"
#include "CompaniesPeeks.h"
#include "FuzzTarget.h"
#include "NameIndex.h"

namespace {

void ReadCompaniesFile(std::string_view bytes) {
    FuzzFolder();
    const std::string path = FuzzFile(bytes, "oc1/fuzz.oc1");
    PeekAtCompaniesFile(path);
    IndexCompanyNames("");
    if (!Companies.LoadFromFile(path)) return;
    const std::string saved = FuzzFile("", "oc1/saved.oc1");
    FuzzCheck(Companies.SaveToFile(saved) == SaveWritten, "an opened companies file saves");
    FuzzCheck(Companies.LoadFromFile(saved), "a saved companies file opens");
}

} // namespace

Q4_FUZZ_TARGET("companies", ReadCompaniesFile);
