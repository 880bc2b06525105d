/*
 * Looks for the tool in Logon without starting it, then runs it as a child process in Send and
 * maps its exit status to a send result. Send blocks the calling thread until the child ends.
 * Message texts are converted to UTF-8 on the way, which the leading "--utf8" tells the tool.
 */
#include "MailXdg.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Win1252.h"

extern char** environ;

namespace {

constexpr const char* Program = "xdg-email";

bool FoundOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return false;
    std::istringstream folders(path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (folder.empty()) continue;
        const std::string candidate = folder + "/" + program;
        std::error_code ec;
        // A plain file without execute permission does not end the search; a later folder may
        // still hold a usable one.
        if (std::filesystem::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

// An empty value drops the option as well, so the tool never gets an option with an empty argument
// after it.
void AddOption(std::vector<std::string>& args, const char* option, const std::string& value) {
    if (value.empty()) return;
    args.push_back(option);
    args.push_back(Win1252ToUtf8(value));
}

} // namespace

bool TXdgEmailService::Logon() {
    return FoundOnPath(Program);
}

std::vector<std::string> TXdgEmailService::Arguments(const TMailMessage& message) {
    std::vector<std::string> args{"--utf8"};
    AddOption(args, "--to", message.To);
    AddOption(args, "--subject", message.Subject);
    AddOption(args, "--body", message.Body);
    // Paths are the file system's own bytes and go as they are.
    for (const TMailAttachment& attachment : message.Attachments) {
        args.push_back("--attach");
        args.push_back(attachment.Path);
    }
    return args;
}

int TXdgEmailService::Send(const TMailMessage& message) {
    std::vector<std::string> args = Arguments(message);
    args.insert(args.begin(), Program);
    // These pointers lead into the strings of args, which must stay unchanged until the spawn has
    // returned. The closing nullptr marks the end of the vector.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    if (posix_spawnp(&pid, Program, nullptr, nullptr, argv.data(), environ) != 0)
        return MailFailure;
    int status = 0;
    // A signal can interrupt the wait while the child still runs; only then is the wait repeated.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return MailFailure;
    // A child ended by a signal has no exit status to read.
    if (!WIFEXITED(status)) return MailFailure;
    switch (WEXITSTATUS(status)) {
    case 0:
        return MailSuccess;
    case 2:
        return MailAttachmentNotFound;
    default:
        return MailFailure;
    }
}
