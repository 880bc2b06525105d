#pragma once

// The event log of a run: every line goes to the window's list and, while the log file is
// open, to the file ("download.log" in the download folder, "connect.log" for a connect run).
// The file is written beside the old one and takes its place when the run closes it, so a
// run that dies leaves the previous log whole. A password is never logged.

#include <memory>
#include <string>
#include <vector>

#include "RunView.h"

class TSafeFileWriter;

class TRunLog {
public:
    explicit TRunLog(TRunView& view);
    ~TRunLog();

    // Starts the file anew; when it cannot be made the run keeps the on-screen log only.
    void Open(const std::string& folder, const std::string& fileName);
    // Ends it with an empty line and "END LOG:", and puts it in place.
    void Close();
    bool IsOpen() const;

    void Line(const std::string& text);
    // A connection event: the status label and "Con: " + text (an empty line for none).
    void Con(const std::string& text);
    // A web event: the status label and "Web: " + text.
    void Web(const std::string& text);

private:
    TRunView& view_;
    std::unique_ptr<TSafeFileWriter> file_;
};

// Adds lines at the end of the log file at the path (a new file when there is none), for what a
// later step of a run without a person did once its log was closed. False when the file could
// not be read or written; it is then left as it was.
bool AppendLogLines(const std::string& path, const std::vector<std::string>& lines);
