#pragma once

// What the desktop says about the keyboard.

// Milliseconds a held key waits before it starts repeating. The desktop does not offer this
// delay to programs here (Qt's style hints carry the repeat rate only), so it is the usual
// setting's half second.
int KeyboardDelayMs();
