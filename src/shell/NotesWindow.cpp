/*
 * Edits one plain text file per window. Open reads and decodes the file, and the window remembers
 * its form, size and hash, so that a save can keep the form and notice changes by other programs.
 * SaveNotes checks the disc, SaveTo checks the target and the characters, and WriteTo encodes,
 * writes and updates what is remembered. A target that cannot be written leads through OfferSaveAs
 * and SaveAs back to SaveTo with another name. The windows also enter themselves in a shared list,
 * by which Showing finds them.
 */
#include "NotesWindow.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include <QCloseEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QStringList>
#include <QTextDocument>
#include <QVBoxLayout>

#include "FileDialogs.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "GeneralSwitch.h"
#include "InputFile.h"
#include "MessageBox.h"
#include "QtText.h"
#include "SafeFile.h"
#include "Win1252.h"

namespace fs = std::filesystem;

namespace {

// Notes are typed by hand: this is thousands of pages.
constexpr std::uint64_t MaxNotesFileBytes = std::uint64_t{16} << 20;

// The windows in the order they were opened.
std::vector<TNotesWindow*>& Windows() {
    // The list does not own the windows: the constructor adds each one and the destructor takes it
    // out.
    static std::vector<TNotesWindow*> windows;
    return windows;
}

struct TNotesRead {
    bool Read = false;
    int Error = 0; // why not, as the system says it
    std::string Bytes;
};

TNotesRead ReadNotesFile(const std::string& path) {
    TNotesRead read;
    // Cleared first, so that an error left by an earlier call is not reported as the reason for
    // this failure.
    errno = 0;
    read.Read = ReadWholeFile(path, read.Bytes, MaxNotesFileBytes);
    if (!read.Read) read.Error = errno;
    return read;
}

std::string WhyNotRead(int error) {
    switch (error) {
    case EFBIG:
        // The 16 MB repeats MaxNotesFileBytes (16 shifted left by 20, or 16,777,216 bytes); change
        // both together.
        return "It is larger than the notes editor takes (16 MB).";
    case ENOENT:
    case ENOTDIR:
        return "There is no such file.";
    case EACCES:
    case EPERM:
        return "You do not have permission to read it.";
    case EISDIR:
        return "It is a folder.";
    case EINVAL:
        return "It is a pipe or a device, not a file.";
    default:
        return std::string("It could not be read: ") + std::strerror(error) + ".";
    }
}

QString TitleOf(const std::string& path) {
    // The path ending in plan.txt gives "plan.txt - Notes".
    return PathToQString(fs::path(path).filename().string()) + " - Notes";
}

// Good only for comparing within one run: std::hash may give other values in the next one, so the
// result must not be stored in a file.
std::size_t HashOf(const std::string& bytes) {
    return std::hash<std::string>{}(bytes);
}

} // namespace

// The window has no parent and deletes itself when closed, so it must be made with new, and a
// pointer to it must not be used after it has closed.
TNotesWindow::TNotesWindow(const std::string& path)
    : QWidget(nullptr, Qt::Window), path_(path), editor_(new QPlainTextEdit(this)),
      notKept_(new QLabel(this)) {
    setObjectName("TNotesWindow");
    setAttribute(Qt::WA_DeleteOnClose);
    // Exit asks every notes window first: none keeps the program running after its main window.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(TitleOf(path));
    editor_->setObjectName("NotesEdit");
    // Notes are plain text laid out in columns, as a text editor shows them.
    editor_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    notKept_->setObjectName("NotKeptLabel");
    notKept_->setWordWrap(true);
    notKept_->setMargin(6);
    notKept_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(notKept_);
    layout->addWidget(editor_);
    auto* save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, this, [this] { SaveNotes(); });
    resize(560, 420);
    Windows().push_back(this);
}

TNotesWindow::~TNotesWindow() {
    std::erase(Windows(), this);
}

TNotesWindow* TNotesWindow::Open(const std::string& path) {
    // The file is read before the window is made, so a failed read leaves no empty window behind.
    // The window is returned unshown, and the caller has to show it.
    const TNotesRead read = ReadNotesFile(path);
    if (!read.Read) {
        ShowTaskMessage("Cannot Open File",
                        "The file [" + FileNameText(path) +
                            "] cannot be opened in the notes editor." + "\r\r" +
                            WhyNotRead(read.Error),
                        true, mbOK, mtWarning);
        return nullptr;
    }
    auto* window = new TNotesWindow(path);
    window->ShowFileBytes(read.Bytes);
    return window;
}

void TNotesWindow::ShowFileBytes(const std::string& bytes) {
    file_ = DecodeTextFile(bytes);
    editor_->setPlainText(QString::fromStdString(file_.Text));
    // Taken from the raw bytes rather than the decoded text, so that ChangedOnDisc can compare
    // them with the file directly.
    seenSize_ = bytes.size();
    seenHash_ = HashOf(bytes);
    // The text just loaded counts as unchanged, so closing the window straight away asks nothing.
    editor_->document()->setModified(false);
    editor_->moveCursor(QTextCursor::End);
    ShowWhetherKept();
}

// NotKept is empty when the file can be written back in its own form; otherwise it holds the
// reason, which is shown above the text.
void TNotesWindow::ShowWhetherKept() {
    // Typing into a file no form gives back would be typing into notes that cannot be saved
    // over it: the window only shows it, and offers a copy in UTF-8.
    const bool kept = file_.NotKept.empty();
    editor_->setReadOnly(!kept);
    notKept_->setVisible(!kept);
    if (!kept)
        notKept_->setText(QString::fromStdString(
            "Read only: this file is shown but never written over. " + file_.NotKept +
            " Save (Ctrl+S) offers to save a copy in UTF-8."));
}

std::string TNotesWindow::EditorText() const {
    // The raw text keeps non-breaking spaces, which the plain text makes ordinary ones.
    QString text = editor_->document()->toRawText();
    // The raw text parts paragraphs and soft line breaks with two different Unicode separators.
    // Both become a newline, so the encoder sees one kind of line end.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text.toStdString();
}

bool TNotesWindow::IsModified() const {
    return editor_->document()->isModified();
}

void TNotesWindow::DiscardChanges() {
    // The text stays in the editor; only the mark goes, so that AskSaveChanges no longer asks.
    editor_->document()->setModified(false);
}

bool TNotesWindow::ChangedOnDisc() const {
    // Reads the whole file again and compares it with what was last read or written here. A
    // failure other than a vanished file counts as a change, so that SaveNotes asks before it
    // overwrites.
    std::string bytes;
    errno = 0;
    // A file taken away meanwhile holds nothing the save would lose.
    if (!ReadWholeFile(path_, bytes, MaxNotesFileBytes)) return errno != ENOENT;
    // The hash is worked out only when the sizes agree. It catches edits that keep the length,
    // such as 10 turned into 20.
    return bytes.size() != seenSize_ || HashOf(bytes) != seenHash_;
}

bool TNotesWindow::SaveNotes() {
    if (ChangedOnDisc()) {
        // The safe answer keeps both texts: the other program's in its file, the window's in
        // another one.
        const int answer = ShowTaskMessage(
            "File Changed",
            "The file [" + FileNameText(path_) +
                "] has been changed by another program since it was read " + "here." + "\r\r" +
                "Yes: save the notes of this window over it (its " + "other changes are lost)." +
                "\r" + "No: keep the file as the other program " +
                "left it, and save the notes of this window to another file." + "\r" +
                "Cancel: save nothing now.",
            true, mbYesNoCancel, mtWarning, mrNo);
        if (answer == mrNo) return SaveAs();
        // Anything but Yes or No saves nothing, and the false result also stops a close that was
        // waiting for the save.
        if (answer != mrYes) return false;
    }
    return SaveTo(path_);
}

bool TNotesWindow::SaveTo(const std::string& target) {
    // Only the window's own path is barred; the same notes may go to another path as a copy.
    if (target == path_ && !file_.NotKept.empty())
        return OfferSaveAs("File Not Written Over", FileNameText(target) + "\r" + file_.NotKept +
                                                        " (It is never written over.)");
    if (IsReadOnlyFile(target))
        return OfferSaveAs("File is Read Only",
                           FileNameText(target) + "\r" +
                               "is set as Read Only. (You cannot save to it.)");
    // The form is changed on a copy, so a refused or failed save leaves file_ as it was.
    TTextFile as = file_;
    // A copy of a file no form gives back is UTF-8, which holds whatever the window shows.
    if (!file_.NotKept.empty()) as.Form = {TTextEncoding::Utf8, false, file_.Form.LineEnd};
    // This may switch the copy's form to UTF-8. A refusal ends the save without offering another
    // file.
    if (!MayHoldText(target, as.Form)) return false;
    const int status = WriteTo(target, as);
    if (status == SaveWritten) return true;
    return OfferSaveAs("Cannot Save File",
                       std::string(status == SaveDiscFull ? "Disc Full: " : "") +
                           "Cannot save notes file" + "\r\r" + FileNameText(target));
}

bool TNotesWindow::MayHoldText(const std::string& target, TTextFileForm& form) {
    // The form is both input and result: it stays as it is when every character fits, and turns to
    // UTF-8 only when the user agrees.
    const std::string notHeld = CharactersNotHeld(EditorText(), form.Encoding);
    if (notHeld.empty()) return true;
    QStringList characters;
    // Taken by whole code points, so a character that needs two UTF-16 units, such as an emoji, is
    // listed once and not as two halves.
    for (char32_t c : QString::fromStdString(notHeld).toUcs4())
        characters << QString::fromUcs4(&c, 1);
    const int answer = ShowTaskMessage(
        "Characters Windows-1252 Cannot Hold",
        "The file [" + FileNameText(target) +
            "] is written in Windows-1252, which has no place for " +
            "these characters of the notes: " +
            Utf8ToShownText(characters.join(' ').toStdString()) + "\r\r" +
            "Yes: save the file in UTF-8, which holds every character (a program that " +
            "reads it as Windows-1252 shows those characters wrongly)." + "\r" +
            "No: save nothing now (the notes stay in the window).",
        true, mbYesNo, mtConfirmation, mrNo);
    if (answer != mrYes) return false;
    form = {TTextEncoding::Utf8, false, form.LineEnd};
    return true;
}

int TNotesWindow::WriteTo(const std::string& target, const TTextFile& as) {
    const std::string bytes = EncodeTextFile(EditorText(), as);
    // What the window remembers changes only after a successful write, so after a failure the
    // notes still count as unsaved.
    const int status = SaveFileBytes(target, bytes);
    if (status != SaveWritten) return status;
    // The lines as now written, in the form chosen (a UTF-8 file left all ASCII stays UTF-8).
    file_ = DecodeTextFile(bytes);
    file_.Form = as.Form;
    // Judged anew from the bytes just written, so a read-only window can become editable once its
    // copy is saved.
    ShowWhetherKept();
    // Without the new size and hash, the next save would take this one for another program's
    // change.
    seenSize_ = bytes.size();
    seenHash_ = HashOf(bytes);
    if (target != path_) {
        // After a save to another file the window belongs to that file, and later saves go there.
        path_ = target;
        setWindowTitle(TitleOf(target));
    }
    editor_->document()->setModified(false);
    return status;
}

// True only when the user agreed and the notes were really written. SaveAs can end up here again
// if the next target fails too, so this goes on until a save works or the user gives up.
bool TNotesWindow::OfferSaveAs(const std::string& heading, const std::string& why) {
    // The notes stay in the window whatever the answer: only another file can take them now.
    return ShowTaskMessage(heading, why + "\r\r" + "Do you want to save the notes to another file?",
                           true, mbYesNo, mtWarning) == mrYes &&
           SaveAs();
}

bool TNotesWindow::SaveAs() {
    TFileDialogSpec spec;
    spec.Title = "Save Notes File As";
    spec.FilterList = "Notes file  (*.txt)|*.txt|Any file (*.*)|*.*";
    spec.DefaultExtension = KindsTable.Extension[KindNotes];
    const fs::path current(path_);
    // The file's own folder is suggested while it exists, and the usual notes folder otherwise.
    spec.Folder = FolderOrDriveExists(current.parent_path().string())
                      ? current.parent_path().string()
                      : DataPaths[KindNotes];
    spec.FileName = current.filename().string();
    const std::string target = AskSaveFileName(this, spec);
    // An empty name means that no file was chosen, and nothing is saved.
    return !target.empty() && SaveTo(target);
}

// True means that the window may close, not that the notes were saved: No gives true as well.
// After Yes the result is that of the save, so a failed save keeps the window open.
bool TNotesWindow::AskSaveChanges() {
    if (!IsModified()) return true;
    const std::string heading = "Save Notes";
    const std::string text =
        "The notes in [" + FileNameText(path_) + "] have been changed.\r\rSave them?";
    // Nobody is at an automatic run to answer: the notes are left unsaved, as documents are.
    TGenSwitch& gen = TGenSwitch::Instance();
    if (gen.Unattended) {
        gen.NoteNotAsked(heading, text, mrNo);
        return true;
    }
    const int answer = ShowTaskMessage(heading, text, true, mbYesNoCancel, mtConfirmation);
    if (answer == mrNo) return true;
    return answer == mrYes && SaveNotes();
}

TNotesWindow* TNotesWindow::Showing(const std::string& path) {
    // Closed windows stay in the list until their deletion, so hidden ones are passed over. Paths
    // are compared as text and must be spelled as they were given to Open.
    for (TNotesWindow* notes : Windows())
        if (notes->isVisible() && notes->path_ == path) return notes;
    return nullptr;
}

std::vector<TNotesWindow*> TNotesWindow::AllShowing() {
    // The result is a list of its own, so a caller can close windows while going through it,
    // although each destructor shortens the shared list.
    std::vector<TNotesWindow*> shown;
    for (TNotesWindow* notes : Windows())
        if (notes->isVisible()) shown.push_back(notes);
    return shown;
}

void TNotesWindow::CloseAtProgramEnd() {
    // Makes closeEvent skip its question, so the caller must have dealt with unsaved notes before.
    programEnding_ = true;
    close();
}

void TNotesWindow::closeEvent(QCloseEvent* event) {
    if (!programEnding_ && !AskSaveChanges()) {
        // An ignored event keeps the window and its notes; an accepted one leads to its deletion.
        event->ignore();
        return;
    }
    event->accept();
}
