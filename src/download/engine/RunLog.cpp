#include "RunLog.h"

#include <cerrno>

#include <unistd.h>

#include "Folders.h"
#include "OutsideText.h"
#include "SafeFile.h"

namespace {

// Far longer than any line of a run (the longest name a path or an address of the data source);
// what came from outside is bounded far below it before it is logged.
constexpr size_t MaxLogLineChars = 8192;

// Each line of the log stays one line, in the list and in the file, whatever it holds.
std::string LogLine(const std::string& text) {
    return OutsideTextLine(text, MaxLogLineChars);
}

// The log file at the path, made when there is none (never through a link), opened in place;
// emptied first when the log starts anew. Null when it cannot be opened.
std::unique_ptr<TRecordFile> OpenLogFile(const std::string& path, bool anew) {
    if (const int fd = CreateNewFile(path, 0666); fd >= 0)
        ::close(fd);
    else if (errno != EEXIST)
        return nullptr;
    auto file = std::make_unique<TRecordFile>();
    if (!file->Open(path) || (anew && !file->Truncate(0))) return nullptr;
    return file;
}

} // namespace

TRunLog::TRunLog(TRunView& view) : view_(view) {}

TRunLog::~TRunLog() = default;

void TRunLog::Open(const std::string& folder, const std::string& fileName) {
    file_.reset();
    end_ = 0;
    if (folder.empty()) return;
    file_ = OpenLogFile(AddBackslash(folder) + fileName, true);
}

bool TRunLog::IsOpen() const {
    return file_ != nullptr;
}

void TRunLog::Close() {
    if (!file_) return;
    Line("");
    Line("END LOG:");
    file_->Close();
    file_.reset();
}

void TRunLog::Line(const std::string& text) {
    const std::string line = LogLine(text);
    view_.AddLogLine(line);
    if (!file_) return;
    // Written line by line, so what happened is in the file even while the run waits.
    const std::string bytes = line + "\r\n";
    if (file_->WriteAt(end_, bytes.data(), bytes.size()))
        end_ += static_cast<long long>(bytes.size());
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
    const std::unique_ptr<TRecordFile> file = OpenLogFile(path, false);
    if (!file) return false;
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    const long long end = file->Size();
    return end >= 0 && file->WriteAt(end, bytes.data(), bytes.size()) && file->Close();
}
