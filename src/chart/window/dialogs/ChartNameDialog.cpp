/*
 * Lets the user pick the security to chart by editing the one shared chart name choice directly;
 * the widgets keep no copy of it, so what a click changes there stays changed after Cancel. Each
 * showing settles folders, list kind and filter first, then fills the file box, then has the
 * choice build its name list. The list view reads those lines through a thin model, so a rebuilt
 * list has to be followed by a refresh before the view is used again. OK checks the choice, loads
 * the prices and file links, sends the chart hints and only then closes the dialog.
 */
#include "ChartNameDialog.h"

#include <algorithm>

#include <QAbstractTableModel>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "ChartNameChoice.h"
#include "ChartServices.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "Globals.h"
#include "HelpTopic.h"
#include "MessageBox.h"
#include "PresentationSettings.h"
#include "QtText.h"
#include "TextCompare.h"
#include "WindowPlace.h"

namespace {

constexpr int HelpContext = 2414;

// Auto-default is off so that Enter keeps going to the button made the default, instead of to
// whichever button has the focus.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

QRadioButton* Radio(QWidget* parent, const char* name, const QString& caption) {
    auto* radio = new QRadioButton(caption, parent);
    radio->setObjectName(QString::fromLatin1(name));
    return radio;
}

// The folder of a path, without a separator at its end.
std::string FolderOfPath(const std::string& path) {
    // "/data/a.x" gives "/data" and "/a.x" gives "/"; a bare file name has no folder and gives an
    // empty text.
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// "/data/a.x" gives "a.x"; a path without a slash is returned whole.
std::string FileOfPath(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// The name list as the dialog's list shows it: two columns, "-" for an empty one.
class TNameListModel : public QAbstractTableModel {
public:
    // Holds only a reference to the choice, so the choice has to outlive the model.
    explicit TNameListModel(TChartNameChoice& choice, QObject* parent)
        : QAbstractTableModel(parent), choice_(choice) {}

    // Nothing is done between the two calls because the lines have already changed in the choice.
    // The reset makes the view drop its old indexes and ask for the row count again; without it
    // the view could ask for rows that are gone.
    void Reset() {
        beginResetModel();
        endResetModel();
    }

    // The list is flat: a valid parent is a line, and a line has no children. The tree view relies
    // on this to draw no branches.
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(choice_.Lines().size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 2; }

    // Reads the line from the choice at each call. The checked at() throws for a row beyond the
    // list, which is why the model must be reset whenever the lines change.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        const TNameLine& line = choice_.Lines().at(static_cast<size_t>(index.row()));
        const std::string& text = index.column() == 0 ? line.First : line.Second;
        return text.empty() ? QStringLiteral("-") : ToQString(text);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        // The comparison swaps the titles with the order: with CodesFirst set, section 0 gives
        // true != true, so "Code", and section 1 gives false != true, so "Name".
        const bool name = (section == 0) != choice_.CodesFirst;
        return name ? QStringLiteral("Name") : QStringLiteral("Code");
    }

private:
    TChartNameChoice& choice_;
};

// Only builds and connects the widgets. Nothing is read from the choice until the dialog is shown,
// when FormActivate fills them.
TChartNameDlg::TChartNameDlg(QWidget* owner) : QDialog(owner), choice_(ChartNameChoice()) {
    setObjectName(QStringLiteral("TChartNameDlg"));
    setWindowTitle(QStringLiteral("Select Company name"));

    auto* kindBox = new QGroupBox(QStringLiteral("List"), this);
    portfolioBtn_ = Radio(kindBox, "PortfolioBtn", QStringLiteral("&Portfolio file"));
    companiesBtn_ = Radio(kindBox, "CompaniesBtn", QStringLiteral("&Companies file"));
    allBtn_ = Radio(kindBox, "AllBtn", QStringLiteral("&All Companies"));
    auto* kindLayout = new QVBoxLayout(kindBox);
    for (QRadioButton* radio : {portfolioBtn_, companiesBtn_, allBtn_})
        kindLayout->addWidget(radio);

    fileBox_ = new QComboBox(this);
    fileBox_->setObjectName(QStringLiteral("FileBox"));
    fileBox_->setToolTip(QStringLiteral("Select the file whose names are listed"));
    browseBtn_ = Button(this, "BrowseBtn", QStringLiteral("&Browse..."));
    pathLabel_ = new QLabel(this);
    pathLabel_->setObjectName(QStringLiteral("PathLabel"));
    allNamesBox_ = new QCheckBox(QStringLiteral("All Names"), this);
    allNamesBox_->setObjectName(QStringLiteral("AllNamesBox"));
    allNamesBox_->setToolTip(QStringLiteral("Include securities no longer held"));

    letterBar_ = new QWidget(this);
    letterBar_->setObjectName(QStringLiteral("LetterBar"));
    // A button group is exclusive by default, so checking one letter releases the one before.
    letterGroup_ = new QButtonGroup(this);
    auto* letters = new QHBoxLayout(letterBar_);
    letters->setContentsMargins(0, 0, 0, 0);
    letters->setSpacing(0);
    QStringList captions{QStringLiteral("All"), QStringLiteral("0-9")};
    for (char c = 'A'; c <= 'Z'; ++c)
        captions << QString(QChar(c));
    for (const QString& caption : captions) {
        auto* button = new QToolButton(letterBar_);
        // FormActivate finds the button to mark by this object name, "Letter" and the caption, so
        // the two must be changed together.
        button->setObjectName(QStringLiteral("Letter") + caption);
        button->setText(caption);
        button->setCheckable(true);
        button->setAutoRaise(true);
        letterGroup_->addButton(button);
        letters->addWidget(button);
        // Connected to clicked, which setChecked does not send, so marking the current letter from
        // code does not filter the list again.
        connect(button, &QToolButton::clicked, this, [this, caption] { LetterClick(caption); });
    }

    model_ = new TNameListModel(choice_, this);
    nameList_ = new QTreeView(this);
    nameList_->setObjectName(QStringLiteral("NameList"));
    nameList_->setModel(model_);
    nameList_->setRootIsDecorated(false);
    // Lets the view measure one row instead of every row, which matters when the list holds all
    // companies.
    nameList_->setUniformRowHeights(true);
    nameList_->setSelectionMode(QAbstractItemView::SingleSelection);
    nameList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    nameList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    nameList_->header()->setSectionsClickable(true);
    nameList_->header()->setStretchLastSection(true);
    nameList_->setToolTip(QStringLiteral("Select the name to chart"));
    // The filter catches Enter before the view and the dialog's default button act on it.
    nameList_->installEventFilter(this);

    codeEdit_ = new QLineEdit(this);
    codeEdit_->setObjectName(QStringLiteral("CodeEdit"));
    codeEdit_->setToolTip(QStringLiteral("Type the first letters of a code"));
    codeEdit_->installEventFilter(this);
    fileLabel_ = new QLabel(QStringLiteral("-"), this);
    fileLabel_->setObjectName(QStringLiteral("FileLabel"));
    statusPanel_ = new QLabel(this);
    statusPanel_->setObjectName(QStringLiteral("StatusPanel"));

    okBtn_ = Button(this, "OKBtn", QStringLiteral("OK"));
    okBtn_->setDefault(true);
    QPushButton* cancelBtn = Button(this, "CancelBtn", QStringLiteral("Cancel"));
    QPushButton* helpBtn = Button(this, "HelpBtn", QStringLiteral("&Help"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(kindBox, 0, 0, 3, 1);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fileBox_, 1);
    fileRow->addWidget(browseBtn_);
    grid->addLayout(fileRow, 0, 1);
    grid->addWidget(pathLabel_, 1, 1);
    grid->addWidget(allNamesBox_, 2, 1);
    grid->addWidget(letterBar_, 3, 0, 1, 2);
    grid->addWidget(nameList_, 4, 0, 1, 2);
    auto* codeRow = new QHBoxLayout;
    auto* codeLabel = new QLabel(QStringLiteral("C&ode:"), this);
    codeLabel->setBuddy(codeEdit_);
    codeRow->addWidget(codeLabel);
    codeRow->addWidget(codeEdit_);
    codeRow->addWidget(new QLabel(QStringLiteral("Companies file:"), this));
    codeRow->addWidget(fileLabel_, 1);
    codeRow->addWidget(statusPanel_);
    grid->addLayout(codeRow, 5, 0, 1, 2);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {okBtn_, cancelBtn, helpBtn})
        buttons->addWidget(button);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 2, 6, 1);
    grid->setRowStretch(4, 1);
    nameList_->setMinimumHeight(ScaledPixels(*this, 260));

    // The ids are the list kinds themselves: ListKindClick stores them in ListKind unchanged, so 0
    // must stay all companies, 1 portfolio and 2 companies.
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(allBtn_, 0);
    kinds->addButton(portfolioBtn_, 1);
    kinds->addButton(companiesBtn_, 2);
    connect(kinds, &QButtonGroup::idClicked, this, &TChartNameDlg::ListKindClick);
    connect(browseBtn_, &QPushButton::clicked, this, &TChartNameDlg::BrowseBtnClick);
    // This signal also comes when code changes the box, not only the user; filling_ tells the two
    // apart.
    connect(fileBox_, &QComboBox::currentIndexChanged, this, &TChartNameDlg::FileBoxChange);
    connect(allNamesBox_, &QCheckBox::clicked, this, &TChartNameDlg::AllNamesClick);
    connect(nameList_->header(), &QHeaderView::sectionClicked, this, &TChartNameDlg::TitleClick);
    connect(nameList_, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { LineClick(index.row()); });
    // The line is taken before OK is run, because OKBtnClick works from the chosen name and not
    // from the view's selection.
    connect(nameList_, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        LineClick(index.row());
        OKBtnClick();
    });
    // textEdited is sent for typing only, so the setText call in CodeEditChange does not call the
    // handler again.
    connect(codeEdit_, &QLineEdit::textEdited, this, &TChartNameDlg::CodeEditChange);
    connect(okBtn_, &QPushButton::clicked, this, &TChartNameDlg::OKBtnClick);
    connect(cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpBtn, &QPushButton::clicked, this, [] { ShowHelpTopic(HelpContext); });
}

TChartNameDlg::~TChartNameDlg() = default;

// Without an owner the main form serves as parent. The result is true only when OKBtnClick got as
// far as accept().
bool ShowChartNameDialog(QWidget* owner) {
    TChartNameDlg dialog(owner ? owner : ApplicationMainForm());
    CentreDialog(dialog);
    return dialog.exec() == QDialog::Accepted;
}

// ---- Activation ----

void TChartNameDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

// The order matters: the folders and list kind must be final before the file box and the name list
// are filled from them, and the list must exist before a row is selected.
void TChartNameDlg::FormActivate() {
    TChartNameChoice& c = choice_;
    // The caption asked for serves one showing; it is cleared at once, so the next showing has the
    // standard one unless a new one is set.
    setWindowTitle(c.Prompt.empty() ? QStringLiteral("Select Company name") : ToQString(c.Prompt));
    c.Prompt.clear();
    // The presentation setting gives only the starting value for the run. Later showings keep what
    // the user last ticked.
    static bool firstShowing = true;
    if (firstShowing) c.AllNames = MiscPres.AllSecurities;
    firstShowing = false;
    // Kept for the comparison below, since the loop overwrites the folder.
    const std::string companiesFolder = c.Folder[KindCompanies];
    for (int kind : {KindPortfolio, KindCompanies}) {
        const auto k = static_cast<size_t>(kind);
        // Each showing starts again from the data folder; a folder browsed to earlier lasts only
        // if the open file or the chosen name's record brings it back.
        c.Folder[k] = DataPaths[kind];
        if (!FileOpen[k] || FilePath[k].empty()) continue;
        const std::string openFile = FileOfPath(FilePath[k]);
        if (c.ListFile[k].empty()) c.ListFile[k] = openFile;
        // The open file is listed from where it lies, which need not be its data folder.
        if (SameTextNoCase(c.ListFile[k], openFile)) c.Folder[k] = FolderOfPath(FilePath[k]);
    }
    // The names of a companies file opened from outside the companies folder are in no index,
    // so a list of all companies would not offer them: a first choice is made from that file.
    if (c.ListKind == NameSourceAll && c.Name.empty() && FileOpen[KindCompanies] &&
        !FilePath[KindCompanies].empty() &&
        !IsSameFile(FolderOfPath(FilePath[KindCompanies]), DataPaths[KindCompanies]))
        c.ListKind = NameSourceCompanies;
    // For a list from a file, the folder the chosen name came from takes precedence over the
    // folders set above.
    const TNameRecord& chosen = c.Chosen.Record();
    if (c.ListKind != NameSourceAll && !chosen.SourceFolder.empty())
        c.Folder[static_cast<size_t>(c.FileKind())] = chosen.SourceFolder;
    // Compared only after all the folder changes, so the all-companies list is rebuilt when the
    // folder really ends up different and not at each showing.
    if (c.Folder[KindCompanies] != companiesFolder) c.MarkAllStale();
    // The kind group reports clicks only, so setting these marks does not run ListKindClick.
    for (QRadioButton* radio : {allBtn_, portfolioBtn_, companiesBtn_})
        radio->setChecked(false);
    (c.ListKind == NameSourcePortfolio   ? portfolioBtn_
     : c.ListKind == NameSourceCompanies ? companiesBtn_
                                         : allBtn_)
        ->setChecked(true);
    allNamesBox_->setChecked(c.AllNames);
    const QString letter = c.Letter.empty() ? QStringLiteral("All") : ToQString(c.Letter);
    if (auto* button = letterBar_->findChild<QToolButton*>(QStringLiteral("Letter") + letter))
        button->setChecked(true);
    FillFileBox();
    c.FillNameList(c.Name, c.Code, c.CompaniesFile);
    RefreshList();
    // The first column gets the larger of a scaled pixel width and a width in average characters:
    // 180 or 26 characters for names, which hold at most 24, and 60 or 10 characters for codes.
    const int nameWidth = std::max(ScaledPixels(*this, c.CodesFirst ? 60 : 180),
                                   fontMetrics().averageCharWidth() * (c.CodesFirst ? 10 : 26));
    nameList_->setColumnWidth(0, nameWidth);
    // With a name already chosen, OK has the focus and Enter confirms it. A file list whose file
    // is not in the box starts at the box, and otherwise the list is ready for the arrow keys.
    if (!c.Name.empty())
        okBtn_->setFocus();
    else if (c.ListKind != NameSourceAll && fileBox_->currentIndex() < 0)
        fileBox_->setFocus();
    else
        nameList_->setFocus();
}

// A file and its folder mean nothing for all companies, and the letters nothing for a single file.
// "All Names" is hidden, not just disabled, outside portfolio lists.
void TChartNameDlg::EnableForKind() {
    const bool all = choice_.ListKind == NameSourceAll;
    fileBox_->setEnabled(!all);
    browseBtn_->setEnabled(!all);
    pathLabel_->setEnabled(!all);
    letterBar_->setEnabled(all);
    allNamesBox_->setVisible(choice_.ListKind == NameSourcePortfolio);
}

// Clearing the box, adding its first item and setting the index each send currentIndexChanged.
// While filling_ is set FileBoxChange ignores them; otherwise it would overwrite the list file and
// lose the selected name.
void TChartNameDlg::FillFileBox() {
    filling_ = true;
    EnableForKind();
    fileBox_->clear();
    // All companies count as the companies kind here, so the disabled box still holds the
    // companies files, with none of them current.
    const int kind = choice_.FileKind();
    const auto k = static_cast<size_t>(kind);
    const std::string& folder = choice_.Folder[k];
    pathLabel_->setText(PathToQString(folder));
    for (const std::string& file : FilesWithExtension(folder, KindsTable.Extension[kind]))
        fileBox_->addItem(PathToQString(file));
    if (choice_.ListKind == NameSourceAll) {
        fileBox_->setCurrentIndex(-1);
    } else {
        // Stays -1 when the list file is not in this folder: the box is then blank, while the
        // choice keeps its file.
        int current = -1;
        for (int i = 0; i < fileBox_->count(); ++i)
            if (SameTextNoCase(PathFromQString(fileBox_->itemText(i)), choice_.ListFile[k]))
                current = i;
        fileBox_->setCurrentIndex(current);
    }
    filling_ = false;
}

// To be called after FillNameList. The reset comes first because it drops the view's selection,
// which SelectRow then sets from the choice's row.
void TChartNameDlg::RefreshList() {
    model_->Reset();
    SelectRow(choice_.Row());
}

// Moves the mark in both the choice and the view, reading the row back from the choice so that the
// two agree. -1 leaves no line selected. The name itself is taken by LineClick, not here.
void TChartNameDlg::SelectRow(int row) {
    choice_.SetRow(row);
    nameList_->clearSelection();
    if (choice_.Row() >= 0) {
        const QModelIndex index = model_->index(choice_.Row(), 0);
        nameList_->setCurrentIndex(index);
        nameList_->scrollTo(index, QAbstractItemView::PositionAtCenter);
    }
    ShowRowStatus();
}

// Rows are shown counting from one, so 0 means none: the third of 40 lines reads "3:40" and no
// selection reads "0:40".
void TChartNameDlg::ShowRowStatus() {
    const int count = static_cast<int>(choice_.Lines().size());
    const int row = choice_.Row() + 1;
    statusPanel_->setText(QStringLiteral("%1:%2").arg(row).arg(count));
    statusPanel_->setToolTip(
        QStringLiteral("Current row is %1; No. of entries is %2").arg(row).arg(count));
    const std::string file =
        choice_.Row() >= 0 ? choice_.Lines()[static_cast<size_t>(choice_.Row())].File : "";
    fileLabel_->setText(file.empty()
                            ? QStringLiteral("-")
                            : PathToQString(file) + "." +
                                  QString::fromLatin1(KindsTable.Extension[KindCompanies]));
}

// ---- The user's choices ----

void TChartNameDlg::ListKindClick(int kind) {
    // The current name is looked for again in the new list, so changing the kind keeps it selected
    // where the new list has it too.
    choice_.ListKind = kind;
    FillFileBox();
    choice_.FillNameList(choice_.Name, choice_.Code, choice_.CompaniesFile);
    RefreshList();
}

void TChartNameDlg::BrowseBtnClick() {
    const int kind = choice_.FileKind();
    std::string folder = choice_.Folder[static_cast<size_t>(kind)];
    std::string file;
    // Cancelling the file choice returns before anything in the choice is touched.
    if (!ChartServices().ChooseDataFile(kind, folder, file)) return;
    // Drops the separator at the end but leaves the root "/" whole, giving the same form as
    // FolderOfPath.
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    choice_.Folder[static_cast<size_t>(kind)] = folder;
    choice_.ListFile[static_cast<size_t>(kind)] = file;
    FillFileBox();
    choice_.FillNameList("", "", "");
    RefreshList();
}

void TChartNameDlg::FileBoxChange() {
    // While FillFileBox is at work the box's text is only passing through and must not become the
    // list file.
    if (filling_ || choice_.ListKind == NameSourceAll) return;
    choice_.ListFile[static_cast<size_t>(choice_.FileKind())] =
        PathFromQString(fileBox_->currentText());
    choice_.FillNameList("", "", "");
    RefreshList();
}

void TChartNameDlg::AllNamesClick() {
    choice_.AllNames = allNamesBox_->isChecked();
    choice_.FillNameList(choice_.Name, choice_.Code, choice_.CompaniesFile);
    RefreshList();
}

void TChartNameDlg::LetterClick(const QString& letter) {
    // "All" is stored as an empty filter, the other captions as they stand, such as "0-9" or "M".
    choice_.Letter = letter == QStringLiteral("All") ? std::string() : FromQString(letter);
    // Must come before FillNameList, which otherwise could go on using the all-companies list
    // built for the previous letter.
    choice_.MarkAllStale();
    choice_.FillNameList(choice_.Name, choice_.Code, choice_.CompaniesFile);
    RefreshList();
}

void TChartNameDlg::TitleClick(int section) {
    // Only the second title acts: a click brings its column to the front and makes it the order.
    // Clicking the second title again swaps them back.
    if (section != 1) return;
    choice_.CodesFirst = !choice_.CodesFirst;
    choice_.MarkAllStale();
    choice_.FillNameList(choice_.Name, choice_.Code, choice_.CompaniesFile);
    RefreshList();
    // The titles depend on CodesFirst as well, so the header is told that both sections changed.
    model_->headerDataChanged(Qt::Horizontal, 0, 1);
}

// Here the line becomes the chosen name, code and companies file; the labels are then renewed from
// the choice.
void TChartNameDlg::LineClick(int row) {
    choice_.TakeLine(row);
    ShowRowStatus();
}

void TChartNameDlg::CodeEditChange(const QString& text) {
    const QString upper = text.toUpper();
    if (upper != text) {
        // setText moves the cursor to the end, so its place is put back. Typing "a" before "BC"
        // leaves the cursor at 1, not 3.
        const int position = codeEdit_->cursorPosition();
        codeEdit_->setText(upper);
        codeEdit_->setCursorPosition(position);
    }
    // An empty text, or one that begins no entry, gives -1 and clears the selection.
    SelectRow(upper.isEmpty() ? -1 : choice_.FindSecondColumn(FromQString(upper)));
}

// Enter after a match takes the line and confirms in one go. Without a match it only moves the
// focus to OK.
void TChartNameDlg::CodeEditEnter() {
    if (choice_.Row() >= 0) {
        LineClick(choice_.Row());
        OKBtnClick();
    } else {
        okBtn_->setFocus();
    }
}

bool TChartNameDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt has separate key codes for the main Enter key and the one on the number pad.
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && watched == codeEdit_) {
            CodeEditEnter();
            // Returning true ends the key press here; passed on, it could also press the dialog's
            // default button.
            return true;
        }
        if (enter && watched == nameList_) {
            // In the list the first Enter takes the line and moves to OK, so a second Enter
            // confirms.
            LineClick(nameList_->currentIndex().row());
            okBtn_->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TChartNameDlg::OKBtnClick() {
    TChartNameChoice& c = choice_;
    // Without a name there is nothing to chart: the dialog stays for one to be chosen.
    if (c.Name.empty()) {
        ShowTaskMessage("Select Company Name",
                        std::string("No name has been selected.") + "\r\r" +
                            "Select the name to chart in the list, or press Cancel.",
                        true, mbOK, mtWarning);
        return;
    }
    // A listed name without a companies file has no prices to read, so the dialog stays open. With
    // no line selected this check is passed over and the name chosen earlier goes on.
    if (c.Row() >= 0 && c.CompaniesFile.empty()) {
        ShowTaskMessage("Select Company Name",
                        "Select name: " + c.Name + "\r\r" +
                            "Cannot find a Companies file with this name in.",
                        true, mbOK, mtWarning);
        return;
    }
    // A companies list reads its own file, wherever its folder is. For the other kinds the prices
    // lie in the companies file noted for the name.
    const std::string path = c.ListKind == NameSourceCompanies
                                 ? c.ListPath()
                                 : TChartNameChoice::CompaniesPath(c.CompaniesFile);
    if (c.ListKind == NameSourceCompanies && c.Row() >= 0)
        c.CompaniesFile = FileNameNoExt(c.ListFile[KindCompanies]);
    // Comes before the links are put in the record, because loading starts by clearing the chosen
    // name.
    c.LoadPrices(path, c.Name, c.Code);
    if (c.ListKind != NameSourceAll) {
        c.ReadFileLinks();
        // The record takes the links of the file just read.
        c.Chosen.Record().PreviousFile = c.PrevLink.substr(0, 16);
        // The record takes at most 16 characters of a link, so a file name of 20 loses its last
        // four there; NextLink keeps it whole.
        c.Chosen.Record().NextFile = c.NextLink.substr(0, 16);
    }
    // The hints name the linked files, so they are sent only after the links have been read.
    c.UpdateChartHints();
    accept();
}
