#include "HttpAnswer.h"

#include <algorithm>
#include <limits>

#include "OutsideText.h"
#include "TextCompare.h"

namespace {

// A chunk's size line: the size in hexadecimal and perhaps extensions; no server needs more.
constexpr size_t MaxChunkLineBytes = 1024;
// At most 15 hexadecimal digits: far past any bound, and no overflow.
constexpr size_t MaxChunkSizeDigits = 15;
constexpr size_t MaxLengthDigits = 18;
// What the refusal of a transfer coding quotes of the server's list.
constexpr size_t MaxCodingsChars = 80;

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool EndsHead(const std::string& head) {
    const size_t n = head.size();
    return (n >= 2 && head[n - 1] == '\n' && head[n - 2] == '\n') ||
           (n >= 3 && head[n - 1] == '\n' && head[n - 2] == '\r' && head[n - 3] == '\n');
}

bool Digits(const std::string& text, size_t most) {
    return !text.empty() && text.size() <= most &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "HTTP/1.1 200 OK": the status, with its reason phrase; 0 for anything else.
int ParseStatusLine(const std::string& line, std::string& reason) {
    if (line.compare(0, 5, "HTTP/") != 0) return 0;
    const size_t space = line.find(' ');
    if (space == std::string::npos || line.size() < space + 4) return 0;
    const std::string code = line.substr(space + 1, 3);
    if (!Digits(code, 3) || (line.size() > space + 4 && line[space + 4] != ' ')) return 0;
    reason = line.size() > space + 5 ? line.substr(space + 5) : "";
    const int status = std::stoi(code);
    return status >= 100 && status <= 599 ? status : 0;
}

// The transfer codings the answer names, in the order the server applied them: the lists of
// every Transfer-Encoding header, empty elements dropped.
std::vector<std::string> TransferCodings(const THttpHead& head) {
    std::vector<std::string> codings;
    for (const auto& [key, value] : head.Headers) {
        if (!SameTextNoCase(key, "Transfer-Encoding")) continue;
        for (size_t start = 0; start <= value.size();) {
            const size_t end = std::min(value.find(',', start), value.size());
            std::string coding = Trimmed(value.substr(start, end - start));
            if (!coding.empty()) codings.push_back(std::move(coding));
            start = end + 1;
        }
    }
    return codings;
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts)
        joined += (joined.empty() ? "" : ", ") + text;
    return joined;
}

} // namespace

std::string THttpHead::Header(const std::string& name) const {
    for (const auto& [key, value] : Headers)
        if (SameTextNoCase(key, name)) return value;
    return "";
}

void THttpAnswerReader::Reset(std::uint64_t maxBodyBytes) {
    maxBody_ = maxBodyBytes;
    stage_ = TStage::Head;
    fault_ = THttpAnswerFault::None;
    faultText_.clear();
    pending_.clear();
    head_ = {};
    framing_ = TFraming::ToClose;
    chunkPart_ = TChunkPart::Size;
    contentLength_ = -1;
    chunkLeft_ = 0;
    trailerBytes_ = 0;
    received_ = 0;
    interimAnswers_ = 0;
    answerBytes_ = 0;
}

void THttpAnswerReader::Fail(THttpAnswerFault fault, std::string text) {
    stage_ = TStage::Failed;
    fault_ = fault;
    faultText_ = std::move(text);
}

size_t THttpAnswerReader::Take(const char* bytes, size_t size, std::string& body) {
    size_t used = 0;
    while (used < size && stage_ == TStage::Head) {
        used += TakeHead(bytes + used, size - used);
        // The head is whole: the caller looks at it before the body is taken.
        if (stage_ != TStage::Head) return used;
    }
    if (stage_ != TStage::Body) return size;
    used = TakeBody(bytes, size, body);
    answerBytes_ += used;
    return used;
}

size_t THttpAnswerReader::TakeBody(const char* bytes, size_t size, std::string& body) {
    switch (framing_) {
    case TFraming::Length: {
        const size_t used =
            TakeData(bytes, size, static_cast<std::uint64_t>(contentLength_) - received_, body);
        if (stage_ == TStage::Body && received_ == static_cast<std::uint64_t>(contentLength_))
            stage_ = TStage::Done;
        return used;
    }
    case TFraming::ToClose:
        return TakeData(bytes, size, std::numeric_limits<std::uint64_t>::max(), body);
    case TFraming::Chunked:
        return TakeChunked(bytes, size, body);
    }
    return size;
}

size_t THttpAnswerReader::TakeHead(const char* bytes, size_t size) {
    size_t used = 0;
    while (used < size) {
        pending_ += bytes[used++];
        // What is no HTTP answer is refused at once, not after a head's worth of it.
        if (pending_.size() <= 5 &&
            std::string("HTTP/").compare(0, pending_.size(), pending_) != 0) {
            Fail(THttpAnswerFault::Malformed, "The server's answer is not HTTP");
            return used;
        }
        if (pending_.size() > MaxHttpHeadBytes) {
            Fail(THttpAnswerFault::Malformed, "The server's answer has headers longer than " +
                                                  std::to_string(MaxHttpHeadBytes) + " bytes");
            return used;
        }
        if (EndsHead(pending_)) {
            if (ParseHead()) return used;
            // An interim answer ("100 Continue"): the real one follows.
            if (stage_ == TStage::Head) continue;
            return used;
        }
    }
    return used;
}

// False for an interim answer, or a head that cannot be read (the answer then failed).
bool THttpAnswerReader::ParseHead() {
    std::vector<std::string> lines;
    for (size_t start = 0; start < pending_.size();) {
        size_t end = pending_.find('\n', start);
        if (end == std::string::npos) end = pending_.size();
        std::string line = pending_.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    const size_t headBytes = pending_.size();
    pending_.clear();
    head_ = {};
    head_.Status = ParseStatusLine(lines.empty() ? "" : lines[0], head_.Reason);
    if (head_.Status == 0) {
        Fail(THttpAnswerFault::Malformed, "The server's answer is not HTTP");
        return false;
    }
    if (head_.Status < 200 && head_.Status != 101) {
        // An interim answer is never taken for the answer itself.
        head_ = {};
        if (++interimAnswers_ > MaxInterimAnswers)
            Fail(THttpAnswerFault::Malformed,
                 "Refused: more than " + std::to_string(MaxInterimAnswers) +
                     " interim answers (such as \"100 Continue\") came before the answer");
        return false;
    }
    answerBytes_ += headBytes;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty()) continue;
        if ((line[0] == ' ' || line[0] == '\t') && !head_.Headers.empty()) {
            head_.Headers.back().second += " " + Trimmed(line);
            continue;
        }
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        head_.Headers.emplace_back(Trimmed(line.substr(0, colon)), Trimmed(line.substr(colon + 1)));
    }
    stage_ = TStage::Body;
    if (head_.Status == 101 || head_.Status == 204 || head_.Status == 304)
        stage_ = TStage::Done;
    else
        TakeFraming();
    return true;
}

// How the body of a whole head is framed: by chunks, by a length, or by the close.
void THttpAnswerReader::TakeFraming() {
    const std::vector<std::string> codings = TransferCodings(head_);
    if (!codings.empty()) {
        // Chunked is the one coding read here, and the last one applied: under any other the body
        // would be kept still encoded (or a server's word taken for the framing it names).
        if (codings.size() == 1 && SameTextNoCase(codings.front(), "chunked"))
            framing_ = TFraming::Chunked;
        else
            Fail(THttpAnswerFault::Unsupported,
                 "Refused: the answer is sent in a transfer coding the program does not read (" +
                     OutsideTextLine(Joined(codings), MaxCodingsChars) + ")");
        return;
    }
    for (const auto& [key, value] : head_.Headers) {
        if (!SameTextNoCase(key, "Content-Length")) continue;
        if (!Digits(value, MaxLengthDigits) ||
            (contentLength_ >= 0 && contentLength_ != std::stoll(value))) {
            Fail(THttpAnswerFault::Malformed, "The server's answer gives no valid length");
            return;
        }
        contentLength_ = std::stoll(value);
    }
    framing_ = contentLength_ >= 0 ? TFraming::Length : TFraming::ToClose;
    if (contentLength_ == 0) stage_ = TStage::Done;
    // A body announced longer than the bound is refused before it comes.
    if (contentLength_ > 0 && static_cast<std::uint64_t>(contentLength_) > maxBody_)
        Fail(THttpAnswerFault::TooLarge);
}

size_t THttpAnswerReader::TakeData(const char* bytes, size_t size, std::uint64_t left,
                                   std::string& body) {
    const size_t n = static_cast<size_t>(std::min<std::uint64_t>(size, left));
    if (n > maxBody_ - received_) {
        Fail(THttpAnswerFault::TooLarge);
        return n;
    }
    body.append(bytes, n);
    received_ += n;
    return n;
}

// Gathers a line of the chunk framing into pending_; true once it is whole (without its line
// end). A line longer than the bound fails the answer.
bool THttpAnswerReader::TakeLine(const char* bytes, size_t size, size_t& used, size_t bound) {
    while (used < size) {
        const char c = bytes[used++];
        if (c == '\n') {
            if (!pending_.empty() && pending_.back() == '\r') pending_.pop_back();
            return true;
        }
        pending_ += c;
        if (pending_.size() > bound) {
            Fail(THttpAnswerFault::Malformed, "The server's answer is broken in its chunks");
            return false;
        }
    }
    return false;
}

size_t THttpAnswerReader::TakeChunked(const char* bytes, size_t size, std::string& body) {
    size_t used = 0;
    while (used < size && stage_ == TStage::Body) {
        switch (chunkPart_) {
        case TChunkPart::Size:
            if (TakeLine(bytes, size, used, MaxChunkLineBytes)) ChunkLine();
            break;
        case TChunkPart::Data: {
            const size_t n = TakeData(bytes + used, size - used, chunkLeft_, body);
            used += n;
            chunkLeft_ -= n;
            if (chunkLeft_ == 0) chunkPart_ = TChunkPart::DataEnd;
            break;
        }
        case TChunkPart::DataEnd:
            if (!TakeLine(bytes, size, used, 2)) break;
            if (!pending_.empty()) {
                Fail(THttpAnswerFault::Malformed, "The server's answer is broken in its chunks");
                break;
            }
            chunkPart_ = TChunkPart::Size;
            break;
        case TChunkPart::Trailer:
            if (!TakeLine(bytes, size, used,
                          trailerBytes_ < MaxHttpHeadBytes ? MaxHttpHeadBytes - trailerBytes_ : 0))
                break;
            if (pending_.empty()) stage_ = TStage::Done;
            trailerBytes_ += pending_.size() + 1;
            pending_.clear();
            break;
        }
    }
    return used;
}

// A chunk's size line is whole: a chunk that would carry the body past its bound is refused
// before any byte of it comes.
void THttpAnswerReader::ChunkLine() {
    const std::string size = Trimmed(pending_.substr(0, pending_.find(';')));
    pending_.clear();
    if (size.empty() ||
        !std::all_of(size.begin(), size.end(), [](char c) { return HexDigit(c) >= 0; })) {
        Fail(THttpAnswerFault::Malformed, "The server's answer is broken in its chunks");
        return;
    }
    const size_t first = std::min(size.find_first_not_of('0'), size.size());
    if (size.size() - first > MaxChunkSizeDigits) {
        Fail(THttpAnswerFault::TooLarge);
        return;
    }
    std::uint64_t value = 0;
    for (size_t i = first; i < size.size(); ++i)
        value = value * 16 + static_cast<std::uint64_t>(HexDigit(size[i]));
    if (value > maxBody_ - received_) {
        Fail(THttpAnswerFault::TooLarge);
        return;
    }
    chunkLeft_ = value;
    chunkPart_ = value == 0 ? TChunkPart::Trailer : TChunkPart::Data;
}

void THttpAnswerReader::Closed(bool byTheServer) {
    if (stage_ == TStage::Head) {
        Fail(THttpAnswerFault::CutShort, "The server closed the connection without an answer");
    } else if (stage_ == TStage::Body) {
        if (framing_ != TFraming::ToClose)
            Fail(THttpAnswerFault::CutShort, "The connection closed before the answer was whole");
        else if (!byTheServer)
            Fail(THttpAnswerFault::CutShort,
                 "The secure connection ended without the server's TLS close, so the answer may be "
                 "cut short");
        else
            stage_ = TStage::Done;
    }
}
