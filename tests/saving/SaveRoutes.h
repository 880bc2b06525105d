#pragma once

// Every route by which the program writes a data file, set up so that a test can run a save of
// each in the same way: the previous version stands on disc, the next one is ready in memory,
// and the save replaces the one by the other.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct TSaveRoute {
    std::string Name;
    // The file the save replaces.
    std::string Target;
    // Writes the previous version of the file (through the route itself, with room on the
    // drive), then makes the next version ready; every file the route keeps open is closed.
    std::function<void()> Prepare;
    // The save. False when the route itself tells of a failure (a writer's result); routes
    // that only show a message return true.
    std::function<bool()> Save;
    // The route shows a message when it fails; the others leave that to their callers.
    bool Reports = true;
    // The message tells of a full disc as such ("Disc Full: ").
    bool SaysDiscFull = true;
    // The save needs room on the drive; a change within a file's existing records may not.
    bool NeedsRoom = true;
    // For a file of fixed records changed in place: the record size. What the file holds is
    // then its whole records; a part of one at its end (a write cut short) is no entry.
    std::size_t RecordSize = 0;
};

// The routes, with every data folder and the settings folder under the root (which must
// exist). The document globals and folders are changed for good: tests use them in a child
// process or within one temporary home.
std::vector<TSaveRoute> SaveRoutes(const std::string& root);

// What the route's file holds: its bytes, or for a file of records its whole records; NoFile
// when there is no file (which an empty file is not).
std::string Content(const TSaveRoute& route);
inline const std::string NoFile = "(no file)";

// Names of the files in the folder and below it (relative paths), for checks that nothing was
// left behind.
std::vector<std::string> FilesBelow(const std::string& folder);
