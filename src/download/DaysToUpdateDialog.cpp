/*
 * Lets the user choose a run of consecutive dated files and hands it back oldest first. The shared
 * state is files_, newest at position 0; both boxes list it in the same order, so a box index is
 * also an index into files_. The caller sets the folder, extension, date style and list date
 * before showing the dialog. Showing it fills the boxes, a choice in either box brings the other
 * box and the day count into line, and OK copies the run into Files.
 */
#include "DaysToUpdateDialog.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "DayFiles.h"
#include "DesktopFonts.h"
#include "EditKeys.h"
#include "EntryFields.h"
#include "FileDialogs.h"
#include "FileUtil.h"
#include "Folders.h"
#include "HelpTopic.h"
#include "ListPriceReader.h"
#include "MessageBox.h"
#include "QtText.h"
#include "SwitchServices.h"

namespace {

constexpr int HelpContext = 3428;

QComboBox* FileBox(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // Keeps room for 16 characters even while the box is empty, as it is until the dialog is
    // shown.
    box->setMinimumContentsLength(16);
    return box;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    // A button in a QDialog is auto-default and would take Enter while focused; with this off, the
    // button marked as default keeps it.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TDaysToUpdateDlg::TDaysToUpdateDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TDaysToUpdateDlg"));
    setWindowTitle(QStringLiteral("Update list/files"));
    setProperty("helpContext", HelpContext);
    folderLabel_ = new QLabel(this);
    folderLabel_->setObjectName(QStringLiteral("FolderLabel"));
    lastFileBox_ = FileBox(this, "LastFileBox");
    firstFileBox_ = FileBox(this, "FirstFileBox");
    daysEdit_ = new QSpinBox(this);
    daysEdit_->setObjectName(QStringLiteral("DaysEdit"));
    availableLabel_ = new QLabel(this);
    availableLabel_->setObjectName(QStringLiteral("AvailableLabel"));
    viewBtn_ = Button(this, "ViewBtn", "&View...");
    QPushButton* browse = Button(this, "BrowseBtn", "&Browse...");
    okBtn_ = Button(this, "OKBtn", "OK");
    okBtn_->setDefault(true);
    QPushButton* cancel = Button(this, "CancelBtn", "Cancel");
    QPushButton* help = Button(this, "HelpBtn", "&Help");

    auto* form = new QFormLayout;
    form->addRow(folderLabel_);
    form->addRow(QStringLiteral("&Last file"), lastFileBox_);
    form->addRow(QStringLiteral("&First file"), firstFileBox_);
    auto* days = new QHBoxLayout;
    days->addWidget(daysEdit_);
    days->addWidget(availableLabel_);
    days->addStretch(1);
    // A row of several fields gets no buddy from the form: its label takes the days box.
    auto* daysLabel = new QLabel(QStringLiteral("Up&date"), this);
    daysLabel->setBuddy(daysEdit_);
    form->addRow(daysLabel, days);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {viewBtn_, browse})
        buttons->addWidget(b);
    buttons->addStretch(1);
    for (QPushButton* b : {okBtn_, cancel, help})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    ApplyClassicFont(*this);

    // The activated signal comes only from a user's choice, not from setCurrentIndex, so the
    // handlers can move the other box without calling each other.
    connect(lastFileBox_, &QComboBox::activated, this, [this] { LastFileBoxChange(); });
    connect(firstFileBox_, &QComboBox::activated, this, [this] { FirstFileBoxChange(); });
    // Waits for Enter or loss of focus, so that a half-typed number does not move the first file.
    connect(daysEdit_, &QSpinBox::editingFinished, this, &TDaysToUpdateDlg::DaysEditDone);
    connect(viewBtn_, &QPushButton::clicked, this, &TDaysToUpdateDlg::ViewBtnClick);
    connect(browse, &QPushButton::clicked, this, &TDaysToUpdateDlg::BrowseBtnClick);
    connect(okBtn_, &QPushButton::clicked, this, &TDaysToUpdateDlg::OKBtnClick);
    ReadsSpinEntry(daysEdit_);
    ActsOnEntries(okBtn_);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [] { ShowHelpTopic(HelpContext); });
    // Enter walks from the last file to the first and on to OK: it never runs the update from
    // a list, where it would take a file the user was still choosing.
    OnEnter(lastFileBox_, [this] { SetFocusSafe(firstFileBox_); });
    OnEnter(firstFileBox_, [this] { SetFocusSafe(okBtn_); });
}

void TDaysToUpdateDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The inputs are public fields set after construction, so the folder can only be listed now.
    FillFiles();
    lastFileBox_->setFocus();
}

void TDaysToUpdateDlg::FillFiles() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    files_ = ListDayFiles(Folder, Extension, DateStyle);
    QApplication::restoreOverrideCursor();
    folderLabel_->setText(PathToQString(Folder));
    folderLabel_->setToolTip("Current data source path [" + PathToQString(Folder) + "]");
    for (QComboBox* box : {lastFileBox_, firstFileBox_}) {
        box->clear();
        // The shown text has its case tidied and may carry a refused mark, so it cannot serve as a
        // file name. Code that needs the name takes it from files_ by position.
        for (const std::string& name : files_)
            box->addItem(PathToQString(TidyPathCase(name)) + ToQString(RefusedMark(Folder, name)));
    }
    const int count = static_cast<int>(files_.size());
    // The range must be set before ShowDays, because a spin box clamps its value to it. Three
    // files give 1 to 3.
    daysEdit_->setRange(count > 0 ? 1 : 0, std::max(count, 1));
    availableLabel_->setText(QStringLiteral("[%1 available]").arg(count));
    lastFileBox_->setCurrentIndex(count > 0 ? 0 : -1);
    // setCurrentIndex does not emit activated, so ShowDays has to be called here to match the day
    // count to the preselected run.
    firstFileBox_->setCurrentIndex(NextFileIndex(files_, DateStyle, ListDate));
    ShowDays();
}

// The boxes list the files newest first: the first file lies at a position no lower than the
// last file's.
void TDaysToUpdateDlg::ShowDays() {
    const int last = lastFileBox_->currentIndex();
    const int first = firstFileBox_->currentIndex();
    // Both ends count: last at 0 and first at 4 make 5 days. With either box blank the old number
    // stays.
    if (last >= 0 && first >= 0) daysEdit_->setValue(first - last + 1);
    viewBtn_->setEnabled(last >= 0);
}

void TDaysToUpdateDlg::LastFileBoxChange() {
    // Choosing a last file older than the first drags the first along, leaving a run of one day. A
    // blank first box has index -1, so it is filled the same way.
    if (firstFileBox_->currentIndex() < lastFileBox_->currentIndex())
        firstFileBox_->setCurrentIndex(lastFileBox_->currentIndex());
    ShowDays();
}

void TDaysToUpdateDlg::FirstFileBoxChange() {
    // A first file newer than the last is pulled back to the last one; the last file never moves
    // here.
    if (firstFileBox_->currentIndex() < lastFileBox_->currentIndex())
        firstFileBox_->setCurrentIndex(lastFileBox_->currentIndex());
    ShowDays();
}

void TDaysToUpdateDlg::DaysEditDone() {
    const int last = lastFileBox_->currentIndex();
    if (last < 0) return;
    // Counts back from the last file, that file included: last at 2 and 3 days give position 4. If
    // only four files exist, position 4 is past the end and the first box goes blank, which
    // OKBtnClick then refuses to accept.
    const int first = last + daysEdit_->value() - 1;
    firstFileBox_->setCurrentIndex(first < static_cast<int>(files_.size()) ? first : -1);
}

void TDaysToUpdateDlg::ViewBtnClick() {
    const int last = lastFileBox_->currentIndex();
    if (last >= 0) GenSwitch().OpenInNotepad(DayFilePath(Folder, files_[size_t(last)]));
}

void TDaysToUpdateDlg::BrowseBtnClick() {
    std::string upper = Extension;
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    // The upper-case form is used only in the visible filter text.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    TFileDialogSpec spec;
    spec.Title = "Select File";
    spec.DefaultExtension = Extension;
    spec.Folder = Folder;
    spec.FilterList = "Code/price file [*." + upper + "]|*." + Extension + "|Any file [*.*]|*.*";
    const std::string chosen = AskOpenFileName(this, spec);
    if (chosen.empty()) return;
    const std::filesystem::path path(chosen);
    // The folder changes even when the chosen file turns out not to be among the listed dated
    // files; then the preselection made by FillFiles stands.
    Folder = path.parent_path().string();
    FillFiles();
    const auto found = std::find(files_.begin(), files_.end(), path.filename().string());
    if (found != files_.end()) {
        lastFileBox_->setCurrentIndex(static_cast<int>(found - files_.begin()));
        // Called by hand because setCurrentIndex does not emit activated. If the chosen file is at
        // 3 and the first at 1, the first moves to 3; if the first is at 5, it stays and the run
        // is 3 days.
        LastFileBoxChange();
    }
}

std::vector<std::string> TDaysToUpdateDlg::PickFiles() const {
    std::vector<std::string> files;
    // Walks from the older, higher position down to the newer: first at 2 and last at 0 give files
    // 2, 1, 0. The counter must be signed to pass below 0 and end the loop. Both boxes need a
    // selection, which OKBtnClick checks beforehand.
    for (int i = firstFileBox_->currentIndex(); i >= lastFileBox_->currentIndex(); --i)
        files.push_back(files_[static_cast<size_t>(i)]);
    return files;
}

void TDaysToUpdateDlg::OKBtnClick() {
    // Tested first, since with no files both boxes are blank and the loop below would ask for a
    // choice that cannot be made.
    if (files_.empty()) {
        ShowTaskMessage("No Data Files", "There are no files available", true, mbOK, mtWarning);
        return;
    }
    for (QComboBox* box : {lastFileBox_, firstFileBox_}) {
        if (box->currentIndex() >= 0) continue;
        // Puts the user on the blank box and leaves the dialog open.
        box->setFocus();
        ShowStandardMessage(2);
        return;
    }
    Files = PickFiles();
    accept();
}
