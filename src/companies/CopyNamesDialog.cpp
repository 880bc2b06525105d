/*
 * Lets the user pick a file and then one entry or all entries of it, and copies them into the open
 * portfolio, companies or bank document. Mode must be set before showing: it decides the kind of
 * document, the texts, the visible controls and the copy that runs. Choices build on each other,
 * from folder_ to fileName_ to entryName_, and a new choice of file clears the entry before
 * ApplyRule enables controls and moves the focus. The global documents do the reading, and their
 * shared choice lists are emptied around each use. The prices of a single company are handed on to
 * TCopyDatesValuesDlg.
 */
#include "CopyNamesDialog.h"

#include <algorithm>
#include <filesystem>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "BankAccount.h"
#include "Companies.h"
#include "CompaniesDialogKit.h"
#include "CopyDatesValuesDialog.h"
#include "FileDialogs.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "HelpTopic.h"
#include "MessageBox.h"
#include "Portfolio.h"
#include "PriceDigitsQuestion.h"
#include "PriceMerge.h"
#include "QtText.h"
#include "ReportChoices.h"
#include "ShareTotals.h"
#include "TextCompare.h"
#include "WindowPlace.h"

namespace fs = std::filesystem;

namespace {

constexpr int BrowseHelpContext = 2100;
constexpr int NameListRows = 10;

// A portfolio file's lists that the portfolio document reads from another file.
constexpr int ListSecurities = 5;
constexpr int ListTypes = 8;
constexpr int ListBusinessSectors = 9;
constexpr int ListGeoSectors = 10;

struct TModeText {
    int Mode;
    const char* Caption;
    int HelpContext;
};

// The two sector modes share a caption but have help pages of their own.
constexpr TModeText ModeTexts[] = {
    {CopySecurities, "Copy securities, transactions, dividends", 3144},
    {CopyTypes, "Copy types of Security", 3154},
    {CopyBusinessSectors, "Copy sectors", 3164},
    {CopyGeoSectors, "Copy sectors", 3174},
    {CopyCompanyPrices, "Copy company prices from", 3214},
    {CopyCompanyNames, "Copy Company names", 3234},
    {CopyBankTransactions, "Copy bank transactions", 3314},
    {CopyBankCategories, "Copy bank categories", 3324},
};

const TModeText& TextOfMode(int mode) {
    for (const TModeText& text : ModeTexts)
        if (text.Mode == mode) return text;
    // A mode that is not in the table gets the row with index 4, counted from 0: the one for
    // company prices. A row inserted above it would change this fallback.
    return ModeTexts[4];
}

const char* KindTitle(int kind) {
    return kind == KindPortfolio ? "Portfolio" : kind == KindBank ? "Bank" : "Companies";
}

// Builds a caption and a pattern parted by a bar. An extension "xyz" for the bank kind gives "Bank
// file (*.xyz)|*.xyz"; BrowseBtnClick joins several such pairs with further bars.
std::string KindFilter(int kind) {
    const std::string ext = KindsTable.Extension[kind];
    return std::string(KindTitle(kind)) + " file (*." + ext + ")|*." + ext;
}

std::string ExtensionOf(const std::string& fileName) {
    const std::string ext = fs::path(fileName).extension().string();
    // The extension comes with its dot, which is dropped: "a.oc1" gives ".oc1" and then "oc1". The
    // test for empty is needed because substr(1) on an empty string throws.
    return ext.empty() ? std::string() : ext.substr(1);
}

// The portfolio list a mode reads from a portfolio file.
int PortfolioListOfMode(int mode) {
    switch (mode) {
    case CopyTypes:
        return ListTypes;
    case CopyBusinessSectors:
        return ListBusinessSectors;
    case CopyGeoSectors:
        return ListGeoSectors;
    // Covers securities, and also company names when the chosen file is a portfolio.
    default:
        return ListSecurities;
    }
}

// These lists belong to the global documents and outlive this dialog, so names left by one reading
// could otherwise be taken for entries of the next file.
void ClearChoiceLists() {
    CurrentPortfolio.Choices.clear();
    Companies.ChoiceList.clear();
    BankAccount.ChoiceList.clear();
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    // Identity on disc also matches links and different spellings of one path. Passing ec turns a
    // missing file into false instead of an exception.
    if (fs::equivalent(a, b, ec)) return true;
    // A new file not saved yet has no identity on disc: compare its spelt-out path.
    return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

} // namespace

TCopyNamesDlg::TCopyNamesDlg(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TCopyNamesDlg"));
    auto* fileGroup = new QGroupBox(QStringLiteral(" Select file "), this);
    fileGroup->setObjectName(QStringLiteral("FileGroup"));
    pathLabel_ = new QLabel(fileGroup);
    pathLabel_->setObjectName(QStringLiteral("LPath"));
    fileBox_ = new QListWidget(fileGroup);
    fileBox_->setObjectName(QStringLiteral("FileBox"));
    browseBtn_ = MakeDialogButton(fileGroup, "BrowseBtn", QStringLiteral("&Browse..."));
    auto* fileLayout = new QVBoxLayout(fileGroup);
    fileLayout->addWidget(pathLabel_);
    fileLayout->addWidget(fileBox_);
    fileLayout->addWidget(browseBtn_, 0, Qt::AlignLeft);

    nameGroup_ = new QGroupBox(QStringLiteral(" Select name "), this);
    nameGroup_->setObjectName(QStringLiteral("NameGroup"));
    nameBox_ = new QListWidget(nameGroup_);
    nameBox_->setObjectName(QStringLiteral("NameBox"));
    allEntriesBox_ = new QCheckBox(QStringLiteral("&All entries"), nameGroup_);
    allEntriesBox_->setObjectName(QStringLiteral("AllEntriesBox"));
    copyTransBox_ = new QCheckBox(QStringLiteral("Copy &transactions"), nameGroup_);
    copyTransBox_->setObjectName(QStringLiteral("CopyTransBox"));
    // This box and the dividends box are ticked only here. SetUpForMode does not reset them, so
    // the user's setting lasts while the dialog object lives.
    copyTransBox_->setChecked(true);
    copyDivisBox_ = new QCheckBox(QStringLiteral("Copy &dividends"), nameGroup_);
    copyDivisBox_->setObjectName(QStringLiteral("CopyDivisBox"));
    copyDivisBox_->setChecked(true);
    auto* nameLayout = new QVBoxLayout(nameGroup_);
    for (QWidget* w :
         std::initializer_list<QWidget*>{nameBox_, allEntriesBox_, copyTransBox_, copyDivisBox_})
        nameLayout->addWidget(w);

    const QFontMetrics metrics(font());
    // Sized for 24 wide letters, the length at which NameChosen cuts an entry.
    const int listWidth = metrics.horizontalAdvance(QStringLiteral("W")) * 24;
    const int listHeight = (metrics.height() + 2) * NameListRows;
    for (QListWidget* list : {fileBox_, nameBox_})
        list->setFixedSize(listWidth, listHeight);

    const TDialogButtons kit = MakeDialogButtons(this);
    okBtn_ = kit.OK;
    helpBtn_ = kit.Help;
    QVBoxLayout* buttons = ButtonColumn(kit);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(fileGroup, 0, Qt::AlignTop);
    layout->addWidget(nameGroup_, 0, Qt::AlignTop);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(fileBox_, &QListWidget::itemSelectionChanged, this, &TCopyNamesDlg::FileChosen);
    connect(nameBox_, &QListWidget::itemSelectionChanged, this, &TCopyNamesDlg::NameChosen);
    connect(allEntriesBox_, &QCheckBox::clicked, this, &TCopyNamesDlg::AllEntriesClicked);
    connect(browseBtn_, &QPushButton::clicked, this, &TCopyNamesDlg::BrowseBtnClick);
    connect(okBtn_, &QPushButton::clicked, this, &TCopyNamesDlg::OKBtnClick);
    // Mode is read at the click and not when connecting, so the help page follows the mode of the
    // current showing.
    connect(helpBtn_, &QPushButton::clicked, this,
            [this] { ShowHelpTopic(TextOfMode(Mode).HelpContext); });
    fileBox_->installEventFilter(this);
    nameBox_->installEventFilter(this);
}

// The kind of document copied into, which also picks the starting folder and the extension listed.
// Any mode not named here counts as portfolio.
int TCopyNamesDlg::FileKind() const {
    if (Mode == CopyCompanyPrices || Mode == CopyCompanyNames) return KindCompanies;
    if (Mode == CopyBankTransactions || Mode == CopyBankCategories) return KindBank;
    return KindPortfolio;
}

// The chosen file can differ in kind from the target in two modes only: securities may come from a
// companies file, and company names from a portfolio. The first two letters of the extension
// decide, so "x.oc3" is a companies file and "x.ac1" a portfolio; any other extension falls back
// to the target's kind.
int TCopyNamesDlg::SourceKind(const std::string& fileName) const {
    if (Mode != CopySecurities && Mode != CopyCompanyNames) return FileKind();
    const std::string start = ExtensionOf(fileName).substr(0, 2);
    if (SameTextNoCase(start, "oc") || SameTextNoCase(start, "pr")) return KindCompanies;
    if (SameTextNoCase(start, "ac")) return KindPortfolio;
    return FileKind();
}

// ---- Showing ----

void TCopyNamesDlg::showEvent(QShowEvent* event) {
    // Comes first because ApplyRule looks at whether the name group is hidden, which is settled
    // here.
    SetUpForMode();
    // Each showing returns to the data folder of the kind, even if Browse went elsewhere the last
    // time.
    folder_ = DataPaths[FileKind()];
    fileName_.clear();
    entryName_.clear();
    FillFiles(KindsTable.Extension[FileKind()]);
    FillNames();
    ApplyRule();
    CentreDialog(*this);
    QDialog::showEvent(event);
}

void TCopyNamesDlg::hideEvent(QHideEvent* event) {
    fileBox_->clear();
    nameBox_->clear();
    QDialog::hideEvent(event);
}

void TCopyNamesDlg::SetUpForMode() {
    setWindowTitle(QString::fromLatin1(TextOfMode(Mode).Caption));
    allEntriesBox_->setChecked(false);
    // Every transaction of a bank file is copied: there is no name to choose.
    nameGroup_->setVisible(Mode != CopyBankTransactions);
    copyTransBox_->setVisible(Mode == CopySecurities);
    copyDivisBox_->setVisible(Mode == CopySecurities);
    fileBox_->setToolTip(QString::fromLatin1("Select the ") + KindTitle(FileKind()) +
                         " file to copy from");
}

void TCopyNamesDlg::FillFiles(const std::string& extension) {
    // Refilling the list is not a choice by the user, so FileChosen must not run; the callers set
    // fileName_ themselves.
    const QSignalBlocker block(fileBox_);
    fileBox_->clear();
    // A file without an extension can only be listed among every file of its folder.
    for (const std::string& file : FilesWithExtension(folder_, extension.empty() ? "*" : extension))
        fileBox_->addItem(PathToQString(file));
    const QFontMetrics metrics(pathLabel_->font());
    // The path is shortened to the width of the list, measured in the label's own font; the
    // tooltip keeps the full text.
    pathLabel_->setText(
        PathToQString(ShortenPathText(folder_, fileBox_->width(), [&](const std::string& text) {
            return metrics.horizontalAdvance(PathToQString(text));
        })));
    pathLabel_->setToolTip(PathToQString(folder_));
}

// Selects only an exact match. If there is none the list shows no selection, and fileName_ alone
// still tells which file was chosen.
void TCopyNamesDlg::SelectFile(const std::string& name) {
    const QList<QListWidgetItem*> found =
        fileBox_->findItems(PathToQString(name), Qt::MatchExactly);
    if (!found.isEmpty()) fileBox_->setCurrentItem(found.first());
}

// The entries of the chosen file, read by the documents' own list readers.
void TCopyNamesDlg::FillNames() {
    const QSignalBlocker block(nameBox_);
    nameBox_->clear();
    names_.clear();
    const std::string path = AddBackslash(folder_) + fileName_;
    // With no file chosen, or a path that is not an ordinary file, the list of names simply stays
    // empty.
    if (fileName_.empty() || !fs::is_regular_file(path)) return;
    ClearChoiceLists();
    const int kind = SourceKind(fileName_);
    if (Mode == CopyBankCategories) {
        BankAccount.ListFromFile(path, 1);
        names_ = BankAccount.ChoiceList;
    } else if (Mode == CopyBankTransactions) {
        return;
    } else if (kind == KindCompanies) {
        Companies.ListFileNames(path, 2);
        names_ = Companies.ChoiceList;
    } else {
        CurrentPortfolio.MergeFromFile(path, PortfolioListOfMode(Mode));
        names_ = CurrentPortfolio.Choices;
    }
    // names_ holds its own copy by now, so the shared lists can be emptied.
    ClearChoiceLists();
    // The sorted order is also the order in which names_ goes to RunMergeList when all prices are
    // copied.
    std::sort(names_.begin(), names_.end(), [](const std::string& a, const std::string& b) {
        return CompareTextNoCase(a, b) < 0;
    });
    for (const std::string& name : names_)
        nameBox_->addItem(ToQString(name));
}

// ---- Choices ----

void TCopyNamesDlg::FileChosen() {
    QListWidgetItem* item = fileBox_->currentItem();
    // The signal also comes when a selection goes away; there is then no new choice to take over.
    if (item == nullptr || !item->isSelected()) return;
    fileName_ = PathFromQString(item->text());
    // The entry chosen before belonged to the previous file and must not be looked for in this
    // one.
    entryName_.clear();
    allEntriesBox_->setChecked(false);
    FillNames();
    ApplyRule();
}

void TCopyNamesDlg::NameChosen() {
    QListWidgetItem* item = nameBox_->currentItem();
    if (item == nullptr || !item->isSelected()) return;
    entryName_ = FromQString(item->text()).substr(0, 24);
    // A single name and All entries exclude each other; AllEntriesClicked does the reverse and
    // clears the list's selection.
    allEntriesBox_->setChecked(false);
    ApplyRule();
}

void TCopyNamesDlg::AllEntriesClicked() {
    if (allEntriesBox_->isChecked()) {
        // AllEntriesText stands in entryName_ like a name, so ApplyRule sees the choice as made
        // and the copy calls receive it as the entry.
        entryName_ = AllEntriesText;
        const QSignalBlocker block(nameBox_);
        nameBox_->clearSelection();
        nameBox_->setCurrentRow(-1);
    } else {
        entryName_.clear();
    }
    ApplyRule();
}

// What may be chosen next, and where the focus goes; true when it goes to OK, all chosen.
bool TCopyNamesDlg::ApplyRule() {
    const bool fileChosen = !fileName_.empty();
    allEntriesBox_->setEnabled(fileChosen);
    nameBox_->setEnabled(fileChosen);
    const bool nameChosen = !entryName_.empty();
    // The transactions and dividends boxes reach only the portfolio merge, so they stay greyed
    // when securities are taken from a companies file.
    const bool ownPortfolioFile =
        FileKind() == KindPortfolio && fileChosen && SourceKind(fileName_) == KindPortfolio;
    for (QCheckBox* box : {copyTransBox_, copyDivisBox_})
        box->setEnabled(ownPortfolioFile && nameChosen);
    // OK is next unless a choice is still open. For bank transactions the name group is hidden, so
    // a chosen file is enough even though entryName_ is empty.
    QWidget* next = okBtn_;
    if (!fileChosen)
        next = fileBox_;
    else if (!nameChosen && nameGroup_->isVisibleTo(this))
        next = nameBox_;
    next->setFocus();
    return next == okBtn_;
}

void TCopyNamesDlg::BrowseBtnClick() {
    const int kind = FileKind();
    TFileDialogSpec spec;
    spec.Title = std::string("Select ") + KindTitle(kind) + " File";
    spec.FilterList = KindFilter(kind);
    // The extra filters here and on the next line offer the second kind of file that SourceKind
    // accepts in these two modes.
    if (Mode == CopySecurities) spec.FilterList += "|" + KindFilter(KindCompanies);
    if (Mode == CopyCompanyNames) spec.FilterList += "|" + KindFilter(KindPortfolio);
    spec.FilterList += "|Any file  (*.*)|*.*";
    spec.DefaultExtension = KindsTable.Extension[kind];
    spec.Folder = folder_;
    const std::string chosen = AskOpenFileName(this, spec);
    // A cancelled file dialog leaves the folder, the file and the entry as they were.
    if (chosen.empty()) {
        fileBox_->setFocus();
        return;
    }
    const fs::path path(chosen);
    folder_ = path.parent_path().string();
    if (folder_.empty()) folder_ = "/";
    // The list is filled by the extension of the chosen file, not that of the kind, so that the
    // file itself can appear in it.
    FillFiles(ExtensionOf(chosen));
    {
        // Selecting would run FileChosen; it is held back because the lines below take over the
        // file, whether or not the list shows it.
        const QSignalBlocker block(fileBox_);
        SelectFile(path.filename().string());
    }
    fileName_ = path.filename().string();
    entryName_.clear();
    allEntriesBox_->setChecked(false);
    FillNames();
    ApplyRule();
}

// ---- OK ----

void TCopyNamesDlg::OKBtnClick() {
    // ApplyRule has already put the focus on the missing choice when the message appears.
    if (!ApplyRule()) {
        ShowStandardMessage(2);
        return;
    }
    const std::string path = AddBackslash(folder_) + fileName_;
    // A document cannot be copied into itself: choosing the file that is open as the target is
    // refused and the focus goes back to the file list.
    if (IsOpenFile(path)) {
        ShowStandardMessage(6);
        fileBox_->setFocus();
        return;
    }
    const bool copied = Copy(path);
    ClearChoiceLists();
    // After a copy that returns false the dialog stays open with its choices intact.
    if (copied) accept();
}

bool TCopyNamesDlg::IsOpenFile(const std::string& path) const {
    const int kind = FileKind();
    // An open document that has no path yet can match no chosen file.
    return FileOpen[kind] && !FilePath[kind].empty() && SameFile(path, FilePath[kind]);
}

bool TCopyNamesDlg::Copy(const std::string& path) {
    switch (FileKind()) {
    case KindPortfolio:
        return CopyIntoPortfolio(path);
    case KindCompanies:
        return CopyIntoCompanies(path);
    default:
        if (Mode == CopyBankTransactions) return BankAccount.CopyFromFile(path, 0, "");
        // The 1 is the list number with which FillNames read the categories, and the 2 for
        // companies files pairs up in the same way; keep each pair equal.
        return BankAccount.CopyFromFile(path, 1, entryName_);
    }
}

bool TCopyNamesDlg::CopyIntoPortfolio(const std::string& path) {
    bool copied = false;
    if (Mode == CopySecurities && SourceKind(fileName_) == KindCompanies) {
        // Must be set before the call, since CopyIntoCompanies uses the same CopyFromFile without
        // it for copies between companies files.
        Companies.CopyToPortfolio = true;
        copied = Companies.CopyFromFile(path, 2, entryName_);
    } else {
        // The two boxes are hidden for types and sectors but may still be ticked, so their state
        // counts only when securities are copied.
        const bool securities = Mode == CopySecurities;
        copied = CurrentPortfolio.MergeFromFileEx(
            path, PortfolioListOfMode(Mode), securities && copyTransBox_->isChecked(),
            securities && copyDivisBox_->isChecked(), entryName_);
    }
    // Totals are worked out again only after a successful copy of securities; types and sectors do
    // not lead to it.
    if (copied && Mode == CopySecurities) ShareTotals().RecalcAll(99999, 0);
    return copied;
}

// Prices go their own way; names come either from a portfolio's securities, without transactions
// or dividends, or from another companies file.
bool TCopyNamesDlg::CopyIntoCompanies(const std::string& path) {
    if (Mode == CopyCompanyPrices) return CopyCompanyPricesFrom(path);
    if (SourceKind(fileName_) == KindPortfolio) {
        CurrentPortfolio.CopyIntoCompanies = true;
        return CurrentPortfolio.MergeFromFileEx(path, ListSecurities, false, false, entryName_);
    }
    return Companies.CopyFromFile(path, 2, entryName_);
}

bool TCopyNamesDlg::CopyCompanyPricesFrom(const std::string& path) {
    if (entryName_ != AllEntriesText) {
        // SourceInBuffer keeps its default of false, so the dialog reads from SourceFile.
        // SourceCode stays empty because only a name was picked here.
        TCopyDatesValuesDlg copy(this);
        copy.SourceFile = path;
        copy.SourceName = entryName_;
        copy.exec();
        // The copy dialog made its own choice; the file may have changed either way.
        return true;
    }
    const int answer = ShowTaskMessage(
        "Copy Company Names",
        "This will:\r      -  Copy all names\r      -  Copy all dates and prices\r\r"
        "This will not:\r      -  Ask before adding a new name\r      -  Ask before adding a "
        "new date\r\rDo you want to continue with the copying?",
        true, mbYesNo, mtConfirmation);
    // Returning false brings the user back to this dialog instead of closing it.
    if (answer != mrYes) return false;
    TPriceMerge merge;
    // names_ still holds every entry FillNames read from this same file, so the whole list is
    // merged without the single-name dialog.
    merge.RunMergeList(path, names_, AskWidenRanges);
    return true;
}

bool TCopyNamesDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter in a list stays there: it moves on once the list has its choice.
            if (watched == fileBox_) {
                // Without a chosen file Enter does nothing, and the focus stays in the list.
                if (!fileName_.empty()) {
                    if (nameGroup_->isVisibleTo(this))
                        nameBox_->setFocus();
                    else
                        okBtn_->setFocus();
                }
                return true;
            }
            if (watched == nameBox_) {
                // The same rule for names: only a chosen entry lets Enter move on to OK, which
                // then needs a press of its own.
                if (!entryName_.empty()) okBtn_->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
