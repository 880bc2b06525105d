#pragma once

// The grid and logo of one pane as the plot dialogs hand them to and from the chart window.

#include <cstdint>

struct TGridLogoSettings {
    bool GridShown = false;
    int32_t GridColour = 0; // a colour value, 0x00BBGGRR
    uint8_t GridStyle = 2;  // pen style: 1 dashed, 2 dotted
    bool LogoShown = false;
    int32_t LogoColour = 0; // the pane's colour number
    int32_t LogoStrength = 25;

    bool operator==(const TGridLogoSettings&) const = default;
};
