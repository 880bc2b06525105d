#pragma once

// The notes editor: a plain text window over one notes file of a security (or any text file the
// program shows). It reads the file in the encoding and line ends it was written in and writes
// it back in them, through the safe save; it never writes over a file it could not read, nor
// over one another program changed since, without asking; and it asks before changed notes are
// left unsaved.

#include <cstddef>
#include <string>
#include <vector>

#include <QWidget>

#include "TextFileForm.h"

class QLabel;
class QPlainTextEdit;

class TNotesWindow : public QWidget {
    Q_OBJECT
public:
    // Reads the file into a new window, which deletes itself when closed; nullptr, with a
    // message saying why, when the file cannot be read.
    static TNotesWindow* Open(const std::string& path);
    ~TNotesWindow() override;

    const std::string& FilePath() const { return path_; }
    // Writes the notes, asking first when the file changed on disc since it was read (write
    // over it, keep it and save these notes to another file, or neither) and offering another
    // file when it cannot be written. True when nothing in the window is left unsaved.
    bool SaveNotes();
    bool IsModified() const;
    // Forgets the changes made in the window, so that closing it neither asks nor saves.
    void DiscardChanges();
    // The question before changed notes are left: true when the window may go (saved, or not
    // wanted), false on Cancel or when they could not be saved.
    bool AskSaveChanges();
    // Closes the window as the program ends, its question already answered.
    void CloseAtProgramEnd();

    // The notes window showing the file; nullptr when none does.
    static TNotesWindow* Showing(const std::string& path);
    // Every notes window shown, oldest first.
    static std::vector<TNotesWindow*> AllShowing();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit TNotesWindow(const std::string& path);
    // Shows the file's bytes as its text, unchanged.
    void ShowFileBytes(const std::string& bytes);
    // A file no form gives back is only shown, with the reason.
    void ShowWhetherKept();
    std::string EditorText() const;
    bool ChangedOnDisc() const;
    // Writes the notes as the target, or offers another file where they cannot be written.
    bool SaveTo(const std::string& target);
    // True when the form holds every character of the notes, or the user has it made UTF-8.
    bool MayHoldText(const std::string& target, TTextFileForm& form);
    // SaveWritten, SaveFailed or SaveDiscFull; the window is over the target once written.
    int WriteTo(const std::string& target, const TTextFile& as);
    bool OfferSaveAs(const std::string& heading, const std::string& why);
    bool SaveAs();

    std::string path_;
    QPlainTextEdit* editor_;
    QLabel* notKept_;
    // The file as read or last written here: its form and its lines' own ends.
    TTextFile file_;
    // What the file held when it was read or last written here.
    std::size_t seenSize_ = 0;
    std::size_t seenHash_ = 0;
    bool programEnding_ = false;
};
