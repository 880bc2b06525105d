/*
 * Judges how an HTTP request ended, from the outcome alone, and puts a failure into one line of
 * text. The functions keep no state and may be called in any order. Success needs every failure
 * flag they test to be clear, a 2xx status and a whole body; the failure text goes through the
 * same causes in a fixed order, and the first that holds is the one told.
 */
#include "HttpTransfer.h"

namespace {

bool CutShort(const THttpOutcome& outcome) {
    // A negative length means the answer named none, so nothing can be found missing; otherwise
    // any difference counts, such as 500 received of 1000.
    return outcome.ContentLength >= 0 && outcome.Received != outcome.ContentLength;
}

bool StatusOK(int status) {
    return status >= 200 && status < 300;
}

} // namespace

bool TransferSucceeded(const THttpOutcome& outcome) {
    return !outcome.Aborted && !outcome.TimedOut && !outcome.WriteFailed && !outcome.TooLarge &&
           !outcome.NoMemory && !outcome.TooSlow && !outcome.NetworkError && !outcome.Unsupported &&
           !outcome.ProxyLogin && StatusOK(outcome.Status) && !CutShort(outcome);
}

std::string TransferFailureText(const THttpOutcome& outcome) {
    if (outcome.Aborted) return "Connection aborted on request";
    if (outcome.ProxyLogin) return "The proxy server " + outcome.Proxy + " asks for a login";
    if (outcome.Unsupported) return outcome.ErrorText;
    if (outcome.TimedOut) return "The server stopped answering";
    if (outcome.WriteFailed) return "The file could not be written";
    if (outcome.TooLarge) return "Refused: the answer is larger than such a file can be";
    if (outcome.NoMemory) return "There was not enough memory for the answer";
    if (outcome.TooSlow) return "Refused: the answer came too slowly";
    // A bad status is told before a broken body: a 404 whose page broke off still reads as a 404.
    if (outcome.Status > 0 && !StatusOK(outcome.Status))
        return std::to_string(outcome.Status) + " " + outcome.Reason;
    // Any status still here is 2xx, so the body is what failed.
    if (outcome.Status > 0 && (outcome.NetworkError || CutShort(outcome))) {
        std::string text = "The transfer broke off after " + std::to_string(outcome.Received);
        if (outcome.ContentLength >= 0) text += " of " + std::to_string(outcome.ContentLength);
        text += " bytes";
        if (!outcome.ErrorText.empty()) text += " (" + outcome.ErrorText + ")";
        return text;
    }
    if (outcome.Unreachable) {
        std::string text = "The host could not be reached";
        if (!outcome.ErrorText.empty()) text += " (" + outcome.ErrorText + ")";
        return text;
    }
    if (outcome.NetworkError) return outcome.ErrorText;
    return std::to_string(outcome.Status) + " " + outcome.Reason;
}

// A final 3xx status is neither a success nor a refusal.
bool TransferRefused(const THttpOutcome& outcome) {
    return !outcome.Aborted && !outcome.TimedOut && !outcome.Unreachable && !outcome.ProxyLogin &&
           outcome.Status >= 400;
}
