#pragma once

// Runs a command of the main window's menus by its name, so that a window's popup item does
// exactly what the main menu's item does.
void RunMainCommand(const char* name);
