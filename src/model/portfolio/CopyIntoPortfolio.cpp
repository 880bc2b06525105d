/*
 * Passes each call of the copy interface on to CurrentPortfolio and holds no state of its own, so
 * one shared instance, made on first use, is enough. Adding and renaming go through the
 * portfolio's own methods rather than its securities table.
 */
#include "CopyIntoPortfolio.h"

#include "Portfolio.h"

int TCopyIntoPortfolio::SecurityCount() {
    return CurrentPortfolio.Securities->Count;
}

bool TCopyIntoPortfolio::SecurityNameInUse(const std::string& name) {
    return CurrentPortfolio.Securities->NameInUse(name, "");
}

void TCopyIntoPortfolio::AppendSecurity(const std::string& name, const std::string& code) {
    CurrentPortfolio.AddSecurity(name, code);
}

void TCopyIntoPortfolio::RenameSecurity(const std::string& oldName, const std::string& newName) {
    CurrentPortfolio.RenameSecurity(oldName, newName);
}

TCopyIntoPortfolio& CopyIntoPortfolio() {
    static TCopyIntoPortfolio service;
    return service;
}
