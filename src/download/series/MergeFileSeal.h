#pragma once

// What a merge records of each file it replaces or writes: its size and the SHA-256 of its bytes,
// taken as the merge writes its journal, so that a run finishing the merge later acts only on
// files that are still those. A file is looked at only when it is the user's own regular file
// (not a link, which could lead anywhere) that no other user can change: anything else could
// have been put there by someone else, and would become a series file as it is.

#include <cstdint>
#include <map>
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

// The files a journal names, checked before anything is done on its word. Every file is looked
// at first: a regular file of the owner (not a link, which could lead anywhere) that no other
// user can change, of the size of a seal it may bear and with the head of a companies file of
// that size. Only then are any bytes hashed, each file once however often it is named, and no
// more bytes in all than the budget: what the names it gives can hold by its own account. So a
// journal naming a file of zeros, one of another size or another user's is refused without a
// byte hashed, and no journal can make the check hash more than its letter's files can hold.
class TJournalFiles {
public:
    TJournalFiles(unsigned owner, std::uint64_t budget) : owner_(owner), budget_(budget) {}

    // Looks at what stands under the path; false, with why (a sentence naming the file by its
    // name alone), for a file that may not be acted on.
    bool Inspect(const std::string& path, std::string& why);
    // Whether the file under the path, inspected before, is the sealed one. Until HashFromNow,
    // judged by its size and head alone: it may be. False, with why, when it cannot be told:
    // the file changed since it was inspected, or the budget is spent.
    bool Matches(const std::string& path, const TFileSeal& seal, bool& same, std::string& why);
    void HashFromNow() { hashing_ = true; }

private:
    struct TSeen {
        unsigned long long Device = 0;
        unsigned long long Inode = 0;
        std::uint64_t Size = 0;
        bool CompaniesHead = false; // the head of a companies file of that size
        bool Hashed = false;
        std::string Digest;
    };
    unsigned owner_;
    std::uint64_t budget_;
    bool hashing_ = false;
    std::map<std::string, TSeen> seen_;
};

// The seal of the regular file at the path, or the one a link there names, whoever's it is: what
// the merge records of the files it works on, which a folder on a disc without owners (one
// shared with Windows) may show as anyone's. A journal of such files is then refused, not acted
// on, should the merge be cut short.
bool SealFile(const std::string& path, TFileSeal& seal, std::string& why);

// Reads the whole file at the path, of at most maxBytes, on the same terms.
bool ReadOwnFile(const std::string& path, unsigned owner, std::uint64_t maxBytes,
                 std::string& bytes, std::string& why);

// The bytes read for seals so far in this run: lets a test tell that a file was judged without
// being hashed.
std::uint64_t SealBytesRead();
