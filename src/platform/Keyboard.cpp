/*
 * Answers with a constant; nothing is asked of the desktop.
 */
#include "Keyboard.h"

int KeyboardDelayMs() {
    return 500;
}
