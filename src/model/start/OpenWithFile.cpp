#include "OpenWithFile.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "Companies.h"
#include "DataSources.h"
#include "DownloadedFiles.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "Numbers.h"
#include "TextCompare.h"

namespace fs = std::filesystem;

namespace {

// The extension with its point, as the file name spells it; empty when there is none.
std::string DottedExtension(const std::string& fileName) {
    return fs::path(fileName).extension().string();
}

// The file of the kind: a name without a folder is looked for in the kind's data folder. Empty
// when it does not exist.
std::string FindKindFile(const std::string& fileName, int kind) {
    std::string path = fileName;
    if (fs::path(fileName).parent_path().empty()) path = AddBackslash(DataPaths[kind]) + fileName;
    std::error_code ec;
    const std::string found = FindFileNoCase(path);
    return !found.empty() && fs::is_regular_file(found, ec) ? found : std::string();
}

int PriceImportLayout(const std::string& fileName) {
    int rows = 0;
    const int layout = Companies.DetectImportLayout(fileName, rows);
    return layout > 0 ? ClassPriceImport + layout : ClassUnknown;
}

// A price file of the current data source, known by the extension of its price files and by
// yielding at least one price line.
int DownloadedPriceFile(const std::string& fileName) {
    const int source = MasterFiles.CurrentSource;
    if (!MasterFiles.Holds(source)) return ClassUnknown;
    const TMasterFile& master = MasterFiles.Source(source);
    if (master.PriceFile.Extension.empty() ||
        DottedExtension(fileName) != "." + master.PriceFile.Extension)
        return ClassUnknown;
    const int kind = FileOfClose + std::clamp(master.DataFeed, FeedClose, FeedOCHLV);
    std::string dateText;
    MasterFiles.ReadSourceFile(fileName, kind, source, dateText);
    return MasterFiles.ParsedLines.empty() ? ClassUnknown : ClassDownloadedFile + source;
}

int ImportTests(const std::string& fileName) {
    const int result = PriceImportLayout(fileName);
    return result != ClassUnknown ? result : DownloadedPriceFile(fileName);
}

} // namespace

int TOpenWithFile::Classify(std::string& fileName) {
    if (fileName.empty() || LowCaseText(DottedExtension(fileName)) == ".ocv") return ClassNoFile;
    const int kind = KindOfFileName(fileName);
    if (kind != 0) {
        fileName = FindKindFile(fileName, kind);
        if (fileName.empty()) return ClassUnknown;
        // Notes files are plain text, as are the price files the imports read.
        if (kind == KindNotes) {
            const int imported = ImportTests(fileName);
            if (imported != ClassUnknown) return imported;
        }
        return kind;
    }
    if (LowCaseText(DottedExtension(fileName)) == ".qif") return KindPortfolio;
    return ImportTests(fileName);
}

bool IsAutomaticRun(const TCmdParams& params) {
    return LowCaseText(params.Param(1)) == "/a";
}

int AutomaticRunSource(const TCmdParams& params) {
    const std::string name = params.Param(2).substr(0, 16);
    for (int n = 1; n <= MasterFiles.SourceCount; ++n)
        if (!name.empty() && SameTextNoCase(MasterFiles.Source(n).Name, name)) return n;
    return 0;
}

int AutomaticRunDays(const TCmdParams& params) {
    const std::string& text = params.Param(3);
    int days = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, days);
    return !text.empty() && ec == std::errc() && ptr == end ? days : 1;
}
