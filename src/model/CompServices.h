#pragma once

// What the companies document asks of the parts of the program built around it: the company
// command switch with its index of names over all companies files, the download list of the
// current data source, and the open portfolio when names are copied into it. Each of them
// installs itself when it starts. Until then (and in tests) a default answers: the name index
// and the download list are the real ones, the window services do nothing.

#include <string>

class TCompSwitchServices {
public:
    virtual ~TCompSwitchServices() = default;

    // Adds a name of a companies file to the index of names (unless the file belongs to another
    // data source's series); the caller re-sorts the index after a run of additions.
    virtual void AddToNameIndex(const std::string& fileShortName, const std::string& name,
                                const std::string& code, const std::string& dateText, double value1,
                                double value2);
    virtual void ResortNameIndex();
    // The index entry of that companies file and name (both compared exactly); -1 when none.
    virtual int NameIndexOf(const std::string& fileShortName, const std::string& name);
    virtual void DeleteNameIndexEntry(int entry);

    // Refreshes the companies windows (closes them when no companies file is open).
    virtual void RefreshAll() {}
    // Adds the name to the companies file (name without folder and extension), opening that
    // file when it is not the open one, and saves it; false when it was not added. The default
    // adds nothing.
    virtual bool AddNameToCompaniesFile(const std::string& fileShortName, const std::string& name,
                                        double typicalValue) {
        (void)fileShortName, (void)name, (void)typicalValue;
        return false;
    }
};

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
class TPortfolioCopyServices {
public:
    virtual ~TPortfolioCopyServices() = default;

    virtual int SecurityCount() { return 0; }
    virtual bool SecurityNameInUse(const std::string& name) {
        (void)name;
        return false;
    }
    // A cleared security with the name and code, at the end of the portfolio's orders.
    virtual void AppendSecurity(const std::string& name, const std::string& code) {
        (void)name, (void)code;
    }
};

// The installed services; nullptr restores the defaults.
void SetCompSwitch(TCompSwitchServices* services);
TCompSwitchServices& CompSwitch();
void SetDownloadListServices(TDownloadListServices* services);
TDownloadListServices& DownloadListServices();
void SetPortfolioCopyServices(TPortfolioCopyServices* services);
TPortfolioCopyServices& PortfolioCopyServices();
