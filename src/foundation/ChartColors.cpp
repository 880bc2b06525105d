/*
 * Looks colours up by position in a fixed table. Saved numbers are indexes into it, so reordering
 * entries would recolour existing charts.
 */
#include "ChartColors.h"

#include <algorithm>

const std::array<TNamedColor, ChartColorCount> ChartColorTable = {{
    {"Black", 0x000000},
    {"Maroon", 0x000080},
    {"Green", 0x008000},
    {"Olive", 0x008080},
    {"Navy", 0x800000},
    {"Purple", 0x800080},
    {"Teal", 0x808000},
    {"Gray", 0x808080},
    {"Silver", 0xC0C0C0},
    {"Red", 0x0000FF},
    {"Lime", 0x00FF00},
    {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},
    {"Fuchsia", 0xFF00FF},
    {"Aqua", 0xFFFF00},
    {"White", 0xFFFFFF},
    {"Cream", 0xEFFFFF},
}};

int ChartColor(int number) {
    // Clamped before the cast: -1 gives 0, Black, rather than a huge index.
    return ChartColorTable[static_cast<size_t>(std::clamp(number, 0, ChartColorCount - 1))].Value;
}
