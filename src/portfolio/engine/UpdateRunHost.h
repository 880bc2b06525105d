#pragma once

// What a price update run (of portfolio files or of companies files) asks of the rest of the
// program while it works: the message loop, the automatic mode, the update progress box and
// the window the run came from. Every operation does nothing by default, so that a run without
// a user interface (and a test) answers only what it cares about.

#include <string>

class TUpdateRunHost {
public:
    virtual ~TUpdateRunHost() = default;
    // Runs the message loop once, so that the progress box's buttons work.
    virtual void ProcessMessages() {}
    // Sets the automatic mode (no questions); the previous state.
    virtual bool SetAutomaticMode(bool on) { return !on; }
    // Disables (or enables again) every window of the program but the progress box.
    virtual void DisableTaskWindows(bool disabled) { (void)disabled; }
    // The update progress box: its caption, its file line and counter, its name counter.
    virtual void ShowProgress(const std::string& caption) { (void)caption; }
    virtual void ShowFileProgress(const std::string& counter, const std::string& fileName) {
        (void)counter, (void)fileName;
    }
    virtual void ShowNameProgress(const std::string& counter) { (void)counter; }
    virtual void HideProgress() {}
    // The window a run came from, brought forward at its end: the download list of a data
    // source, or for the other sources the window of the prices the run copied.
    virtual void ShowSourceWindow(int source) { (void)source; }
};
