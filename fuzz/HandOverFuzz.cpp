// The block of parameters that a second start of the program hands over to the running one.
// What it reads must make the same block again.

#include "FuzzTarget.h"
#include "SingleInstance.h"

namespace {

void ReadHandOverBlock(std::string_view bytes) {
    const QByteArray block(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const std::optional<std::vector<std::string>> params = ParseHandOverBlock(block);
    if (!params || params->empty()) return;
    FuzzCheck(ParseHandOverBlock(MakeHandOverBlock(*params)) == params,
              "the parameters read make the same block again");
}

} // namespace

Q4_FUZZ_TARGET("hand_over", ReadHandOverBlock);
