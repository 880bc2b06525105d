/*
 * Plain arithmetic for window sizes, positions and the first page, with no state of its own.
 */
#include "WatchDogSizes.h"

#include <algorithm>

namespace {

constexpr int SmallWidth = 680;
constexpr int SmallHeight = 466;
constexpr int LargeWidth = 780;

} // namespace

TWatchSize WatchDogSize(bool large, int screenWidth, int screenHeight) {
    TWatchSize size{SmallWidth, SmallHeight};
    if (large) size = {std::min(LargeWidth, screenWidth), screenHeight - 300};
    // The lower limits come last and win over the screen: on 640 x 480 the large size would be 640
    // x 180 and ends as 680 x 466.
    size.Width = std::max(size.Width, SmallWidth);
    size.Height = std::max(size.Height, SmallHeight);
    return size;
}

int KeepCentre(int oldStart, int oldExtent, int newExtent) {
    return oldStart + oldExtent / 2 - newExtent / 2;
}

int StartWatchPage(int lastPage, int watchEntries) {
    if (lastPage >= 0) return lastPage;
    return watchEntries > 0 ? 1 : 0;
}
