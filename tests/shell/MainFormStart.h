#pragma once

class TMainForm;

// The main window as the program starts it, no file open, nothing reopened, with the options that
// add follow-ups (matching files, new bank files, initial windows) off unless a test turns them
// on, and the data folders of portfolio, companies and bank files empty.
TMainForm* StartWithNoFileOpen();
// Deletes the main window as the program closes it, and leaves every document closed.
void CloseMainForm(TMainForm* form);
