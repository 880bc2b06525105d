#pragma once

// The notes editor: a plain text window over one notes file of a security. It reads and writes
// the file as the program's other text files (Windows-1252, lines ended by CR LF), saves through
// the safe save, and asks before changed notes are left unsaved.

#include <string>

#include <QWidget>

class QPlainTextEdit;

class TNotesWindow : public QWidget {
    Q_OBJECT
public:
    // Reads the file; the window deletes itself when closed.
    explicit TNotesWindow(const std::string& path);

    const std::string& FilePath() const { return path_; }
    // Writes the notes; false (said in a message) when they could not be written.
    bool SaveNotes();
    bool IsModified() const;
    // Forgets the changes made in the window, so that closing it neither asks nor saves.
    void DiscardChanges();
    // Closes the window as the program ends: changed notes are saved or not, never kept open.
    void CloseAtProgramEnd();

    // The notes window showing the file; nullptr when none does.
    static TNotesWindow* Showing(const std::string& path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::string path_;
    QPlainTextEdit* editor_;
    bool programEnding_ = false;
};
