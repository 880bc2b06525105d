// The entry of a libFuzzer program, which links exactly one target.

#include <cstddef>
#include <cstdint>

#include "FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TFuzzRun run = FuzzTargets().at(0).Run;
    run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
