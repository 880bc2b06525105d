#include "OpenFileDialog.h"

#include <algorithm>
#include <filesystem>

#include <fnmatch.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMouseEvent>
#include <QScrollBar>

#include "BankAccount.h"
#include "Companies.h"
#include "CompaniesDialogKit.h"
#include "DataGrid.h"
#include "DataGridScrollBar.h"
#include "DataSources.h"
#include "FileDialogs.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "HelpTopic.h"
#include "InputFile.h"
#include "LineFile.h"
#include "MessageBox.h"
#include "NamePickerDialog.h"
#include "Numbers.h"
#include "PortfolioFile.h"
#include "PriceDataList.h"
#include "QtText.h"
#include "SwitchServices.h"
#include "TextCompare.h"
#include "Trash.h"
#include "Win1252.h"
#include "WindowPlace.h"

namespace fs = std::filesystem;

namespace {

constexpr int NameCol = 0;
constexpr int DescCol = 1;
constexpr int NameColWidth = 100;
constexpr int ChooseRowHeight = 15;
constexpr int ChooseMaxRows = 12;
// Descriptions are read for this long in one idle pass, so that the dialog stays responsive.
constexpr int IdleSliceMs = 15;

TNewOpenFileDlg* currentDialog = nullptr;

// Windows' file masks: "*.*" takes every file, and letters match whatever their case.
bool MatchesMask(const std::string& name, const std::string& mask) {
    if (mask == "*.*" || mask == "*") return true;
    return fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0;
}

std::vector<std::string> ListFolder(const std::string& folder, const std::string& mask) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const std::string name = it->path().filename().string();
        if (MatchesMask(name, mask)) names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return CompareTextNoCase(a, b) < 0;
    });
    return names;
}

// The pattern of each "description|pattern" pair of the list.
std::vector<std::pair<QString, std::string>> FilterPairs(const std::string& filterList) {
    QStringList parts = ToQString(filterList).split('|');
    std::vector<std::pair<QString, std::string>> pairs;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].isEmpty()) pairs.emplace_back(parts[i], FromQString(parts[i + 1]));
    return pairs;
}

std::string ExtensionOfMask(const std::string& mask) {
    const size_t dot = mask.rfind('.');
    return dot == std::string::npos ? std::string() : mask.substr(dot);
}

std::string PortfolioTag(int version) {
    switch (version) {
    case 1:
        return "acc";
    case 2:
        return "ac2";
    case 4:
        return "ac4";
    case 5:
        return "ac5";
    case 6:
        return "ac6";
    default:
        return "ac7";
    }
}

QLabel* LabelFor(QWidget* parent, const QString& text, QWidget* buddy = nullptr) {
    auto* label = new QLabel(text, parent);
    if (buddy) label->setBuddy(buddy);
    return label;
}

} // namespace

TNewOpenFileDlg::TNewOpenFileDlg(QWidget* owner) : QDialog(owner) {
    setObjectName("TNewOpenFileDlg");
    setWindowTitle("Open File");
    fileNameEdit_ = new QLineEdit(this);
    fileNameEdit_->setObjectName("FileNameEdit");
    fileNameEdit_->setToolTip("Select or type in the file to open");
    descLabel_ = new QLabel(this);
    descLabel_->setObjectName("DescLabel");
    pathLabel_ = new QLabel(this);
    pathLabel_->setObjectName("PathLabel");
    fileGrid_ = new TDataGrid(this);
    fileGrid_->setObjectName("FileGrid");
    fileGrid_->setToolTip("Select the file to open");
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setObjectName("ScrollBar");
    filesFound_ = new QLabel(this);
    filesFound_->setObjectName("LFilesFound");
    filesFound_->setAlignment(Qt::AlignRight);
    filterBox_ = new QComboBox(this);
    filterBox_->setObjectName("FilterComboBox");
    filterBox_->setToolTip("Open a current file or a file from an earlier software version");
    const TDialogButtons kit = MakeDialogButtons(this);
    okBtn_ = kit.OK;
    QPushButton* cancelBtn = kit.Cancel;
    QPushButton* helpBtn = kit.Help;
    browseBtn_ = MakeDialogButton(this, "BrowseBtn", "&Browse...");
    browseBtn_->setToolTip("Select file from any folder");
    selectBtn_ = MakeDialogButton(this, "SelectBtn", "&Select name...");
    selectBtn_->setToolTip("Identify file containing name selected from current download list");

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(8);
    grid->addWidget(LabelFor(this, "File &name:", fileNameEdit_), 0, 0);
    grid->addWidget(fileNameEdit_, 0, 1);
    grid->addWidget(LabelFor(this, "File description:"), 1, 0);
    grid->addWidget(descLabel_, 1, 1);
    grid->addWidget(LabelFor(this, "Folder:"), 2, 0);
    grid->addWidget(pathLabel_, 2, 1);
    auto* gridRow = new QHBoxLayout;
    gridRow->setSpacing(0);
    gridRow->addWidget(fileGrid_);
    gridRow->addWidget(scrollBar_);
    // A long folder name widens the dialog: the scroll bar stays beside the grid.
    gridRow->addStretch(1);
    grid->addLayout(gridRow, 3, 0, 1, 2);
    grid->addWidget(filesFound_, 4, 0, 1, 2);
    grid->addWidget(LabelFor(this, "List files of &type:", filterBox_), 5, 0, 1, 2);
    grid->addWidget(filterBox_, 6, 0, 1, 2);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {okBtn_, cancelBtn, helpBtn, browseBtn_, selectBtn_})
        buttons->addWidget(button);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 2, 7, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // The drop-down list of the files that match what is typed, over the grid, with a shadow.
    chooseShadow_ = new QFrame(this);
    chooseShadow_->setObjectName("FileChooseShadow");
    chooseShadow_->setStyleSheet("background: palette(mid);");
    choosePanel_ = new QFrame(this);
    choosePanel_->setObjectName("FileChoosePanel");
    chooseBox_ = new QListWidget(choosePanel_);
    chooseBox_->setObjectName("FileChooseBox");
    chooseBox_->setFrameShape(QFrame::Box);
    KeepEnterIn(chooseBox_);
    HideChooseList();

    TDataGrid& g = *fileGrid_;
    g.SetColCount(2);
    g.SetFixedCols(0);
    g.SetOptions(g.Options() | goColSizing | goRowSelect);
    g.PlainKeyPress = true;
    const int rowHeight = QFontMetrics(g.font()).height() + 4;
    g.SetDefaultRowHeight(rowHeight);
    g.SetRowCount(VisibleRows + g.HeaderRows);
    g.SetRowHeight(0, rowHeight + 2);

    g.OnLoadCells = [this](TDataGrid*) { LoadGridCells(); };
    g.OnSelectCell = [this](TDataGrid* grid, int, int row, bool&) {
        if (!moving_) CopyEntry(grid->RowToEntry(row));
    };
    g.OnDblClick = [this](TDataGrid*) { OKBtnClick(); };
    g.OnKeyDown = [this](TDataGrid*, int& key, Qt::KeyboardModifiers) { GridKeyDown(key); };
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int position) {
        if (position != fileGrid_->TopOffset) fileGrid_->SetTopOffset(position);
    });
    connect(okBtn_, &QPushButton::clicked, this, &TNewOpenFileDlg::OKBtnClick);
    connect(helpBtn, &QPushButton::clicked, this, [this] { ShowHelpTopic(HelpContext); });
    connect(browseBtn_, &QPushButton::clicked, this, &TNewOpenFileDlg::BrowseBtnClick);
    connect(selectBtn_, &QPushButton::clicked, this, &TNewOpenFileDlg::SelectBtnClick);
    connect(filterBox_, &QComboBox::activated, this, &TNewOpenFileDlg::FilterChanged);
    connect(fileNameEdit_, &QLineEdit::textEdited, this, &TNewOpenFileDlg::NameEdited);
    connect(chooseBox_, &QListWidget::itemClicked, this, &TNewOpenFileDlg::ChooseListClicked);
    fileNameEdit_->installEventFilter(this);
    fileGrid_->viewport()->installEventFilter(this);
    currentDialog = this;
}

TNewOpenFileDlg::~TNewOpenFileDlg() {
    if (currentDialog == this) currentDialog = nullptr;
}

TNewOpenFileDlg* TNewOpenFileDlg::Current() {
    return currentDialog;
}

void TNewOpenFileDlg::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TNewOpenFileDlg::FormShow() {
    static const char* const words[] = {"Open ", "Delete ", "Email ", "Select "};
    setWindowTitle(ToQString(Caption.empty() ? words[Mode] + KindTitle : Caption));
    okBtn_->setText(Mode == ModeDelete ? "Delete" : "OK");
    browseBtn_->setVisible(Mode != ModeDelete);
    selectBtn_->setVisible(SameTextNoCase(Extension, "oc1"));
    TDataGrid& g = *fileGrid_;
    g.SetStringColumn(NameCol, 16, "File name", 'L');
    g.SetFileNameColumn(NameCol);
    g.SetStringColumn(DescCol, 30, "Description", 'L');
    g.SetColWidth(NameCol, NameColWidth);
    g.SetColWidth(DescCol, 2 * NameColWidth + 40);
    int width = 2 * g.frameWidth() + g.ColWidth(NameCol) + g.ColWidth(DescCol) + 2;
    g.setFixedSize(width, 2 * g.frameWidth() + g.RowHeight(0) +
                              VisibleRows * (g.DefaultRowHeight() + g.GridLineWidth()) + 4);
    scrollBar_->setFixedHeight(g.height());
    if (!FolderOrDriveExists(Folder)) Folder = MiscDataPath();
    FileName.clear();
    filterBox_->clear();
    for (const auto& [description, pattern] : FilterPairs(FilterList))
        filterBox_->addItem(description, ToQString(pattern));
    filterBox_->setCurrentIndex(0);
    const std::string mask = "*." + Extension;
    maskExtension_ = "." + Extension;
    ReadFileList(mask);
    fileNameEdit_->clear();
    descLabel_->clear();
    ShowFolder();
    SelectRowOfName("");
    fileNameEdit_->setFocus();
    CentreDialog(*this);
}

void TNewOpenFileDlg::ShowFolder() {
    const int width = fileGrid_->width() + scrollBar_->width();
    const QFontMetrics metrics(pathLabel_->font());
    pathLabel_->setText(PathToQString(ShortenPathText(Folder, width, [&](const std::string& text) {
        return metrics.horizontalAdvance(PathToQString(text));
    })));
    pathLabel_->setToolTip(PathToQString(Folder));
}

void TNewOpenFileDlg::ReadFileList(const std::string& mask) {
    mask_ = mask;
    files_ = ListFolder(Folder, mask);
    descriptions_.assign(files_.size(), "-");
    nextDescription_ = 0;
    descriptionsDone_ = false;
    TDataGrid& g = *fileGrid_;
    moving_ = true;
    g.SetEntryCount(std::max<int>(static_cast<int>(files_.size()), 1));
    g.EntriesInUse = static_cast<int>(files_.size());
    g.GotoEntry(1);
    LoadGridCells();
    moving_ = false;
    SetupScrollBar(scrollBar_, VisibleRows, false, static_cast<int>(files_.size()));
    const size_t n = files_.size();
    filesFound_->setText(QString::number(n) + (n == 1 ? " file" : " files"));
}

void TNewOpenFileDlg::LoadGridCells() {
    TDataGrid& g = *fileGrid_;
    for (int row = g.HeaderRows; row < g.RowCount(); ++row) {
        const int entry = g.RowToEntry(row);
        const bool listed = entry >= 1 && entry <= static_cast<int>(files_.size());
        const auto n = static_cast<size_t>(entry - 1);
        g.SetCell(NameCol, row, listed ? TidyPathCase(files_[n]) : "");
        g.SetCell(DescCol, row, listed ? descriptions_[n] : "");
    }
    if (scrollBar_->value() != g.TopOffset) scrollBar_->setValue(g.TopOffset);
}

int TNewOpenFileDlg::IndexOfFile(const std::string& name) const {
    const std::string wanted = UpCaseText(name);
    for (size_t i = 0; i < files_.size(); ++i)
        if (UpCaseText(files_[i]) == wanted) return static_cast<int>(i);
    return -1;
}

std::string TNewOpenFileDlg::TypedName() const {
    const QString typed = fileNameEdit_->text();
    for (const std::string& file : files_)
        if (PathToQString(file) == typed) return file;
    return PathFromQString(typed);
}

void TNewOpenFileDlg::SelectRowOfName(const std::string& name) {
    const int index = IndexOfFile(name);
    moving_ = true;
    fileGrid_->GotoEntry(index >= 0 ? index + 1 : 1);
    moving_ = false;
}

void TNewOpenFileDlg::CopyEntry(int entry) {
    if (entry < 1 || entry > static_cast<int>(files_.size())) return;
    const auto n = static_cast<size_t>(entry - 1);
    fileNameEdit_->setText(PathToQString(files_[n]));
    descLabel_->setText(ToQString(descriptions_[n]));
    HideChooseList();
}

bool TNewOpenFileDlg::FillDescriptionsOnIdle() {
    if (descriptionsDone_ || files_.empty()) return true;
    QElapsedTimer slice;
    slice.start();
    while (!descriptionsDone_) {
        const size_t n = nextDescription_;
        if (descriptions_[n] == "-") {
            std::string text = ReadDescription(FileKind, AddBackslash(Folder) + files_[n]);
            if (text.empty()) text = "-";
            if (text != "-") {
                descriptions_[n] = text;
                if (PathToQString(files_[n]) == fileNameEdit_->text())
                    descLabel_->setText(ToQString(text));
            }
        }
        if (++nextDescription_ >= files_.size()) {
            nextDescription_ = 0;
            descriptionsDone_ = true;
        }
        if (slice.elapsed() >= IdleSliceMs) break;
    }
    LoadGridCells();
    fileGrid_->viewport()->update();
    return descriptionsDone_;
}

namespace {

// A notes file is often written by another program: UTF-8 these days, UTF-16 by some editors.
// Its first line is shown with every letter it has, also those no document holds.
std::string NotesDescription(const std::string& path) {
    // Read by bytes, not lines: in UTF-16 a line-feed byte is also half of many a letter.
    constexpr int AnyLines = 1 << 20;
    constexpr std::size_t FirstLineBytes = 4 * 1024;
    std::string head;
    if (!ReadFileHead(path, head, AnyLines, FirstLineBytes)) return "-";
    std::string first = OutsideTextToUtf8(head, 1);
    first.resize(std::min(first.find_first_of("\r\n"), first.size()));
    return TrimLeadingBlanks(Utf8ToShownText(first));
}

} // namespace

std::string TNewOpenFileDlg::ReadDescription(int kind, const std::string& path) {
    if (kind == KindNotes) return NotesDescription(path);
    // Every listed file is looked at: only its tag, version and description lines are read.
    TLineReader in;
    if (!in.OpenHead(path, 3)) return "-";
    std::string_view line;
    if (kind == KindScreen) return in.NextLine(line) ? std::string(line) : "-";
    std::string tag;
    bool old = false;
    if (kind == KindPortfolio) {
        ReadPortfolioHeader(in);
        tag = PortfolioTag(PortFileVersion);
        old = PortFileVersion != 7;
    } else if (kind == KindCompanies) {
        tag = Companies.ReadFileTag(path);
        const std::string description = Companies.ReadFileDescription(path);
        if (tag == "-" || description == "-") return "-";
        return tag == "oc1" ? description : tag + ": " + description;
    } else if (kind == KindBank) {
        tag = LowCaseText(TBankAccount::ReadVersionTag(in));
        old = tag != "ba3";
    }
    if (!in.NextLine(line)) return "-";
    const std::string description = TrimLeadingBlanks(std::string(line));
    return old ? tag + ": " + description : description;
}

void TNewOpenFileDlg::SetMask(const std::string& mask) {
    int index = filterBox_->count() - 1;
    for (int i = 0; i < filterBox_->count(); ++i)
        if (SameTextNoCase(FromQString(filterBox_->itemData(i).toString()), mask)) index = i;
    filterBox_->setCurrentIndex(index);
    ReadFileList(mask);
    maskExtension_ = ExtensionOfMask(mask);
}

void TNewOpenFileDlg::SetMaskForName(const std::string& name) {
    const size_t dot = name.find('.');
    SetMask(dot == std::string::npos ? "*.*" : "*." + name.substr(dot + 1, 3));
}

void TNewOpenFileDlg::FilterChanged(int index) {
    const std::string mask = FromQString(filterBox_->itemData(index).toString());
    ReadFileList(mask);
    maskExtension_ = ExtensionOfMask(mask);
}

void TNewOpenFileDlg::OKBtnClick() {
    // The dialog opens with the first row highlighted but no name taken: with nothing typed, OK
    // takes the highlighted file rather than looking for a file named only by its extension.
    if (fileNameEdit_->text().isEmpty()) CopyEntry(fileGrid_->RowToEntry(fileGrid_->Row()));
    std::string text = TypedName();
    // Nothing typed and no file listed: an extension alone names no file.
    if (fileNameEdit_->text().trimmed().isEmpty()) {
        ShowTaskMessage(FromQString(windowTitle()),
                        "No file name is given. Type the name of a file, or choose one from "
                        "the list.",
                        true, mbOK, mtWarning);
        fileNameEdit_->setFocus();
        return;
    }
    // Only a name that is not a listed file as it stands takes the kind's extension.
    if (text.find('.') == std::string::npos && IndexOfFile(text) < 0) text += "." + Extension;
    if (text.find('*') != std::string::npos) {
        SetMask(text);
        return;
    }
    const int index = IndexOfFile(text);
    if (index < 0) {
        ShowTaskMessage(FileNameText(text),
                        "This file cannot be found. Make sure that you have specified the "
                        "correct path and filename.",
                        false, mbOK, mtWarning);
        return;
    }
    Description = FromQString(descLabel_->text());
    FileName = AddBackslash(Folder) + files_[static_cast<size_t>(index)];
    accept();
}

void TNewOpenFileDlg::BrowseBtnClick() {
    TFileDialogSpec spec;
    spec.Title = "Browse for " + KindTitle;
    spec.FilterList = FilterList;
    spec.Folder = Folder;
    spec.FileName = TypedName();
    const std::string chosen = AskOpenFileName(this, spec);
    if (!chosen.empty()) {
        const fs::path path(chosen);
        Folder = path.parent_path().string();
        ShowFolder();
        fileNameEdit_->setText(PathToQString(path.filename().string()));
        SetMaskForName(path.filename().string());
        okBtn_->setFocus();
    }
    const std::string name = TypedName();
    ReadFileList(mask_);
    if (IndexOfFile(name) >= 0) {
        fileNameEdit_->setText(PathToQString(name));
        SelectRowOfName(name);
    }
}

void TNewOpenFileDlg::SelectBtnClick() {
    TGetNameDlg picker(this);
    picker.SourceIndex = MasterFiles.PickerList;
    picker.Name = CurrentSecurity.Name;
    picker.Code = CurrentSecurity.Code;
    if (picker.exec() == QDialog::Accepted) {
        MasterFiles.PickerList = picker.SourceIndex;
        const std::string file = CompanyNameIndex.FileOfSecurity(picker.Name, picker.Code);
        if (!file.empty()) {
            const std::string name = file + "." + KindsTable.Extension[KindCompanies];
            SetMaskForName(name);
            fileNameEdit_->setText(PathToQString(name));
            SelectRowOfName(name);
            HideChooseList();
        }
    }
    okBtn_->setFocus();
}

void TNewOpenFileDlg::GridKeyDown(int& key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        key = 0;
        OKBtnClick();
        return;
    }
    if (key != Qt::Key_Delete) return;
    key = 0;
    DeleteHighlightedFile();
}

void TNewOpenFileDlg::DeleteHighlightedFile() {
    const std::string name = TypedName();
    if (name.empty() || name == mask_ || IndexOfFile(name) < 0) return;
    const std::string path = AddBackslash(Folder) + name;
    std::error_code ec;
    const bool open = FileKind >= 1 && FileKind <= KindCount && FileOpen[FileKind] &&
                      fs::equivalent(path, FilePath[FileKind], ec);
    if (open) {
        ShowTaskMessage("Cannot Delete File",
                        FileNameText(name) + " is the open " + KindTitle + "." + "\r\r" +
                            "Open another file first, or use File | Delete.",
                        true, mbOK, mtWarning);
        return;
    }
    // The trash asks first.
    if (!RecycleFile(path)) return;
    const int entry = fileGrid_->CurrentEntry();
    ReadFileList(mask_);
    // The row now shows the file that took the deleted one's place.
    moving_ = true;
    fileGrid_->GotoEntry(std::min<int>(entry, std::max<int>(1, static_cast<int>(files_.size()))));
    moving_ = false;
    CopyEntry(fileGrid_->CurrentEntry());
}

void TNewOpenFileDlg::NameEdited() {
    const std::string text = TypedName();
    if (text.empty()) {
        HideChooseList();
        return;
    }
    std::string mask;
    const size_t dot = text.find('.');
    if (dot != std::string::npos) {
        mask = text.substr(0, dot) + maskExtension_;
        // A typed extension of another type is taken as it stands.
        if (!MatchesMask(text, mask.substr(0, dot) + "*" + maskExtension_)) mask = text;
    } else {
        mask = text + "*" + maskExtension_;
    }
    const std::vector<std::string> matches = ListFolder(Folder, mask);
    chooseBox_->clear();
    for (const std::string& name : matches)
        chooseBox_->addItem(PathToQString(name));
    if (matches.empty()) {
        HideChooseList();
        return;
    }
    const int rows = std::min<int>(static_cast<int>(matches.size()), ChooseMaxRows);
    const QRect edit = fileNameEdit_->geometry();
    const QRect place(edit.left() + 2, edit.top() + 18, edit.width(), rows * ChooseRowHeight + 2);
    choosePanel_->setGeometry(place);
    chooseBox_->setGeometry(0, 0, place.width(), place.height());
    chooseShadow_->setGeometry(place.adjusted(4, 4, 2, 2));
    chooseShadow_->show();
    choosePanel_->show();
    chooseShadow_->raise();
    choosePanel_->raise();
}

void TNewOpenFileDlg::HideChooseList() {
    choosePanel_->hide();
    chooseShadow_->hide();
}

void TNewOpenFileDlg::ChooseListClicked() {
    if (QListWidgetItem* item = chooseBox_->currentItem()) fileNameEdit_->setText(item->text());
    HideChooseList();
}

bool TNewOpenFileDlg::eventFilter(QObject* watched, QEvent* event) {
    // The grid selects no row twice, yet a click on the selected row (the first of a double
    // click too) takes its file as a click on any other row does.
    if (watched == fileGrid_->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        int col = 0;
        int row = 0;
        fileGrid_->MouseToCell(static_cast<QMouseEvent*>(event)->position().toPoint(), col, row);
        if (row >= fileGrid_->HeaderRows && row == fileGrid_->Row())
            CopyEntry(fileGrid_->RowToEntry(row));
    }
    if (watched == fileNameEdit_) {
        if (event->type() == QEvent::FocusOut && !chooseBox_->hasFocus()) HideChooseList();
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                OKBtnClick();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TNewOpenFileDlg::mousePressEvent(QMouseEvent* event) {
    HideChooseList();
    QDialog::mousePressEvent(event);
}
