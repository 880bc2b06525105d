#include "DownloadRun.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "Dates.h"
#include "DownloadLocations.h"
#include "FileContentCheck.h"
#include "MessageBox.h"
#include "RunView.h"
#include "SafeFile.h"

namespace {

constexpr int LoginPromptMinutes = 2;
// The answer to the login check is not kept: its bound only ends an answer without end.
constexpr std::uint64_t MaxLoginAnswerBytes = std::uint64_t{4} << 20;

std::string TrueFalse(bool value) {
    return value ? "True" : "False";
}

// "1 second", "60 seconds"; a time of no whole seconds in milliseconds.
std::string DurationText(int ms) {
    if (ms % 1000 != 0) return std::to_string(ms) + " ms";
    return std::to_string(ms / 1000) + (ms == 1000 ? " second" : " seconds");
}

// Where the proxy came from, for a reader who finds none in the options.
std::string DesktopNote(const THttpProxy& proxy) {
    return proxy.FromDesktop ? " (the desktop's proxy settings)" : "";
}

std::string RightAligned(int number, size_t width) {
    std::string text = std::to_string(number);
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

} // namespace

void TDownloadJob::AddFile(const std::string& name) {
    if (!name.empty()) Files.push_back(name);
}

TDownloadRun::TDownloadRun(TDownloadJob job, TRunView& view, THttpTransfer& http,
                           TDialupPhonebook& phonebook)
    : job_(std::move(job)), view_(view), http_(http), log_(view),
      machine_(false, job_.Dial, view, log_, phonebook, *this) {}

TDownloadRun::~TDownloadRun() = default;

// ---- The window's events ----

void TDownloadRun::Show(const std::string& dateText, const std::string& timeText) {
    phase_ = TPhase::Idle;
    activated_ = cancelled_ = allDownloaded_ = saveSourcePassword_ = loginCredentials_ = false;
    pending_.assign(job_.Files.begin(), job_.Files.end());
    total_ = static_cast<int>(job_.Files.size());
    attempted_ = 0;
    downloaded_.clear();
    failures_.clear();
    notFetched_.clear();
    notFound_.clear();
    noPriceDays_.clear();
    beforeFirstFile_.clear();
    machine_.Reset();
    for (TRunField field : {TRunField::Connection, TRunField::ConnectionStatus, TRunField::WebSite,
                            TRunField::WebStatus, TRunField::Destination, TRunField::Download})
        view_.ShowField(field, "-");
    view_.ShowField(TRunField::FileNumber, "");
    view_.ShowProgress(0, 0);
    view_.SetLogoState(LogoIdle);
    log_.Open(job_.DownloadFolder, job_.LogName);
    WriteLogHeader(dateText, timeText);
}

// The proxy the requests for the files go through (for the site's own address when there is no
// file to name), as the transfer decides it: the options' proxy, else the desktop's.
THttpProxy TDownloadRun::FilesProxy() const {
    const bool anyFile = !job_.Files.empty() && !job_.FileLocation.empty();
    const std::string address =
        anyFile ? FileAddress(job_.WebSite, job_.FileLocation, job_.Files.front()) : job_.WebSite;
    return http_.ProxyOf(Request(address));
}

void TDownloadRun::WriteLogHeader(const std::string& dateText, const std::string& timeText) {
    const TDialSettings& dial = job_.Dial;
    const THttpProxy proxy = FilesProxy();
    for (const std::string& line : {
             "Date: " + dateText + "  Time: " + timeText,
             std::string(),
             "User name: " + job_.SourceUser,
             std::string(),
             "Web site : " + job_.WebSite,
             "Save in : " + job_.DownloadFolder,
             std::string(),
             "Never dial: " + TrueFalse(dial.NeverDial),
             "Server  : " + dial.ConnectionName,
             std::string(),
             "Use proxy server: " + TrueFalse(!proxy.Address.empty()) + DesktopNote(proxy),
             "Address: " + proxy.Address,
             "Port: " + proxy.Port,
             std::string(),
             "Number of files: " + std::to_string(job_.Files.size()),
             std::string(),
         })
        log_.Line(line);
    for (size_t i = 0; i < job_.Files.size(); ++i)
        log_.Line("File " + RightAligned(static_cast<int>(i + 1), 3) + ": " + job_.Files[i]);
    log_.Line("");
    log_.Line("START LOG:");
    log_.Line("");
}

void TDownloadRun::Activate() {
    if (activated_) return;
    activated_ = true;
    machine_.Connect();
}

void TDownloadRun::DialProgress(int state, int error, const std::string& errorText) {
    if (phase_ == TPhase::Ended || cancelled_) return;
    machine_.DialProgress(state, error, errorText);
}

void TDownloadRun::TimerFired(TRunTimer timer) {
    machine_.TimerFired(timer);
}

void TDownloadRun::Cancel() {
    if (phase_ == TPhase::Ended) return;
    cancelled_ = true;
    log_.Web("Cancel button clicked");
    // The files not tried yet are reported after the one the cancel stops.
    if (phase_ == TPhase::Files) notFetched_.assign(pending_.begin(), pending_.end());
    pending_.clear();
    if (phase_ == TPhase::Login || phase_ == TPhase::Files) http_.Abort();
    machine_.EndConnection();
}

void TDownloadRun::Hide() {
    machine_.Disconnect();
    log_.Close();
}

TDownloadOutcome TDownloadRun::Outcome() const {
    TDownloadOutcome outcome;
    outcome.AllDownloaded = allDownloaded_;
    outcome.DialledByUs = machine_.DialledByUs();
    outcome.SaveConnectionPassword = machine_.SaveConnectionPassword();
    outcome.SaveSourcePassword = saveSourcePassword_;
    outcome.ConnectionUser = job_.Dial.ConnectionUser;
    outcome.ConnectionPassword = job_.Dial.ConnectionPassword;
    outcome.SourceUser = job_.SourceUser;
    outcome.SourcePassword = job_.SourcePassword;
    outcome.Downloaded = downloaded_;
    outcome.Failures = failures_;
    outcome.NoPriceDays = noPriceDays_;
    outcome.BeforeFirstFile = beforeFirstFile_;
    return outcome;
}

// ---- On line ----

void TDownloadRun::Connected() {
    if (phase_ != TPhase::Idle || cancelled_) return;
    RunTransfer();
}

void TDownloadRun::GaveUp() {
    view_.ShowLogList();
    EndUnsuccessfully(false);
}

std::string TDownloadRun::MissingInput() const {
    if (job_.WebSite.empty()) return "The data source has no web site to download from";
    if (job_.FileLocation.empty()) return "The data source has no web location for these files";
    if (job_.DownloadFolder.empty()) return "The data source has no download folder";
    return "";
}

void TDownloadRun::RunTransfer() {
    view_.ShowField(TRunField::WebSite, job_.WebSite);
    if (job_.Files.empty()) {
        log_.Web("There are no files to download");
        machine_.EndConnection();
        EndUnsuccessfully(true);
        return;
    }
    const std::string missing = MissingInput();
    if (!missing.empty())
        FailWholeRun(missing);
    else if (job_.LoginLocation.empty())
        StartFiles();
    else
        LoginRound();
}

void TDownloadRun::FailWholeRun(const std::string& reason) {
    log_.Web(reason);
    for (const std::string& name : pending_)
        failures_.push_back({name, reason});
    pending_.clear();
    machine_.Disconnect();
    ReportFailures();
    // Nothing can change while the window stays: it closes, so an automatic run ends too.
    EndUnsuccessfully(true);
}

void TDownloadRun::ReportFailures() {
    Report(BuildDownloadReport(total_, attempted_, failures_), mtWarning);
    view_.ShowLogList();
}

// The report goes into the log; the user at the program is shown it as well.
void TDownloadRun::Report(const TDownloadReport& report, int type) {
    log_.Line("");
    log_.Line(report.Heading);
    std::istringstream lines(report.Message);
    for (std::string line; std::getline(lines, line, '\r');)
        log_.Line(line);
    if (!job_.Dial.Automatic) ShowTaskMessage(report.Heading, report.Message, true, mbOK, type);
}

void TDownloadRun::EndUnsuccessfully(bool closeNow) {
    phase_ = TPhase::Ended;
    allDownloaded_ = false;
    view_.RunEnded();
    // The window stays with its log for the user to read; without one nobody would close it.
    if (closeNow || job_.Dial.Automatic) view_.CloseWindow(false);
}

THttpRequest TDownloadRun::Request(const std::string& url) const {
    THttpRequest request;
    request.Url = url;
    request.ProxyAddress = job_.Dial.ProxyAddress;
    request.ProxyPort = job_.Dial.ProxyPort;
    request.StallTimeoutMs = job_.StallTimeoutMs;
    request.LeastRate = job_.LeastRate;
    request.MaxBytes = phase_ == TPhase::Login ? MaxLoginAnswerBytes : job_.MaxFileBytes;
    if (phase_ == TPhase::Login || loginCredentials_) {
        request.User = job_.SourceUser;
        request.Password = job_.SourcePassword;
        request.CredentialsSite = job_.WebSite;
    }
    return request;
}

// ---- The login check ----

void TDownloadRun::LoginRound() {
    if (job_.SourceUser.empty() || job_.SourcePassword.empty()) {
        job_.SourcePassword.clear();
        // Nobody is at an automatic run to type them.
        if (job_.Dial.Automatic) {
            log_.Web("Name/password not asked: automatic run");
            machine_.EndConnection();
            GaveUp();
            return;
        }
        log_.Web("Asking for name/password");
        TCredentialPrompt prompt;
        prompt.PlaceLabel = "WebSite:";
        prompt.Place = job_.WebSite;
        prompt.NameLabel = "User name:";
        prompt.Name = job_.SourceUser;
        prompt.TimeOutMinutes = LoginPromptMinutes;
        prompt.Left = 140;
        prompt.Top = 124;
        const TCredentialAnswer answer = view_.AskCredentials(prompt);
        if (!answer.Ok) {
            log_.Web(answer.TimedOut ? "Name/password not entered. Timed out."
                                     : "Name/password cancel button clicked");
            machine_.EndConnection();
            GaveUp();
            return;
        }
        job_.SourceUser = answer.Name;
        job_.SourcePassword = answer.Password;
        saveSourcePassword_ = answer.SavePassword;
        if (job_.SourceUser.empty()) log_.Web("User name not entered");
        if (job_.SourcePassword.empty()) log_.Web("Password not entered");
    }
    phase_ = TPhase::Login;
    log_.Web("");
    log_.Web("Checking name/password...");
    http_.Get(Request(ResolveLocation(job_.WebSite, job_.LoginLocation)), *this);
}

void TDownloadRun::LoginFinished(const THttpOutcome& outcome) {
    if (!TransferSucceeded(outcome)) {
        LoginFailed(outcome);
        return;
    }
    log_.Web("Name/password OK");
    loginCredentials_ = true;
    StartFiles();
}

// Only a site that answered has judged the user name and password; otherwise the user is told
// what stood in the way.
std::string TDownloadRun::LoginFailedCause(const THttpOutcome& outcome) const {
    if (TransferRefused(outcome))
        return "Check your user name and/or password.\r\r"
               "Check that your subscription has not expired.";
    if (outcome.ProxyLogin)
        return FailureText(outcome) +
               ".\r\rThe program cannot log in to a proxy server. Choose one that needs no "
               "login (Options | Download | Internet, or the desktop's proxy settings), or ask "
               "whoever runs the proxy to let the program through.";
    return FailureText(outcome) + ".\r\rCheck your internet connection and the web site.";
}

void TDownloadRun::LoginFailed(const THttpOutcome& outcome) {
    if (!cancelled_) {
        job_.SourcePassword.clear();
        log_.Web("Login to " + job_.WebSite + " failed");
        log_.Web("Login failed: " + FailureText(outcome));
        const std::string message =
            "Login to " + job_.WebSite + " failed.\r\r" + LoginFailedCause(outcome);
        // Asking again cannot get past a proxy that wants a login: the program has none to give.
        int answer = mrNo;
        if (!job_.Dial.Automatic && outcome.ProxyLogin)
            ShowTaskMessage("Login Failed", message, true, mbOK, mtWarning);
        else if (!job_.Dial.Automatic)
            answer = ShowTaskMessage("Login Failed", message + "\r\rDo you want to try again?",
                                     true, mbYesNo, mtWarning);
        if (answer == mrYes) {
            LoginRound();
            return;
        }
    }
    machine_.EndConnection();
    GaveUp();
}

// Why a request failed; an answer longer than its kind of file can be says which kind, one that
// came too slowly how slowly.
std::string TDownloadRun::FailureText(const THttpOutcome& outcome) const {
    if (outcome.TooSlow)
        return "Refused: the answer came too slowly (" + std::to_string(outcome.WindowBytes) +
               " bytes in " + DurationText(job_.LeastRate.WindowMs) + ", fewer than " +
               std::to_string(job_.LeastRate.Bytes) + ")";
    if (!outcome.TooLarge) return TransferFailureText(outcome);
    const bool login = phase_ == TPhase::Login;
    return "Refused: the answer is larger than " + (login ? "a login page" : job_.FileKind) +
           " can be (more than " + std::to_string(login ? MaxLoginAnswerBytes : job_.MaxFileBytes) +
           " bytes)";
}

// ---- The files ----

void TDownloadRun::StartFiles() {
    phase_ = TPhase::Files;
    log_.Web("");
    // Named after the dial-up step, which may have set the options' proxy aside.
    const THttpProxy proxy = FilesProxy();
    log_.Web(proxy.Address.empty()
                 ? "Not using proxy"
                 : "Using proxy: " + proxy.Address + ":" + proxy.Port + DesktopNote(proxy));
    view_.ShowField(TRunField::Destination, job_.DownloadFolder);
    NextFile();
}

void TDownloadRun::NextFile() {
    while (!pending_.empty()) {
        const std::string name = pending_.front();
        pending_.pop_front();
        ++attempted_;
        if (!BeginFile(name)) continue;
        // A transfer may report the end before Get returns; the loop then goes on from here
        // rather than nesting a call for every file.
        starting_ = true;
        finishedEarly_ = false;
        http_.Get(Request(FileAddress(job_.WebSite, job_.FileLocation, name)), *this);
        starting_ = false;
        if (!finishedEarly_) return;
    }
    FinishFiles();
}

bool TDownloadRun::BeginFile(const std::string& name) {
    current_ = name;
    view_.ShowField(TRunField::Download, name);
    if (total_ > 1)
        view_.ShowField(TRunField::FileNumber,
                        "[" + std::to_string(attempted_) + " of " + std::to_string(total_) + "]");
    log_.Web("");
    log_.Web(FileAddress(job_.WebSite, job_.FileLocation, name));
    log_.Web("Download file " + std::to_string(attempted_) + ": " + name);
    currentPath_ = LocalFilePath(job_.DownloadFolder, job_.FixedLocalName, name);
    if (currentPath_.empty()) {
        Fail(name, "Refused: the name is not a plain file name");
        return false;
    }
    file_ = std::make_unique<TSafeFileWriter>(currentPath_);
    if (!file_->IsOpen()) {
        file_.reset();
        Fail(name, "Cannot create the file " + currentPath_);
        return false;
    }
    check_ = job_.ContentLine ? std::make_unique<TFileContentCheck>(job_.ContentLine) : nullptr;
    log_.Web("Downloading file...");
    view_.ShowProgress(0, 0);
    return true;
}

bool TDownloadRun::ReceiveData(const char* bytes, long long size) {
    if (phase_ == TPhase::Login) return true;
    if (!file_) return false;
    file_->Stream().write(bytes, static_cast<std::streamsize>(size));
    if (check_) check_->Take(bytes, static_cast<size_t>(size));
    return static_cast<bool>(file_->Stream());
}

void TDownloadRun::ReceiveProgress(long long received, long long total) {
    log_.Web("Downloading: " + std::to_string(received) + " of " + std::to_string(total) +
             " bytes");
    view_.ShowProgress(received, total);
}

void TDownloadRun::RequestFinished(const THttpOutcome& outcome) {
    if (phase_ == TPhase::Login) {
        LoginFinished(outcome);
        return;
    }
    if (phase_ != TPhase::Files) return;
    EndFile(outcome);
    if (starting_) {
        finishedEarly_ = true;
        return;
    }
    NextFile();
}

void TDownloadRun::EndFile(const THttpOutcome& outcome) {
    std::unique_ptr<TSafeFileWriter> file = std::move(file_);
    if (!TransferSucceeded(outcome)) {
        if (TransferRefused(outcome) && outcome.Status == 404) notFound_.push_back(current_);
        Fail(current_,
             outcome.WriteFailed ? "Cannot write the file " + currentPath_ : FailureText(outcome));
    } else if (!machine_.ConnectionAlive()) {
        Fail(current_, "The connection was lost before the file could be kept");
    } else if (KeepFile(*file)) {
        log_.Web("Download successful");
        downloaded_.push_back(current_);
    }
    check_.reset();
}

// The file that arrived takes its name; false (the failure noted) when it holds nothing of its
// kind or could not be saved.
bool TDownloadRun::KeepFile(TSafeFileWriter& file) {
    if (check_) check_->End();
    if (check_ && !check_->Found()) {
        RefuseContent(file);
        return false;
    }
    if (file.Commit()) return true;
    Fail(current_, std::string(file.Status() == SaveDiscFull ? "Disc full: " : "") +
                       "Cannot save the file " + currentPath_);
    return false;
}

// The day's own name is left as it was (free, so the next run asks for the day again); what
// came is kept beside it for the user to look at.
void TDownloadRun::RefuseContent(TSafeFileWriter& file) {
    file.Abort();
    const std::string kept = RefusedFilePath(currentPath_);
    const bool saved = WriteFileSafely(kept, check_->Held());
    Fail(current_, "Refused: the file holds no prices in the data source's layout " +
                       (saved ? "(kept as " + std::filesystem::path(kept).filename().string() + ")"
                              : "(it could not be kept)"));
}

void TDownloadRun::Fail(const std::string& name, const std::string& reason) {
    log_.Web("Download failed: " + reason);
    failures_.push_back({name, reason});
}

// When every file that failed is a day the server has no file for and a later day's file
// arrived, those days are days without prices (a bank holiday) rather than failures: a service
// publishes no file for a day without trading, and would otherwise stop every later update.
// Any other failure (or a cancel) leaves them failures, as is a missing newest day, which may
// only not be out yet. Of those days, the ones older than any the user has prices or a file of
// lie before the service's first file (a new user's first run asks for more days than the
// service keeps): they are no days without prices.
void TDownloadRun::SettleNoPriceDays() {
    if (cancelled_ || job_.DateStyle == 0 || failures_.empty()) return;
    double newestArrived = 0;
    double first = job_.FirstKnownDay;
    for (const std::string& name : downloaded_) {
        const double day = DateFromStyledText(job_.DateStyle, name);
        newestArrived = std::max(newestArrived, day);
        if (day > 0 && (first <= 0 || day < first)) first = day;
    }
    const auto noPriceDay = [&](const TFileFailure& failure) {
        const double day = DateFromStyledText(job_.DateStyle, failure.File);
        return day > 0 && day < newestArrived &&
               std::find(notFound_.begin(), notFound_.end(), failure.File) != notFound_.end();
    };
    if (!std::all_of(failures_.begin(), failures_.end(), noPriceDay)) return;
    for (const TFileFailure& failure : failures_) {
        const bool beforeFirst = DateFromStyledText(job_.DateStyle, failure.File) < first;
        (beforeFirst ? beforeFirstFile_ : noPriceDays_).push_back(failure.File);
    }
    failures_.clear();
}

void TDownloadRun::ReportNoPriceDays() {
    std::vector<TDayOfFile> days;
    for (const std::string& name : noPriceDays_)
        days.push_back({name, DayToText(DateFromStyledText(job_.DateStyle, name))});
    Report(BuildNoPriceDaysReport(days), mtInformation);
}

// Said in the log only: nothing is missing that the user had or could have had.
void TDownloadRun::NoteBeforeFirstFile() {
    if (beforeFirstFile_.empty()) return;
    log_.Line("");
    log_.Line("Not on the web site, being older than its first file: " +
              std::to_string(beforeFirstFile_.size()) +
              (beforeFirstFile_.size() == 1 ? " day" : " days"));
    for (const std::string& name : beforeFirstFile_)
        log_.Line(DayToText(DateFromStyledText(job_.DateStyle, name)) + "   " + name);
}

void TDownloadRun::FinishFiles() {
    for (const std::string& name : notFetched_)
        failures_.push_back({name, "Not fetched: the download was cancelled"});
    notFetched_.clear();
    SettleNoPriceDays();
    if (failures_.empty() && !cancelled_) {
        phase_ = TPhase::Ended;
        allDownloaded_ = true;
        NoteBeforeFirstFile();
        if (!noPriceDays_.empty()) ReportNoPriceDays();
        view_.RunEnded();
        view_.CloseWindow(true);
        return;
    }
    machine_.Disconnect();
    ReportFailures();
    EndUnsuccessfully(false);
}
