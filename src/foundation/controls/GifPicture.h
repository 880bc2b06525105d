#pragma once

// GIF pictures through giflib: the image is reduced to its 256 most frequent colours and
// encoded in memory, so the file is then written by the program's one safe
// save like every other file.

#include <string>

class QImage;

// The GIF file's bytes; empty when the picture cannot be encoded.
std::string GifPictureBytes(const QImage& image);
