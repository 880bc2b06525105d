/*
 * Keeps drawing calls in lists instead of painting them. SetPen and MoveTo only change the current
 * state; LineTo and FrameRect store that state with each line, so a later pen leaves earlier lines
 * as they were.
 */
#include "RecordingCanvas.h"

void TRecordingCanvas::SetPen(int colour, int, TPenStyle style) {
    colour_ = colour;
    style_ = style;
}

void TRecordingCanvas::MoveTo(int x, int y) {
    x_ = x;
    y_ = y;
}

void TRecordingCanvas::LineTo(int x, int y) {
    // The line starts where the pen stands and the pen moves to its end, so successive calls make
    // a connected path.
    Lines.push_back({x_, y_, x, y, colour_, style_});
    x_ = x;
    y_ = y;
}

void TRecordingCanvas::FrameRect(int left, int top, int right, int bottom) {
    // A frame is stored as one line between its opposite corners, and HasLine finds it by those.
    Lines.push_back({left, top, right, bottom, colour_, style_});
}

int TRecordingCanvas::Pixel(int x, int y) const {
    const auto it = Pixels.find({x, y});
    return it == Pixels.end() ? 0xFFFFFF : it->second;
}

void TRecordingCanvas::FillRect(int left, int top, int right, int bottom, int colour) {
    Fills.push_back({left, top, right, bottom, colour});
}

int TRecordingCanvas::TextWidth(const std::string& text) const {
    // A font height of 20 makes each character 10 pixels wide; a height of 0 or less falls back to
    // 6.
    const int size = font_.Height > 0 ? font_.Height / 2 : 6;
    return static_cast<int>(text.size()) * size;
}

int TRecordingCanvas::TextHeight(const std::string&) const {
    return font_.Height > 0 ? font_.Height : 12;
}

void TRecordingCanvas::TextOut(int x, int y, const std::string& text, int colour) {
    Texts.push_back({x, y, text, colour});
}

std::vector<std::string> TRecordingCanvas::TextsWritten() const {
    std::vector<std::string> texts;
    for (const TRecordedText& t : Texts)
        texts.push_back(t.Text);
    return texts;
}

bool TRecordingCanvas::HasLine(int x1, int y1, int x2, int y2) const {
    for (const TRecordedLine& l : Lines)
        if ((l.X1 == x1 && l.Y1 == y1 && l.X2 == x2 && l.Y2 == y2) ||
            (l.X1 == x2 && l.Y1 == y2 && l.X2 == x1 && l.Y2 == y1))
            return true;
    return false;
}
