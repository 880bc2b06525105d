/*
 * Keeps a file name that would overflow a portfolio's link field from being accepted, and tells
 * the user why. Both Accept functions leave the test to FitsLinkedFileName and differ in the name
 * they test and the wording they pass to the shared warning. They store nothing themselves, so a
 * caller has to stop when it gets false.
 */
#include "LinkedFileName.h"

#include "FileKinds.h"
#include "Globals.h"
#include "MessageBox.h"
#include "Win1252.h"

namespace {

std::string NamedFile(const std::string& name, int kind) {
    return FileNameText(name + "." + KindsTable.Extension[static_cast<size_t>(kind)]);
}

void ReportTooLong(const std::string& what, const std::string& advice) {
    ShowTaskMessage("File Name Too Long",
                    what + "\r\r" + "A linked file's name can have at most " +
                        std::to_string(LinkedFileNameBytes) +
                        " bytes (a letter other than A to Z takes two or more). " + advice +
                        " Nothing has been changed.",
                    true, mbOK, mtWarning);
}

} // namespace

bool FitsLinkedFileName(const std::string& name) {
    // size() counts bytes, not letters: 16 plain letters pass, while 15 of them and one letter of
    // two bytes make 17 and fail.
    return name.size() <= LinkedFileNameBytes;
}

bool AcceptLinkedFileName(const std::string& name, int kind) {
    if (name == "-" || FitsLinkedFileName(name)) return true;
    const std::string kindName = KindsTable.FolderName[static_cast<size_t>(kind)];
    // The extension is added for the message alone; the length test counts the bare name.
    ReportTooLong("The name of the " + kindName + " file [" + NamedFile(name, kind) +
                      "] is too long for the link that this entry keeps to it.",
                  "Choose another file, or give this one a shorter name.");
    return false;
}

bool AcceptOwnNameForTransfer() {
    const std::string& own = FileShortName[KindPortfolio];
    if (FitsLinkedFileName(own)) return true;
    ReportTooLong("The name of this Portfolio file [" + NamedFile(own, KindPortfolio) +
                      "] is too long for the link that the transfer keeps to it in the "
                      "Portfolio the shares go to.",
                  "Give this Portfolio file a shorter name to record the transfer.");
    return false;
}
