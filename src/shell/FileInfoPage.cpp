/*
 * Shows and edits the file settings of the operation options dialog. The builders create the
 * groups, then FillPage loads the widgets from the dialog's document copies, reached through
 * Edits(). Each handler writes its widget's value back and raises a changed flag on the dialog
 * through Flag(), which is how the dialog learns what to apply. While FillPage runs, filling_
 * makes the handlers return at once. The option for closing prices in all files is the exception:
 * it goes straight into MiscOper.
 */
#include "FileInfoPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "BackupFiles.h"
#include "Companies.h"
#include "DesktopFonts.h"
#include "EditKeys.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "GeneralSwitch.h"
#include "Globals.h"
#include "MessageBox.h"
#include "OperationOptionsDialog.h"
#include "OperationSettings.h"
#include "OptionPage.h"
#include "QtText.h"
#include "TextCompare.h"
#include "Win1252.h"

namespace {

constexpr int ListWidthChars = 30;

const QStringList Months = {"January", "February", "March",     "April",   "May",      "June",
                            "July",    "August",   "September", "October", "November", "December"};

// Without an open dialog this yields a static stand-by object, so the page can still be built and
// filled; what is written there reaches no dialog.
TOperDocumentEdits& Edits() {
    static TOperDocumentEdits none;
    TOptOperDlg* dialog = OptOperDlg();
    return dialog ? dialog->Documents : none;
}

std::string Ext(int kind) {
    return KindsTable.Extension[static_cast<size_t>(kind)];
}

// Compares the short name without regard to case. FillPage uses it to keep the lock box of such a
// companies file disabled.
bool IsIndexTable(const std::string& name) {
    return SameNameNoCase(name, "rpi") || SameNameNoCase(name, "cpi");
}

// Link i: its file kind and the dialog's choice.
int LinkKind(int link) {
    return link < 2 ? KindPortfolio : KindCompanies;
}
// Returns a reference, so LinkBoxChange can assign through it as well as read. The default case
// serves link 3.
std::string& LinkChoice(int link) {
    TOperDocumentEdits& d = Edits();
    switch (link) {
    case 0:
        return d.PrevPortfolioFile;
    case 1:
        return d.NextPortfolioFile;
    case 2:
        return d.PrevCompaniesFile;
    default:
        return d.NextCompaniesFile;
    }
}

// Takes a pointer to a bool member, so one helper raises any of the dialog's flags. It does
// nothing when no dialog is open.
void Flag(bool TOptOperDlg::*flag) {
    if (TOptOperDlg* dialog = OptOperDlg()) dialog->*flag = true;
}

QComboBox* List(QWidget* parent, const char* name) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setMinimumWidth(list->fontMetrics().averageCharWidth() * ListWidthChars);
    return list;
}

} // namespace

// The order of the builders matters: BuildCgt attaches an Enter handler to totalFileBox_, which
// BuildTotal must have created. FillPage comes last because it touches the widgets of all five
// groups.
TOptionsInfo::TOptionsInfo(QWidget* owner) : TChildForm(owner) {
    setObjectName(QStringLiteral("TOptionsInfo"));
    ApplyClassicFont(*this);
    auto* columns = new QGridLayout;
    columns->addWidget(BuildLocks(), 0, 0);
    columns->addWidget(BuildTotal(), 1, 0);
    columns->addWidget(BuildCgt(), 2, 0);
    columns->addWidget(BuildLinks(KindPortfolio), 0, 1);
    columns->addWidget(BuildLinks(KindCompanies), 1, 1);
    columns->addWidget(BuildCloseOnly(), 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageHeading("File Information:"));
    layout->addLayout(columns);
    layout->addStretch(1);
    FillPage();
}

QGroupBox* TOptionsInfo::BuildLocks() {
    QGridLayout* grid = nullptr;
    // TitledGroup hands back the group's grid through its second argument, which is why grid
    // starts as null here and in the other builders.
    QGroupBox* group = TitledGroup(" Lock current files ", grid);
    // Index 0 is a filler, so that a kind from 1 to 3 indexes the array directly; the grid row is
    // the kind less one.
    const std::array<const char*, 4> names = {"", "CurPortFileBox", "CurCompFileBox",
                                              "CurBankFileBox"};
    const std::array<const char*, 4> captions = {"", "Portfolio", "Companies", "Bank"};
    for (int kind = KindPortfolio; kind <= KindBank; ++kind) {
        auto* box = new QCheckBox(group);
        box->setObjectName(QString::fromLatin1(names.at(size_t(kind))));
        box->setToolTip(QStringLiteral("Lock file to prevent automatic updating"));
        lockBoxes_.at(size_t(kind)) = box;
        grid->addWidget(new QLabel(QString::fromLatin1(captions.at(size_t(kind)))), kind - 1, 0);
        grid->addWidget(box, kind - 1, 1);
        connect(box, &QCheckBox::clicked, this, [this, kind] { CurFileBoxClick(kind); });
    }
    grid->setColumnStretch(1, 1);
    return group;
}

QGroupBox* TOptionsInfo::BuildTotal() {
    QGridLayout* grid = nullptr;
    QGroupBox* group = TitledGroup(" Total Portfolio value ", grid);
    totalFileBox_ = List(group, "TotalFileBox");
    totalFolder_ = new QLabel(group);
    grid->addWidget(totalFolder_, 0, 1);
    grid->addWidget(BuddyLabel("&Save in file", totalFileBox_), 1, 0);
    grid->addWidget(totalFileBox_, 1, 1);
    connect(totalFileBox_, &QComboBox::activated, this, &TOptionsInfo::TotalFileBoxChange);
    return group;
}

QGroupBox* TOptionsInfo::BuildLinks(int kind) {
    QGridLayout* grid = nullptr;
    QGroupBox* group = TitledGroup(kind == KindPortfolio ? " Portfolio " : " Companies ", grid);
    // Portfolio links are 0 and 1, companies links 2 and 3. Row 0 holds the folder, so link 3
    // lands in row 3 - 2 + 1 = 2.
    const int first = kind == KindPortfolio ? 0 : 2;
    const std::array<const char*, 4> names = {"PrevPortFileBox", "NextPortFileBox",
                                              "PrevCompFileBox", "NextCompFileBox"};
    auto* folder = new QLabel(group);
    linkFolders_.at(size_t(kind)) = folder;
    grid->addWidget(folder, 0, 1);
    for (int link = first; link < first + 2; ++link) {
        QComboBox* list = List(group, names.at(size_t(link)));
        linkBoxes_.at(size_t(link)) = list;
        grid->addWidget(BuddyLabel(link % 2 == 0 ? "Pre&vious file" : "Ne&xt file", list),
                        link - first + 1, 0);
        grid->addWidget(list, link - first + 1, 1);
        connect(list, &QComboBox::activated, this, [this, link] { LinkBoxChange(link); });
    }
    // The handlers look up the target list when Enter is pressed, not now: the companies lists do
    // not exist yet while the portfolio group is being built.
    OnEnter(linkBoxes_.at(size_t(first)),
            [this, first] { SetFocusSafe(linkBoxes_.at(size_t(first + 1))); });
    // Both next lists lead to the companies' previous list.
    OnEnter(linkBoxes_.at(size_t(first + 1)), [this] { SetFocusSafe(linkBoxes_[2]); });
    return group;
}

QGroupBox* TOptionsInfo::BuildCgt() {
    QGridLayout* grid = nullptr;
    QGroupBox* group = TitledGroup(" CGT ", grid);
    portCGTBox_ = List(group, "PortCGTBox");
    portCGTBox_->addItems({QStringLiteral("Private"), QStringLiteral("Company")});
    portCGTBox_->setToolTip(
        QStringLiteral("Portfolios owned by companies have different CGT rules"));
    yearEndBox_ = List(group, "YearEndBox");
    yearEndBox_->addItems(Months);
    lYearEnd_ = BuddyLabel("&Year end", yearEndBox_);
    grid->addWidget(BuddyLabel("P&ortfolio owner", portCGTBox_), 0, 0);
    grid->addWidget(portCGTBox_, 0, 1);
    grid->addWidget(lYearEnd_, 1, 0);
    grid->addWidget(yearEndBox_, 1, 1);
    connect(portCGTBox_, &QComboBox::activated, this, &TOptionsInfo::PortCGTBoxChange);
    connect(yearEndBox_, &QComboBox::activated, this, &TOptionsInfo::YearEndBoxChange);
    // linkBoxes_[0] is still null at this point, since BuildLinks runs later; the lambda reads it
    // only when Enter is pressed.
    OnEnter(portCGTBox_, [this] { SetFocusSafe(linkBoxes_[0]); });
    OnEnter(totalFileBox_, [this] { SetFocusSafe(linkBoxes_[0]); });
    return group;
}

QGroupBox* TOptionsInfo::BuildCloseOnly() {
    QGridLayout* grid = nullptr;
    QGroupBox* group = TitledGroup(" Show closing prices only ", grid);
    curCloseBox_ = new QCheckBox(QStringLiteral("C&urrent Companies file"), group);
    curCloseBox_->setObjectName(QStringLiteral("CurCloseBox"));
    allCloseBox_ = new QCheckBox(QStringLiteral("&All files"), group);
    allCloseBox_->setObjectName(QStringLiteral("AllCloseBox"));
    grid->addWidget(curCloseBox_, 0, 0);
    grid->addWidget(allCloseBox_, 1, 0);
    connect(curCloseBox_, &QCheckBox::clicked, this, &TOptionsInfo::CurCloseBoxClick);
    connect(allCloseBox_, &QCheckBox::clicked, this, &TOptionsInfo::AllCloseBoxClick);
    return group;
}

// The label shows a path shortened to the given width in the label's own font; the tool tip keeps
// the full one.
void TOptionsInfo::ShowFolder(QLabel* label, int kind, int width) {
    const std::string& folder = DataPaths[kind];
    label->setToolTip(PathToQString(folder));
    label->setText(
        PathToQString(TGenSwitch::Instance().ShortenPath(folder, label->fontMetrics(), width)));
}

// Entry 0 is "-" and carries no data; each file entry carries its plain name as data, which the
// handlers read instead of the shown text. With files a, b and c, except b and choice c, the list
// becomes "-", a, c and entry 2 is selected.
void TOptionsInfo::FillFileList(QComboBox* list, int kind, const std::string& except,
                                const std::string& choice, bool showMissing) {
    list->clear();
    list->addItem(QStringLiteral("-"));
    int chosen = 0;
    for (const TListedFile& file : ListFolderFiles(DataPaths[kind], {"*." + Ext(kind)})) {
        if (!except.empty() && SameNameNoCase(file.Name, except)) continue;
        list->addItem(PathToQString(file.Name), QByteArray::fromStdString(file.Name));
        // The index is taken from the list's count, not from a loop counter, because the excepted
        // file adds no entry.
        if (SameNameNoCase(file.Name, choice)) chosen = list->count() - 1;
    }
    // The added entry's data is the bare name without the "(not found)" mark, so choosing it again
    // compares equal to the stored link and changes nothing.
    if (chosen == 0 && showMissing && !choice.empty() && choice != "-") {
        list->addItem(PathToQString(choice) + QStringLiteral(" (not found)"),
                      QByteArray::fromStdString(choice));
        chosen = list->count() - 1;
    }
    list->setCurrentIndex(chosen);
}

// Reloads every widget from the dialog's copies and the open files. It can be called again at any
// time after construction, as the lists are cleared before they are filled.
void TOptionsInfo::FillPage() {
    filling_ = true;
    TOperDocumentEdits& d = Edits();
    for (int kind = KindPortfolio; kind <= KindBank; ++kind) {
        const auto k = size_t(kind);
        const bool open = FileOpen[k];
        QCheckBox* box = lockBoxes_.at(k);
        box->setText(QStringLiteral("  ") +
                     (open ? PathToQString(DocumentFileName(kind)) : QStringLiteral("-")));
        // A lock can be set only for an open file, and not for a companies file named rpi or cpi.
        // The tick still shows the stored state while the box is disabled.
        box->setEnabled(open && !(kind == KindCompanies && IsIndexTable(FileShortName[k])));
        box->setChecked(open && d.Locked.at(k));
    }
    const bool portfolio = FileOpen[KindPortfolio];
    const int width = totalFileBox_->minimumWidth();
    ShowFolder(totalFolder_, KindCompanies, width);
    ShowFolder(linkFolders_[KindPortfolio], KindPortfolio, width);
    ShowFolder(linkFolders_[KindCompanies], KindCompanies, width);
    // A stored total file that is not in the folder stays stored until another is chosen.
    FillFileList(totalFileBox_, KindCompanies, "", d.TotalFileName);
    totalFileBox_->setEnabled(portfolio);
    // So does a stored link to a file that is not in the folder (moved, or on another machine):
    // the list shows its name, marked as not found, and only a choice the user makes replaces
    // the link.
    for (int link = 0; link < 4; ++link) {
        const int kind = LinkKind(link);
        const bool open = FileOpen[size_t(kind)];
        // For a closed kind the list shows "-" while the stored link stays untouched. For an open
        // one its own file is left out, so a file cannot be chosen as its own neighbour.
        const std::string choice = open ? LinkChoice(link) : std::string("-");
        const std::string own = open ? DocumentFileName(kind) : "";
        FillFileList(linkBoxes_.at(size_t(link)), kind, own, choice, true);
        linkBoxes_.at(size_t(link))->setEnabled(open);
    }
    portCGTBox_->setEnabled(portfolio);
    // Index -1 leaves the list blank when no portfolio is open; otherwise 0 is Private and 1 is
    // Company.
    portCGTBox_->setCurrentIndex(portfolio ? (d.CompanyOwned ? 1 : 0) : -1);
    const bool company = portfolio && d.CompanyOwned;
    yearEndBox_->setEnabled(company);
    // Months are stored from 1 and listed from 0: April, 4, is entry 3. Only a company-owned
    // portfolio shows a year end.
    yearEndBox_->setCurrentIndex(company ? d.YearEndMonth - 1 : -1);
    lYearEnd_->setToolTip(company ? yearEndBox_->toolTip() : QString());
    // Must be set before EnableCloseOnly, which reads this box to decide whether the current
    // file's box is usable.
    allCloseBox_->setChecked(MiscOper.AllCloseOnly);
    EnableCloseOnly();
    filling_ = false;
}

// The current file's box is disabled while all files show closing prices only, but it keeps
// showing the file's own stored setting, which applies again once the other box is cleared.
void TOptionsInfo::EnableCloseOnly() {
    const bool open = FileOpen[KindCompanies];
    curCloseBox_->setEnabled(open && !allCloseBox_->isChecked());
    curCloseBox_->setChecked(open && Edits().CloseOnly);
}

// Stores the lock in the dialog's copy and flags the kind it belongs to. A companies lock also
// flags the companies folder as changed.
void TOptionsInfo::CurFileBoxClick(int kind) {
    if (filling_) return;
    Edits().Locked.at(size_t(kind)) = lockBoxes_.at(size_t(kind))->isChecked();
    if (kind == KindPortfolio) Flag(&TOptOperDlg::PortfolioInfoChanged);
    if (kind == KindBank) Flag(&TOptOperDlg::BankInfoChanged);
    if (kind == KindCompanies) {
        Flag(&TOptOperDlg::CompaniesInfoChanged);
        Flag(&TOptOperDlg::CompaniesFolderChanged);
    }
}

// Stores the chosen total file, with "-" for none. A newly chosen file that is already full is
// refused with a warning, and the choice becomes "-".
void TOptionsInfo::TotalFileBoxChange() {
    if (filling_) return;
    TOperDocumentEdits& d = Edits();
    const std::string name = totalFileBox_->currentData().toByteArray().toStdString();
    // The stored file is not tested again when the user picks it once more; only a different name
    // has to have room.
    if (!name.empty() && !SameNameNoCase(name, d.TotalFileName) &&
        Companies.IsFileFull(AddBackslash(DataPaths[KindCompanies]) + name)) {
        ShowTaskMessage("File Full",
                        "The Companies file [" + FileNameText(name) + "] is already full." +
                            "\r\r" + "Either select another existing Companies file " +
                            "or start a new Companies file (eg. totals2." + Ext(KindCompanies) +
                            ").",
                        true, mbOK, mtWarning);
        totalFileBox_->setCurrentIndex(0);
    }
    // Decided by the index, not by name: after a refusal name still holds the full file, while the
    // list already stands at 0.
    const std::string result = totalFileBox_->currentIndex() == 0 ? "-" : name;
    if (result == d.TotalFileName) return;
    d.TotalFileName = result;
    Flag(&TOptOperDlg::PortfolioInfoChanged);
}

// Entry 0 or no selection means "-". The flag is raised only if the link really differs, and it
// goes to the portfolio or the companies file according to the link's kind.
void TOptionsInfo::LinkBoxChange(int link) {
    if (filling_) return;
    QComboBox* list = linkBoxes_.at(size_t(link));
    const std::string choice =
        list->currentIndex() <= 0 ? "-" : list->currentData().toByteArray().toStdString();
    if (choice == LinkChoice(link)) return;
    LinkChoice(link) = choice;
    Flag(LinkKind(link) == KindPortfolio ? &TOptOperDlg::PortfolioInfoChanged
                                         : &TOptOperDlg::CompaniesInfoChanged);
}

// The year end list follows the owner at once. Switching to Private only blanks it: YearEndMonth
// is kept, so switching back to Company shows the same month again.
void TOptionsInfo::PortCGTBoxChange() {
    if (filling_) return;
    TOperDocumentEdits& d = Edits();
    const bool company = portCGTBox_->currentIndex() == 1;
    if (company != d.CompanyOwned) Flag(&TOptOperDlg::PortfolioInfoChanged);
    d.CompanyOwned = company;
    yearEndBox_->setEnabled(company);
    yearEndBox_->setCurrentIndex(company ? d.YearEndMonth - 1 : -1);
    lYearEnd_->setToolTip(company ? yearEndBox_->toolTip() : QString());
}

void TOptionsInfo::YearEndBoxChange() {
    if (filling_) return;
    TOperDocumentEdits& d = Edits();
    const int month = yearEndBox_->currentIndex() + 1;
    // A blank list has index -1, which gives month 0 and is ignored, so YearEndMonth is never
    // overwritten by a missing selection.
    if (month < 1 || month == d.YearEndMonth) return;
    d.YearEndMonth = month;
    Flag(&TOptOperDlg::PortfolioInfoChanged);
}

void TOptionsInfo::CurCloseBoxClick() {
    if (filling_) return;
    Edits().CloseOnly = curCloseBox_->isChecked();
    Flag(&TOptOperDlg::CompaniesInfoChanged);
}

// This setting belongs to the program, not to a document, hence MiscOper instead of Edits().
// MiscOper must be updated along with the two dialog flags, and EnableCloseOnly then locks or
// frees the current file's box.
void TOptionsInfo::AllCloseBoxClick() {
    if (filling_) return;
    MiscOper.AllCloseOnly = allCloseBox_->isChecked();
    MiscOper.CloseOnlyChanged = true;
    EnableCloseOnly();
    Flag(&TOptOperDlg::OptionsChanged);
    Flag(&TOptOperDlg::DisplayChanged);
}
