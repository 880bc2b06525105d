#pragma once

// The event log of a run: every line goes to the window's list and, while the log file is
// open, to the file ("download.log" in the download folder, "connect.log" for a connect run).
// The file is started anew and written in place, each line as it comes, so a run that dies
// (the program killed, the power gone) leaves its own log as far as it went, and no file of its
// making beside it. A password is never logged.

#include <memory>
#include <string>
#include <vector>

#include "RunView.h"

class TRecordFile;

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
    std::unique_ptr<TRecordFile> file_;
    long long end_ = 0;
};

// Adds lines at the end of the log file at the path (a new file when there is none), in place,
// for what a later step of a run did once its log was closed. False when the file could not be
// opened or written.
bool AppendLogLines(const std::string& path, const std::vector<std::string>& lines);
