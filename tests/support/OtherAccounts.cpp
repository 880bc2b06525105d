/*
 * Runs a body in a forked child that takes on another account's numbers and sends its text back
 * through a pipe, with helpers to set and read a file's owner, group and mode.
 */
#include "OtherAccounts.h"

#include <cerrno>
#include <cstdio>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

bool CanPlayAccounts() {
    return ::geteuid() == 0;
}

std::string AsAccount(const TAccount& account, const std::function<std::string()>& body) {
    int pipe[2];
    if (account.Groups.empty() || ::pipe(pipe) != 0) return "(not run)";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipe[0]);
        // The groups go first: after setuid the process is no longer root and may not change them.
        if (::setgroups(account.Groups.size(), account.Groups.data()) != 0 ||
            ::setgid(account.Groups.front()) != 0 || ::setuid(account.User) != 0)
            ::_exit(1);
        ::umask(static_cast<mode_t>(account.Mask));
        // Only the text comes back; variables the body changes stay in the child.
        const std::string text = body();
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t n = ::write(pipe[1], text.data() + done, text.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::string text;
    char buffer[4096];
    // Reading ends when every write end is closed, hence the close above. It comes before waitpid,
    // since a child with more text than the pipe holds would block until someone reads.
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipe[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : "(not run)";
}

// The owner is set first because chown can clear the set-user and set-group bits of the mode.
bool GiveFile(const std::string& path, uid_t owner, gid_t group, unsigned mode) {
    return ::chown(path.c_str(), owner, group) == 0 &&
           ::chmod(path.c_str(), static_cast<mode_t>(mode)) == 0;
}

std::string OwnerGroupMode(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return "";
    char mode[8];
    // Keeps the set-id and sticky bits in front of the permissions, as in 2770 or 0640.
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    return std::to_string(st.st_uid) + ":" + std::to_string(st.st_gid) + ":" + mode;
}
