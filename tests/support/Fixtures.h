#pragma once

// Small helpers to write the fixture files a test needs, and to read results back.

#include <string>
#include <vector>

// Writes the bytes as they are, creating missing folders.
void WriteFixture(const std::string& path, const std::string& bytes);
// Writes the lines, each ended by CR LF, as data files are written.
void WriteLinesCrLf(const std::string& path, const std::vector<std::string>& lines);
// The whole file; empty when it does not exist.
std::string ReadFixture(const std::string& path);
// The file's lines with CR LF or LF removed.
std::vector<std::string> ReadLines(const std::string& path);
bool FixtureExists(const std::string& path);
// UTF-8 text of characters below U+10000 as a file written in UTF-16 holds it: its mark, then
// each character in the byte order asked for.
std::string Utf16Fixture(const std::string& utf8, bool bigEndian = false);

// A record of a download list file (83 bytes): code, name, close, open, high, low and volume.
// The header record holds the list date as its code and the order letter as its name.
std::string ListRecord(const std::string& code, const std::string& name, double close,
                       double open = 0, double high = 0, double low = 0, double volume = 0);

// Files that only look like data files, as someone else may leave them under a data file's
// name: a FIFO (reading it would wait for ever), a link to a device that never ends, and a
// file that begins with the given bytes and is then made the given size without taking room on
// the disc.
void MakeFifoFixture(const std::string& path);
void MakeEndlessDeviceFixture(const std::string& path);
void GrowFixture(const std::string& path, const std::string& head, unsigned long long size);

// Gives the file, or a link itself, to another account (nobody), as a file planted by someone
// else; false where that is not allowed (only root may give files away).
bool GiveToAnotherAccount(const std::string& path);

// The file-creation mask for the life of the object; the one before is put back after, so a
// test's mask never reaches the next test.
class TUmaskScope {
public:
    explicit TUmaskScope(unsigned mask);
    ~TUmaskScope();
    TUmaskScope(const TUmaskScope&) = delete;
    TUmaskScope& operator=(const TUmaskScope&) = delete;
    void Set(unsigned mask);

private:
    unsigned before_;
};

// Where a test leaves a picture or document for people to look at: a folder under the system's
// temporary folder, never the working folder (which may be the source tree).
std::string ArtifactPath(const std::string& name);
