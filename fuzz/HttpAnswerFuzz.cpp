// A server's answer to a download request, read as it arrives. Whatever the bytes and however
// they are split, no more body is handed on than the bound allows, the answer reads the same
// whether it comes whole or a byte at a time, no more of it counts as the answer's own than came,
// and what the reader says of it is one line.

#include <algorithm>
#include <string>

#include "FuzzTarget.h"
#include "HttpAnswer.h"

namespace {

constexpr std::uint64_t Bound = 4096;

struct TRead {
    THttpAnswerReader::TStage Stage;
    THttpAnswerFault Fault;
    std::string Body;
};

TRead ReadInPieces(std::string_view bytes, size_t piece) {
    THttpAnswerReader reader(Bound);
    TRead read{};
    for (size_t at = 0; at < bytes.size();) {
        const auto stage = reader.Stage();
        if (stage == THttpAnswerReader::TStage::Done || stage == THttpAnswerReader::TStage::Failed)
            break;
        const size_t size = std::min(piece, bytes.size() - at);
        const size_t used = reader.Take(bytes.data() + at, size, read.Body);
        FuzzCheck(used <= size, "the reader uses no more than it is given");
        FuzzCheck(used > 0 || reader.Stage() != stage, "the reader moves on");
        at += used;
        FuzzCheck(read.Body.size() <= Bound, "no more body than the bound is handed on");
        FuzzCheck(reader.AnswerBytes() <= at, "no more counts as the answer than came");
    }
    reader.Closed();
    const std::string& text = reader.FaultText();
    FuzzCheck(std::none_of(text.begin(), text.end(),
                           [](char c) { return static_cast<unsigned char>(c) < 0x20; }),
              "what the reader says of an answer is one line");
    read.Stage = reader.Stage();
    read.Fault = reader.Fault();
    return read;
}

void ReadAnswer(std::string_view bytes) {
    const TRead whole = ReadInPieces(bytes, bytes.size() + 1);
    const TRead bytewise = ReadInPieces(bytes, 1);
    FuzzCheck(whole.Stage == bytewise.Stage && whole.Fault == bytewise.Fault,
              "an answer ends the same however it is split");
    if (whole.Stage == THttpAnswerReader::TStage::Done)
        FuzzCheck(whole.Body == bytewise.Body, "an answer's body is the same however it is split");
}

} // namespace

Q4_FUZZ_TARGET("http_answer", ReadAnswer);
