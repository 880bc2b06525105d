/*
 * Gathers references to one file's state, from the per-kind globals or a separate record, so
 * callers can change either in place through one type.
 */
#include "DocumentFileState.h"

#include "Globals.h"

TDocumentFileStateRef ProgramFileState(int kind) {
    const auto k = static_cast<size_t>(kind);
    return {FileOpen[k],        FileSaved[k], FileLocked[k], FilePath[k], FileShortName[k],
            FileDescription[k], PrevFile[k],  NextFile[k],   FileRead[k]};
}

TDocumentFileStateRef StateRef(TDocumentFileState& s) {
    return {s.Open,        s.Saved,    s.Locked, s.Path, s.ShortName,
            s.Description, s.Previous, s.Next,   s.Read};
}
