#pragma once

// What the companies document asks of the parts of the program built around it: the company
// command switch with its index of names over all companies files, and the open portfolio when
// names are copied into it. Each of them installs itself when it starts. Until then (and in
// tests) a default answers: the name index and the adding of a name to a companies file are
// the real ones, the window services do nothing and no portfolio takes copied names.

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
    // Adds the name to the companies file (name without folder and extension, in the Companies
    // data folder), opening that file as the document when it is not the open one, and saves
    // it. False when it was not added: the file could not be opened ("Cannot Open File") or is
    // full ("Companies File Full"), both shown, or it is locked or holds the name already. The
    // price decimals leave room for the value to grow tenfold (ValueRangeCode).
    virtual bool AddNameToCompaniesFile(const std::string& fileShortName, const std::string& name,
                                        double typicalValue);
};

// The companies file of that short name in the Companies data folder, as spelt on the disk
// when it exists.
std::string CompaniesFilePath(const std::string& fileShortName);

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
    // A name renamed in the matching companies file is renamed in the portfolio too.
    virtual void RenameSecurity(const std::string& oldName, const std::string& newName) {
        (void)oldName, (void)newName;
    }
};

// The installed services; nullptr restores the defaults.
void SetCompSwitch(TCompSwitchServices* services);
TCompSwitchServices& CompSwitch();
void SetPortfolioCopyServices(TPortfolioCopyServices* services);
TPortfolioCopyServices& PortfolioCopyServices();
