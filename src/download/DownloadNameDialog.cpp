/*
 * Runs the one dialog behind adding, editing, deleting and purging list entries and updating the
 * list or files. The caller sets the mode, source and entry, then Prepare undoes what the last
 * mode left, loads the files and codes it needs and shows the entry's values. User events change
 * File, chosenCode_ and Entry, and end in UpdateControls, which derives what is enabled or visible
 * from that state. The OK handler checks the choice, writes it to Entry, AllFiles and AllNames and
 * accepts the dialog. Controls are built once and reused, so state from an earlier use must be
 * reset in Prepare.
 */
#include "DownloadNameDialog.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Dates.h"
#include "DayFiles.h"
#include "DesktopFonts.h"
#include "DocumentTextFields.h"
#include "DownloadedFiles.h"
#include "EntryFields.h"
#include "FileDialogs.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "HelpTopic.h"
#include "ListPriceReader.h"
#include "MessageBox.h"
#include "NameShortening.h"
#include "NumberEdits.h"
#include "QtText.h"
#include "SwitchServices.h"
#include "TextCompare.h"
#include "WindowPlace.h"

namespace fs = std::filesystem;

namespace {

// Limit on a code taken from a file when it is picked in the code box. The OK handler cuts it
// again to DownloadCodeLength before it goes into Entry.Code.
constexpr int MaxChosenCode = 24;

// Works byte by byte on a copy. The cast to unsigned char is required because toupper is undefined
// for the negative values a plain char can hold for non-ASCII bytes.
std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Makes a box for a price or volume: at most 10 digits, 3 decimals, no minus sign. The parent
// widget owns the box, so nobody deletes it by hand.
TNumberEdit* ValueEdit(QWidget* parent, const char* name) {
    auto* edit = new TNumberEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetDigits(10);
    edit->SetDecimals(3);
    edit->SetMinusOK(false);
    return edit;
}

// The files a box offers, by their own names (its texts may mark a refused day).
std::vector<std::string> OfferedNames(const QComboBox& box) {
    // Reads the item data, where LoadFiles puts the unaltered file name. The visible text has its
    // case tidied and may carry a mark, so it can't be used to find a file. The order is that of
    // the box, so an index into the result is also a box index.
    std::vector<std::string> names;
    for (int i = 0; i < box.count(); ++i)
        names.push_back(PathFromQString(box.itemData(i).toString()));
    return names;
}

} // namespace

// The controls must exist before the font is applied and before the name and code fields are
// handed to HoldsDocumentText, so BuildControls comes first.
TDownloadNameDlg::TDownloadNameDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TDownloadNameDlg"));
    BuildControls();
    ApplyClassicFont(*this);
    HoldsDocumentText(nameEdit_);
    HoldsDocumentText(codeTyped_);
}

// Creates and wires the controls once; Qt's parent ownership frees them with the dialog. The
// signals used for buttons and combo boxes, clicked and activated, come from user actions and not
// from setChecked or setCurrentIndex. Code that changes a control itself must therefore call the
// matching handler or UpdateControls, as Prepare and CodeEditChange do.
void TDownloadNameDlg::BuildControls() {
    fileTypeGroup_ = new QGroupBox(QStringLiteral(" File type "), this);
    fileTypeGroup_->setObjectName(QStringLiteral("FileTypeGroup"));
    priceFileBtn_ = new QRadioButton(QStringLiteral(" Code/&price"), fileTypeGroup_);
    priceFileBtn_->setObjectName(QStringLiteral("PriceFileBtn"));
    nameFileBtn_ = new QRadioButton(QStringLiteral(" Code/&name"), fileTypeGroup_);
    nameFileBtn_->setObjectName(QStringLiteral("NameFileBtn"));
    auto* types = new QFormLayout(fileTypeGroup_);
    types->addRow(priceFileBtn_, new QLabel(QStringLiteral("[Data files]"), fileTypeGroup_));
    types->addRow(nameFileBtn_, new QLabel(QStringLiteral("[Code/name files]"), fileTypeGroup_));
    connect(priceFileBtn_, &QRadioButton::clicked, this, &TDownloadNameDlg::FileTypeClick);
    connect(nameFileBtn_, &QRadioButton::clicked, this, &TDownloadNameDlg::FileTypeClick);

    selectGroup_ = new QGroupBox(QStringLiteral(" Select "), this);
    selectGroup_->setObjectName(QStringLiteral("SelectGroup"));
    folderLabel_ = new QLabel(selectGroup_);
    folderLabel_->setObjectName(QStringLiteral("FolderLabel"));
    fileBox_ = new QComboBox(selectGroup_);
    fileBox_->setObjectName(QStringLiteral("FileBox"));
    viewBtn_ = new QPushButton(QStringLiteral("&View..."), selectGroup_);
    viewBtn_->setObjectName(QStringLiteral("ViewBtn"));
    browseBtn_ = new QPushButton(QStringLiteral("&Browse..."), selectGroup_);
    browseBtn_->setObjectName(QStringLiteral("BrowseBtn"));
    allFilesBox_ = new QCheckBox(QStringLiteral("All fi&les"), selectGroup_);
    allFilesBox_->setObjectName(QStringLiteral("AllFilesBox"));
    allNamesBox_ = new QCheckBox(QStringLiteral("All na&mes"), selectGroup_);
    allNamesBox_->setObjectName(QStringLiteral("AllNamesBox"));
    auto* fileLabel = new QLabel(QStringLiteral("&File"), selectGroup_);
    fileLabel->setBuddy(fileBox_);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fileLabel);
    fileRow->addWidget(fileBox_, 1);
    fileRow->addWidget(viewBtn_);
    fileRow->addWidget(browseBtn_);
    latestBtn_ = new QRadioButton(QStringLiteral("Latest date"), selectGroup_);
    latestBtn_->setObjectName(QStringLiteral("LatestBtn"));
    nextBtn_ = new QRadioButton(QStringLiteral("Next date"), selectGroup_);
    nextBtn_->setObjectName(QStringLiteral("NextBtn"));
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(allFilesBox_);
    boxes->addWidget(allNamesBox_);
    boxes->addStretch(1);
    boxes->addWidget(latestBtn_);
    boxes->addWidget(nextBtn_);
    auto* select = new QVBoxLayout(selectGroup_);
    select->addWidget(folderLabel_);
    select->addLayout(fileRow);
    select->addLayout(boxes);
    connect(fileBox_, &QComboBox::activated, this, [this] { FileBoxChange(); });
    connect(viewBtn_, &QPushButton::clicked, this, &TDownloadNameDlg::ViewBtnClick);
    connect(browseBtn_, &QPushButton::clicked, this, &TDownloadNameDlg::BrowseBtnClick);
    connect(allFilesBox_, &QCheckBox::clicked, this, &TDownloadNameDlg::AllFilesBoxClick);
    connect(allNamesBox_, &QCheckBox::clicked, this, &TDownloadNameDlg::AllNamesBoxClick);
    for (QRadioButton* b : {latestBtn_, nextBtn_})
        connect(b, &QRadioButton::clicked, this, &TDownloadNameDlg::LatestOrNextClick);

    detailsGroup_ = new QGroupBox(QStringLiteral(" Details "), this);
    detailsGroup_->setObjectName(QStringLiteral("DetailsGroup"));
    codeBox_ = new QComboBox(detailsGroup_);
    codeBox_->setObjectName(QStringLiteral("CodeBox"));
    codeTyped_ = new QLineEdit(detailsGroup_);
    codeTyped_->setObjectName(QStringLiteral("CodeTyped"));
    codeTyped_->setMaxLength(static_cast<int>(DownloadCodeLength));
    nameEdit_ = new QLineEdit(detailsGroup_);
    nameEdit_->setObjectName(QStringLiteral("NameEdit"));
    nameEdit_->setMaxLength(static_cast<int>(ShortNameLength));
    openEdit_ = ValueEdit(detailsGroup_, "OpenEdit");
    closeEdit_ = ValueEdit(detailsGroup_, "CloseEdit");
    highEdit_ = ValueEdit(detailsGroup_, "HighEdit");
    lowEdit_ = ValueEdit(detailsGroup_, "LowEdit");
    volumeEdit_ = ValueEdit(detailsGroup_, "VolumeEdit");
    auto* details = new QFormLayout(detailsGroup_);
    auto* codes = new QHBoxLayout;
    codes->addWidget(codeBox_);
    codes->addWidget(codeTyped_);
    codeLabel_ = new QLabel(QStringLiteral("Co&de"), detailsGroup_);
    codeLabel_->setBuddy(codeBox_);
    details->addRow(codeLabel_, codes);
    details->addRow(QStringLiteral("N&ame"), nameEdit_);
    details->addRow(QStringLiteral("&Open"), openEdit_);
    closeLabel_ = new QLabel(QStringLiteral("P&rice"), detailsGroup_);
    closeLabel_->setBuddy(closeEdit_);
    details->addRow(closeLabel_, closeEdit_);
    details->addRow(QStringLiteral("H&igh"), highEdit_);
    details->addRow(QStringLiteral("Lo&w"), lowEdit_);
    details->addRow(QStringLiteral("Vol&ume"), volumeEdit_);
    connect(codeBox_, &QComboBox::activated, this, [this] { CodeBoxChange(); });
    connect(nameEdit_, &QLineEdit::editingFinished, this, &TDownloadNameDlg::NameEditExit);
    connect(codeTyped_, &QLineEdit::editingFinished, this, &TDownloadNameDlg::CodeTypedExit);

    findGroup_ = new QGroupBox(QStringLiteral(" Find code "), this);
    findGroup_->setObjectName(QStringLiteral("FindGroup"));
    codeEdit_ = new QLineEdit(findGroup_);
    codeEdit_->setObjectName(QStringLiteral("CodeEdit"));
    auto* find = new QHBoxLayout(findGroup_);
    find->addWidget(codeEdit_);
    // Upper-cases what is typed, then searches. textEdited is not emitted by setText, so replacing
    // the text here does not call this handler again.
    connect(codeEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        codeEdit_->setText(text.toUpper());
        CodeEditChange();
    });

    okBtn_ = new QPushButton(QStringLiteral("OK"), this);
    okBtn_->setObjectName(QStringLiteral("OKBtn"));
    okBtn_->setDefault(true);
    cancelBtn_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelBtn_->setObjectName(QStringLiteral("CancelBtn"));
    auto* helpBtn = new QPushButton(QStringLiteral("&Help"), this);
    helpBtn->setObjectName(QStringLiteral("HelpBtn"));
    connect(okBtn_, &QPushButton::clicked, this, &TDownloadNameDlg::OKBtnClick);
    ActsOnEntries(okBtn_);
    connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
    // The help topic is read at the click and not when connecting, because Prepare sets
    // helpContext anew for the mode in use.
    connect(helpBtn, &QPushButton::clicked, this,
            [this] { ShowHelpTopic(property("helpContext").toInt()); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okBtn_);
    buttons->addWidget(cancelBtn_);
    buttons->addWidget(helpBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildKindGroup());
    layout->addWidget(fileTypeGroup_);
    layout->addWidget(selectGroup_);
    layout->addWidget(detailsGroup_);
    layout->addWidget(findGroup_);
    layout->addLayout(buttons);
    WireEnterKeys();
}

QGroupBox* TDownloadNameDlg::BuildKindGroup() {
    kindGroup_ = new QGroupBox(QStringLiteral(" File type "), this);
    kindGroup_->setObjectName(QStringLiteral("KindGroup"));
    auto* kinds = new QFormLayout(kindGroup_);
    const char* const names[] = {"PortfolioBtn", "CompaniesBtn", "BothBtn"};
    const char* const captions[] = {"&Portfolio files", "&Companies files", "Both s&ets of files"};
    const std::string portfolio = std::string("*.") + KindsTable.Extension[KindPortfolio];
    const std::string companies = std::string("*.") + KindsTable.Extension[KindCompanies];
    const std::string masks[] = {portfolio, companies, portfolio + "; " + companies};
    // Button i stands for FileKind i + 1: 1 portfolio files, 2 companies files, 3 both.
    // SelectFileKind and PrepareUpdateFiles rely on this order, so the names, captions and masks
    // must stay in step with it.
    for (int i = 0; i < 3; ++i) {
        kindBtns_[i] = new QRadioButton(QString::fromLatin1(captions[i]), kindGroup_);
        kindBtns_[i]->setObjectName(QString::fromLatin1(names[i]));
        kinds->addRow(kindBtns_[i], new QLabel(ToQString("[" + masks[i] + "]"), kindGroup_));
        connect(kindBtns_[i], &QRadioButton::clicked, this, &TDownloadNameDlg::SelectFileKind);
    }
    return kindGroup_;
}

// ---- Preparing ----

void TDownloadNameDlg::ComputeLayout() {
    // Derives the file layout, mask and list style from the source and the chosen file type.
    // LoadFiles and BrowseBtnClick later take the extension back out of mask_ with substr(2), so
    // the mask must keep its two-character "*." start: "*.txt" gives "txt". Files of names are
    // listed with style 0, price files with the source's date style.
    const TMasterFile& source = MasterFiles.Source(Source);
    NamesFile = ChoosesFileType() && nameFileBtn_->isChecked();
    layout_ = NamesFile ? source.NameFile : source.PriceFile;
    mask_ = "*." + layout_.Extension;
    listStyle_ = NamesFile ? 0 : source.DateStyle;
}

// Must run before the dialog is shown, with Mode, Source and Entry already set. The order matters:
// groups are reset and the file type is settled before ComputeLayout, the layout before any file
// is listed, and UpdateControls comes last because it reads the File, ticks and selections set
// above it.
void TDownloadNameDlg::Prepare() {
    const TMasterFile& source = MasterFiles.Source(Source);
    ResetGroups();
    // A mode that chooses the file type starts with the names file. In other modes a names button
    // still checked from an earlier use has no effect, since ComputeLayout also tests
    // ChoosesFileType.
    if (ChoosesFileType()) nameFileBtn_->setChecked(true);
    if (!nameFileBtn_->isChecked()) priceFileBtn_->setChecked(true);
    ComputeLayout();
    closeVolume_ = source.DataFeed == FeedCloseVolume;
    ochlv_ = source.DataFeed == FeedOCHLV;
    const TMasterDetails& names = source.NameFile;
    // Starts from the source's fixed names file, if it has one. The branches below clear File
    // again when that file is not among those in the folder, so that OK can't go on with a file
    // that isn't there.
    File = names.FileName.empty() ? "" : names.FileName + "." + names.Extension;
    Folder = source.Folder;
    chosenCode_ = Entry.Code.Str();
    codeTyped_->setText(ToQString(chosenCode_));
    nameEdit_->setText(ToQString(Entry.Name.Str()));
    folderLabel_->setText(PathToQString(Folder));
    folderLabel_->setToolTip("Current data source path [" + PathToQString(Folder) + "]");
    folderLabel_->show();
    allFilesBox_->setText(QStringLiteral("All fi&les"));
    allFilesBox_->setChecked(false);
    allNamesBox_->setChecked(false);
    codeEdit_->clear();
    closeLabel_->setText(ochlv_ ? QStringLiteral("&Close") : QStringLiteral("P&rice"));
    // Open, high and low are shown only for a source whose feed carries them. Their labels were
    // made by the form layout and are not hidden along with the field, so each is looked up and
    // hidden too; the same goes for the volume below.
    for (QWidget* w : {static_cast<QWidget*>(openEdit_), static_cast<QWidget*>(highEdit_),
                       static_cast<QWidget*>(lowEdit_)}) {
        w->setVisible(ochlv_);
        if (QWidget* label = qobject_cast<QFormLayout*>(detailsGroup_->layout())->labelForField(w))
            label->setVisible(ochlv_);
    }
    volumeEdit_->setVisible(ochlv_ || closeVolume_);
    if (QWidget* label =
            qobject_cast<QFormLayout*>(detailsGroup_->layout())->labelForField(volumeEdit_))
        label->setVisible(ochlv_ || closeVolume_);
    fileTypeGroup_->setEnabled(ChoosesFileType());
    okBtn_->setText(QStringLiteral("OK"));
    fileBox_->setEnabled(true);
    codes_.clear();
    names_.clear();
    codeBox_->clear();
    if (Mode == ModeAdd) {
        setWindowTitle(QStringLiteral("Add entry"));
        setProperty("helpContext", 3421);
        const std::string wanted = File;
        // LoadFiles selects the names file in the box if the folder has it. Only then does File
        // keep its name and "All names" start ticked; otherwise File is empty and LoadCodes leaves
        // the code box empty.
        LoadFiles(File);
        const bool found = fileBox_->currentIndex() >= 0;
        File = found ? wanted : "";
        LoadCodes(chosenCode_);
        allNamesBox_->setChecked(found && !wanted.empty());
    } else if (Mode == ModeEdit) {
        setWindowTitle(QStringLiteral("Edit entry"));
        setProperty("helpContext", 3422);
    } else if (Mode == ModeDelete) {
        setWindowTitle(QStringLiteral("Delete entry"));
        setProperty("helpContext", 3423);
        okBtn_->setText(QStringLiteral("Delete"));
        fileBox_->setEnabled(false);
        folderLabel_->hide();
        // No file is read for deleting: codes_, names_ and the box get the one entry's code and
        // name. CodeBoxChange and AllNamesBoxClick can then use index 0 as they would for codes
        // read from a file.
        codes_ = {chosenCode_};
        names_ = {Entry.Name.Str()};
        codeBox_->addItem(ToQString(chosenCode_));
        codeBox_->setCurrentIndex(0);
        // The "All files" box is reused here for deleting the whole list, which is why the OK
        // handler tests allFilesBox_ for that case. The text is set back at the start of Prepare.
        allFilesBox_->setText(QStringLiteral("All names in &list"));
    } else if (Mode == ModePurge) {
        setWindowTitle(QStringLiteral("Purge download list"));
        setProperty("helpContext", 3432);
        okBtn_->setText(QStringLiteral("Purge"));
        detailsGroup_->hide();
        LoadFiles(File);
        if (fileBox_->currentIndex() < 0) File.clear();
    }
    if (Mode == ModeUpdateList) PrepareUpdateList();
    if (Mode == ModeUpdateFiles) PrepareUpdateFiles();
    ShowValues();
    OrderValueBoxes();
    UpdateControls();
}

// The one dialog serves every mode: what a mode hid or ticked is undone first.
void TDownloadNameDlg::ResetGroups() {
    for (QWidget* w : {static_cast<QWidget*>(fileTypeGroup_), static_cast<QWidget*>(selectGroup_),
                       static_cast<QWidget*>(detailsGroup_), static_cast<QWidget*>(viewBtn_)})
        w->show();
    kindGroup_->hide();
    latestBtn_->hide();
    nextBtn_->hide();
    // Both date buttons start unchecked, so a choice made in an earlier use does not show before
    // PrepareUpdateList sets its own.
    ClearDateButtons();
}

// A source with a fixed price file name gets that file selected and returns early, with the date
// buttons still hidden by ResetGroups. Otherwise the files are told apart by date, and the user
// starts on the next one after the list's date.
void TDownloadNameDlg::PrepareUpdateList() {
    setWindowTitle(QStringLiteral("Update download list"));
    setProperty("helpContext", 3425);
    fileTypeGroup_->hide();
    detailsGroup_->hide();
    LoadFiles("");
    if (!layout_.FileName.empty()) {
        File = layout_.FileName + "." + layout_.Extension;
        LoadFiles(File);
        return;
    }
    // The hints show the files as the box does, a refused day marked.
    const auto item = [this](int i) {
        // NextFileIndex may give an index that is not in the box, or the box may be empty; the
        // hint then shows empty brackets.
        return i >= 0 && i < fileBox_->count() ? fileBox_->itemText(i) : QString();
    };
    const std::vector<std::string> files = OfferedNames(*fileBox_);
    const QString hint = "Update list from price file with ";
    latestBtn_->setToolTip(hint + "latest date [" + item(0) + "]");
    nextBtn_->setToolTip(hint + "next date after current date [" +
                         item(NextFileIndex(files, listStyle_, ListDate)) + "]");
    latestBtn_->show();
    nextBtn_->show();
    // setChecked does not emit clicked, so LatestOrNextClick is called directly to select the file
    // and fill File.
    nextBtn_->setChecked(true);
    LatestOrNextClick();
}

void TDownloadNameDlg::PrepareUpdateFiles() {
    setWindowTitle(QStringLiteral("Update files"));
    setProperty("helpContext", 3426);
    fileTypeGroup_->hide();
    detailsGroup_->hide();
    viewBtn_->hide();
    kindGroup_->show();
    // FileKind is clamped before it is used as an index: 0 becomes 1 and picks kindBtns_[0], 7
    // becomes 3 and picks kindBtns_[2].
    kindBtns_[std::clamp(FileKind, 1, 3) - 1]->setChecked(true);
    File.clear();
    SelectFileKind();
    // Ticked after SelectFileKind, which does so itself only for both kinds. The update starts
    // with all files of the chosen kind, and OK accepts an empty File.
    allFilesBox_->setChecked(true);
}

void TDownloadNameDlg::SelectFileKind() {
    // Turns the checked button back into 1, 2 or 3. The values 1 and 2 also index DataPaths and
    // KindsTable below, so they must agree with the order of those tables. File is cleared because
    // it named a file of the kind chosen before.
    FileKind = kindBtns_[0]->isChecked() ? 1 : kindBtns_[1]->isChecked() ? 2 : 3;
    File.clear();
    // Both kinds live in two folders, so no single folder or file can be shown. The box is emptied
    // and "All files" ticked, without which OK would refuse the empty File.
    if (FileKind == 3) {
        folderLabel_->clear();
        folderLabel_->setToolTip(QStringLiteral("Current data source path"));
        allFilesBox_->setChecked(true);
        fileBox_->clear();
    } else {
        Folder = DataPaths[FileKind];
        mask_ = std::string("*.") + KindsTable.Extension[FileKind];
        listStyle_ = 0;
        folderLabel_->setText(PathToQString(Folder));
        folderLabel_->setToolTip(
            ToQString(std::string("Current ") + KindsTable.FolderName[FileKind] + " files path [") +
            PathToQString(Folder) + "]");
        LoadFiles("");
    }
    UpdateControls();
}

// Index 0 counts as the latest date, so this relies on the box listing the newest file first. With
// "Next date" the index comes from the list's date instead.
void TDownloadNameDlg::LatestOrNextClick() {
    const std::vector<std::string> files = OfferedNames(*fileBox_);
    const int index = nextBtn_->isChecked() ? NextFileIndex(files, listStyle_, ListDate) : 0;
    fileBox_->setCurrentIndex(files.empty() ? -1 : index);
    // The vector is indexed only when the box has accepted the index. An empty box or an index of
    // -1 leaves nothing selected, and File becomes empty.
    File = fileBox_->currentIndex() >= 0 ? files[static_cast<size_t>(index)] : "";
    allFilesBox_->setChecked(false);
    UpdateControls();
}

void TDownloadNameDlg::ShowValues() {
    openEdit_->SetAmount(Entry.Open);
    closeEdit_->SetAmount(Entry.Close);
    highEdit_->SetAmount(Entry.High);
    lowEdit_->SetAmount(Entry.Low);
    volumeEdit_->SetAmount(Entry.Volume);
}

// Reads back the boxes hidden for the source's feed as well. ShowValues must therefore have filled
// them for this entry first, or amounts from an earlier use of the dialog would end up in it.
void TDownloadNameDlg::StoreValues() {
    Entry.Open = openEdit_->Amount();
    Entry.Close = closeEdit_->Amount();
    Entry.High = highEdit_->Amount();
    Entry.Low = lowEdit_->Amount();
    Entry.Volume = volumeEdit_->Amount();
}

// ---- Files and codes ----

// Update list offers the days whose file was refused as well, shown as refused: the next day
// after the list's may be one.
void TDownloadNameDlg::LoadFiles(const std::string& selectFile) {
    // Refills the box and selects selectFile, ignoring case, or nothing if it is not there. File
    // itself is not touched; callers set it to match.
    fileBox_->clear();
    const bool days = Mode == ModeUpdateList;
    const std::string extension = mask_.substr(2);
    for (const std::string& name : days ? ListDayFiles(Folder, extension, listStyle_)
                                        : ListSourceFiles(Folder, extension, listStyle_)) {
        // The text is for the eye, with tidied case and a mark for a refused day; the data keeps
        // the name as listed, and that is what File is taken from.
        fileBox_->addItem(PathToQString(TidyPathCase(name)) +
                              ToQString(days ? RefusedMark(Folder, name) : std::string()),
                          PathToQString(name));
        if (SameNameNoCase(name, selectFile)) fileBox_->setCurrentIndex(fileBox_->count() - 1);
    }
    // Qt makes the first item added to an empty combo box current by itself. Without this check,
    // LoadFiles("") on a folder of three files would leave the first one selected although none
    // was asked for.
    if (fileBox_->currentIndex() >= 0 &&
        !SameNameNoCase(PathFromQString(fileBox_->currentData().toString()), selectFile))
        fileBox_->setCurrentIndex(-1);
}

// A refused day is read from what was kept of it.
std::string TDownloadNameDlg::FilePath() const {
    return DayFilePath(Folder, File);
}

// Fills codes_, names_ and the code box in step, so that one index serves all three; CodeBoxChange
// depends on it. With no file chosen they are left empty. The code to select must match exactly,
// case included, or nothing is selected.
void TDownloadNameDlg::LoadCodes(const std::string& selectCode) {
    codes_.clear();
    names_.clear();
    codeBox_->clear();
    if (File.empty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    MasterFiles.ReadSourceFile(FilePath(), NamesFile ? FileOfNames : FileOfClose, Source, FileDate);
    // Works on a copy, so sorting leaves the order of the shared MasterFiles.ParsedLines as the
    // reader made it.
    std::vector<std::string> lines = MasterFiles.ParsedLines;
    std::sort(lines.begin(), lines.end());
    for (const std::string& line : lines) {
        // A line holds a code and, after a tab, further text. "ABC<tab>Abc Ltd" from a names file
        // gives the code "ABC" and the name "Abc Ltd". A line without a tab is taken whole as the
        // code, since substr accepts npos as its length. In a price file the text after the tab is
        // not a name, so the code stands in for it.
        const size_t tab = line.find('\t');
        const std::string code = line.substr(0, tab);
        std::string name = code;
        if (tab != std::string::npos && NamesFile) {
            name = line.substr(tab + 1);
            ShortenName(name, 255);
        }
        codes_.push_back(code);
        names_.push_back(name);
        codeBox_->addItem(ToQString(code));
    }
    QApplication::restoreOverrideCursor();
    const auto found = std::find(codes_.begin(), codes_.end(), selectCode);
    codeBox_->setCurrentIndex(found == codes_.end() ? -1
                                                    : static_cast<int>(found - codes_.begin()));
}

// An exact match anywhere wins, ignoring case; failing that, the first code that begins with the
// text, searched from the current one to the end and then from the start. With AB, ABC and B, the
// text "ab" gives 0, while "A" with current 1 stays on 1. The result is -1 when nothing fits.
int TDownloadNameDlg::FindCode(const std::vector<std::string>& codes, const std::string& text,
                               int current) {
    const std::string wanted = Upper(text);
    const int count = static_cast<int>(codes.size());
    for (int i = 0; i < count; ++i)
        if (Upper(codes[static_cast<size_t>(i)]) == wanted) return i;
    const auto begins = [&](int i) {
        return Upper(codes[static_cast<size_t>(i)]).rfind(wanted, 0) == 0;
    };
    // Keeps the start inside the list: current 7 of 3 codes starts at 2. The inner max keeps the
    // upper bound at 0 for an empty list, because std::clamp is undefined when the upper bound is
    // below the lower; the loops then do not run.
    const int start = std::clamp(current, 0, std::max(count - 1, 0));
    for (int i = start; i < count; ++i)
        if (begins(i)) return i;
    for (int i = 0; i < start; ++i)
        if (begins(i)) return i;
    return -1;
}

// ---- Events ----

void TDownloadNameDlg::FileBoxChange() {
    // A new file makes the earlier code, name and prices void. LoadCodes may select the old code
    // again, so the selection is dropped after it. A text still in the find box is then looked up
    // in the new codes, which has to come after both steps.
    File = fileBox_->currentIndex() >= 0 ? PathFromQString(fileBox_->currentData().toString()) : "";
    if (Mode == ModeAdd) LoadCodes(chosenCode_);
    codeBox_->setCurrentIndex(-1);
    nameEdit_->clear();
    if (!FromQString(codeEdit_->text()).empty()) CodeEditChange();
    Entry.Open = Entry.Close = Entry.High = Entry.Low = Entry.Volume = 0;
    ShowValues();
    allFilesBox_->setChecked(false);
    allNamesBox_->setChecked(false);
    // A file picked by hand is no longer the "latest" or "next" choice, so neither button may stay
    // checked.
    ClearDateButtons();
    UpdateControls();
}

// Qt does not let the checked button of an auto-exclusive group be unchecked, so exclusivity is
// lifted for the change. Restoring it leaves both unchecked until the user picks one.
void TDownloadNameDlg::ClearDateButtons() {
    for (QRadioButton* b : {latestBtn_, nextBtn_}) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}

void TDownloadNameDlg::CodeBoxChange() {
    // Without a file there are normally no codes to choose from; deleting is the exception, as
    // Prepare supplies the code there.
    if (File.empty() && Mode != ModeDelete) return;
    const int index = codeBox_->currentIndex();
    allNamesBox_->setChecked(false);
    if (index < 0) {
        nameEdit_->clear();
    } else {
        // The name goes both into the box and into Entry.Name, which NameEditExit falls back on
        // when the user empties the box. With no code selected only the box is cleared, and
        // chosenCode_ and Entry.Name keep their last values.
        chosenCode_ = codes_[static_cast<size_t>(index)].substr(0, MaxChosenCode);
        nameEdit_->setText(ToQString(names_[static_cast<size_t>(index)]));
        Entry.Name = names_[static_cast<size_t>(index)].substr(0, ShortNameLength);
    }
    // The amounts belonged to the code chosen before and must not be stored under the new one.
    Entry.Open = Entry.Close = Entry.High = Entry.Low = Entry.Volume = 0;
    ShowValues();
    UpdateControls();
}

// An emptied name is not accepted: the last one comes back from Entry.Name. Any other text becomes
// the new fallback, cut to the length the entry holds.
void TDownloadNameDlg::NameEditExit() {
    const std::string text = FromQString(nameEdit_->text());
    if (text.empty())
        nameEdit_->setText(ToQString(Entry.Name.Str()));
    else
        Entry.Name = text.substr(0, ShortNameLength);
}

// Works as NameEditExit does, with chosenCode_ as the fallback. The controls are updated because,
// when editing, the name box is enabled only while a code is typed.
void TDownloadNameDlg::CodeTypedExit() {
    const std::string text = FromQString(codeTyped_->text());
    if (text.empty())
        codeTyped_->setText(ToQString(chosenCode_));
    else
        chosenCode_ = text;
    UpdateControls();
}

void TDownloadNameDlg::CodeEditChange() {
    const std::string text = FromQString(codeEdit_->text());
    if (text.empty()) return;
    // Searching from the current code keeps the selection in place while further letters still fit
    // it. CodeBoxChange is called directly because setCurrentIndex does not emit activated; a
    // failed search passes -1 and clears the name. An empty text returns above and leaves the
    // selection alone.
    codeBox_->setCurrentIndex(FindCode(codes_, text, std::max(codeBox_->currentIndex(), 0)));
    CodeBoxChange();
}

void TDownloadNameDlg::AllFilesBoxClick() {
    // All files implies all names, so the second box follows the first in both directions before
    // AllNamesBoxClick clears or restores the details.
    allNamesBox_->setChecked(allFilesBox_->isChecked());
    if (allFilesBox_->isChecked()) fileBox_->setCurrentIndex(-1);
    AllNamesBoxClick();
}

void TDownloadNameDlg::AllNamesBoxClick() {
    if (allNamesBox_->isChecked() || allFilesBox_->isChecked()) {
        codeBox_->setCurrentIndex(-1);
        nameEdit_->clear();
        Entry.Open = Entry.Close = Entry.High = Entry.Low = Entry.Volume = 0;
        ShowValues();
    } else if (Mode == ModeDelete) {
        codeBox_->setCurrentIndex(0);
        nameEdit_->setText(ToQString(Entry.Name.Str()));
    }
    UpdateControls();
}

void TDownloadNameDlg::FileTypeClick() {
    // The new mask and style must be in place before LoadFiles uses them. FileBoxChange runs with
    // nothing selected, which empties File, the codes and the amounts of the old type before the
    // box is refilled.
    ComputeLayout();
    fileBox_->setCurrentIndex(-1);
    FileBoxChange();
    LoadFiles("");
}

void TDownloadNameDlg::ViewBtnClick() {
    if (!File.empty()) GenSwitch().OpenInNotepad(FilePath());
}

void TDownloadNameDlg::BrowseBtnClick() {
    TFileDialogSpec spec;
    spec.Title = "Select File";
    const std::string ext = mask_.substr(2);
    spec.DefaultExtension = ext;
    spec.Folder = Folder;
    const std::string kind = Mode == ModeUpdateFiles ? KindsTable.FolderName[FileKind]
                             : NamesFile             ? "Code/name"
                                                     : "Code/price";
    // The filter is made of pairs of caption and pattern. For a price file with the extension
    // "txt" it starts "Code/price file [*.TXT]|*.txt", followed by the pair for any file.
    spec.FilterList = kind + " file [*." + Upper(ext) + "]|*." + ext + "|Any file [*.*]|*.*";
    const std::string chosen = AskOpenFileName(this, spec);
    if (chosen.empty()) {
        fileBox_->setFocus();
        return;
    }
    const fs::path path(chosen);
    // The folder moves to that of the chosen file, and the box then lists that folder. Cancelling
    // returns above, before Folder or File has changed.
    Folder = path.parent_path().string();
    folderLabel_->setText(PathToQString(Folder));
    LoadFiles(path.filename().string());
    // Taken from the chosen path and not from the box: a file picked through "Any file" may not be
    // among those LoadFiles lists, which leaves the box without a selection.
    File = path.filename().string();
    if (Mode == ModeAdd) LoadCodes(chosenCode_);
    allFilesBox_->setChecked(false);
    UpdateControls();
}

// Sets the controls from Mode, File, FileKind, the ticks and the selected code, so it must run
// after those have changed. Disabling a group also disables what is inside it, whatever the state
// set for the single controls.
void TDownloadNameDlg::UpdateControls() {
    const bool select = Mode != ModeEdit;
    // Both sets of files are every file of two folders: there is nothing to choose.
    const bool both = Mode == ModeUpdateFiles && FileKind == 3;
    selectGroup_->setEnabled(select && !both);
    const bool files = ChoosesFileType() || UpdatesFiles();
    fileBox_->setEnabled(files);
    browseBtn_->setEnabled(files && !both);
    viewBtn_->setEnabled((Mode == ModeAdd || Mode == ModeUpdateList) && !File.empty());
    allFilesBox_->setVisible(select);
    allNamesBox_->setVisible(Mode == ModeAdd);
    const bool chosen = Mode == ModeAdd && !File.empty();
    detailsGroup_->setEnabled(Mode == ModeEdit || chosen || Mode == ModeDelete);
    codeBox_->setVisible(Mode != ModeEdit);
    codeBox_->setEnabled(Mode != ModeDelete);
    codeTyped_->setVisible(Mode == ModeEdit);
    findGroup_->setVisible(Mode == ModeAdd);
    // A name can be edited only where it belongs to one code: a code selected for a new entry
    // without "All names", or a code typed for an existing one.
    const bool hasCode = codeBox_->currentIndex() >= 0 && !allNamesBox_->isChecked();
    nameEdit_->setEnabled((Mode == ModeAdd && hasCode) ||
                          (Mode == ModeEdit && !FromQString(codeTyped_->text()).empty()));
}

void TDownloadNameDlg::OKBtnClick() {
    // Taking the focus ends the editing of a field the user was still in. Its editingFinished
    // handler thus runs before anything is read, so an emptied name or code is restored first,
    // also when OK was pressed from the keyboard.
    okBtn_->setFocus();
    if ((ChoosesFileType() || UpdatesFiles()) && File.empty() && !allFilesBox_->isChecked()) {
        fileBox_->setFocus();
        ShowStandardMessage(2);
        return;
    }
    // A new entry needs one code unless all names or all files are taken; the focus goes to the
    // control still to be filled in.
    if (Mode == ModeAdd && codeBox_->currentIndex() < 0 && !allNamesBox_->isChecked() &&
        !allFilesBox_->isChecked()) {
        codeBox_->setFocus();
        ShowStandardMessage(2);
        return;
    }
    if (Mode == ModeEdit && !FromQString(codeTyped_->text()).empty())
        chosenCode_ = FromQString(codeTyped_->text());
    StoreValues();
    // Cut here to the entry's own length, since chosenCode_ may hold up to MaxChosenCode
    // characters of a code from a file.
    Entry.Code = chosenCode_.substr(0, DownloadCodeLength);
    Entry.Name = FromQString(nameEdit_->text()).substr(0, ShortNameLength);
    // Emptying the whole list is confirmed first. A refusal keeps the dialog open with the focus
    // on Cancel, and AllFiles and AllNames are not yet changed.
    if (Mode == ModeDelete && allFilesBox_->isChecked() &&
        ShowTaskMessage("Delete All Entries", "This will delete ALL entries in the download list.",
                        true, mbOKCancel, mtWarning) != mrOk) {
        cancelBtn_->setFocus();
        return;
    }
    AllFiles = Mode != ModeEdit && allFilesBox_->isChecked();
    AllNames = (Mode == ModeAdd || Mode == ModeDelete) && allNamesBox_->isChecked();
    // Brings NamesFile in line with the file type finally chosen, and sets mask_ and listStyle_
    // back to the source's after SelectFileKind may have changed them.
    ComputeLayout();
    accept();
}
