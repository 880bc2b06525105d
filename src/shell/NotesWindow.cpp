#include "NotesWindow.h"

#include <filesystem>

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QVBoxLayout>

#include "InputFile.h"
#include "MessageBox.h"
#include "QtText.h"
#include "SafeFile.h"

namespace {

// Notes are typed by hand: this is thousands of pages.
constexpr std::uint64_t MaxNotesFileBytes = std::uint64_t{16} << 20;

// The file's text with its lines ended by LF, as the editor holds them.
QString ReadNotes(const std::string& path) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes, MaxNotesFileBytes)) return {};
    std::string text;
    text.reserve(bytes.size());
    for (char c : bytes)
        if (c != '\r') text.push_back(c);
    return ToQString(text);
}

std::string NotesBytes(const QString& text) {
    std::string bytes;
    for (char c : FromQString(text)) {
        if (c == '\n') bytes.push_back('\r');
        bytes.push_back(c);
    }
    return bytes;
}

} // namespace

TNotesWindow::TNotesWindow(const std::string& path)
    : QWidget(nullptr, Qt::Window), path_(path), editor_(new QPlainTextEdit(this)) {
    setObjectName("TNotesWindow");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(PathToQString(std::filesystem::path(path).filename().string()) + " - Notes");
    editor_->setObjectName("NotesEdit");
    // Notes are plain text laid out in columns, as a text editor shows them.
    editor_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor_->setPlainText(ReadNotes(path));
    editor_->document()->setModified(false);
    editor_->moveCursor(QTextCursor::End);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor_);
    auto* save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, this, [this] { SaveNotes(); });
    resize(560, 420);
}

bool TNotesWindow::IsModified() const {
    return editor_->document()->isModified();
}

void TNotesWindow::DiscardChanges() {
    editor_->document()->setModified(false);
}

bool TNotesWindow::SaveNotes() {
    if (!WriteFileSafely(path_, NotesBytes(editor_->toPlainText()))) {
        ShowTaskMessage("Cannot Save File", "Cannot save notes file\r\r" + path_, true, mbOK,
                        mtWarning);
        return false;
    }
    editor_->document()->setModified(false);
    return true;
}

TNotesWindow* TNotesWindow::Showing(const std::string& path) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* notes = qobject_cast<TNotesWindow*>(top);
            notes && notes->isVisible() && notes->path_ == path)
            return notes;
    return nullptr;
}

void TNotesWindow::CloseAtProgramEnd() {
    programEnding_ = true;
    close();
}

void TNotesWindow::closeEvent(QCloseEvent* event) {
    if (IsModified()) {
        const int answer = ShowTaskMessage(
            "Save Notes", "The notes in [" + path_ + "] have been changed.\r\rSave them?", true,
            programEnding_ ? mbYesNo : mbYesNoCancel, mtConfirmation);
        if (answer == mrCancel || (answer == mrYes && !SaveNotes() && !programEnding_)) {
            event->ignore();
            return;
        }
    }
    event->accept();
}
