#include "ScreenCursors.h"

#include <map>
#include <memory>

namespace {

// Made and freed while the application lives: a cursor holds a picture.
std::unique_ptr<std::map<int, QCursor>> cursors;

} // namespace

void SetScreenCursor(int number, const QCursor& cursor) {
    if (!cursors) cursors = std::make_unique<std::map<int, QCursor>>();
    (*cursors)[number] = cursor;
}

QCursor ScreenCursor(int number) {
    if (cursors)
        if (const auto found = cursors->find(number); found != cursors->end()) return found->second;
    return QCursor(Qt::ArrowCursor);
}

void ClearScreenCursors() {
    cursors.reset();
}
