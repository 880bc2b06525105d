// The chart screen file. A file that reads must save and read back to the same bytes.

#include <memory>
#include <sstream>

#include "FuzzTarget.h"
#include "PresentationSettings.h"
#include "ScreenFile.h"

namespace {

std::string Written(const TScreenFileRecord& record) {
    std::ostringstream out;
    WriteScreenFile(out, record);
    return out.str();
}

void ReadScreen(std::string_view bytes) {
    PresetChartDefaults(ChartDefaults);
    auto record = std::make_unique<TScreenFileRecord>();
    if (!ReadScreenFile(bytes, *record)) return;
    const std::string saved = Written(*record);
    auto back = std::make_unique<TScreenFileRecord>();
    FuzzCheck(ReadScreenFile(saved, *back), "a saved screen file reads back");
    FuzzCheck(Written(*back) == saved, "a screen file read back saves the same bytes");
}

} // namespace

Q4_FUZZ_TARGET("screen", ReadScreen);
