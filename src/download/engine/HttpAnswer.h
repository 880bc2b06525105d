#pragma once

// A server's answer to an HTTP request, read as its bytes arrive: the status line and headers,
// then the body however it is framed (a length, chunks, or until the connection closes). Every
// part is bounded as it comes, never after it is held whole: the headers, each chunk's size line
// and trailer, and the body, which is refused as soon as it passes what the request allows,
// whether its length was announced (for the whole body or for one chunk) or not.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// More than any server sends in its status line and headers (or a chunked body's trailer).
constexpr size_t MaxHttpHeadBytes = 64 * 1024;

struct THttpHead {
    int Status = 0;
    std::string Reason;
    std::vector<std::pair<std::string, std::string>> Headers;
    // The value of the first header of the name (compared without regard to case); empty when
    // there is none.
    std::string Header(const std::string& name) const;
};

enum class THttpAnswerFault {
    None,
    TooLarge,  // the body passes the bound, or a length announced for it does
    Malformed, // no HTTP answer, or one broken in its framing
    CutShort,  // the connection closed before the answer was complete
};

class THttpAnswerReader {
public:
    enum class TStage { Head, Body, Done, Failed };

    explicit THttpAnswerReader(std::uint64_t maxBodyBytes = 0) { Reset(maxBodyBytes); }
    // A new answer, its body bounded by maxBodyBytes.
    void Reset(std::uint64_t maxBodyBytes);

    // Takes bytes as they arrive and gives how many it used. It stops at the end of the head,
    // so that the caller may look at the head before any byte of the body: the rest is then
    // given again. The body's bytes among those used are appended to body; none beyond the
    // bound ever is.
    size_t Take(const char* bytes, size_t size, std::string& body);
    // The connection closed: the end of a body that runs to the close, else the answer was cut.
    void Closed();

    TStage Stage() const { return stage_; }
    THttpAnswerFault Fault() const { return fault_; }
    // What is wrong, when the answer failed as malformed or cut short.
    const std::string& FaultText() const { return faultText_; }
    const THttpHead& Head() const { return head_; }
    // The body's length as the head announced it; -1 when it did not (chunks, or to the close).
    long long ContentLength() const { return contentLength_; }
    std::uint64_t BodyReceived() const { return received_; }

private:
    enum class TFraming { Length, Chunked, ToClose };
    enum class TChunkPart { Size, Data, DataEnd, Trailer };

    size_t TakeHead(const char* bytes, size_t size);
    bool ParseHead();
    size_t TakeChunked(const char* bytes, size_t size, std::string& body);
    size_t TakeData(const char* bytes, size_t size, std::uint64_t left, std::string& body);
    bool TakeLine(const char* bytes, size_t size, size_t& used, size_t bound);
    void ChunkLine();
    void Fail(THttpAnswerFault fault, std::string text = "");

    std::uint64_t maxBody_ = 0;
    TStage stage_ = TStage::Head;
    THttpAnswerFault fault_ = THttpAnswerFault::None;
    std::string faultText_;
    std::string pending_; // the head, or a line of the chunk framing, as it gathers
    THttpHead head_;
    TFraming framing_ = TFraming::ToClose;
    TChunkPart chunkPart_ = TChunkPart::Size;
    long long contentLength_ = -1;
    std::uint64_t chunkLeft_ = 0;
    size_t trailerBytes_ = 0;
    std::uint64_t received_ = 0;
};
