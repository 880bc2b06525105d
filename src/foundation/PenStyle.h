#pragma once

// Pen styles of drawn lines, as chart records and line samples hold them. Drawing knows solid,
// dashed and dotted; the other styles draw nothing of their own.

#include <cstdint>

enum TPenStyle : std::uint8_t {
    psSolid = 0,
    psDash = 1,
    psDot = 2,
    psDashDot = 3,
    psDashDotDot = 4,
    psClear = 5,
    psInsideFrame = 6,
};
