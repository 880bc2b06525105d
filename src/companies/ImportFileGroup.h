#pragma once

// What both price import dialogs show: the " Select file " group (the folder, the files of it
// with the extension, Browse), the preview of a file's first lines and the price range lists.

#include <string>

#include <QGroupBox>

#include "DialogFields.h"

class QComboBox;
class QDialog;
class QLabel;
class QLayout;
class QListWidget;
class QPushButton;

class TImportFileGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TImportFileGroup(QWidget* parent = nullptr);

    QListWidget* FileBox() const { return fileBox_; }
    QPushButton* BrowseBtn() const { return browseBtn_; }

    // "&View..." beside Browse, enabled while a file is chosen.
    QPushButton* AddViewButton();

    // The companies data folder and "csv" when not set yet; no file chosen.
    void Start();
    // The files of the folder with the extension, the chosen one selected.
    void FillFileList();
    // Asks for a file; on OK the folder, extension and name are taken and the list refilled.
    // Cancel gives the list the focus and returns false.
    bool Browse(const std::string& filters);
    // The full path of the chosen file; empty when none is chosen.
    std::string Path() const;

    std::string Folder;
    std::string Extension;
    std::string FileName;

signals:
    // A file of the list was selected; FileName holds it.
    void FileChosen();

private:
    QLabel* pathLabel_;
    QListWidget* fileBox_;
    QPushButton* browseBtn_;
    QPushButton* viewBtn_ = nullptr;
};

// The file's first 50 lines, and a note when more follow.
QString ImportFilePreview(const std::string& path);

class QPlainTextEdit;
// A read-only, unwrapped box in the fixed font, six lines tall at least: the file's lines and
// the rows read, column for column.
QPlainTextEdit* MakePreviewBox(const char* name);

// The two previews side by side: the file's lines under the count of them, and the rows read
// ("OutputBox") under the count of entries to copy.
struct TImportPreviews {
    QPlainTextEdit* Input;
    QPlainTextEdit* Output;
    QLabel* ImportFileLines;
    QLabel* EntriesToCopy;
};
TImportPreviews MakeImportPreviews(const char* inputName);
// An import dialog's layout: its top part, the previews under it taking the room left, and the
// OK, Cancel and Help row; Help shows the dialog's help topic.
void PlaceImportDialog(QDialog* dialog, QLayout* top, const TImportPreviews& previews,
                       const TDialogButtons& buttons);

// The eight range captions, codes -4..3 (item index = code + 4).
constexpr int LowestRangeCode = -4;
void FillRangeList(QComboBox* list);
