#include "RunLog.h"

#include <filesystem>

#include "Folders.h"
#include "InputFile.h"
#include "OutsideText.h"
#include "SafeFile.h"

namespace {

// A log holds a few hundred lines a run; one far larger is no log of ours.
constexpr std::uint64_t MaxLogBytes = std::uint64_t{16} << 20;
// Far longer than any line of a run (the longest name a path or an address of the data source);
// what came from outside is bounded far below it before it is logged.
constexpr size_t MaxLogLineChars = 8192;

// Each line of the log stays one line, in the list and in the file, whatever it holds.
std::string LogLine(const std::string& text) {
    return OutsideTextLine(text, MaxLogLineChars);
}

} // namespace

TRunLog::TRunLog(TRunView& view) : view_(view) {}

TRunLog::~TRunLog() = default;

void TRunLog::Open(const std::string& folder, const std::string& fileName) {
    file_.reset();
    if (folder.empty()) return;
    auto file = std::make_unique<TSafeFileWriter>(AddBackslash(folder) + fileName);
    if (file->IsOpen()) file_ = std::move(file);
}

bool TRunLog::IsOpen() const {
    return file_ != nullptr;
}

void TRunLog::Close() {
    if (!file_) return;
    Line("");
    Line("END LOG:");
    file_->Commit();
    file_.reset();
}

void TRunLog::Line(const std::string& text) {
    const std::string line = LogLine(text);
    view_.AddLogLine(line);
    if (!file_) return;
    // Flushed line by line, so what happened is on disc even while the run waits.
    file_->Stream() << line << "\r\n";
    file_->Stream().flush();
}

void TRunLog::Con(const std::string& text) {
    view_.ShowField(TRunField::ConnectionStatus, LogLine(text));
    Line(text.empty() ? "" : "Con: " + text);
}

void TRunLog::Web(const std::string& text) {
    view_.ShowField(TRunField::WebStatus, LogLine(text));
    Line(text.empty() ? "" : "Web: " + text);
}

bool AppendLogLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string bytes;
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && !ReadWholeFile(path, bytes, MaxLogBytes)) return false;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return WriteFileSafely(path, bytes);
}
