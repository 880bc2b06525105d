#pragma once

// Where a download goes: the address of a login check or of a file on the data source's web
// site, and the local file it is saved as.

#include <string>

// A location beginning "[URL]" (in any case) or ".." is the web site followed by the rest of
// it (at most 255 characters); any other location is a whole address of its own.
std::string ResolveLocation(const std::string& webSite, const std::string& location);

// The address of a file: the resolved file location, "/" unless it already ends in one, and
// the name.
std::string FileAddress(const std::string& webSite, const std::string& fileLocation,
                        const std::string& name);

// The local path a fetched file is saved under: the fixed local name when there is one, else
// the file's own name, in the download folder. Empty when that name is not a plain file name
// (names come from lists and settings, and must not reach outside the folder).
std::string LocalFilePath(const std::string& folder, const std::string& fixedName,
                          const std::string& name);

// Where a fetched file refused for what it holds is kept, beside the name it would have taken:
// that name followed by ".not-prices". Longer than any extension a source's files carry, the
// ending keeps it out of every list of the source's files, and the day's own name stays free.
std::string RefusedFilePath(const std::string& localPath);

// Where the codes a day's file lacked when it was taken are kept, beside the day's file, until
// the day has been asked of the service once more: that name followed by ".lacking".
std::string LackingNamesPath(const std::string& localPath);
