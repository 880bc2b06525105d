// The backup dialog's controls, its showing, the kinds chosen and the list of files.

#include "BackupDialog.h"

#include <filesystem>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include "DesktopFonts.h"
#include "DialogFields.h"
#include "EditKeys.h"
#include "FileUtil.h"
#include "Folders.h"
#include "QtText.h"
#include "WindowPlace.h"
#include "Win1252.h"

namespace {

QString PathText(const std::string& path) {
    return PathToQString(path);
}

// The description is what the user sees in the filter list; the mask is stored with it and used to
// search the folder.
struct TFilterEntry {
    const char* Description;
    const char* Mask;
};

// Gives the file types offered when restoring a kind, with the current format first because the
// first entry is preselected. Two entries may share a mask, as the two for *.ac5 do, and then list
// the same files.
std::vector<TFilterEntry> RestoreFilters(int kind) {
    switch (kind) {
    case BackupPortfolio:
        return {{"Portfolio files  (*.ac7)", "*.ac7"},
                {"Old QNT3/BW5 files  (*.ac6)", "*.ac6"},
                {"Old QNT2/BW4 files  (*.ac5)", "*.ac5"},
                {"Old QNT/BW3 files  (*.ac5)", "*.ac5"},
                {"Old BW2 files  (*.ac4)", "*.ac4"}};
    case BackupCompanies:
        return {{"Companies file  (*.oc1)", "*.oc1"},     {"BW6 / BW6+ files  (*.pr7)", "*.pr7"},
                {"Old QNT3/BW5 files  (*.pr6)", "*.pr6"}, {"Old QNT2/BW4 files  (*.pr5)", "*.pr5"},
                {"Old QNT/BW3 files  (*.pr5)", "*.pr5"},  {"Old BW2/RV files  (*.pr4)", "*.pr4"}};
    case BackupBank:
        return {{"Bank files  (*.ba3)", "*.ba3"},
                {"Old QNT3/BW5 files  (*.ba2)", "*.ba2"},
                {"Old QNT2/BW4 files  (*.ba1)", "*.ba1"},
                {"Old QNT/BW files  (*.ba1)", "*.ba1"}};
    default:
        // The other kinds have no choice of type. Their empty list disables the filter box, and
        // BuildFileList then uses the kind's standard masks.
        return {};
    }
}

// Indexed by the kind number, so the order must follow the numbering of the kinds.
constexpr std::array<const char*, BackupKindCount> KindNames = {"Port", "Bank", "Comp", "Note",
                                                                "Down", "Opts", "Misc"};

// Builds the object name of a kind's button: prefix "Back" with the first kind gives
// "BackPortBox". A kind out of range makes at() throw.
QString Name(const char* prefix, int kind) {
    return QString::fromLatin1(prefix) + QString::fromLatin1(KindNames.at(size_t(kind))) +
           QStringLiteral("Box");
}

} // namespace

// The font is set before the controls are built, because some of their sizes are worked out from
// its metrics. Paths, ticks and the file list are filled in later, on the first showing.
TBackupDlg::TBackupDlg(QWidget* parent, bool restoreMode)
    : QDialog(parent), RestoreMode(restoreMode) {
    setObjectName(QStringLiteral("TBackupDlg"));
    ApplyClassicFont(*this);
    BuildControls();
}

TBackupDlg::~TBackupDlg() {
    // The child fields are deleted by the base class after this body has run. They are
    // disconnected first, so that a field losing the focus on the way out cannot call a slot of an
    // object already half destroyed.
    DisconnectFields(this);
}

// Creates the controls for both modes, lays them out and connects them last. Whatever depends on
// the mode, such as titles and visibility, is left to FormShow.
void TBackupDlg::BuildControls() {
    // Makes a group with a path field and its browse button. The group is returned, and the field
    // and button are handed back through the two reference parameters.
    auto pathRow = [this](const char* group, const char* edit, const char* button,
                          QLineEdit*& field, QPushButton*& browse) {
        auto* box = new QGroupBox(this);
        box->setObjectName(QString::fromLatin1(group));
        field = new QLineEdit(box);
        field->setObjectName(QString::fromLatin1(edit));
        field->setMinimumWidth(field->fontMetrics().averageCharWidth() * 56);
        browse = new QPushButton(QStringLiteral("&Browse..."), box);
        browse->setObjectName(QString::fromLatin1(button));
        auto* row = new QHBoxLayout(box);
        row->addWidget(field, 1);
        row->addWidget(browse);
        return box;
    };
    fromGroup_ = pathRow("FromGroup", "Path_From", "SelectFromBtn", pathFrom_, selectFromBtn_);
    toGroup_ = pathRow("ToGroup", "Path_To", "SelectToBtn", pathTo_, selectToBtn_);

    typeGroup_ = new QGroupBox(QStringLiteral(" File type "), this);
    typeGroup_->setObjectName(QStringLiteral("FileTypeGroup"));
    auto* typeLayout = new QVBoxLayout(typeGroup_);
    typeLayout->addWidget(BuildKindBoxes());
    lFilter_ = new QLabel(QStringLiteral("&List files of type:"), typeGroup_);
    lFilter_->setObjectName(QStringLiteral("LFilter"));
    filterComboBox_ = new QComboBox(typeGroup_);
    filterComboBox_->setObjectName(QStringLiteral("FilterComboBox"));
    filterComboBox_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lFilter_->setBuddy(filterComboBox_);
    typeLayout->addWidget(lFilter_);
    typeLayout->addWidget(filterComboBox_);
    typeLayout->addStretch(1);

    fileBox_ = new QListWidget(this);
    fileBox_->setObjectName(QStringLiteral("FileBox"));
    // In this mode a plain click switches one file on or off and leaves the others as they are.
    fileBox_->setSelectionMode(QAbstractItemView::MultiSelection);
    fileBox_->setMinimumSize(240, 200);
    allFilesBox_ = new QCheckBox(QStringLiteral("All &files"), this);
    allFilesBox_->setObjectName(QStringLiteral("AllFilesBox"));
    lSelected_ = new QLabel(this);
    lSelected_->setObjectName(QStringLiteral("LSelected"));
    lSelected_->setAlignment(Qt::AlignRight);
    lFileSizes_ = new QLabel(this);
    lFileSizes_->setObjectName(QStringLiteral("LFileSizes"));
    lFileSizes_->setAlignment(Qt::AlignRight);
    // Names of the kind that are not the user's own files are never offered: they are shown
    // apart, with why, so the user sees what the folder holds and that it stays behind.
    lLeftOut_ = new QLabel(QStringLiteral("Left out, not copied:"), this);
    lLeftOut_->setObjectName(QStringLiteral("LLeftOut"));
    // A name longer than the box is wide is wrapped, even within a word, so every line is read
    // whole; its further lines are indented under the first.
    leftOutBox_ = new QTextEdit(this);
    leftOutBox_->setObjectName(QStringLiteral("LeftOutBox"));
    leftOutBox_->setReadOnly(true);
    leftOutBox_->setFocusPolicy(Qt::NoFocus);
    leftOutBox_->setLineWrapMode(QTextEdit::WidgetWidth);
    leftOutBox_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    leftOutBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Four lines whole, then a scroll bar.
    leftOutBox_->setMaximumHeight(leftOutBox_->fontMetrics().lineSpacing() * 4 +
                                  static_cast<int>(2 * leftOutBox_->document()->documentMargin()) +
                                  2 * leftOutBox_->frameWidth() + 2);
    lLeftOut_->setBuddy(leftOutBox_);
    // Both stay hidden until ShowLeftOut has something to put in them.
    lLeftOut_->hide();
    leftOutBox_->hide();
    auto* listColumn = new QGridLayout;
    listColumn->addWidget(fileBox_, 0, 0, 1, 2);
    listColumn->addWidget(allFilesBox_, 1, 0);
    listColumn->addWidget(lSelected_, 1, 1);
    listColumn->addWidget(lFileSizes_, 2, 1);
    listColumn->addWidget(lLeftOut_, 3, 0, 1, 2);
    listColumn->addWidget(leftOutBox_, 4, 0, 1, 2);

    overwriteBox_ = new QCheckBox(QStringLiteral("O&verwrite existing files"), this);
    overwriteBox_->setObjectName(QStringLiteral("OverwriteBox"));
    askOverwriteBox_ = new QCheckBox(QStringLiteral("A&sk before overwriting"), this);
    askOverwriteBox_->setObjectName(QStringLiteral("AskOverwriteBox"));
    lCopying_ = new QLabel(this);
    lCopying_->setObjectName(QStringLiteral("LCopying"));
    lCopied_ = new QLabel(this);
    lCopied_->setObjectName(QStringLiteral("LCopied"));
    lCopying_->hide();
    lCopied_->hide();

    okBtn_ = new QPushButton(QStringLiteral("OK"), this);
    okBtn_->setObjectName(QStringLiteral("OKBtn"));
    okBtn_->setDefault(true);
    cancelBtn_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelBtn_->setObjectName(QStringLiteral("CancelBtn"));
    helpBtn_ = new QPushButton(QStringLiteral("&Help"), this);
    helpBtn_->setObjectName(QStringLiteral("HelpBtn"));

    auto* middle = new QHBoxLayout;
    middle->addWidget(typeGroup_);
    middle->addLayout(listColumn, 1);
    auto* options = new QGridLayout;
    options->addWidget(overwriteBox_, 0, 0);
    options->addWidget(askOverwriteBox_, 1, 0);
    options->addWidget(lCopying_, 0, 1);
    options->addWidget(lCopied_, 1, 1);
    options->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okBtn_);
    buttons->addWidget(cancelBtn_);
    buttons->addWidget(helpBtn_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fromGroup_);
    layout->addLayout(middle, 1);
    layout->addWidget(toGroup_);
    layout->addLayout(options);
    layout->addLayout(buttons);

    connect(pathFrom_, &QLineEdit::editingFinished, this, &TBackupDlg::Path_FromExit);
    connect(pathTo_, &QLineEdit::editingFinished, this, &TBackupDlg::Path_ToExit);
    // Enter checks the path as leaving the field does, then moves on to OK unless the field is
    // empty.
    OnEnter(pathFrom_, [this] {
        Path_FromExit();
        if (!pathFrom_->text().isEmpty()) SetFocusSafe(okBtn_);
    });
    OnEnter(pathTo_, [this] {
        Path_ToExit();
        if (!pathTo_->text().isEmpty()) SetFocusSafe(okBtn_);
    });
    connect(selectFromBtn_, &QPushButton::clicked, this, &TBackupDlg::SelectFromBtnClick);
    connect(selectToBtn_, &QPushButton::clicked, this, &TBackupDlg::SelectToBtnClick);
    // This signal also comes when the program changes the selection, which is why FileBoxClick
    // looks at Busy. The clicked and activated signals used for the boxes below come from the user
    // alone, so setting those boxes in code does not run their handlers.
    connect(fileBox_, &QListWidget::itemSelectionChanged, this, &TBackupDlg::FileBoxClick);
    connect(allFilesBox_, &QCheckBox::clicked, this, &TBackupDlg::AllFilesBoxClick);
    connect(filterComboBox_, &QComboBox::activated, this, &TBackupDlg::FilterComboBoxChange);
    connect(overwriteBox_, &QCheckBox::clicked, this, &TBackupDlg::OverwriteBoxClick);
    connect(okBtn_, &QPushButton::clicked, this, &TBackupDlg::OKBtnClick);
    connect(cancelBtn_, &QPushButton::clicked, this, &TBackupDlg::CancelBtnClick);
    connect(helpBtn_, &QPushButton::clicked, this, &TBackupDlg::HelpBtnClick);
}

// Builds two panels with the same kinds: check boxes for a backup, which can take several, and
// radio buttons for a restore, which takes one. FormShow shows the panel that fits the mode. The
// radio buttons exclude one another because they share a parent.
QWidget* TBackupDlg::BuildKindBoxes() {
    auto* panels = new QWidget(this);
    auto* stack = new QVBoxLayout(panels);
    stack->setContentsMargins(0, 0, 0, 0);
    backPanel_ = new QWidget(panels);
    backPanel_->setObjectName(QStringLiteral("BackPanel"));
    restPanel_ = new QWidget(panels);
    restPanel_->setObjectName(QStringLiteral("RestPanel"));
    auto* back = new QVBoxLayout(backPanel_);
    auto* rest = new QVBoxLayout(restPanel_);
    back->setContentsMargins(0, 0, 0, 0);
    rest->setContentsMargins(0, 0, 0, 0);
    back->setSpacing(2);
    rest->setSpacing(2);
    for (int kind = 0; kind < BackupKindCount; ++kind) {
        const QString caption = QString::fromLatin1(BackupKindCaption(kind));
        auto* box = new QCheckBox(caption, backPanel_);
        box->setObjectName(Name("Back", kind));
        // The kind is captured by value, as the loop variable is gone by the time the box is
        // clicked.
        connect(box, &QCheckBox::clicked, this, [this, kind] { BackKindBoxClick(kind); });
        back->addWidget(box);
        backBoxes_.at(size_t(kind)) = box;
        auto* radio = new QRadioButton(caption, restPanel_);
        radio->setObjectName(Name("Rest", kind));
        connect(radio, &QRadioButton::clicked, this, [this, kind] { RestKindBoxClick(kind); });
        rest->addWidget(radio);
        restBoxes_.at(size_t(kind)) = radio;
    }
    backBoxes_[BackupMisc]->setToolTip(
        QStringLiteral("Copy RPI and CPI data, Screens, WebPages, WatchDog files"));
    restBoxes_[BackupMisc]->setToolTip(
        QStringLiteral("Restore RPI and CPI data, Screens, WebPages, WatchDog files"));
    backAllBox_ = new QCheckBox(QStringLiteral("All typ&es"), backPanel_);
    backAllBox_->setObjectName(QStringLiteral("BackAllBox"));
    connect(backAllBox_, &QCheckBox::clicked, this, &TBackupDlg::BackAllBoxClick);
    back->addSpacing(6);
    back->addWidget(backAllBox_);
    stack->addWidget(backPanel_);
    stack->addWidget(restPanel_);
    return panels;
}

void TBackupDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog gets a show event each time it is shown. The set-up runs for the first one only, so
    // later ones keep the user's choices.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

// Sets titles, ticks and paths for the mode, then lists the files. Busy is held while the controls
// are filled and must be released before BuildFileList, which does nothing while it is set.
void TBackupDlg::FormShow() {
    Busy = true;
    const QString word = QString::fromStdString(ModeWord());
    setWindowTitle(word + QStringLiteral(" files"));
    fromGroup_->setTitle(QStringLiteral(" ") + word + QStringLiteral(" files from "));
    toGroup_->setTitle(QStringLiteral(" ") + word + QStringLiteral(" files to "));
    setProperty("helpContext", RestoreMode ? 1056 : 1055);
    lFilter_->setVisible(RestoreMode);
    filterComboBox_->setVisible(RestoreMode);
    backPanel_->setVisible(!RestoreMode);
    restPanel_->setVisible(RestoreMode);
    if (RestoreMode) {
        // The kind must be chosen first: both the filter and the target folder are worked out from
        // it.
        restBoxes_[BackupPortfolio]->setChecked(true);
        // If the backup folder cannot be reached the path is left empty, and so is the file list.
        FromPath = FolderOrDriveExists(BackupPath) ? BackupPath : std::string();
        ApplyRestoreFilter();
        ApplyRestoreTarget();
        pathFrom_->setToolTip(QStringLiteral("Copy files from this path (eg: a:\\)"));
        pathTo_->setToolTip(QStringLiteral("Copy files to this path"));
    } else {
        // If the bank, companies, notes and miscellaneous files share the portfolio's folder,
        // everything is ticked to begin with. If one of the four lies elsewhere, or the companies
        // folder is not set, only the portfolio kind is.
        const std::string first = BackupKindFolder(BackupPortfolio);
        bool allSame = !BackupKindFolder(BackupCompanies).empty();
        for (int kind : {BackupBank, BackupCompanies, BackupNotes, BackupMisc})
            allSame = allSame && BackupKindFolder(kind) == first;
        for (int kind = 0; kind < BackupKindCount; ++kind)
            backBoxes_.at(size_t(kind))->setChecked(allSame || kind == BackupPortfolio);
        backAllBox_->setChecked(allSame);
        ApplyTickedKinds();
        ToPath = BackupPath;
        // A single kind whose folder is missing falls back to the root of its drive. With two or
        // more kinds FromPath holds a display text and not a folder, so it is not tested.
        if (TickedCount() < 2 && !FolderOrDriveExists(FromPath)) FromPath = DriveRoot(FromPath);
        pathFrom_->setToolTip(QStringLiteral("Copy files from this path"));
        pathTo_->setToolTip(QStringLiteral("Copy files to this path (eg: a:\\)"));
    }
    // The ticks at the start are remembered, to be put back when "All types" is unticked.
    for (int kind = 0; kind < BackupKindCount; ++kind)
        KindWasTicked.at(size_t(kind)) = backBoxes_.at(size_t(kind))->isChecked();
    pathFrom_->setText(PathText(FromPath));
    pathTo_->setText(PathText(ToPath));
    overwriteBox_->setChecked(true);
    askOverwriteBox_->setChecked(true);
    askOverwriteBox_->setEnabled(true);
    Busy = false;
    BuildFileList();
    okBtn_->setFocus();
    if (QWidget* main = ApplicationMainForm()) CentreOnMainForm(*main, *this);
}

int TBackupDlg::TickedCount() const {
    int n = 0;
    for (const QCheckBox* box : backBoxes_)
        n += box->isChecked() ? 1 : 0;
    return n;
}

// Falls back to the portfolio kind if no button is on, so callers get a valid kind in every case.
int TBackupDlg::RestoreKind() const {
    for (int kind = 0; kind < BackupKindCount; ++kind)
        if (restBoxes_.at(size_t(kind))->isChecked()) return kind;
    return BackupPortfolio;
}

// Lists the files of the chosen kinds afresh. The rows of the list, SourceFolders and sizes_ run
// in parallel: entry i of each belongs to the same file, so they must be cleared and extended
// together, and the list must not be sorted on its own.
void TBackupDlg::BuildFileList() {
    // Busy marks changes made by the program; calls that arrive meanwhile are dropped.
    if (Busy) return;
    Busy = true;
    fileBox_->clear();
    SourceFolders.clear();
    sizes_.clear();
    std::vector<std::string> leftOut;
    // Without a From folder nothing is searched, but the labels and the left-out box below are
    // still brought up to date.
    if (!FromPath.empty()) {
        std::vector<int> kinds;
        if (RestoreMode)
            kinds.push_back(RestoreKind());
        else
            for (int kind : BackupListOrder)
                if (backBoxes_.at(size_t(kind))->isChecked()) kinds.push_back(kind);
        for (int kind : kinds) {
            // One ticked kind is listed from the From folder, which the user may have chosen.
            const std::string folder =
                RestoreMode || TickedCount() == 1 ? FromPath : BackupKindFolder(kind);
            std::vector<std::string> masks = BackupKindMasks(kind);
            // The chosen file type replaces the kind's standard masks when restoring. A backup, or
            // a kind without filters, keeps them.
            if (RestoreMode && filterComboBox_->isEnabled() && filterComboBox_->count() > 0)
                masks = {filterComboBox_->currentData().toString().toStdString()};
            const TBackupListing listing = ListBackupFiles(folder, masks);
            for (const TListedFile& file : listing.Files) {
                fileBox_->addItem(PathText(TidyPathCase(file.Name)));
                // The name as the file system has it, whatever the list shows.
                fileBox_->item(fileBox_->count() - 1)
                    ->setData(Qt::UserRole, QByteArray::fromStdString(file.Name));
                SourceFolders.push_back(folder);
                // Kept for UpdateLabels, which can then add up sizes without going back to the
                // files.
                sizes_.push_back(CountedSize(file.Size));
            }
            for (const TLeftOutFile& file : listing.LeftOut)
                leftOut.push_back(FileNameText(file.Name) + ": " + file.Why);
        }
    }
    ShowLeftOut(leftOut);
    Busy = false;
    // A backup starts with all files selected, a restore with none, so that the user picks what is
    // to be brought back. SelectAll also refreshes the labels.
    allFilesBox_->setChecked(!RestoreMode);
    SelectAll(!RestoreMode);
}

void TBackupDlg::ShowLeftOut(const std::vector<std::string>& lines) {
    leftOutBox_->clear();
    QTextBlockFormat hanging;
    const int indent = leftOutBox_->fontMetrics().averageCharWidth() * 3;
    // The margin moves the whole paragraph in and the negative indent moves its first line back.
    // At an average character width of 7, wrapped lines start at 21 and the first at 0.
    hanging.setLeftMargin(indent);
    hanging.setTextIndent(-indent);
    QTextCursor cursor(leftOutBox_->document());
    for (size_t i = 0; i < lines.size(); ++i) {
        // A cleared document still has one empty block. The first line uses it; inserting a block
        // there would leave an empty line on top.
        if (i > 0)
            cursor.insertBlock(hanging);
        else
            cursor.setBlockFormat(hanging);
        cursor.insertText(PathText(lines[i]));
    }
    // The box's own cursor was carried along to the end by the insertions; the list is read from
    // its first line.
    leftOutBox_->moveCursor(QTextCursor::Start);
    lLeftOut_->setVisible(!lines.empty());
    leftOutBox_->setVisible(!lines.empty());
}

void TBackupDlg::SelectAll(bool on) {
    // Busy keeps FileBoxClick from taking these changes for the user's own and unticking "All
    // files". It is cleared here whatever it was before, so a caller must be done with its own use
    // of it.
    Busy = true;
    for (int i = 0; i < fileBox_->count(); ++i)
        fileBox_->item(i)->setSelected(on);
    Busy = false;
    UpdateLabels();
}

// Adds up the selected and the listed files by row. It relies on sizes_ having an entry for each
// row and must not run between clearing the one and the other.
void TBackupDlg::UpdateLabels() {
    std::uintmax_t selected = 0, total = 0;
    int count = 0;
    for (int i = 0; i < fileBox_->count(); ++i) {
        total += sizes_.at(size_t(i));
        if (!fileBox_->item(i)->isSelected()) continue;
        selected += sizes_.at(size_t(i));
        ++count;
    }
    lSelected_->setText(
        QStringLiteral("%1 of %2 files selected").arg(count).arg(fileBox_->count()));
    lFileSizes_->setText(QString::fromStdString(FileSizesText(selected, total)));
}

void TBackupDlg::FileBoxClick() {
    if (Busy) return;
    // Once the user changes the selection by hand "All files" no longer applies, even if every
    // file happens to be selected.
    allFilesBox_->setChecked(false);
    UpdateLabels();
}

void TBackupDlg::AllFilesBoxClick() {
    // Unticking leaves the selection as it is; the user goes on from there.
    if (allFilesBox_->isChecked()) SelectAll(true);
}

// The From folder follows the ticked kinds: one kind's own folder, or the normal folders.
void TBackupDlg::ApplyTickedKinds() {
    // With nothing ticked, FromPath keeps its last value.
    const int ticked = TickedCount();
    if (ticked == 1) {
        for (int kind = 0; kind < BackupKindCount; ++kind)
            if (backBoxes_.at(size_t(kind))->isChecked()) FromPath = BackupKindFolder(kind);
    } else if (ticked >= 2) {
        // A text for the field, not a path. With several kinds ticked BuildFileList takes each
        // kind's own folder instead, and the group is disabled below so that the text cannot be
        // edited.
        FromPath = "< Normal data paths >";
    }
    pathFrom_->setText(PathText(FromPath));
    fromGroup_->setEnabled(ticked < 2);
}

void TBackupDlg::BackKindBoxClick(int kind) {
    if (Busy) return;
    // While "All types" is ticked the remembered ticks are left alone, so they still hold the
    // choice made before it.
    if (!backAllBox_->isChecked())
        KindWasTicked.at(size_t(kind)) = backBoxes_.at(size_t(kind))->isChecked();
    // Follows the single boxes: on when the last kind is ticked, off as soon as one is not.
    backAllBox_->setChecked(TickedCount() == BackupKindCount);
    // Must come before the list is built, which reads the From folder set here.
    ApplyTickedKinds();
    BuildFileList();
}

void TBackupDlg::BackAllBoxClick() {
    if (Busy) return;
    Busy = true;
    // Ticking remembers each kind's tick before setting it, and unticking puts the remembered ones
    // back. With portfolio and bank ticked, switching this on and off again returns to those two.
    if (backAllBox_->isChecked()) {
        for (int kind = 0; kind < BackupKindCount; ++kind) {
            KindWasTicked.at(size_t(kind)) = backBoxes_.at(size_t(kind))->isChecked();
            backBoxes_.at(size_t(kind))->setChecked(true);
        }
    } else {
        for (int kind = 0; kind < BackupKindCount; ++kind)
            backBoxes_.at(size_t(kind))->setChecked(KindWasTicked.at(size_t(kind)));
    }
    Busy = false;
    ApplyTickedKinds();
    BuildFileList();
}

// Fills the filter box for the chosen kind, with the mask stored as the data of each entry.
// BuildFileList takes the mask from there, so the filter must be renewed before the list.
void TBackupDlg::ApplyRestoreFilter() {
    filterComboBox_->clear();
    for (const TFilterEntry& entry : RestoreFilters(RestoreKind()))
        filterComboBox_->addItem(QString::fromLatin1(entry.Description),
                                 QString::fromLatin1(entry.Mask));
    const bool any = filterComboBox_->count() > 0;
    if (any) filterComboBox_->setCurrentIndex(0);
    // A kind without filters leaves the box empty and disabled, which tells BuildFileList to
    // ignore it.
    filterComboBox_->setEnabled(any);
    lFilter_->setEnabled(any);
}

// Files are restored into the kind's own folder, never another: one that is missing is made
// at OK, when the user agrees (OKBtnClick).
void TBackupDlg::ApplyRestoreTarget() {
    ToPath = BackupKindFolder(RestoreKind());
    pathTo_->setText(PathText(ToPath));
}

// Filter first, then the list that uses it. The From folder stays as it is, since the backup is
// read from the same place whichever kind is chosen; only the target follows the kind.
void TBackupDlg::RestKindBoxClick(int) {
    ApplyRestoreFilter();
    BuildFileList();
    ApplyRestoreTarget();
}

void TBackupDlg::FilterComboBoxChange() {
    // If the folder cannot be reached the present list is kept.
    if (!FolderOrDriveExists(FromPath)) return;
    // BuildFileList clears "All files" when restoring, so its state is saved and applied to the
    // new list: either all its files are selected or none.
    const bool all = allFilesBox_->isChecked();
    BuildFileList();
    allFilesBox_->setChecked(all);
    SelectAll(all);
}

void TBackupDlg::OverwriteBoxClick() {
    // Allowing overwriting also turns the question back on, so the user has to switch it off
    // deliberately each time. When overwriting is not allowed the question has no purpose and its
    // box is disabled.
    if (overwriteBox_->isChecked()) askOverwriteBox_->setChecked(true);
    askOverwriteBox_->setEnabled(overwriteBox_->isChecked());
}
