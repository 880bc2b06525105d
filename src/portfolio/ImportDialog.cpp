/*
 * Runs the dialog that imports transactions or dividends from a text file into the open portfolio.
 * Choosing a file, in the list or by browsing, leads to ChooseFile: the text is read into memory,
 * its first lines are shown and a layout is guessed, which also fills the import buffers of
 * CurrentPortfolio. When the user changes the separator, the layout or a position, the guess is
 * dropped and the same text is parsed again. ShowRows draws from those shared buffers, and OK
 * copies their rows into the portfolio. Showing the dialog resets it, and hiding it releases the
 * text.
 */
#include "ImportDialog.h"

#include <filesystem>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include "BrowseFolder.h"
#include "DialogKit.h"
#include "DocumentTextFields.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "InputFile.h"
#include "MessageBox.h"
#include "Portfolio.h"
#include "QtText.h"
#include "SwitchServices.h"
#include "Win1252.h"

namespace {

constexpr int ShownLines = 50;

QComboBox* ListOf(QWidget* parent, const char* name, const std::vector<std::string>& items) {
    QComboBox* box = MakeList(parent, name);
    for (const std::string& item : items)
        box->addItem(ToQString(item));
    return box;
}

} // namespace

TImportPortDlg::TImportPortDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TImportPortDlg"));
    auto* fileGroup = new QGroupBox(QStringLiteral("Import file"), this);
    pathLabel_ = new QLabel(fileGroup);
    pathLabel_->setObjectName(QStringLiteral("PathLabel"));
    fileBox_ = new QListWidget(fileGroup);
    fileBox_->setObjectName(QStringLiteral("FileBox"));
    fileBox_->setMinimumWidth(fileBox_->fontMetrics().averageCharWidth() * 30);
    viewBtn_ = MakeButton(fileGroup, "ViewBtn", QStringLiteral("&View..."));
    browseBtn_ = MakeButton(fileGroup, "BrowseBtn", QStringLiteral("&Browse..."));
    auto* fileLayout = new QGridLayout(fileGroup);
    fileLayout->addWidget(pathLabel_, 0, 0, 1, 2);
    fileLayout->addWidget(fileBox_, 1, 0, 1, 2);
    fileLayout->addWidget(viewBtn_, 2, 0);
    fileLayout->addWidget(browseBtn_, 2, 1);

    auto* layoutGroup = new QGroupBox(QStringLiteral("Layout of the file"), this);
    separatorBox_ = ListOf(layoutGroup, "SeparatorBox", {"Space", "Comma", "Tab"});
    layoutBox_ = MakeList(layoutGroup, "LayoutBox");
    layoutBox_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    layoutBox_->setMinimumContentsLength(15);
    nameIsSepBox_ = new QCheckBox(QStringLiteral("Security name on s&eparate line"), layoutGroup);
    nameIsSepBox_->setObjectName(QStringLiteral("NameIsSepBox"));
    auto* positions = new QGridLayout;
    // Positions count from 1, here and in TImportItems, so the index is the number shown beside
    // the box.
    for (int p = 1; p <= ImportPositions; ++p) {
        const std::string name = "ItemBox" + std::to_string(p);
        QComboBox* box = MakeList(layoutGroup, name.c_str());
        // Room for the longest item, "Type [eg. Ord, Scrip]".
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(21);
        itemBoxes_[static_cast<size_t>(p)] = box;
        // Eight positions to a column, each taking two grid columns for its number and its box.
        // Position 10 gives row 9 % 8 = 1 and column 9 / 8 * 2 = 2, so its number stands in column
        // 2 and its box in column 3.
        const int row = (p - 1) % 8;
        const int col = (p - 1) / 8 * 2;
        positions->addWidget(new QLabel(QString::number(p), layoutGroup), row, col);
        positions->addWidget(box, row, col + 1);
    }
    auto* layoutForm = new QGridLayout(layoutGroup);
    layoutForm->addWidget(
        MakeLabel(layoutGroup, "SeparatorLabel", QStringLiteral("&Separator"), separatorBox_), 0,
        0);
    layoutForm->addWidget(separatorBox_, 0, 1);
    layoutForm->addWidget(
        MakeLabel(layoutGroup, "LayoutLabel", QStringLiteral("&Layout"), layoutBox_), 1, 0);
    layoutForm->addWidget(layoutBox_, 1, 1);
    layoutForm->addWidget(nameIsSepBox_, 2, 0, 1, 2);
    layoutForm->addWidget(new QLabel(QStringLiteral("Position on line"), layoutGroup), 3, 0, 1, 2);
    layoutForm->addLayout(positions, 4, 0, 1, 2);

    nameBox_ = new QComboBox(this);
    nameBox_->setObjectName(QStringLiteral("NameBox"));
    nameBox_->setEditable(true);
    priceInBox_ = MakeList(this, "PriceInBox");
    priceInLabel_ = MakeLabel(this, "PriceInLabel", QStringLiteral("&Price in"), priceInBox_);
    auto* copyTo = new QGridLayout;
    copyTo->addWidget(MakeLabel(this, "NameLabel", QStringLiteral("Copy to"), nameBox_), 0, 0);
    copyTo->addWidget(nameBox_, 0, 1);
    copyTo->addWidget(priceInLabel_, 1, 0);
    copyTo->addWidget(priceInBox_, 1, 1);

    inputBox_ = new QPlainTextEdit(this);
    inputBox_->setObjectName(QStringLiteral("InputBox"));
    outputBox_ = new QPlainTextEdit(this);
    outputBox_->setObjectName(QStringLiteral("OutputBox"));
    for (QPlainTextEdit* box : {inputBox_, outputBox_}) {
        box->setReadOnly(true);
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
        box->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        // Room for a useful stretch of the file and of the rows read from it, both within a
        // laptop's 768 lines; the dialog grows them on a larger screen.
        box->setMinimumHeight(box->fontMetrics().lineSpacing() * 6);
    }
    importFileLines_ = new QLabel(this);
    importFileLines_->setObjectName(QStringLiteral("LImportFileLines"));
    entriesToCopy_ = new QLabel(this);
    entriesToCopy_->setObjectName(QStringLiteral("LEntriesToCopy"));
    // The lines that will not be copied, named before anything is.
    linesLeftOut_ = new QLabel(this);
    linesLeftOut_->setObjectName(QStringLiteral("LLinesLeftOut"));
    linesLeftOut_->setWordWrap(true);
    // Plain text keeps Qt from reading something like a "<" in a quoted line as markup.
    linesLeftOut_->setTextFormat(Qt::PlainText);
    linesLeftOut_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Stays hidden until ShowLinesLeftOut has something to say.
    linesLeftOut_->hide();

    const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("OK"));
    okBtn_ = buttons.OK;
    auto* left = new QVBoxLayout;
    left->addWidget(fileGroup, 1);
    left->addLayout(copyTo);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(layoutGroup);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(importFileLines_);
    layout->addWidget(inputBox_, 1);
    layout->addWidget(entriesToCopy_);
    layout->addWidget(linesLeftOut_);
    layout->addWidget(outputBox_, 1);
    layout->addLayout(buttons.Layout);

    connect(okBtn_, &QPushButton::clicked, this, &TImportPortDlg::OKBtnClick);
    connect(buttons.Help, &QPushButton::clicked, this, &TImportPortDlg::HelpBtnClick);
    connect(viewBtn_, &QPushButton::clicked, this, &TImportPortDlg::ViewBtnClick);
    connect(browseBtn_, &QPushButton::clicked, this, &TImportPortDlg::BrowseBtnClick);
    // Taking the focus makes the first file current without choosing it: only a selection counts.
    connect(fileBox_, &QListWidget::itemSelectionChanged, this, &TImportPortDlg::FileBoxChange);
    // Enter or a double click on a file moves the focus on to OK once a file is chosen.
    connect(fileBox_, &QListWidget::itemActivated, this, [this] { FocusMissing(); });
    // activated is sent only when the user picks an item, not by setCurrentIndex. FormActivate,
    // AutoDetect and ApplyLayout can therefore set these boxes without starting a parse for each
    // one; with currentIndexChanged they would.
    connect(separatorBox_, &QComboBox::activated, this, &TImportPortDlg::SeparatorBoxChange);
    connect(layoutBox_, &QComboBox::activated, this, &TImportPortDlg::LayoutBoxChange);
    // clicked is likewise not sent by setChecked. The check box shares the handler of the position
    // boxes, as it too departs from the named layout.
    connect(nameIsSepBox_, &QCheckBox::clicked, this, &TImportPortDlg::ItemBox1Change);
    for (int p = 1; p <= ImportPositions; ++p)
        connect(itemBoxes_[static_cast<size_t>(p)], &QComboBox::activated, this,
                &TImportPortDlg::ItemBox1Change);
    HoldsDocumentText(nameBox_);
}

std::string TImportPortDlg::ImportPath() const {
    // An empty path means that no file is chosen; reading, showing and viewing the file all test
    // for it.
    if (ImportFileName.empty()) return "";
    return AddBackslash(ImportFolder) + ImportFileName;
}

// Reads the position boxes back into item numbers. The index in a box is the item number, so the
// boxes must be filled in the order of ImportItemNames. An empty box has index -1, which is raised
// to 0.
TImportItems TImportPortDlg::Items() const {
    TImportItems items{};
    for (int p = 1; p <= ImportPositions; ++p)
        items[static_cast<size_t>(p)] =
            std::max(itemBoxes_[static_cast<size_t>(p)]->currentIndex(), 0);
    return items;
}

// The reset runs after the base class has handled the event, at each showing and not just at
// construction.
void TImportPortDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

// Releases the file's text and empties the boxes that FormActivate fills again. The import buffers
// of the portfolio are not touched here; the next FormActivate clears those of its own mode.
void TImportPortDlg::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    fileBox_->clear();
    for (int p = 1; p <= ImportPositions; ++p)
        itemBoxes_[static_cast<size_t>(p)]->clear();
    inputBox_->clear();
    text_ = TOutsideText();
    textRead_ = false;
}

void TImportPortDlg::FormActivate() {
    CentreDialog(*this);
    const bool transactions = Mode() == ImportTransactionsMode;
    setWindowTitle(transactions ? QStringLiteral("Import transactions")
                                : QStringLiteral("Import dividends"));
    setProperty("helpContext", transactions ? 2241 : 2242);
    // Only an empty folder or extension gets a default, so one already set, as by BrowseBtnClick,
    // is kept.
    if (ImportFolder.empty()) ImportFolder = DataPaths[KindPortfolio];
    if (ImportExtension.empty()) ImportExtension = "*";
    // The name is cleared before the two calls below: ReadChosenFile then drops the old text, and
    // FillFileList highlights no file.
    ImportFileName.clear();
    ReadChosenFile();
    FillFileList();
    // The boxes need their items before ApplyLayout runs further down, because it selects by index
    // and an empty box would stay at -1.
    for (int p = 1; p <= ImportPositions; ++p) {
        QComboBox* box = itemBoxes_[static_cast<size_t>(p)];
        box->clear();
        for (const std::string& item : ImportItemNames(Mode()))
            box->addItem(ToQString(item));
    }
    // Item 1 is "Comma" in the list made by the constructor.
    separatorBox_->setCurrentIndex(1);
    layoutBox_->clear();
    for (const std::string& name : ImportLayoutNames(Mode()))
        layoutBox_->addItem(ToQString(name));
    layoutBox_->setCurrentIndex(0);
    nameBox_->clear();
    CurrentPortfolio.BuildChoiceList(5);
    for (const std::string& name : CurrentPortfolio.Choices)
        nameBox_->addItem(ToQString(name));
    nameBox_->setCurrentText(QString());
    priceInBox_->clear();
    // BuildChoiceList puts its result in the one Choices list, so the names had to be copied into
    // nameBox_ before this second call.
    CurrentPortfolio.BuildChoiceList(12);
    for (const std::string& symbol : CurrentPortfolio.Choices)
        priceInBox_->addItem(ToQString(symbol));
    // Prefers the second item when there is one. CopyRows asks whether index 1 is chosen, so the
    // order of these items matters.
    priceInBox_->setCurrentIndex(priceInBox_->count() > 1 ? 1 : 0);
    priceInBox_->setVisible(transactions);
    priceInLabel_->setVisible(transactions);
    viewBtn_->setEnabled(false);
    guessed_ = TGuess::None;
    ApplyLayout();
    // Without a text this only empties the import buffers of the mode and the boxes showing them,
    // so that rows left from an earlier import are neither shown nor copied.
    ParseFile();
    importFileLines_->setText(QStringLiteral("Import file: (0 lines)"));
    entriesToCopy_->setText(ToQString(std::string("Entries to copy: (0 ") +
                                      (transactions ? "transactions" : "dividends") + ")"));
    FocusMissing();
}

namespace {

// The open portfolio and its backup hold no rows to import.
bool IsOpenPortfolioFile(const std::string& folder, const std::string& name) {
    // Without an open portfolio that has a path there is nothing to compare with.
    if (!FileOpen[KindPortfolio] || FilePath[KindPortfolio].empty()) return false;
    const std::filesystem::path open(FilePath[KindPortfolio]);
    // The backup is looked for beside the open file, under the same name with the backup extension
    // in place of its own.
    const std::filesystem::path backup =
        open.parent_path() / (open.stem().string() + "." + BackupExtension(KindPortfolio));
    const std::filesystem::path file = std::filesystem::path(folder) / name;
    std::error_code ec;
    // equivalent() asks whether two paths lead to the same file, so another spelling of the folder
    // still matches. When a file is missing, such as a backup not yet made, the error code
    // overload gives false instead of throwing.
    return std::filesystem::equivalent(file, open, ec) ||
           std::filesystem::equivalent(file, backup, ec);
}

} // namespace

void TImportPortDlg::FillFileList() {
    // The list can be narrower than its minimum width before it is laid out, so the larger of the
    // two decides how much of the folder is shown. The tip has the whole path.
    pathLabel_->setText(pathLabel_->fontMetrics().elidedText(
        PathToQString(ImportFolder), Qt::ElideMiddle,
        std::max(fileBox_->width(), fileBox_->minimumWidth())));
    pathLabel_->setToolTip(PathToQString(ImportFolder));
    // Selecting the current file below would otherwise run FileBoxChange and so read and guess the
    // file, which BrowseBtnClick does itself just after.
    fileBox_->blockSignals(true);
    fileBox_->clear();
    const std::vector<std::string> names = FilesWithExtension(ImportFolder, ImportExtension);
    for (const std::string& name : names) {
        if (IsOpenPortfolioFile(ImportFolder, name)) continue;
        fileBox_->addItem(PathToQString(name));
        if (name == ImportFileName) fileBox_->setCurrentRow(fileBox_->count() - 1);
    }
    fileBox_->blockSignals(false);
}

void TImportPortDlg::ApplyLayout() {
    // While this is set ItemBox1Change returns at once, so a preset being applied is not taken for
    // a choice by the user, which would clear the layout box.
    ApplyingLayout = true;
    bool nameOnSeparateLines = false;
    const TImportItems items =
        PresetImportLayout(Mode(), layoutBox_->currentIndex(), nameOnSeparateLines);
    for (int p = 1; p <= ImportPositions; ++p)
        itemBoxes_[static_cast<size_t>(p)]->setCurrentIndex(items[static_cast<size_t>(p)]);
    nameIsSepBox_->setChecked(nameOnSeparateLines);
    ApplyingLayout = false;
    // Has to follow the loop, since it reads the items back from the boxes.
    EnableNameBox();
}

void TImportPortDlg::EnableNameBox() {
    // The typed name serves rows that have none of their own, so the box is open only while no
    // position holds the security name.
    nameBox_->setEnabled(ItemPosition(Items(), ItemName) == 0);
}

void TImportPortDlg::ReadChosenFile() {
    // The old text is dropped first. If there is no path or the read fails, textRead_ is false and
    // ParseFile treats the file as having no text.
    text_ = TOutsideText();
    const std::string path = ImportPath();
    textRead_ = !path.empty() && ReadOutsideText(path, text_);
}

// Runs one read of the text under a progress box. False means that it was stopped and that
// ForgetFile has already emptied and redrawn the dialog, so callers have only to return.
bool TImportPortDlg::ReadWithProgress(const std::function<void(const TImportSource&)>& read) {
    QProgressDialog progress(QStringLiteral("Reading the import file..."), QStringLiteral("Cancel"),
                             0, 1000, this);
    // The progress callback handles events in the middle of a read. Window modality blocks this
    // dialog meanwhile; without it a click on a box could start a second parse inside the first.
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    // Qt would otherwise reset the box as soon as its value reached 1000, even with the read still
    // under way.
    progress.setAutoReset(false);
    // The source points at text_ and does not copy it, so text_ must stay unchanged until the read
    // returns.
    TImportSource source{textRead_ ? &text_ : nullptr};
    source.Progress = [&progress](double done) {
        // done is a fraction: 0.25 sets the bar to 250 of 1000.
        progress.setValue(static_cast<int>(done * 1000));
        // Lets the click on Cancel arrive; without it wasCanceled would have less chance to turn
        // true during a long read.
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    };
    read(source);
    // The outcome is taken from the import buffers and not from the progress box, so what counts
    // is whether the reader itself stopped.
    if (!CurrentPortfolio.Import->Stopped) return true;
    ForgetFile();
    return false;
}

// Returns to the state of no file chosen after a stopped read. The buffers are cleared as well,
// because the read can have left part of the rows there and OK would copy them.
void TImportPortDlg::ForgetFile() {
    ImportFileName.clear();
    text_ = TOutsideText();
    textRead_ = false;
    guessed_ = TGuess::None;
    // Keeps FileBoxChange from running while the selection is taken away.
    fileBox_->blockSignals(true);
    fileBox_->clearSelection();
    fileBox_->blockSignals(false);
    inputBox_->clear();
    viewBtn_->setEnabled(false);
    if (Mode() == ImportTransactionsMode)
        CurrentPortfolio.ClearImportTransactions();
    else
        CurrentPortfolio.ClearImportDividends();
    ShowRows();
}

// Parses the text in memory with the separator, positions and check box as they now stand; the
// file is not read again. The buffers are emptied first, so that without a text ShowRows finds no
// rows. When the read is stopped, ForgetFile has already redrawn the rows.
void TImportPortDlg::ParseFile() {
    TPortfolio& p = CurrentPortfolio;
    if (Mode() == ImportTransactionsMode)
        p.ClearImportTransactions();
    else
        p.ClearImportDividends();
    if (textRead_ && !ReadWithProgress([this, &p](const TImportSource& source) {
            ParseImportFile(p, Mode(), source, separatorBox_->currentIndex(),
                            nameIsSepBox_->isChecked(), Items(), guessed_ != TGuess::None);
        }))
        return;
    ShowRows();
}

void TImportPortDlg::ShowRows() {
    TPortfolio& p = CurrentPortfolio;
    const bool transactions = Mode() == ImportTransactionsMode;
    const TImportBuffers& buffers = *p.Import;
    const int rows = transactions ? buffers.TransCount : buffers.DivCount;
    // Without a text the count is shown as 0, whatever LinesRead holds.
    importFileLines_->setText(ToQString(
        "Import file: (" + std::to_string(textRead_ ? buffers.LinesRead : 0) + " lines)"));
    entriesToCopy_->setText(ToQString("Entries to copy: (" + std::to_string(rows) + " " +
                                      (transactions ? "transactions" : "dividends") + ")"));
    ShowLinesLeftOut();
    outputBox_->clear();
    // With no rows the box stays empty; the counts and the lines left out have been renewed above.
    if (rows == 0) return;
    // The name is shown with each row when it comes from the file, either from a position on the
    // line or from a line of its own.
    const bool withName = ItemPosition(Items(), ItemName) > 0 || nameIsSepBox_->isChecked();
    QStringList lines;
    // Row 0 is asked for as well as rows 1 to the count, so 12 entries give 13 lines.
    for (int row = 0; row <= rows; ++row)
        lines << ToQString(transactions ? p.ImportTransactionText(withName, row)
                                        : p.ImportDividendText(withName, row));
    outputBox_->setPlainText(lines.join(QLatin1Char('\n')));
    outputBox_->moveCursor(QTextCursor::Start);
}

// Joins up to two messages: a note that the guess did not read everything, given only while an
// unclean guess is in force, and the report of lines left out. The label is hidden when both are
// empty.
void TImportPortDlg::ShowLinesLeftOut() {
    std::string text;
    if (guessed_ == TGuess::Unclean)
        text = CurrentPortfolio.Import->Accepted > 0
                   ? "No layout reads every entry of this file: the one that reads the most is "
                     "chosen. Check the entries below, or choose the separator and the layout "
                     "(or what each position holds) yourself."
                   : "No layout reads this file: choose the separator and the layout (or what "
                     "each position holds) yourself.";
    const std::string leftOut = ImportLeftOutText(*CurrentPortfolio.Import, Mode());
    if (!leftOut.empty()) text += (text.empty() ? "" : "\r\r") + leftOut;
    // The messages mark a paragraph with a pair of carriage returns; in this label each pair
    // becomes one line break.
    linesLeftOut_->setText(ToQString(text).replace(QStringLiteral("\r\r"), QStringLiteral("\n")));
    linesLeftOut_->setVisible(!text.empty());
}

// Lets DetectImportLayout pick the separator and the layout, then sets the boxes to match.
// guessed_ changes only after a read that was not stopped, as ForgetFile sets it to None
// otherwise.
void TImportPortDlg::AutoDetect() {
    TImportLayoutChoice choice;
    if (!ReadWithProgress([this, &choice](const TImportSource& source) {
            choice = DetectImportLayout(CurrentPortfolio, Mode(), source);
        }))
        return;
    guessed_ = choice.Clean ? TGuess::Clean : TGuess::Unclean;
    separatorBox_->setCurrentIndex(choice.Separator);
    layoutBox_->setCurrentIndex(choice.Layout);
    // For layouts 0 and 2 the file's own name is proposed under "Copy to": holding.csv proposes
    // "holding". For the others the box is emptied, and CopyRows falls back on the file name if it
    // is still empty.
    nameBox_->setCurrentText(choice.Layout == 0 || choice.Layout == 2
                                 ? PathToQString(FileNameNoExt(ImportFileName))
                                 : QString());
    // The guess left the rows of the whole file under the layout found in the buffer.
    ApplyLayout();
    // Follows ApplyLayout because it reads the position boxes and the check box to decide whether
    // the rows show a name.
    ShowRows();
    GuessPriceUnit();
}

void TImportPortDlg::GuessPriceUnit() {
    // The leading :: reaches the free function that this method's name hides. The result is held
    // within the list: with a single item a guess of 1 becomes 0.
    if (Mode() == ImportTransactionsMode)
        priceInBox_->setCurrentIndex(
            std::min(::GuessPriceUnit(*CurrentPortfolio.Import), priceInBox_->count() - 1));
}

void TImportPortDlg::ShowInputLines() {
    inputBox_->clear();
    const std::string path = ImportPath();
    if (path.empty()) return;
    // One line more than is shown is asked for, to tell a longer file from one that just fits. A
    // file of 50 lines is shown whole; one of 51 gives 50 lines, a blank one and the note.
    QStringList shown = OutsideFileLines(path, ShownLines + 1);
    if (shown.size() > ShownLines) {
        shown = shown.mid(0, ShownLines);
        shown << QString() << QStringLiteral("[First %1 lines only shown]").arg(ShownLines);
    }
    inputBox_->setPlainText(shown.join(QLatin1Char('\n')));
}

void TImportPortDlg::FocusMissing() {
    // The file list gets the focus as long as a file is missing, and OK does after that.
    if (ImportFileName.empty())
        fileBox_->setFocus();
    else
        okBtn_->setFocus();
}

void TImportPortDlg::ChooseFile(const std::string& name) {
    // The name comes first, since ImportPath builds on it for both the read and the lines shown.
    ImportFileName = name;
    ReadChosenFile();
    ShowInputLines();
    AutoDetect();
    // Tested again at the end: cancelling the progress box in AutoDetect clears ImportFileName,
    // and View must then stay off.
    viewBtn_->setEnabled(!ImportFileName.empty());
}

void TImportPortDlg::FileBoxChange() {
    const QList<QListWidgetItem*> chosen = fileBox_->selectedItems();
    // An emptied selection is ignored, so the file chosen before stays in force.
    if (!chosen.isEmpty()) ChooseFile(PathFromQString(chosen.front()->text()));
}

void TImportPortDlg::ViewBtnClick() {
    const std::string path = ImportPath();
    if (!path.empty()) GenSwitch().OpenInNotepad(path);
}

void TImportPortDlg::BrowseBtnClick() {
    std::string path;
    // Cancelling leaves the folder, the extension and the chosen file as they were.
    if (!ChooseFileToOpen(path, "Select import file", ImportFolder,
                          "Comma separated data file  (*.csv);;Tab separated data file  "
                          "(*.tsv);;Text file  (*.txt);;Any file  (*)",
                          this)) {
        fileBox_->setFocus();
        return;
    }
    const std::filesystem::path chosen(path);
    ImportFolder = chosen.parent_path().string();
    const std::string name = chosen.filename().string();
    // The whole extension: cut to three letters it would list other files, not the one chosen.
    ImportExtension = ExtNoDot(name);
    // A file without an extension switches the list to all files, so that it is listed itself.
    if (ImportExtension.empty()) ImportExtension = "*";
    // Set before the list is filled, so that FillFileList can highlight the file; ChooseFile then
    // reads it.
    ImportFileName = name;
    FillFileList();
    ChooseFile(name);
    FocusMissing();
}

void TImportPortDlg::SeparatorBoxChange() {
    // Once the user chooses for himself, the note about an imperfect guess no longer applies and
    // ShowLinesLeftOut leaves it out.
    guessed_ = TGuess::None;
    ParseFile();
}

void TImportPortDlg::LayoutBoxChange() {
    guessed_ = TGuess::None;
    // Comes before the parse, which takes its positions from the boxes set here.
    ApplyLayout();
    ParseFile();
}

void TImportPortDlg::ItemBox1Change() {
    if (ApplyingLayout) return;
    guessed_ = TGuess::None;
    ParseFile();
    // Positions set by hand no longer belong to a named layout, so none is shown as chosen.
    // Setting the index from code does not send activated, so LayoutBoxChange does not run and
    // undo the change.
    layoutBox_->setCurrentIndex(-1);
    EnableNameBox();
}

void TImportPortDlg::OKBtnClick() {
    // The focus is moved before the test, so that it is on the file list when the message below
    // closes with no file chosen.
    FocusMissing();
    if (ImportFileName.empty()) {
        ShowStandardMessage(2);
        return;
    }
    // The rows are copied before the dialog closes, so a warning about entries that did not get in
    // appears while it is still up. The dialog closes after such a warning too.
    CopyRows();
    accept();
}

void TImportPortDlg::CopyRows() {
    // Rows without a name of their own go under the name typed in "Copy to", for dividends as
    // for transactions, else under the file's name.
    const std::string typed = FromQString(nameBox_->currentText());
    const std::string name =
        typed.empty() ? FileNameDocumentText(FileNameNoExt(ImportFileName)) : typed;
    // Only transactions take the price unit; its box is hidden for dividends. The rows come from
    // the import buffers as last parsed, not from the text in the output box.
    const TImportResult result =
        Mode() == ImportTransactionsMode
            ? CopyImportedTransactions(CurrentPortfolio, name, priceInBox_->currentIndex() == 1)
            : CopyImportedDividends(CurrentPortfolio, name);
    // An empty text means there is no shortfall to report, and no message appears.
    const std::string shortfall = ImportShortfallText(result, Mode());
    if (!shortfall.empty()) ShowTaskMessage("Import Incomplete", shortfall, true, mbOK, mtWarning);
}

void TImportPortDlg::HelpBtnClick() {
    // The topic was set by FormActivate to suit the mode, 2241 for transactions and 2242 for
    // dividends.
    ShowHelpTopic(property("helpContext").toInt());
}
