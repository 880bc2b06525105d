// Price and name files downloaded from a data service, parsed by a column layout that the
// first bytes choose, as a data source's settings would.

#include "DataSources.h"
#include "DownloadedFiles.h"
#include "FuzzTarget.h"

namespace {

void ReadDownloadedFile(std::string_view bytes) {
    FuzzFolder();
    // The first twelve bytes are the settings and the rest is the file, so shorter input is
    // dropped. Exactly twelve bytes still run, with an empty file.
    if (bytes.size() < 12) return;
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    TMasterFiles sources;
    sources.SourceCount = 1;
    TMasterFile& source = sources.Source(1);
    source.Name = "Source";
    for (TMasterDetails* details : {&source.PriceFile, &source.NameFile}) {
        details->Layout = at(0) % 4;
        details->NameFrom = at(1) % 40;
        // Each end column is its start plus a remainder, so no range runs backwards: bytes 45 and
        // 7 give NameFrom 45 % 40 = 5 and NameTo 5 + 7 = 12.
        details->NameTo = details->NameFrom + at(2) % 40;
        details->PriceFrom = at(3) % 40;
        details->PriceTo = details->PriceFrom + at(4) % 40;
        details->OpenFrom = at(5) % 40;
        details->OpenTo = details->OpenFrom + at(6) % 20;
        details->HighFrom = at(7) % 40;
        details->HighTo = details->HighFrom + at(8) % 20;
        details->LowFrom = at(9) % 40;
        details->LowTo = details->LowFrom + at(10) % 20;
    }
    source.DateStyle = at(11) % 7;
    const std::string path = FuzzFile(bytes.substr(12), "down/210304.csv");
    std::string date;
    for (const int kind : {FileOfNames, FileOfClose, FileOfCloseVolume, FileOfOCHLV})
        ParseDownloadedFile(sources, path, kind, 1, date);
    // Tries each value that DateStyle can take above, whichever one this input chose.
    for (int style = 0; style <= 6; ++style)
        DateOfFileName(std::string(bytes.substr(12, 20)), style);
    // The text helpers get the start of the file's bytes directly; substr stops at the end, so a
    // short file gives a shorter or empty string.
    DownloadedPrice(std::string(bytes.substr(12, 16)));
    CapitaliseName(std::string(bytes.substr(12, 30)));
}

} // namespace

Q4_FUZZ_TARGET("downloaded_file", ReadDownloadedFile);
