/*
 * Translates stored codes to pen styles and option values and back through pure functions without
 * shared state. Out-of-range input falls to a default or the nearest end instead of failing.
 */
#include "ChartCodes.h"

#include <algorithm>

TPenStyle RadioIndexToEnum(int code) {
    switch (code) {
    case 1:
        return psDot;
    case 2:
        return psDash;
    default:
        return psSolid;
    }
}

int EnumToRadioIndex(int style) {
    switch (style) {
    case psDot:
        return 1;
    case psDash:
        return 2;
    default:
        return 0;
    }
}

// These codes run one lower than those of RadioIndexToEnum: 1 is dashed here but dotted there.
TPenStyle LineStyleToPen(int code, TPenStyle current) {
    switch (code) {
    case 0:
        return psDot;
    case 1:
        return psDash;
    default:
        return current;
    }
}

int TwoStateFromFileCode(int code) {
    return code == 2 ? 1 : 0;
}

int TwoStateToFileCode(int value) {
    return value == 1 ? 2 : 1;
}

int ThreeStateFromFileCode(int code) {
    return std::clamp(code, 1, 3) - 1;
}

int ThreeStateToFileCode(int value) {
    return std::clamp(value, 0, 2) + 1;
}

int ChartTypeFromFileCode(int code) {
    return std::clamp(code, 1, 5) - 1;
}

int ChartTypeToFileCode(int type) {
    return std::clamp(type, 0, 4) + 1;
}
