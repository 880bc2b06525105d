#pragma once

// What a merge records of each file it replaces or writes: its size and the SHA-256 of its bytes,
// taken as the merge writes its journal, so that a run finishing the merge later acts only on
// files that are still those. A file is looked at only when it is the user's own regular file
// (not a link, which could lead anywhere) that no other user can change: anything else could
// have been put there by someone else, and would become a series file as it is.

#include <cstdint>
#include <string>

struct TFileSeal {
    std::uint64_t Size = 0;
    std::string Digest; // 64 lower-case hexadecimal digits
    bool operator==(const TFileSeal&) const = default;
};

// The effective user of the program: whose files a merge acts on.
unsigned CurrentUserId();

// True when something, even a dangling link, stands under the path.
bool PathTaken(const std::string& path);

// Whether the file at the path, a regular file of the owner that no other user can change, is
// the sealed one: same tells. Its size is compared first and no more than the seal's size is
// read, so a file of another size is told apart at once however large it is. False, with why (a
// sentence naming the file by its name alone), for a file that may not be acted on.
bool OwnFileMatches(const std::string& path, unsigned owner, const TFileSeal& seal, bool& same,
                    std::string& why);
// The seal of the regular file at the path, or the one a link there names, whoever's it is: what
// the merge records of the files it works on, which a folder on a disc without owners (one
// shared with Windows) may show as anyone's. A journal of such files is then refused, not acted
// on, should the merge be cut short.
bool SealFile(const std::string& path, TFileSeal& seal, std::string& why);

// Reads the whole file at the path, of at most maxBytes, on the same terms.
bool ReadOwnFile(const std::string& path, unsigned owner, std::uint64_t maxBytes,
                 std::string& bytes, std::string& why);

// The bytes read for seals so far in this run: lets a test tell that a file was judged by its
// size alone.
std::uint64_t SealBytesRead();
