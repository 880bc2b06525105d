#include "FileContentCheck.h"

namespace {

// Far longer than any line of a price file (its fields hold at most a few hundred characters).
constexpr size_t MaxContentLineBytes = 4096;

} // namespace

TFileContentCheck::TFileContentCheck(TLineTest isContentLine)
    : isContentLine_(std::move(isContentLine)) {}

void TFileContentCheck::Take(const char* bytes, size_t size) {
    if (found_) return;
    held_.append(bytes, size);
    for (size_t i = 0; i < size && !found_; ++i) {
        if (bytes[i] == '\n') {
            EndLine();
        } else if (!overlong_) {
            line_ += bytes[i];
            overlong_ = line_.size() > MaxContentLineBytes;
        }
    }
    if (found_) Release();
}

void TFileContentCheck::End() {
    if (!found_ && !line_.empty()) EndLine();
    if (found_) Release();
}

void TFileContentCheck::Release() {
    std::string().swap(held_);
    std::string().swap(line_);
}

void TFileContentCheck::EndLine() {
    if (!overlong_ && isContentLine_(line_)) found_ = true;
    line_.clear();
    overlong_ = false;
}
