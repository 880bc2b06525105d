#pragma once

// Chart pictures saved as files, the kind of picture following the file name.

#include <string>

class QImage;

// The file's bytes by the name's extension, in any case: ".png" PNG, ".gif" GIF, ".jpg" JPEG,
// anything else a Windows bitmap. Empty when the picture cannot be encoded.
std::string PictureFileBytes(const QImage& picture, const std::string& path);

// Writes the picture through the program's safe save: SaveWritten, SaveFailed or SaveDiscFull.
int SavePictureFile(const QImage& picture, const std::string& path);
