// The RPI and CPI tables. A table that reads must save and read again.

#include "FuzzTarget.h"
#include "PriceIndexes.h"

namespace {

void ReadIndexTable(std::string_view bytes) {
    FuzzFolder();
    FuzzFile(bytes, IndexFilePath(IndexKindRpi));
    if (!ReadIndexFile(IndexKindRpi)) return;
    int year0 = 0, month = 0;
    RpiData.FindLastValue(year0, month);
    FuzzCheck(WriteIndexFile(IndexKindRpi) == SaveWritten, "a table that reads saves");
    FuzzCheck(ReadIndexFile(IndexKindRpi), "a saved table reads");
}

} // namespace

Q4_FUZZ_TARGET("index", ReadIndexTable);
