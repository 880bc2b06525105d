/*
 * Builds the web address a file is fetched from and the local paths it is saved under, purely from
 * strings.
 */
#include "DownloadLocations.h"

#include "FileUtil.h"
#include "Folders.h"
#include "TextCompare.h"

namespace {

constexpr size_t MaxPathPart = 255;

} // namespace

std::string ResolveLocation(const std::string& webSite, const std::string& location) {
    // With site S, both "[url]/day" and "../day" give S followed by "/day". An empty location
    // passes both tests and comes back empty.
    if (location.size() >= 5 && SameNameNoCase(location.substr(0, 5), "[URL]"))
        return webSite + location.substr(5, MaxPathPart);
    if (location.compare(0, 2, "..") == 0) return webSite + location.substr(2, MaxPathPart);
    return location;
}

std::string FileAddress(const std::string& webSite, const std::string& fileLocation,
                        const std::string& name) {
    std::string address = ResolveLocation(webSite, fileLocation);
    // The size test also keeps back() from being called on an empty address; an address of one
    // character gets no slash either.
    if (address.size() > 1 && address.back() != '/') address += '/';
    return address + name;
}

std::string LocalFilePath(const std::string& folder, const std::string& fixedName,
                          const std::string& name) {
    const std::string& local = fixedName.empty() ? name : fixedName;
    // A fixed name from the settings has to pass the same test as a name from a list.
    if (!IsPlainFileName(local) || folder.empty()) return "";
    return AddBackslash(folder) + local;
}

std::string RefusedFilePath(const std::string& localPath) {
    return localPath + ".not-prices";
}

std::string LackingNamesPath(const std::string& localPath) {
    return localPath + ".lacking";
}
