#pragma once

// The state of a document's file, as the program keeps one for each file kind (FileOpen[kind]
// ...), which windows and captions show. A document read apart from the one the user works on
// (to look into another file, or to post into it) keeps a state of its own, so that reading or
// saving it leaves the program's record of the open file untouched.

#include <string>

#include "FileRead.h"

struct TDocumentFileState {
    bool Open = false;
    bool Saved = true;
    bool Locked = false;
    std::string Path;
    std::string ShortName;
    std::string Description; // at most 24 characters
    std::string Previous;
    std::string Next;
    TFileRead Read;
};

struct TDocumentFileStateRef {
    bool& Open;
    bool& Saved;
    bool& Locked;
    std::string& Path;
    std::string& ShortName;
    std::string& Description;
    std::string& Previous;
    std::string& Next;
    // The file the document was read from or last saved as.
    TFileRead& Read;
};

// The program's state of the file kind.
TDocumentFileStateRef ProgramFileState(int kind);
TDocumentFileStateRef StateRef(TDocumentFileState& state);
