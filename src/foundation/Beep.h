#pragma once

// The default message beep. The core cannot make a sound itself; the Qt layer installs one.

void Beep();
void SetBeepHandler(void (*handler)());
