/*
 * Lets the user choose an import file, from a list of one folder's files or through a file dialog,
 * and builds the previews and layout that stand around that choice. Folder, Extension and FileName
 * are the shared state: Start fills in what is missing, a selection or Browse changes them, and
 * Path joins folder and name. A selection in the list is told by FileChosen, while Browse tells
 * its caller by returning true and emits nothing. FillFileList reads all three, so they must be
 * set before it runs.
 */
#include "ImportFileGroup.h"

#include <filesystem>

#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "BrowseFolder.h"
#include "CompaniesDialogKit.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "HelpTopic.h"
#include "Numbers.h"
#include "QtText.h"

namespace {

constexpr int ShownLines = 50;

} // namespace

TImportFileGroup::TImportFileGroup(QWidget* parent) : QGroupBox(" Select file ", parent) {
    pathLabel_ = new QLabel;
    pathLabel_->setObjectName("LPath");
    fileBox_ = new QListWidget;
    fileBox_->setObjectName("FileBox");
    fileBox_->setMinimumWidth(fileBox_->fontMetrics().averageCharWidth() * 30);
    KeepEnterIn(fileBox_);
    browseBtn_ = MakeDialogButton(this, "BrowseBtn", "&Browse...");
    auto* grid = new QGridLayout(this);
    grid->addWidget(pathLabel_, 0, 0, 1, 2);
    grid->addWidget(fileBox_, 1, 0, 1, 2);
    grid->addWidget(browseBtn_, 2, 0);
    // Taking the focus makes the first file current without choosing it: only a selection counts.
    connect(fileBox_, &QListWidget::itemSelectionChanged, this, [this] {
        // An emptied selection keeps the last FileName. The name is stored before FileChosen goes
        // out, since receivers read it from there.
        const QList<QListWidgetItem*> chosen = fileBox_->selectedItems();
        if (chosen.isEmpty()) return;
        FileName = PathFromQString(chosen.front()->text());
        if (viewBtn_) viewBtn_->setEnabled(true);
        emit FileChosen();
    });
}

QPushButton* TImportFileGroup::AddViewButton() {
    viewBtn_ = MakeDialogButton(this, "ViewBtn", "&View...");
    // The cast holds because the constructor gives the group a QGridLayout.
    static_cast<QGridLayout*>(layout())->addWidget(viewBtn_, 2, 1);
    return viewBtn_;
}

// Folder and Extension survive from an earlier use, as they are filled only when empty. FileName
// is cleared before the list is filled, so that no row gets selected.
void TImportFileGroup::Start() {
    if (Folder.empty()) Folder = DataPaths[KindCompanies];
    if (Extension.empty()) Extension = "csv";
    FileName.clear();
    FillFileList();
    if (viewBtn_) viewBtn_->setEnabled(false);
}

void TImportFileGroup::FillFileList() {
    pathLabel_->setText(pathLabel_->fontMetrics().elidedText(
        PathToQString(Folder), Qt::ElideMiddle,
        std::max(fileBox_->width(), fileBox_->minimumWidth())));
    pathLabel_->setToolTip(PathToQString(Folder));
    // Without the blocker, selecting a row below would run the selection handler and emit
    // FileChosen though the user chose nothing.
    const QSignalBlocker block(fileBox_);
    fileBox_->clear();
    for (const std::string& name : FilesWithExtension(Folder, Extension)) {
        fileBox_->addItem(PathToQString(name));
        if (name == FileName) fileBox_->setCurrentRow(fileBox_->count() - 1);
    }
}

bool TImportFileGroup::Browse(const std::string& filters) {
    std::string path;
    if (!ChooseFileToOpen(path, "Select import file", Folder, filters, window())) {
        fileBox_->setFocus();
        return false;
    }
    const std::filesystem::path chosen(path);
    Folder = chosen.parent_path().string();
    // The name is set before the refill, which selects the row equal to it.
    FileName = chosen.filename().string();
    // The whole extension: cut to three letters it would list other files, not the one chosen.
    Extension = ExtNoDot(FileName);
    // Left empty, the extension would count as not set, and the next Start would turn it into
    // "csv".
    if (Extension.empty()) Extension = "*";
    FillFileList();
    if (viewBtn_) viewBtn_->setEnabled(true);
    return true;
}

std::string TImportFileGroup::Path() const {
    return FileName.empty() ? std::string() : AddBackslash(Folder) + FileName;
}

QPlainTextEdit* MakePreviewBox(const char* name) {
    auto* box = new QPlainTextEdit;
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    box->setMinimumHeight(box->fontMetrics().lineSpacing() * 6);
    KeepEnterIn(box);
    return box;
}

// The widgets have no parent yet; the dialog comes to own them when PlaceImportDialog puts them in
// its layout.
TImportPreviews MakeImportPreviews(const char* inputName) {
    TImportPreviews previews{MakePreviewBox(inputName), MakePreviewBox("OutputBox"), new QLabel,
                             new QLabel};
    previews.ImportFileLines->setObjectName("LImportFileLines");
    previews.EntriesToCopy->setObjectName("LEntriesToCopy");
    return previews;
}

void PlaceImportDialog(QDialog* dialog, QLayout* top, const TImportPreviews& previews,
                       const TDialogButtons& buttons) {
    auto* grid = new QGridLayout;
    grid->addWidget(previews.ImportFileLines, 0, 0);
    grid->addWidget(previews.Input, 1, 0);
    grid->addWidget(previews.EntriesToCopy, 0, 1);
    grid->addWidget(previews.Output, 1, 1);
    QHBoxLayout* buttonRow = ButtonRow(buttons);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(top);
    layout->addLayout(grid, 1);
    layout->addLayout(buttonRow);
    // The topic number is read at the click, so the property may be set after this call; without
    // it the number is 0.
    QObject::connect(buttons.Help, &QPushButton::clicked, dialog,
                     [dialog] { ShowHelpTopic(dialog->property("HelpContext").toInt()); });
}

QString ImportFilePreview(const std::string& path) {
    // One line more than is shown tells whether the file goes on: 50 lines are shown as they are,
    // 51 give the first 50, an empty line and the note.
    QStringList shown = OutsideFileLines(path, ShownLines + 1);
    if (shown.size() > ShownLines) {
        shown = shown.mid(0, ShownLines);
        shown << QString() << QStringLiteral("[First %1 lines only shown]").arg(ShownLines);
    }
    return shown.join(QLatin1Char('\n'));
}

void FillRangeList(QComboBox* list) {
    list->clear();
    // The order fixes the meaning of an item's index: code -4 is item 0, code 0 is item 4 and code
    // 3 is item 7.
    for (int code = LowestRangeCode; code <= 3; ++code) {
        std::string sample;
        ScaleSampleText(code, sample);
        list->addItem(ToQString(sample));
    }
}
