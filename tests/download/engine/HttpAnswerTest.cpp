// A server's answer read as it arrives: whatever its framing, the body is handed on within its
// bound and refused as soon as it passes it (or a length announced for it does), and the answer
// reads the same however its bytes are split.

#include <gtest/gtest.h>

#include "HttpAnswer.h"

namespace {

using TStage = THttpAnswerReader::TStage;

struct TRead {
    TStage Stage = TStage::Head;
    THttpAnswerFault Fault = THttpAnswerFault::None;
    std::string FaultText;
    int Status = 0;
    std::string Body;
    std::uint64_t AnswerBytes = 0;
};

// Feeds the answer in pieces of the size given (0: whole), the head looked at as a caller does,
// then closes the connection unless the answer ended before (a close the server made itself,
// unless told otherwise).
TRead Read(const std::string& answer, std::uint64_t bound, size_t piece = 0, bool close = true,
           bool closedByTheServer = true) {
    THttpAnswerReader reader(bound);
    TRead read;
    if (piece == 0) piece = answer.size();
    for (size_t at = 0; at < answer.size() && reader.Stage() != TStage::Done &&
                        reader.Stage() != TStage::Failed;) {
        const size_t size = std::min(piece, answer.size() - at);
        at += reader.Take(answer.data() + at, size, read.Body);
    }
    if (close) reader.Closed(closedByTheServer);
    read.Stage = reader.Stage();
    read.Fault = reader.Fault();
    read.FaultText = reader.FaultText();
    read.Status = reader.Head().Status;
    read.AnswerBytes = reader.AnswerBytes();
    return read;
}

std::string Interim(int count) {
    std::string heads;
    for (int i = 0; i < count; ++i)
        heads += i % 2 == 0 ? "HTTP/1.1 100 Continue\r\n\r\n" : "HTTP/1.1 103 Early Hints\r\n\r\n";
    return heads;
}

TEST(HttpAnswerTest, EveryFramingGivesTheBodyHoweverTheBytesAreSplit) {
    const struct {
        const char* Case;
        std::string Answer;
        int Status;
        const char* Body;
    } cases[] = {
        {"length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhellotrailing junk", 200, "hello"},
        {"to the close", "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nAAA,101.5\r\n", 200,
         "AAA,101.5\r\n"},
        {"chunks",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4;ext=1\r\nAAA,\r\n"
         "5\r\n101.5\r\n0\r\nX-Trailer: yes\r\n\r\n",
         200, "AAA,101.5"},
        {"bare line ends", "HTTP/1.1 200 OK\nTransfer-Encoding: Chunked\n\n3\nabc\n0\n\n", 200,
         "abc"},
        {"interim answer first",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\n"
         "Content-Length: 2\r\n\r\nok",
         200, "ok"},
        {"as many interim answers as a server may send",
         Interim(MaxInterimAnswers) + "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", 200, "ok"},
        {"chunks, with the coding named in any case among empty list elements",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: , CHUNKED ,\r\n\r\n2\r\nok\r\n0\r\n\r\n", 200,
         "ok"},
        {"no body", "HTTP/1.1 204 No Content\r\n\r\n", 204, ""},
        {"a refusal", "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found", 404,
         "not found"},
    };
    for (const auto& c : cases)
        for (size_t piece : {size_t{0}, size_t{1}, size_t{3}}) {
            SCOPED_TRACE(std::string(c.Case) + ", pieces of " + std::to_string(piece));
            const TRead read = Read(c.Answer, 1000, piece);
            EXPECT_EQ(read.Stage, TStage::Done);
            EXPECT_EQ(read.Status, c.Status);
            EXPECT_EQ(read.Body, c.Body);
        }
}

// Nothing beyond the bound is ever handed on: a length or a chunk announced past it is refused
// before any byte of it, a body that runs past it as soon as it does.
TEST(HttpAnswerTest, ABodyPastItsBoundIsRefusedAsItArrivesWhateverItsFraming) {
    const std::string block(600, 'x');
    const struct {
        const char* Case;
        std::string Answer;
        size_t Handed;
    } cases[] = {
        {"announced length", "HTTP/1.1 200 OK\r\nContent-Length: 1001\r\n\r\n" + block, 0},
        {"one chunk larger than the bound",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n40000000\r\n" + block, 0},
        {"a chunk size beyond any number",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1000000000000000000000\r\n", 0},
        {"chunks that together pass it",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n258\r\n" + block + "\r\n258\r\n" +
             block + "\r\n",
         600},
        {"no length, to the close", "HTTP/1.0 200 OK\r\n\r\n" + block + block, 1000},
    };
    for (const auto& c : cases)
        for (size_t piece : {size_t{0}, size_t{7}}) {
            SCOPED_TRACE(std::string(c.Case) + ", pieces of " + std::to_string(piece));
            const TRead read = Read(c.Answer, 1000, piece, false);
            EXPECT_EQ(read.Stage, TStage::Failed);
            EXPECT_EQ(read.Fault, THttpAnswerFault::TooLarge);
            EXPECT_LE(read.Body.size(), c.Handed);
        }
    // Exactly the bound is no fault.
    EXPECT_EQ(Read("HTTP/1.0 200 OK\r\n\r\n" + block, 600).Stage, TStage::Done);
}

// Interim answers are no part of the answer: they are bounded in number, and the bytes that count
// towards a least rate are the answer's own.
TEST(HttpAnswerTest, InterimAnswersAreBoundedAndCountForNothing) {
    const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
    for (size_t piece : {size_t{0}, size_t{1}}) {
        SCOPED_TRACE(piece);
        EXPECT_EQ(Read(Interim(3) + answer, 1000, piece).AnswerBytes, answer.size());
        const TRead endless = Read(Interim(MaxInterimAnswers + 1) + answer, 1000, piece);
        EXPECT_EQ(endless.Stage, TStage::Failed);
        EXPECT_EQ(endless.Status, 0) << "an interim answer is never taken for the answer";
        EXPECT_EQ(endless.FaultText, "Refused: more than 10 interim answers (such as \"100 "
                                     "Continue\") came before the answer");
        EXPECT_EQ(endless.AnswerBytes, 0u);
    }
}

// Transfer-Encoding is a list of the codings applied, in order: the one read here is chunked,
// alone. Any other coding, before or after it, would leave the body encoded (or be no coding at
// all), so the answer is refused, quoting what the server named.
TEST(HttpAnswerTest, ATransferCodingOtherThanChunkedAloneIsRefused) {
    const char* const lists[] = {
        "gzip, chunked", "xchunkedx",        "chunked, gzip",
        "identity",      "chunked, chunked", "chunked;x=1",
    };
    for (const char* list : lists) {
        SCOPED_TRACE(list);
        const TRead read = Read(std::string("HTTP/1.1 200 OK\r\nTransfer-Encoding: ") + list +
                                    "\r\n\r\n2\r\nok\r\n0\r\n\r\n",
                                1000);
        EXPECT_EQ(read.Stage, TStage::Failed);
        EXPECT_EQ(read.Fault, THttpAnswerFault::Unsupported);
        EXPECT_EQ(read.Body, "");
        EXPECT_EQ(read.FaultText, std::string("Refused: the answer is sent in a transfer coding "
                                              "the program does not read (") +
                                      list + ")");
    }
    // Two headers make one list.
    const TRead two = Read("HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\nTransfer-Encoding: "
                           "chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n",
                           1000);
    EXPECT_EQ(two.Fault, THttpAnswerFault::Unsupported);
    EXPECT_NE(two.FaultText.find("(gzip, chunked)"), std::string::npos);
    // What the server named is quoted as one bounded line.
    const TRead hostile =
        Read("HTTP/1.1 200 OK\r\nTransfer-Encoding: a\rWeb: Download successful\x01" +
                 std::string(5000, 'z') + "\r\n\r\n",
             1000);
    EXPECT_EQ(hostile.Fault, THttpAnswerFault::Unsupported);
    EXPECT_LT(hostile.FaultText.size(), 200u);
    EXPECT_EQ(hostile.FaultText.find_first_of("\r\n\x01"), std::string::npos);
}

// A body that runs to the close is whole only when the server closed: a close that may have been
// the network's (TLS without its close notice) leaves it cut, as a cut length or chunk would be.
TEST(HttpAnswerTest, ABodyToTheCloseIsCutWhenTheServerDidNotClose) {
    const std::string answer = "HTTP/1.0 200 OK\r\n\r\nAAA,101.5\r\n";
    EXPECT_EQ(Read(answer, 1000, 0, true, true).Stage, TStage::Done);
    const TRead cut = Read(answer, 1000, 0, true, false);
    EXPECT_EQ(cut.Stage, TStage::Failed);
    EXPECT_EQ(cut.Fault, THttpAnswerFault::CutShort);
    // A length or the last chunk says for itself where the answer ends.
    EXPECT_EQ(Read("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", 1000, 0, true, false).Stage,
              TStage::Done);
}

TEST(HttpAnswerTest, WhatIsNoAnswerOrIsCutShortFails) {
    const struct {
        const char* Case;
        std::string Answer;
        THttpAnswerFault Fault;
    } cases[] = {
        {"not HTTP", "SSH-2.0-OpenSSH\r\n", THttpAnswerFault::Malformed},
        {"no status", "HTTP/1.1 OK\r\n\r\n", THttpAnswerFault::Malformed},
        {"endless headers", "HTTP/1.1 200 OK\r\nX: " + std::string(MaxHttpHeadBytes, 'h'),
         THttpAnswerFault::Malformed},
        {"two lengths", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\nabc",
         THttpAnswerFault::Malformed},
        {"a chunk size that is no number",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n",
         THttpAnswerFault::Malformed},
        {"a chunk longer than it said",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nabc\r\n",
         THttpAnswerFault::Malformed},
        {"an endless size line",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + std::string(2000, '0'),
         THttpAnswerFault::Malformed},
        {"closed before the head", "HTTP/1.1 200 OK\r\nContent-", THttpAnswerFault::CutShort},
        {"closed before the length",
         "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + std::string(400, 'x'),
         THttpAnswerFault::CutShort},
        {"closed before the last chunk",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n",
         THttpAnswerFault::CutShort},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const TRead read = Read(c.Answer, 100000);
        EXPECT_EQ(read.Stage, TStage::Failed);
        EXPECT_EQ(read.Fault, c.Fault);
    }
}

} // namespace
