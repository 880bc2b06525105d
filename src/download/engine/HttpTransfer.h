#pragma once

// One HTTP GET at a time, without waiting: the run asks for a file and goes back to the event
// loop; the transfer hands it the body as it comes and tells it how the request ended. The
// program's transfer is Qt Network's (QtHttpTransfer.h); this side knows nothing of it.

#include <cstdint>
#include <string>

#include "InputFile.h"

// The least rate an answer must keep up once it has begun: at least Bytes in every window of
// WindowMs from its first byte on. A dial-up modem moves several thousand bytes a second, so a
// hundred a second is far below any line that works; a server that sends less, a byte now and
// then (never pausing long enough for the stall limit), would otherwise hold a download open for
// ever. Such a trickle ends after a minute.
struct TLeastRate {
    int WindowMs = 60 * 1000;
    long long Bytes = 100 * 60;
};

struct THttpRequest {
    std::string Url;
    // Given only to the site these credentials belong to (its scheme, host and port), when it
    // asks for them; never to another host a redirect leads to. Empty user: none.
    std::string User;
    std::string Password;
    std::string CredentialsSite;
    // The proxy chosen in the options; empty address: the desktop's own proxy settings.
    std::string ProxyAddress;
    std::string ProxyPort;
    // A request that receives nothing for this long is given up.
    int StallTimeoutMs = 60000;
    // An answer that comes slower than this is given up.
    TLeastRate LeastRate;
    // An answer longer than this is refused, as soon as its length is known or its body
    // passes it: no reader of the program takes a file larger than the bound of its kind.
    std::uint64_t MaxBytes = MaxImportFileBytes;
};

// The texts here that came from outside (the reason phrase, what went wrong, the proxy's name)
// are each one line, bounded (OutsideText.h).
struct THttpOutcome {
    int Status = 0;     // the final HTTP status; 0 when no answer came
    std::string Reason; // its reason phrase
    bool NetworkError = false;
    std::string ErrorText;    // what went wrong on the way, when NetworkError
    bool Unsupported = false; // an answer the program cannot read (ErrorText says why)
    bool Aborted = false;     // stopped by Abort
    bool TimedOut = false;    // the server stopped answering
    bool WriteFailed = false; // the receiver refused the data
    bool TooLarge = false;    // the answer was longer than the request allows
    bool NoMemory = false;    // the answer could not be handled for want of memory
    bool TooSlow = false;     // the answer came slower than the request's least rate
    long long WindowBytes = 0; // what came in the window that was too slow
    long long Received = 0;
    long long ContentLength = -1; // -1 when the answer named none
    // No server answered: the host (or the proxy) could not be looked up or connected to.
    bool Unreachable = false;
    // The proxy the request went through asked for a login, which the program cannot give.
    bool ProxyLogin = false;
    std::string Proxy; // that proxy, "host:port"
};

// The proxy a request goes through, as the log names it.
struct THttpProxy {
    std::string Address; // empty: no proxy, the request goes straight to the server
    std::string Port;
    // Taken from the desktop's proxy settings, the options naming none.
    bool FromDesktop = false;
};

// What the run gets back, on the thread that asked.
class THttpReceiver {
public:
    virtual ~THttpReceiver() = default;
    // A block of the body; false stops the transfer (the data could not be kept).
    virtual bool ReceiveData(const char* bytes, long long size) = 0;
    virtual void ReceiveProgress(long long received, long long total) = 0;
    // The request ended, one way or another; the transfer is free for the next one.
    virtual void RequestFinished(const THttpOutcome& outcome) = 0;
};

class THttpTransfer {
public:
    virtual ~THttpTransfer() = default;
    virtual void Get(const THttpRequest& request, THttpReceiver& receiver) = 0;
    // The proxy Get would send the request through, decided the same way.
    virtual THttpProxy ProxyOf(const THttpRequest& request) const = 0;
    // Stops the request under way; its end is still reported, as aborted.
    virtual void Abort() = 0;
};

// A request that ended with a complete 2xx answer.
bool TransferSucceeded(const THttpOutcome& outcome);
// Why a request failed, as the log and the report say it: "404 Not Found", or what broke.
std::string TransferFailureText(const THttpOutcome& outcome);
// The server itself turned the request down (status 400 or more), rather than no answer
// coming at all or a proxy standing in the way.
bool TransferRefused(const THttpOutcome& outcome);
