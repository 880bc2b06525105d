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
// Interim answers ("100 Continue", "103 Early Hints") a server may send before its answer: a
// server sends one or two; one that sends them without end would hold the request for ever.
constexpr int MaxInterimAnswers = 10;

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
    TooLarge,    // the body passes the bound, or a length announced for it does
    Malformed,   // no HTTP answer, or one broken in its framing
    CutShort,    // the connection closed before the answer was complete
    Unsupported, // a transfer coding other than chunked alone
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
    // A close that may have been the network's rather than the server's (TLS without its own
    // close) is no end: such a body counts as cut.
    void Closed(bool byTheServer = true);

    TStage Stage() const { return stage_; }
    THttpAnswerFault Fault() const { return fault_; }
    // What is wrong, when the answer failed as malformed or cut short.
    const std::string& FaultText() const { return faultText_; }
    const THttpHead& Head() const { return head_; }
    // The body's length as the head announced it; -1 when it did not (chunks, or to the close).
    long long ContentLength() const { return contentLength_; }
    std::uint64_t BodyReceived() const { return received_; }
    // The bytes taken of the answer itself: its head once whole, then its body with the body's
    // framing; interim answers and a head still gathering count for nothing.
    std::uint64_t AnswerBytes() const { return answerBytes_; }

private:
    enum class TFraming { Length, Chunked, ToClose };
    enum class TChunkPart { Size, Data, DataEnd, Trailer };

    size_t TakeHead(const char* bytes, size_t size);
    bool ParseHead();
    void TakeFraming();
    size_t TakeBody(const char* bytes, size_t size, std::string& body);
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
    int interimAnswers_ = 0;
    std::uint64_t answerBytes_ = 0;
};
