#pragma once

// What the documents ask of the download list of the current data source. A part of the
// program built around it may install its own; until then (and in tests) the default answers
// from the real download list and the download settings.

#include <string>

class TDownloadListServices {
public:
    virtual ~TDownloadListServices() = default;

    // Selects the download list of the current data source; false when no source is chosen.
    virtual bool SelectCurrentSourceList();
    virtual std::string CodeOfName(const std::string& name);
    virtual std::string NameOfCode(const std::string& code);
    // The download option "Update by code": securities are matched by code before name.
    virtual bool UpdateByCode();
};

// The open portfolio as the target of a copy of names from a companies file.

void SetDownloadListServices(TDownloadListServices* services);
TDownloadListServices& DownloadListServices();
