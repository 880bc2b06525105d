// Companies files in the current binary layout: opening one, the peeks at files that are not
// open and the name index, which reads every companies file of the folder. A file that opens
// must save and open again.

#include <vector>

#include "Companies.h"
#include "FuzzTarget.h"
#include "NameIndex.h"

namespace {

void PeekAt(const std::string& path) {
    Companies.ReadFileTag(path);
    Companies.IsFileLocked(path);
    Companies.ReadFileDescription(path);
    Companies.IsFileFull(path);
    std::string next, previous, date;
    Companies.ReadFileLinks(path, next, previous);
    TCompanyRec record;
    TCodeRows dates{};
    int dateCount = 0;
    Companies.ReadEntryFromFile(path, "Name", "CODE", record, dates, dateCount);
    std::vector<TFilePrice> prices;
    Companies.ReadPricesFromFile(path, 10, 99999, date, prices);
    Companies.ReadPricesFromFile(path, 10, 40000, date, prices);
    for (int kind = 0; kind <= 3; ++kind)
        Companies.ListFileNames(path, kind);
}

void ReadCompaniesFile(std::string_view bytes) {
    FuzzFolder();
    const std::string path = FuzzFile(bytes, "oc1/fuzz.oc1");
    PeekAt(path);
    IndexCompanyNames("");
    if (!Companies.LoadFromFile(path)) return;
    const std::string saved = FuzzFile("", "oc1/saved.oc1");
    FuzzCheck(Companies.SaveToFile(saved) == SaveWritten, "an opened companies file saves");
    FuzzCheck(Companies.LoadFromFile(saved), "a saved companies file opens");
}

} // namespace

Q4_FUZZ_TARGET("companies", ReadCompaniesFile);
