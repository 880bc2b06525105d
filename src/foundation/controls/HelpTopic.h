#pragma once

// The help of a window or dialog: its topic page in the help folder, opened in the browser (the
// contents for context 0); a message says so when the help is not installed.

void ShowHelpTopic(int context);
