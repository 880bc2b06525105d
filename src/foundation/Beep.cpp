/*
 * Keeps one process-wide handler; until one is set, Beep() does nothing.
 */
#include "Beep.h"

namespace {
void (*beepHandler)() = nullptr;
}

void Beep() {
    if (beepHandler) beepHandler();
}

void SetBeepHandler(void (*handler)()) { beepHandler = handler; }
