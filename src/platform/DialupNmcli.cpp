/*
 * Lists, dials and hangs up NetworkManager's dial-up connections by running nmcli as a child
 * process and reading its output. Dial checks the entry on the caller's thread and then starts a
 * thread for RunDial, which sets the user name, passes the password in a file, waits for nmcli and
 * reports through the progress callback. The jobs are shared between those threads and the
 * callers, with mutex_ guarding the list and each job's Pid and Running, so that HangUp and the
 * destructor can signal a dial under way. Names and messages are UTF-8 towards nmcli and
 * Windows-1252 towards the program.
 */
#include "DialupNmcli.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <filesystem>
#include <optional>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Folders.h"
#include "TextCompare.h"
#include "Win1252.h"

extern char** environ;

namespace {

constexpr int ListTimeoutMs = 10000;
constexpr int DialTimeoutMs = 120000; // nmcli itself gives up after "--wait 90"
constexpr const char* DialWaitSeconds = "90";

// Exit stays -1 when the command did not start or was ended by a signal, so success needs both
// Started and Exit 0.
struct TCommandResult {
    bool Started = false;
    int Exit = -1;
    std::string Out;
    std::string Err;
};

// Told the process id once the command runs, and 0 once it has ended but before its id can be
// taken by another process, so a hang-up never signals a stranger.
using TPidHook = std::function<void(int pid)>;

// The environment of the commands: the caller's, with messages in plain English to be read.
std::vector<std::string> CommandEnvironment() {
    std::vector<std::string> env;
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
        const std::string entry(*e);
        // The caller's own LC_ALL is left out so that the one added below is the only one.
        // DialError depends on this: it looks for English words in the messages.
        if (entry.rfind("LC_ALL=", 0) == 0 || entry.rfind("LANGUAGE=", 0) == 0) continue;
        env.push_back(entry);
    }
    env.push_back("LC_ALL=C");
    return env;
}

// The pointers lead into the given strings, so the vector must outlive their use and not change
// meanwhile. The null at the end marks the end of the list, as the spawn call requires.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Collects both outputs side by side until each reaches its end. Reading one to its end first
// could block the command on the other's full pipe. The deadline is a fixed point in time, so a
// command that keeps writing does not extend it.
void ReadPipes(int out, int err, int pid, int timeoutMs, TCommandResult& result) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    pollfd fds[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
    std::string* sinks[2] = {&result.Out, &result.Err};
    int open = 2;
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            // The process has not been waited for yet, so its id still belongs to it; RunCommand
            // collects it afterwards.
            kill(pid, SIGKILL);
            return;
        }
        if (poll(fds, 2, static_cast<int>(left)) < 0) {
            if (errno == EINTR) continue;
            kill(pid, SIGKILL);
            return;
        }
        for (int i = 0; i < 2; ++i) {
            // A closed pipe also sets revents, so what is left in it is still read before read
            // returns 0.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                // poll passes over an entry with a negative descriptor, so the finished pipe no
                // longer wakes the loop.
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

// Runs the program with the arguments and returns its outputs and exit code, blocking the calling
// thread meanwhile. The hook, when given, is called on this same thread.
TCommandResult RunCommand(const std::string& program, std::vector<std::string> args, int timeoutMs,
                          const TPidHook& hook = {}) {
    TCommandResult result;
    int out[2], err[2];
    // Close-on-exec keeps a command started by another thread from inheriting these ends; an
    // inherited write end would hold the pipe open and delay the end ReadPipes waits for. The
    // copies made below as descriptors 1 and 2 do not carry the flag.
    if (pipe2(out, O_CLOEXEC) != 0) return result;
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]), close(out[1]);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With an empty input the command cannot wait for something to be typed.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    args.insert(args.begin(), program);
    std::vector<char*> argv = Pointers(args);
    std::vector<std::string> env = CommandEnvironment();
    std::vector<char*> envp = Pointers(env);
    pid_t pid = 0;
    const int spawned =
        posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write ends must go before reading: while they are open, read would not report
    // the end of the output.
    close(out[1]), close(err[1]);
    if (spawned == 0) {
        result.Started = true;
        if (hook) hook(pid);
        ReadPipes(out[0], err[0], pid, timeoutMs, result);
    }
    close(out[0]), close(err[0]);
    if (spawned != 0) return result;
    siginfo_t info{};
    // WNOWAIT waits for the end but leaves the process uncollected, which keeps its id taken. The
    // hook can then set the id to 0 before waitpid gives it back to the system; in the other order
    // a signal could reach a new process with the same id.
    while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR)
        ;
    if (hook) hook(0);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
        ;
    result.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    // For " ab" and a line feed the first kept place is 1 and the last 2, so 2 - 1 + 1 = 2
    // characters remain.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// What nmcli said about a failure, without its "Error: " and as the program's text.
std::string FailureMessage(const TCommandResult& result) {
    std::string message = Trimmed(result.Err.empty() ? result.Out : result.Err);
    if (message.rfind("Error: ", 0) == 0) message.erase(0, 7);
    if (message.empty()) message = "NetworkManager could not bring the connection up";
    return Utf8ToWin1252(message);
}

// The secret a profile of the type asks for when it comes up; empty when none is passed.
std::string SecretProperty(const std::string& type) {
    // A "gsm" profile gives "gsm.password". Types such as "wireguard" and "bluetooth" give an
    // empty text, and RunDial then makes no password file.
    if (type == "gsm" || type == "cdma" || type == "pppoe" || type == "adsl")
        return type + ".password";
    if (type == "vpn") return "vpn.secrets.password";
    return "";
}

// An empty result makes SetUserName leave the profile as it is.
std::string UserProperty(const std::string& type) {
    if (type == "gsm" || type == "cdma" || type == "pppoe" || type == "adsl")
        return type + ".username";
    if (type == "vpn") return "vpn.user-name";
    return "";
}

constexpr const char* PasswordFilePrefix = "quintrel-dial-";

// A dial's password, for nmcli to read: a file only this user can read, in the program's own
// folder (never straight in the shared temporary folder), locked for as long as the dial runs
// so that a start beside it never takes it for a leftover, and removed when the dial ends.
class TPasswordFile {
public:
    TPasswordFile(const std::string& property, const std::string& password) {
        const std::string folder = RuntimeFolder();
        if (folder.empty()) return;
        std::string path = folder + "/" + PasswordFilePrefix + "XXXXXX";
        // mkostemp writes the chosen name over the six X in place and creates the file for this
        // user alone. Close-on-exec keeps the descriptor, and with it the lock, out of the
        // commands started later.
        fd_ = mkostemp(path.data(), O_CLOEXEC);
        if (fd_ < 0) return;
        flock(fd_, LOCK_EX);
        // Set before the write, so that Remove can delete the file when the write falls short;
        // Path is then empty and the dial runs without it.
        path_ = path;
        // One line of property, colon and password. A line break in the password would start a
        // second line, which is why Dial refuses one.
        const std::string line = property + ":" + Win1252ToUtf8(password) + "\n";
        if (write(fd_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) Remove();
    }
    ~TPasswordFile() { Remove(); }
    // A copy would delete the file and close the descriptor a second time.
    TPasswordFile(const TPasswordFile&) = delete;
    TPasswordFile& operator=(const TPasswordFile&) = delete;

    // Empty when the file could not be made.
    const std::string& Path() const { return path_; }

private:
    void Remove() {
        // The name goes while the lock is still held. Clearing both members makes a second call,
        // as from the destructor after a failed write, do nothing.
        if (!path_.empty()) unlink(path_.c_str());
        if (fd_ >= 0) close(fd_);
        path_.clear();
        fd_ = -1;
    }

    std::string path_;
    int fd_ = -1;
};

// A password file of this user that no dial holds: what a copy killed during a dial left.
void RemoveIfLeftover(const std::string& path) {
    // O_NOFOLLOW refuses a symbolic link, and O_NONBLOCK keeps the open from waiting on a pipe
    // that bears such a name.
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    // Only a regular file of this user is removed, and only when its lock is free. The system
    // drops the lock when its holder ends, however it ends, so a file whose lock is held belongs
    // to a dial still running.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == getuid() &&
        flock(fd, LOCK_EX | LOCK_NB) == 0)
        unlink(path.c_str());
    close(fd);
}

// The program's folder, and the places earlier versions put the files: the user's runtime
// folder itself and the temporary folder.
void RemoveLeftoverPasswordFiles() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const char* temp = std::getenv("TMPDIR");
    for (const std::string& folder : {RuntimeFolder(), std::string(runtime ? runtime : ""),
                                      std::string(temp ? temp : ""), std::string("/tmp")}) {
        std::error_code ec;
        // A variable that is not set arrives here as an empty text.
        if (folder.empty()) continue;
        // A folder that cannot be opened sets ec and gives an iterator already at its end, so the
        // loop body does not run.
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.path().filename().string().rfind(PasswordFilePrefix, 0) == 0)
                RemoveIfLeftover(entry.path().string());
    }
}

} // namespace

TNmcliDialup::TNmcliDialup(std::string program) : program_(std::move(program)) {
    RemoveLeftoverPasswordFiles();
}

// Signals the running dials, then waits for their threads. The lock is released before the joins
// because RunDial needs it to finish. Progress callbacks can still come until the last join, so
// what they use must live that long.
TNmcliDialup::~TNmcliDialup() {
    {
        std::lock_guard lock(mutex_);
        for (TDialJob& job : jobs_)
            if (job.Running && job.Pid > 0) kill(job.Pid, SIGTERM);
    }
    for (TDialJob& job : jobs_)
        if (job.Thread.joinable()) job.Thread.join();
}

// Splits a line of nmcli's terse output at its colons; a backslash makes the next character plain
// text. "Home\:1:gsm" gives "Home:1" and "gsm". A lone backslash at the end is kept, and an empty
// line gives one empty field.
std::vector<std::string> TNmcliDialup::SplitTerseLine(const std::string& line) {
    std::vector<std::string> fields(1);
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            fields.back() += line[++i];
        } else if (line[i] == ':') {
            fields.emplace_back();
        } else {
            fields.back() += line[i];
        }
    }
    return fields;
}

bool TNmcliDialup::IsDialupType(const std::string& type) {
    static const char* const types[] = {"gsm", "cdma",      "pppoe",    "adsl",
                                        "vpn", "wireguard", "bluetooth"};
    return std::any_of(std::begin(types), std::end(types),
                       [&](const char* t) { return type == t; });
}

// The wording is tested before the exit code, so a message about a password gives access denied
// even with code 10. Codes without a meaning of their own are moved up by 1000: 4 becomes 1004,
// and -1, a command that did not start or was killed, becomes 1000.
int TNmcliDialup::DialError(int exitCode, const std::string& message) {
    std::string lower = message;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.find("secrets were required") != std::string::npos ||
        lower.find("authentication") != std::string::npos ||
        lower.find("password") != std::string::npos)
        return DialErrorAccessDenied;
    // nmcli's "connection, device, or access point does not exist".
    if (exitCode == 10) return DialErrorNotAnEntry;
    return 1000 + std::max(exitCode, 0);
}

std::vector<TNmcliDialup::TProfile> TNmcliDialup::ParseProfiles(const std::string& terse) {
    std::vector<TProfile> profiles;
    std::istringstream lines(terse);
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> fields = SplitTerseLine(line);
        // The type stays as nmcli spells it, since it later forms the property names; only the
        // name is turned into the program's text.
        if (fields.size() >= 2 && !fields[0].empty() && IsDialupType(fields[1]))
            profiles.push_back({Utf8ToWin1252(fields[0]), fields[1]});
    }
    return profiles;
}

// A failed command and an empty list both return no profiles; answered tells them apart for
// callers that need to know.
std::vector<TNmcliDialup::TProfile> TNmcliDialup::Profiles(bool activeOnly, bool* answered) {
    std::vector<std::string> args{"-t", "-f", "NAME,TYPE", "connection", "show"};
    if (activeOnly) args.push_back("--active");
    const TCommandResult result = RunCommand(program_, args, ListTimeoutMs);
    const bool ok = result.Started && result.Exit == 0;
    if (answered != nullptr) *answered = ok;
    return ok ? ParseProfiles(result.Out) : std::vector<TProfile>{};
}

// Asking for the version shows that the program can be run, not that the NetworkManager service
// answers.
bool TNmcliDialup::Available() {
    const TCommandResult result = RunCommand(program_, {"--version"}, ListTimeoutMs);
    return result.Started && result.Exit == 0;
}

std::vector<std::string> TNmcliDialup::Entries() {
    std::vector<std::string> names;
    for (const TProfile& profile : Profiles(false))
        names.push_back(profile.Name);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<TActiveDialup> TNmcliDialup::ActiveConnections() {
    std::vector<TActiveDialup> active;
    // The profile's name serves as the handle too, which is what HangUp and ConnectionStatus
    // compare with.
    for (const TProfile& profile : Profiles(true))
        active.push_back({profile.Name, profile.Name});
    return active;
}

// Returns 0 once the dial's thread has been started, not once connected: the outcome comes through
// progress, on that thread and possibly before this call returns. A refused request returns an
// error with its text and makes no progress call.
int TNmcliDialup::Dial(const std::string& entry, const std::string& user,
                       const std::string& password, TDialProgress progress, std::string& handle,
                       std::string& errorText) {
    if (password.find_first_of("\r\n") != std::string::npos) {
        errorText = "A password cannot hold a line break";
        return DialErrorAccessDenied;
    }
    if (!Available()) {
        errorText = "NetworkManager (nmcli) is not installed on this computer";
        return DialErrorNoService;
    }
    const std::vector<TProfile> profiles = Profiles(false);
    const auto found = std::find_if(profiles.begin(), profiles.end(),
                                    [&](const TProfile& p) { return p.Name == entry; });
    if (found == profiles.end()) {
        errorText = "\"" + entry + "\" is not one of NetworkManager's dial-up connections";
        return DialErrorNotAnEntry;
    }
    // Called before the lock is taken, because JoinFinished takes the same mutex.
    JoinFinished();
    std::lock_guard lock(mutex_);
    // The jobs stand in a linked list, so the address given to the thread stays good while other
    // jobs are added or removed.
    TDialJob& job = jobs_.emplace_back();
    job.Handle = entry;
    // The thread gets its own copies of the profile, user and password, as the profiles here end
    // with this call. The lock is held until the Thread member is set, so no other call finds the
    // job half made.
    job.Thread = std::thread(&TNmcliDialup::RunDial, this, &job, *found, user, password,
                             std::move(progress));
    handle = entry;
    return 0;
}

void TNmcliDialup::SetUserName(const TProfile& profile, const std::string& user) {
    const std::string property = UserProperty(profile.Type);
    if (user.empty() || property.empty()) return;
    const std::string name = Win1252ToUtf8(profile.Name);
    const std::string wanted = Win1252ToUtf8(user);
    // Reads the stored value first, so that an unchanged name does not rewrite the profile.
    const TCommandResult current =
        RunCommand(program_, {"-g", property, "connection", "show", "id", name}, ListTimeoutMs);
    if (current.Started && current.Exit == 0 && Trimmed(current.Out) == wanted) return;
    RunCommand(program_, {"connection", "modify", "id", name, property, wanted}, ListTimeoutMs);
}

// The body of a dial's thread. The progress calls are made without holding mutex_, so a callback
// that calls HangUp does not block on its own thread's lock.
void TNmcliDialup::RunDial(TDialJob* job, TProfile profile, std::string user, std::string password,
                           TDialProgress progress) {
    progress(DialStateDialling, 0, "");
    SetUserName(profile, user);
    std::vector<std::string> args{
        "--wait", DialWaitSeconds, "connection", "up", "id", Win1252ToUtf8(profile.Name)};
    const std::string property = SecretProperty(profile.Type);
    std::optional<TPasswordFile> passwordFile;
    if (!password.empty() && !property.empty()) passwordFile.emplace(property, password);
    if (passwordFile && !passwordFile->Path().empty()) {
        args.push_back("passwd-file");
        args.push_back(passwordFile->Path());
    }
    // The hook stores the process id under the lock. While HangUp or the destructor holds it, the
    // id cannot be reset, so the process they signal has not been collected yet.
    const TCommandResult result = RunCommand(program_, args, DialTimeoutMs, [&](int pid) {
        std::lock_guard lock(mutex_);
        job->Pid = pid;
    });
    // Deletes the password file as soon as nmcli has ended, before the result is reported.
    passwordFile.reset();
    {
        std::lock_guard lock(mutex_);
        job->Running = false;
    }
    if (result.Started && result.Exit == 0) {
        progress(DialStateConnected, 0, "");
        return;
    }
    const std::string message = FailureMessage(result);
    progress(DialStateDisconnected, DialError(result.Exit, message), message);
}

// Works at either stage of a connection: the signal stops an nmcli still dialling, and the command
// below takes down a connection already up. The lock is released in between, since the command may
// take seconds and RunDial needs the lock to finish.
void TNmcliDialup::HangUp(const std::string& handle) {
    {
        std::lock_guard lock(mutex_);
        for (TDialJob& job : jobs_)
            if (job.Handle == handle && job.Running && job.Pid > 0) kill(job.Pid, SIGTERM);
    }
    RunCommand(program_, {"connection", "down", "id", Win1252ToUtf8(handle)}, ListTimeoutMs);
}

// Gives 0 while the connection is active. No answer from nmcli is kept apart from an answer
// without the name, so a failed query is not taken for a lost connection.
int TNmcliDialup::ConnectionStatus(const std::string& handle, std::string& errorText) {
    bool answered = false;
    const std::vector<TProfile> active = Profiles(true, &answered);
    if (!answered) {
        errorText = "NetworkManager does not answer";
        return DialErrorNoService;
    }
    for (const TProfile& profile : active)
        if (profile.Name == handle) return 0;
    return DialErrorInvalidHandle;
}

void TNmcliDialup::JoinFinished() {
    std::list<TDialJob> finished;
    {
        std::lock_guard lock(mutex_);
        for (auto it = jobs_.begin(); it != jobs_.end();) {
            // The next place is taken first, because after the splice the iterator belongs to the
            // other list.
            auto next = std::next(it);
            if (!it->Running) finished.splice(finished.end(), jobs_, it);
            it = next;
        }
    }
    // Joined outside the lock: a finished job may still be in its last progress call, and that
    // call may need the mutex.
    for (TDialJob& job : finished)
        if (job.Thread.joinable()) job.Thread.join();
}
