#pragma once

// One download run of the "Download from Internet" window: on line (Dial machine), the login
// check at the source's login location, every file of the list fetched over HTTP into the
// download folder, the event log and "download.log", the report of the files that failed, and
// the hang-up of a connection the run dialled. It computes and decides; the window shows it,
// runs its timers and hands it the window's events.
//
// A file is written beside its local name and takes that name only once it arrived whole with a
// 2xx answer, so a failed download never replaces the file that was there. A price file in
// which no line is a price line (a service's error page sent as the day's file) is refused the
// same way, and kept beside under a name that says so.
//
// Files named by their dates: a day whose file the server does not have ("404 Not Found") while
// a later day's file of the run arrived is a day without prices (a bank holiday), not a failure.
// The run then counts as a success for the files that arrived, and its report names those days.
// A day older than any the user has prices or a file of (and than every file that arrived) lies
// before the service's first file: no day without prices, and no failure either; the log notes
// it.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "DialMachine.h"
#include "DownloadReport.h"
#include "HttpTransfer.h"
#include "RunLog.h"

class TFileContentCheck;
class TRunView;
class TSafeFileWriter;

struct TDownloadJob {
    TDialSettings Dial;
    std::string WebSite;
    std::string LoginLocation; // empty: no login check
    std::string SourceUser;
    std::string SourcePassword;
    std::string FileLocation; // the source's prices, names or histories location
    std::string DownloadFolder;
    // The run's event log in the download folder, started anew by each run.
    std::string LogName = "download.log";
    std::string FixedLocalName; // when set, every file is saved under this name
    std::vector<std::string> Files;
    int StallTimeoutMs = 60000;
    // How slowly an answer may come before it is given up.
    TLeastRate LeastRate;
    // What the answer for one file may hold at most, and what the file is ("a price file"),
    // for the reason given when an answer holds more.
    std::uint64_t MaxFileBytes = MaxImportFileBytes;
    std::string FileKind = "a downloaded file";
    // The date style (1 to 6) the files are named in; 0 when they are not named by date.
    int DateStyle = 0;
    // The oldest day the user has prices or a file of (DayFiles.h); 0 when there is none.
    double FirstKnownDay = 0;
    // When set, a file is kept only when one of its lines passes (a price line of the source's
    // layout); one in which none does is kept beside under RefusedFilePath of its name instead.
    std::function<bool(std::string_view line)> ContentLine;

    // Adds a name to the list; an empty name is ignored.
    void AddFile(const std::string& name);
};

struct TDownloadOutcome {
    bool AllDownloaded = false;
    bool DialledByUs = false;
    bool SaveConnectionPassword = false;
    bool SaveSourcePassword = false;
    std::string ConnectionUser, ConnectionPassword;
    std::string SourceUser, SourcePassword;
    std::vector<std::string> Downloaded;
    std::vector<TFileFailure> Failures;
    // The days the server had no file for while a later day's file arrived: days without
    // prices, in the order of the list. They are not among the failures.
    std::vector<std::string> NoPriceDays;
    // The days the server had no file for that lie before its first file (and before a later
    // day's file that arrived). Neither failures nor days without prices.
    std::vector<std::string> BeforeFirstFile;
};

class TDownloadRun : public TRunEvents, private THttpReceiver, private TDialMachine::TOwner {
public:
    TDownloadRun(TDownloadJob job, TRunView& view, THttpTransfer& http,
                 TDialupPhonebook& phonebook);
    ~TDownloadRun() override;

    void Show(const std::string& dateText, const std::string& timeText) override;
    void Activate() override;
    void DialProgress(int state, int error, const std::string& errorText) override;
    void TimerFired(TRunTimer timer) override;
    void Cancel() override;
    void Hide() override;

    TDownloadOutcome Outcome() const;
    const TDownloadJob& Job() const { return job_; }

private:
    enum class TPhase { Idle, Login, Files, Ended };

    // TDialMachine::TOwner
    void Connected() override;
    void GaveUp() override;
    // THttpReceiver
    bool ReceiveData(const char* bytes, long long size) override;
    void ReceiveProgress(long long received, long long total) override;
    void RequestFinished(const THttpOutcome& outcome) override;

    THttpProxy FilesProxy() const;
    void WriteLogHeader(const std::string& dateText, const std::string& timeText);
    std::string MissingInput() const;
    std::string LoginFailedCause(const THttpOutcome& outcome) const;
    void RunTransfer();
    void LoginRound();
    void LoginFinished(const THttpOutcome& outcome);
    void LoginFailed(const THttpOutcome& outcome);
    std::string FailureText(const THttpOutcome& outcome) const;
    void StartFiles();
    void NextFile();
    bool BeginFile(const std::string& name);
    void EndFile(const THttpOutcome& outcome);
    void Fail(const std::string& name, const std::string& reason);
    bool KeepFile(TSafeFileWriter& file);
    void RefuseContent(TSafeFileWriter& file);
    void SettleNoPriceDays();
    void NoteBeforeFirstFile();
    void ReportNoPriceDays();
    void FinishFiles();
    void FailWholeRun(const std::string& reason);
    void ReportFailures();
    void Report(const TDownloadReport& report, int type);
    void EndUnsuccessfully(bool closeNow);
    THttpRequest Request(const std::string& url) const;

    TDownloadJob job_;
    TRunView& view_;
    THttpTransfer& http_;
    TRunLog log_;
    TDialMachine machine_;

    TPhase phase_ = TPhase::Idle;
    bool activated_ = false;
    bool cancelled_ = false;
    bool allDownloaded_ = false;
    bool saveSourcePassword_ = false;
    // The login check passed with credentials: the file requests may answer the site with them.
    bool loginCredentials_ = false;

    std::deque<std::string> pending_;
    int total_ = 0;
    int attempted_ = 0;
    std::string current_;
    std::string currentPath_;
    std::unique_ptr<TSafeFileWriter> file_;
    std::unique_ptr<TFileContentCheck> check_;
    bool starting_ = false;
    bool finishedEarly_ = false;
    std::vector<std::string> downloaded_;
    std::vector<TFileFailure> failures_;
    std::vector<std::string> notFetched_;
    // The files the server answered "404 Not Found" for, and those of them that were days
    // without prices.
    std::vector<std::string> notFound_;
    std::vector<std::string> noPriceDays_;
    std::vector<std::string> beforeFirstFile_;
};
