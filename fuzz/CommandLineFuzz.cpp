// A file named on the command line or dropped on the main window, classified by its name and
// its contents.

#include "FuzzTarget.h"
#include "OpenWithFile.h"

namespace {

void ClassifyFile(std::string_view bytes) {
    FuzzFolder();
    for (const char* name : {"dropped.txt", "dropped.csv", "dropped.ac7", "dropped.prn"}) {
        std::string path = FuzzFile(bytes, name);
        TOpenWithFile::Classify(path);
    }
}

} // namespace

Q4_FUZZ_TARGET("command_line", ClassifyFile);
