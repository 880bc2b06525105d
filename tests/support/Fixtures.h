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

// Where a test leaves a picture or document for people to look at: a folder under the system's
// temporary folder, never the working folder (which may be the source tree).
std::string ArtifactPath(const std::string& name);
