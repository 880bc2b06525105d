#include "OutsideText.h"

namespace {

const std::string CutMark = "...";

// Below a blank, DEL, and the five bytes Windows-1252 leaves unassigned, which the desktop
// shows as the C1 control characters of the same numbers.
bool IsControl(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F || byte == 0x81 || byte == 0x8D || byte == 0x8F ||
           byte == 0x90 || byte == 0x9D;
}

} // namespace

std::string OutsideTextLine(const std::string& text, size_t most) {
    std::string line = text.size() > most
                           ? text.substr(0, most > CutMark.size() ? most - CutMark.size() : 0)
                           : text;
    for (char& c : line)
        if (IsControl(static_cast<unsigned char>(c))) c = ' ';
    if (text.size() > most) line += CutMark;
    return line;
}
