/*
 * Runs a dialog that either adds codes to names or edits names to match codes, in one file or in
 * all files of a kind in its data folder. EditNames picks the mode and must be set before the
 * dialog is shown, because showEvent chooses texts, hints and notes from it. The widgets keep
 * kind_, folder_ and file_ up to date, and OKBtnClick passes kind and file to RunOverFiles. That
 * calls ProcessFile for each file, which raises a global request, opens the file and saves it if
 * it changed. The download source is a global too, borrowed while the dialog is visible and
 * restored on hiding.
 */
#include "AddCodesDialog.h"

#include <filesystem>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Companies.h"
#include "CompanySwitch.h"
#include "DataSources.h"
#include "DesktopFonts.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Gauges.h"
#include "Globals.h"
#include "HelpTopic.h"
#include "MessageBox.h"
#include "Portfolio.h"
#include "QtText.h"
#include "SwitchServices.h"
#include "TextCompare.h"
#include "WindowPlace.h"

namespace {

// ProcessFile passes over portfolio files with a lower version: version 4 is left alone, version 5
// is handled.
constexpr int OldestPortfolioVersionChanged = 5;
// The folder line shows about this many characters.
constexpr int FolderChars = 40;

QGroupBox* Group(QWidget* parent, const char* caption) {
    return new QGroupBox(QString::fromLatin1(caption), parent);
}

// Returns bare file names without the folder. The calls report errors through ec instead of
// throwing, so a folder that cannot be opened gives an empty list.
std::vector<std::string> FilesOfFolder(const std::string& folder, const std::string& extension) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Subfolders are passed over, even when their name ends in the wanted extension.
        if (!it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        if (SameTextNoCase(ExtNoDot(name), extension)) files.push_back(TidyPathCase(name));
    }
    // A directory iterator promises no order, so the names are sorted here, without regard to
    // case.
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        return CompareTextNoCase(a, b) < 0;
    });
    return files;
}

} // namespace

TAddCodesDlg::TAddCodesDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TAddCodesDlg"));
    auto* sourceGroup = Group(this, " Download source ");
    sourceBox_ = new QComboBox(sourceGroup);
    sourceBox_->setObjectName(QStringLiteral("SourceBox"));
    sourceBox_->setToolTip(QStringLiteral("Normal download source used for updating prices"));
    (new QVBoxLayout(sourceGroup))->addWidget(sourceBox_);
    auto* typeGroup = Group(this, " File type ");
    portBtn_ = new QRadioButton(QStringLiteral("&Portfolio files"), typeGroup);
    portBtn_->setObjectName(QStringLiteral("PortBtn"));
    compBtn_ = new QRadioButton(QStringLiteral("&Company files"), typeGroup);
    compBtn_->setObjectName(QStringLiteral("CompBtn"));
    auto* types = new QVBoxLayout(typeGroup);
    types->addWidget(portBtn_);
    types->addWidget(compBtn_);
    auto* selectGroup = Group(this, " Select ");
    folderLabel_ = new QLabel(selectGroup);
    folderLabel_->setObjectName(QStringLiteral("FolderLabel"));
    fileBox_ = new QComboBox(selectGroup);
    fileBox_->setObjectName(QStringLiteral("FileBox"));
    fileBox_->setMinimumContentsLength(16);
    allFilesBox_ = new QCheckBox(QStringLiteral("&All files"), selectGroup);
    allFilesBox_->setObjectName(QStringLiteral("AllFilesBox"));
    auto* select = new QFormLayout(selectGroup);
    select->addRow(folderLabel_);
    select->addRow(QStringLiteral("&File"), fileBox_);
    select->addRow(allFilesBox_);
    auto* noteGroup = Group(this, " Note ");
    // Both notes are created here because the mode is not yet known; showEvent shows the one that
    // fits.
    addNote_ = new QLabel(
        QStringLiteral("Securities without a code name are given the code name that the download "
                       "list holds for their name, so that their prices can be updated by code."),
        noteGroup);
    editNote_ = new QLabel(
        QStringLiteral("Securities with a code name are given the name that the download list "
                       "holds for that code."),
        noteGroup);
    auto* notes = new QVBoxLayout(noteGroup);
    for (QLabel* note : {addNote_, editNote_}) {
        note->setWordWrap(true);
        notes->addWidget(note);
    }
    auto* buttons = new QDialogButtonBox(this);
    // The action role neither accepts nor closes the dialog, so after one run the user can pick
    // another file and start again.
    okBtn_ = buttons->addButton(QStringLiteral("Add codes"), QDialogButtonBox::ActionRole);
    okBtn_->setObjectName(QStringLiteral("OKBtn"));
    QPushButton* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("CloseBtn"));
    QPushButton* help = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("HelpBtn"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(okBtn_, &QPushButton::clicked, this, &TAddCodesDlg::OKBtnClick);
    // The help number is read at the click, since showEvent sets it only after this connection is
    // made.
    connect(help, &QPushButton::clicked, this,
            [this] { ShowHelpTopic(property("helpContext").toInt()); });
    // These signals come from the user and not from setCurrentIndex or setChecked, so showEvent
    // and ListFiles can set the widgets without running the handlers.
    connect(sourceBox_, &QComboBox::activated, this, &TAddCodesDlg::SourceBoxChange);
    connect(portBtn_, &QRadioButton::clicked, this, &TAddCodesDlg::PortBtnClick);
    connect(compBtn_, &QRadioButton::clicked, this, &TAddCodesDlg::CompBtnClick);
    connect(fileBox_, &QComboBox::activated, this, &TAddCodesDlg::FileBoxChange);
    connect(allFilesBox_, &QCheckBox::clicked, this, &TAddCodesDlg::AllFilesBoxClick);

    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : {static_cast<QWidget*>(sourceGroup), static_cast<QWidget*>(typeGroup),
                       static_cast<QWidget*>(selectGroup), static_cast<QWidget*>(noteGroup),
                       static_cast<QWidget*>(buttons)})
        layout->addWidget(w);
    // The dialog takes the size its content needs: the notes of the two modes differ in
    // length.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TAddCodesDlg::showEvent(QShowEvent* event) {
    ApplyClassicFont(*this);
    setWindowTitle(EditNames ? QStringLiteral("Edit names to match codes")
                             : QStringLiteral("Add codes to names"));
    setProperty("helpContext", EditNames ? 3443 : 3442);
    okBtn_->setText(EditNames ? QStringLiteral("Edit names") : QStringLiteral("Add codes"));
    addNote_->setVisible(!EditNames);
    editNote_->setVisible(EditNames);
    portBtn_->setToolTip(EditNames ? QStringLiteral("Edit names in Portfolio files")
                                   : QStringLiteral("Add code names to Portfolio files"));
    compBtn_->setToolTip(EditNames ? QStringLiteral("Edit names in Companies files")
                                   : QStringLiteral("Add code names to Companies files"));
    fileBox_->setToolTip(EditNames ? QStringLiteral("Select file to change names for")
                                   : QStringLiteral("Select file to add code names to"));
    allFilesBox_->setToolTip(
        EditNames ? QStringLiteral("Check box to edit names from all files in folder")
                  : QStringLiteral("Check box to enter codes from all files in folder"));
    // All files is the starting answer. It has to be set before ListFiles, which may replace both
    // file_ and the tick with a single file.
    file_ = AllFilesMarker;
    allFilesBox_->setChecked(true);
    portBtn_->setChecked(true);
    sourceBox_->clear();
    for (int n = 1; n <= MasterFiles.SourceCount; ++n)
        sourceBox_->addItem(ToQString(MasterFiles.Source(n).Name));
    // A current source that the table does not hold is turned into 0, which stands for none.
    if (!MasterFiles.Holds(MasterFiles.CurrentSource) && MasterFiles.CurrentSource != 0)
        MasterFiles.CurrentSource = 0;
    // Saved after that correction, so hideEvent never brings back a number the table does not
    // hold.
    savedSource_ = MasterFiles.CurrentSource;
    // Sources count from 1, so source 1 selects position 0, and 0 becomes -1, which selects
    // nothing.
    sourceBox_->setCurrentIndex(MasterFiles.CurrentSource - 1);
    ListFiles(1);
    // The size depends on the texts and the visible note, and the centring depends on the size, so
    // this order matters.
    adjustSize();
    if (QWidget* main = ApplicationMainForm()) CentreOnMainForm(*main, *this);
    QDialog::showEvent(event);
}

void TAddCodesDlg::hideEvent(QHideEvent* event) {
    // A source chosen here serves only the runs of this dialog; the earlier one is put back
    // however the dialog is closed.
    MasterFiles.CurrentSource = savedSource_;
    QDialog::hideEvent(event);
}

// Lists the files of one kind and, when the open document of that kind is among them, chooses it.
void TAddCodesDlg::ListFiles(int kind) {
    kind_ = kind;
    folder_ = DataPaths[kind];
    // A deep folder is shortened in its middle rather than widening the dialog; the hint
    // holds the whole path.
    folderLabel_->setText(folderLabel_->fontMetrics().elidedText(
        PathToQString(folder_), Qt::ElideMiddle,
        folderLabel_->fontMetrics().averageCharWidth() * FolderChars));
    folderLabel_->setToolTip(PathToQString(folder_));
    fileBox_->clear();
    const std::string extension = KindsTable.Extension[kind];
    const std::string open = FileOpen[kind] ? DocumentFileName(kind) : "";
    for (const std::string& file : FilesOfFolder(folder_, extension)) {
        fileBox_->addItem(PathToQString(file));
        if (!open.empty() && SameTextNoCase(file, open))
            fileBox_->setCurrentIndex(fileBox_->count() - 1);
    }
    if (open.empty() || fileBox_->currentText().isEmpty()) {
        // A QComboBox makes its first entry current when it is filled. With no document open that
        // choice is taken back, and file_ and the tick stay as they were.
        fileBox_->setCurrentIndex(-1);
        return;
    }
    file_ = PathFromQString(fileBox_->currentText());
    allFilesBox_->setChecked(false);
}

void TAddCodesDlg::SourceBoxChange() {
    // The choice goes into the global at once, counted from 1: position 0 becomes source 1.
    MasterFiles.CurrentSource = sourceBox_->currentIndex() + 1;
}

void TAddCodesDlg::FileBoxChange() {
    const std::string text = PathFromQString(fileBox_->currentText());
    if (text.empty()) return;
    file_ = text;
    // One file and all files exclude each other, so picking a file removes the tick.
    allFilesBox_->setChecked(false);
}

void TAddCodesDlg::AllFilesBoxClick() {
    if (allFilesBox_->isChecked()) {
        file_ = AllFilesMarker;
        fileBox_->setCurrentIndex(-1);
    } else {
        // After ticking, nothing is chosen in the list, so unticking leaves file_ empty until a
        // file is picked. OKBtnClick refuses to run in that state.
        file_ = PathFromQString(fileBox_->currentText());
    }
}

void TAddCodesDlg::OKBtnClick() {
    // Both checks put the focus on the control that lacks an answer and return before any file is
    // opened.
    if (sourceBox_->count() == 0 || sourceBox_->currentIndex() < 0) {
        sourceBox_->setFocus();
        ShowStandardMessage(2);
        return;
    }
    if (!allFilesBox_->isChecked() && fileBox_->currentText().isEmpty()) {
        fileBox_->setFocus();
        ShowStandardMessage(2);
        return;
    }
    MasterFiles.CurrentSource = sourceBox_->currentIndex() + 1;
    RunOverFiles(kind_, file_);
}

void TAddCodesDlg::ProcessFile(int kind, const std::string& path) {
    if (kind == KindPortfolio && TPortfolio::FileVersion(path) < OldestPortfolioVersionChanged)
        return;
    // Exactly one of the two global requests is raised, and only for the time of the OpenNamedFile
    // call.
    AddCodesRequest = !EditNames;
    UpdateNamesRequest = EditNames;
    const bool opened = GenSwitch().OpenNamedFile(kind, path);
    // A file that could not be read leaves its request for no other file.
    AddCodesRequest = UpdateNamesRequest = false;
    // A file whose FileSaved flag still stands after opening has nothing to write and is not
    // saved.
    if (opened && !FileSaved[static_cast<size_t>(kind)]) GenSwitch().SaveFile(kind);
}

// Returns false only when the user confirmed a cancel. Files handled before that keep their
// changes.
bool TAddCodesDlg::RunOverFiles(int kind, const std::string& file) {
    TCheckGauge gauge(this);
    gauge.setWindowTitle(EditNames ? QStringLiteral("Changing names...")
                                   : QStringLiteral("Adding codes..."));
    // The maximum is at least 1, even for an empty list.
    gauge.SetMax(std::max(fileBox_->count(), 1));
    gauge.show();
    bool cancelled = false;
    if (file != AllFilesMarker) {
        gauge.SetFileName(file);
        gauge.SetPosition(0);
        // file_ and the list entries are bare names, so the folder is put in front here and in the
        // loop below.
        ProcessFile(kind, AddBackslash(folder_) + file);
    } else {
        for (int i = 0; i < fileBox_->count() && !cancelled; ++i) {
            const std::string name = PathFromQString(fileBox_->itemText(i));
            gauge.SetFileName(name);
            gauge.StepIt();
            ProcessFile(kind, AddBackslash(folder_) + name);
            // The loop holds the user interface thread, so pending events are handled here to let
            // a click on Cancel reach the gauge. The result is tested between files, after the
            // current one is finished.
            QCoreApplication::processEvents();
            if (gauge.ModalResult() != mrCancel) continue;
            // On any answer but yes the gauge result goes back to 0; otherwise the same click
            // would bring up this question again after the next file.
            if (ShowTaskMessage("Cancel Adding Code Names",
                                "You pressed Cancel while the code names were being added to the "
                                "files. If you cancel now, not all the company names will have "
                                "code names. This will mean those company names without code "
                                "names may not be updated.\r\rDo you want to cancel?",
                                true, mbYesNo, mtWarning) == mrYes)
                cancelled = true;
            else
                gauge.SetModalResult(0);
        }
    }
    gauge.hide();
    // Runs after a cancel as well, since some company files may already have been changed by then.
    if (kind == KindCompanies) TCompSwitch::Instance().IndexCompanyNames("");
    if (!cancelled)
        ShowTaskMessage("Code names", "Code names added successfully.", true, mbOK, mtInformation);
    return !cancelled;
}

void ShowAddCodesDialog(QWidget* owner, bool editNames) {
    TAddCodesDlg dialog(owner);
    // Must stand between construction and exec, because exec shows the dialog and showEvent reads
    // the mode.
    dialog.EditNames = editNames;
    dialog.exec();
}
