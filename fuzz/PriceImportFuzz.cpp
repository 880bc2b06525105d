// Price import files: delimited, with columns chosen by the first bytes as the import dialog
// would, and dated price lines in each of the nine layouts and the layout detection.

#include <array>

#include "FuzzTarget.h"
#include "PriceImport.h"

namespace {

void ReadPriceImportFile(std::string_view bytes) {
    FuzzFolder();
    if (bytes.size() < 8) return;
    const auto column = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]) % 12; };
    const std::string path = FuzzFile(bytes.substr(8), "prices.txt");
    TPriceImport import;
    import.ImportDelimitedFile(path, static_cast<unsigned char>(bytes[0]) % 3, column(1), column(2),
                               {column(3), column(4), column(5), column(6), column(7)});
    for (int row = 0; row <= import.ImportRowCount; ++row)
        import.ImportRowText(2, row);
    import.ImportTextFile(path, 1 + static_cast<unsigned char>(bytes[1]) % 9);
    int rows = 0;
    import.DetectImportLayout(path, rows);
    for (int c = 1; c <= 5; ++c)
        import.ImportColumnDecimals(c);
}

} // namespace

Q4_FUZZ_TARGET("price_import", ReadPriceImportFile);
