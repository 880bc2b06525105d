#pragma once

// Small images as text, for comparing drawn pixels with the picture a test expects: "." white,
// "X" black, "?" any other colour, or the letter a test gives to a colour.

#include <map>
#include <string>

#include <QImage>

// The rows of the image's rectangle, one line each ended by "\n".
std::string ImagePicture(const QImage& image, const std::map<int, char>& letters = {}, int left = 0,
                         int top = 0, int width = -1, int height = -1);
