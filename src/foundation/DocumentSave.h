#pragma once

// The save command shared by every file kind: the previous file becomes the backup copy (when
// the backup option is on), the kind's writer writes the new file, and when the writer fails the
// new file is deleted, the previous file and its backup come back, and the failure is reported
// ("Cannot Save File"). A failed save is never silent and never leaves a partial file in place
// of a good one.

#include <functional>
#include <string>

// A writer returns 0 when the file was written, 1 when it could not be created or closed, 2
// when the drive fell below 2000 bytes free (it has erased its partial file).
using TKindWriter = std::function<int(const std::string& path)>;

// True when saved. The kind gives the backup extension (its extension with "x" last) and the
// name in the message; for the companies kind an older backup is kept as "data.tmp" while the
// new one is made.
bool SaveFileOfKind(int kind, const std::string& path, const TKindWriter& writer);
