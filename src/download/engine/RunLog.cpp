#include "RunLog.h"

#include "Folders.h"
#include "SafeFile.h"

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
    view_.AddLogLine(text);
    if (!file_) return;
    // Flushed line by line, so what happened is on disc even while the run waits.
    file_->Stream() << text << "\r\n";
    file_->Stream().flush();
}

void TRunLog::Con(const std::string& text) {
    view_.ShowField(TRunField::ConnectionStatus, text);
    Line(text.empty() ? "" : "Con: " + text);
}

void TRunLog::Web(const std::string& text) {
    view_.ShowField(TRunField::WebStatus, text);
    Line(text.empty() ? "" : "Web: " + text);
}
