// The published RPI and CPI series shipped beside the program. A series that reads gives values
// the table file can keep, and saves and reads again.

#include "FuzzTarget.h"
#include "IndexSeries.h"

namespace {

void ReadSeries(std::string_view bytes) {
    FuzzFolder();
    TIndexData& table = IndexTable(IndexKindRpi);
    table.Clear();
    if (!ParseIndexSeries(bytes, IndexKindRpi, table)) return;
    for (const auto& year : table.Values)
        for (double value : year)
            FuzzCheck(value >= 0 && value <= 640.08, "a series value fits the table file");
    FuzzCheck(WriteIndexFile(IndexKindRpi) == SaveWritten, "a series saves as a table");
    FuzzCheck(ReadIndexFile(IndexKindRpi), "a saved series reads");
}

} // namespace

Q4_FUZZ_TARGET("index_series", ReadSeries);
