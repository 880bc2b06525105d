/*
 * Lets the user pick a name and its code from the companies files or from a download list. Pick
 * puts the caller's values into the one lasting dialog, runs it modally and copies the result back
 * when it is accepted. BuildList turns the sorted index into items_, strings of three fields
 * parted by tabs, and fills the list box in the same order, so a row number is valid for both.
 * ByCode fixes the order of the first two fields, so a change of it must be followed by BuildList
 * before any item is read.
 */
#include "NamePickerDialog.h"

#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include "CompaniesDialogKit.h"
#include "DataGrid.h"
#include "DataSources.h"
#include "DownloadList.h"
#include "DownloadSettings.h"
#include "FileKinds.h"
#include "HelpTopic.h"
#include "MessageBox.h"
#include "Numbers.h"
#include "PriceDataList.h"
#include "QtText.h"
#include "TextCompare.h"
#include "TitledList.h"
#include "WindowPlace.h"

namespace {

constexpr int HelpContext = 2400;
constexpr int ListRows = 12;
// Ids of the letter buttons: 1 to 26 stand for A to Z, 27 for the rest, and 28 matches none of
// BuildList's tests, so it lets all items through.
constexpr int TagAll = 28;
constexpr int TagDigits = 27;

std::vector<std::string> Fields(const std::string& item) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = item.find('\t', start);
        // After the last tab, tab is npos and the length is larger than what is left; substr then
        // stops at the end of the text.
        fields.push_back(item.substr(start, tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    // Callers index fields 0 to 2 without a test, so a short item is filled up with empty fields:
    // "AB" gives "AB", "" and "".
    fields.resize(3);
    return fields;
}

// Draws the first two fields of an item, each from the left of its title column; an empty
// field shows "-".
class TNameItemDelegate : public TTitledItemDelegate {
public:
    using TTitledItemDelegate::TTitledItemDelegate;

protected:
    void DrawTexts(QPainter& painter, const QRect& r, const QString& item) const override {
        const std::vector<std::string> fields = Fields(FromQString(item));
        const auto text = [](const std::string& s) { return ToQString(s.empty() ? "-" : s); };
        DrawText(painter, r, 2, text(fields[0]));
        DrawText(painter, r, titles_.ColWidth(0) + 4, text(fields[1]));
    }
};

// Expects a letter already in upper case; anything outside A to Z, accented letters too, counts as
// no letter.
bool IsLetter(char c) {
    return c >= 'A' && c <= 'Z';
}

} // namespace

TGetNameDlg::TGetNameDlg(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TGetNameDlg"));
    setWindowTitle(QStringLiteral("Select Name"));

    auto* sourceGroup = new QGroupBox(QStringLiteral(" Select source "), this);
    sourceBox_ = new QComboBox(sourceGroup);
    sourceBox_->setObjectName(QStringLiteral("SourceBox"));
    sourceBox_->setToolTip(
        QStringLiteral("Source of names (ie. Companies files, data download list)"));
    auto* sourceLabel = new QLabel(QStringLiteral("&Source of names"), sourceGroup);
    sourceLabel->setBuddy(sourceBox_);
    auto* sourceLayout = new QHBoxLayout(sourceGroup);
    sourceLayout->addWidget(sourceLabel);
    sourceLayout->addWidget(sourceBox_, 1);

    auto* nameGroup = new QGroupBox(QStringLiteral(" Select name "), this);
    auto* letterPanel = new QWidget(nameGroup);
    letterPanel->setObjectName(QStringLiteral("LetterPanel"));
    auto* letterBar = new QGridLayout(letterPanel);
    letterBar->setContentsMargins(0, 0, 0, 0);
    letterBar->setSpacing(1);
    letters_ = new QButtonGroup(this);
    letters_->setExclusive(true);
    // "All" and A..M on the first row, "0-9" and N..Z on the second.
    const auto addLetter = [&](const QString& caption, const QString& name, int tag,
                               const QString& hint, int at) {
        auto* button = new QToolButton(letterPanel);
        button->setObjectName(name);
        button->setText(caption);
        button->setToolTip(hint);
        button->setCheckable(true);
        button->setAutoRaise(true);
        letters_->addButton(button, tag);
        // Fourteen buttons make a row. N has n = 14 and is placed at 15, which is row 1, column 1;
        // skipping 14 leaves the start of that row to "0-9".
        letterBar->addWidget(button, at / 14, at % 14);
    };
    addLetter(QStringLiteral("All"), QStringLiteral("LetterAll"), TagAll,
              QStringLiteral("Show all items in list"), 0);
    addLetter(QStringLiteral("0-9"), QStringLiteral("LetterDigits"), TagDigits,
              QStringLiteral("Show items in list not beginning with A-Z"), 14);
    for (int n = 1; n <= 26; ++n) {
        const QString letter(QChar('A' + n - 1));
        addLetter(letter, QStringLiteral("Letter") + letter, n,
                  QStringLiteral("Show items in list beginning with ") + letter,
                  n <= 13 ? n : n + 1);
    }

    titleGrid_ = MakeTitleGrid(nameGroup);
    TDataGrid& g = *titleGrid_;
    g.SetDefaultRowHeight(QFontMetrics(g.font()).height() + 6);
    g.setFixedHeight(g.DefaultRowHeight() + 2 * g.frameWidth());

    nameBox_ = new QListWidget(nameGroup);
    nameBox_->setObjectName(QStringLiteral("NameBox"));
    // The delegate takes its column places from the title grid, so the grid must exist first.
    nameBox_->setItemDelegate(new TNameItemDelegate(nameBox_, *titleGrid_));
    nameBox_->setUniformItemSizes(true);
    nameBox_->setFixedWidth(ScaledPixels(*this, 380));
    const int itemHeight = ScaledPixels(*this, 15);
    nameBox_->setFixedHeight(ListRows * itemHeight + 4);
    numberPanel_ = new QLabel(nameGroup);
    numberPanel_->setObjectName(QStringLiteral("NumberPanel"));
    numberPanel_->setFrameShape(QFrame::StyledPanel);
    numberPanel_->setMinimumWidth(QFontMetrics(font()).horizontalAdvance("0000:0000") + 12);
    numberPanel_->setAlignment(Qt::AlignCenter);
    auto* filePanel = new QWidget(nameGroup);
    filePanel->setObjectName(QStringLiteral("CompFilePanel"));
    compFile_ = new QLabel(filePanel);
    compFile_->setObjectName(QStringLiteral("LCompFile"));
    compFile_->setToolTip(QStringLiteral("Companies file containing price data for selected name"));
    auto* fileLayout = new QHBoxLayout(filePanel);
    fileLayout->setContentsMargins(0, 0, 0, 0);
    fileLayout->addWidget(new QLabel(QStringLiteral("Comp file:"), filePanel));
    fileLayout->addWidget(compFile_, 1);
    auto* nameLayout = new QVBoxLayout(nameGroup);
    nameLayout->addWidget(letterPanel);
    nameLayout->addSpacing(4);
    nameLayout->setSpacing(0);
    nameLayout->addWidget(titleGrid_);
    nameLayout->addWidget(nameBox_);
    auto* statusRow = new QHBoxLayout;
    statusRow->setContentsMargins(0, 6, 0, 0);
    statusRow->addWidget(numberPanel_);
    statusRow->addSpacing(12);
    statusRow->addWidget(filePanel, 1);
    nameLayout->addLayout(statusRow);

    auto* codeGroup = new QGroupBox(QStringLiteral(" Code "), this);
    codeEdit_ = new QLineEdit(codeGroup);
    codeEdit_->setObjectName(QStringLiteral("AskCodeEdit"));
    codeEdit_->setToolTip(
        QStringLiteral("Type in code (or click 'Select...' to select from master list"));
    codeEdit_->setMaxLength(16);
    auto* codeLayout = new QHBoxLayout(codeGroup);
    codeLayout->addWidget(codeEdit_);

    const TDialogButtons kit = MakeDialogButtons(this);
    okBtn_ = kit.OK;
    QVBoxLayout* buttons = ButtonColumn(kit);
    buttons->addWidget(codeGroup);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(sourceGroup, 0, 0);
    layout->addWidget(nameGroup, 1, 0);
    layout->addLayout(buttons, 0, 1, 2, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The activated, idClicked and textEdited signals come from the user's actions, not from code
    // that sets an index, a check or a text. FormShow can therefore fill the controls without
    // starting extra rebuilds.
    connect(sourceBox_, &QComboBox::activated, this, &TGetNameDlg::SourceChanged);
    connect(letters_, &QButtonGroup::idClicked, this, [this](int) { LetterClicked(); });
    g.OnSortTable = [this](TDataGrid*, int column) { TitleSortClicked(column); };
    connect(nameBox_, &QListWidget::itemClicked, this, [this] { TakeItem(true); });
    connect(nameBox_, &QListWidget::itemDoubleClicked, this, &TGetNameDlg::ListDoubleClicked);
    // Moving through the list by keyboard updates just the status here; Name and Code follow when
    // the list loses the focus or Enter is pressed.
    connect(nameBox_, &QListWidget::currentRowChanged, this, [this] { ShowStatus(); });
    connect(codeEdit_, &QLineEdit::textEdited, this, &TGetNameDlg::CodeEdited);
    connect(okBtn_, &QPushButton::clicked, this, &TGetNameDlg::OKBtnClick);
    connect(kit.Help, &QPushButton::clicked, this, [] { ShowHelpTopic(HelpContext); });
    nameBox_->installEventFilter(this);
    codeEdit_->installEventFilter(this);
}

// The dialog is a child of the main form and is deleted with it. The QPointer then turns null, and
// a later call makes a new dialog instead of using a dangling pointer.
TGetNameDlg& TGetNameDlg::Lasting() {
    static QPointer<TGetNameDlg> lasting;
    if (lasting.isNull()) lasting = new TGetNameDlg(ApplicationMainForm());
    return *lasting;
}

bool TGetNameDlg::Pick(std::string& name, std::string& code, int& source) {
    TGetNameDlg& dialog = Lasting();
    dialog.SourceIndex = source;
    dialog.Name = name;
    dialog.Code = code;
    // On Cancel the caller's values stay untouched, though the dialog's own Name, Code and
    // SourceIndex may have changed while it was open.
    if (dialog.exec() != QDialog::Accepted) return false;
    name = dialog.Name;
    code = dialog.Code;
    source = dialog.SourceIndex;
    return true;
}

void TGetNameDlg::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

// The order matters: FillSources corrects SourceIndex before SelectSource uses it, and "All" is
// checked before BuildList asks for the checked letter. The letter filter thus starts afresh at
// each show, while ByCode keeps its last setting.
void TGetNameDlg::FormShow() {
    numberPanel_->clear();
    compFile_->clear();
    codeEdit_->clear();
    FillSources();
    SelectSource();
    SetTitles();
    letters_->button(TagAll)->setChecked(true);
    BuildList();
    nameBox_->setFocus();
    CentreDialog(*this);
}

void TGetNameDlg::FillSources() {
    sourceBox_->clear();
    sourceBox_->addItem(QStringLiteral("Companies files"));
    for (int n = 1; n <= MasterFiles.SourceCount; ++n)
        sourceBox_->addItem(ToQString(MasterFiles.Source(n).Name));
    // Item 0 is the companies files and item n is source n. An index out of range becomes -1,
    // which leaves the box without a choice.
    if (SourceIndex < -1 || SourceIndex > MasterFiles.SourceCount) SourceIndex = -1;
    sourceBox_->setCurrentIndex(SourceIndex);
}

void TGetNameDlg::SelectSource() {
    // For 0 and -1 no download list is selected; with -1 BuildList shows PriceIndex as it stands.
    if (SourceIndex > 0 && SourceIndex <= MasterFiles.SourceCount)
        DownloadList.SelectList(SourceIndex);
}

void TGetNameDlg::SetTitles() {
    TDataGrid& g = *titleGrid_;
    g.setFixedWidth(nameBox_->width());
    SetTitleColumns(g, ByCode ? "Code" : "Name", ByCode ? "Name" : "Code", ByCode ? 60 : 180,
                    nameBox_->width());
    g.ShowSortButtons(true);
    // The names are drawn at the title grid's column widths, which have just changed.
    nameBox_->viewport()->update();
}

void TGetNameDlg::BuildList() {
    // The override cursor must be restored once for each time it is set, so there must be no
    // return before the end.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A reference: the sort below reorders the shared index itself, not a copy for this dialog.
    TPriceDataList& index = SourceIndex == 0 ? CompanyNameIndex : PriceIndex;
    if (ByCode)
        index.SortByCode();
    else
        index.SortByName();
    const int tag = letters_->checkedId();
    items_.clear();
    for (int n = 0; n < index.Count(); ++n) {
        const TPriceDataEntry& e = index.ReadEntry(n);
        const std::string name = e.Name.Str().substr(0, 24);
        // Entries without a name are left out; those without a code stay and show "-".
        if (name.empty()) continue;
        const std::string code = e.Code.Str().substr(0, 16);
        // The first field is the one sorted by: code "ABC" and name "Abc Ltd" give "ABC", tab,
        // "Abc Ltd" in code order and the reverse in name order. The file name is the third field
        // in both.
        std::string item = ByCode ? code + "\t" + name : name + "\t" + code;
        item += "\t" + e.FileName.Str();
        // In code order an item without a code begins with the tab. That is no letter, so it
        // appears under "All" and "0-9" but under none of A to Z.
        const char first = item[0] == '\t' ? '\t' : UpCaseText(item.substr(0, 1))[0];
        if (tag == TagDigits && IsLetter(first)) continue;
        // Tag 3, for instance, keeps the items whose first letter is 'A' + 2, which is C.
        if (tag >= 1 && tag <= 26 && first != 'A' + tag - 1) continue;
        items_.push_back(item);
    }
    nameBox_->clear();
    for (const std::string& item : items_)
        nameBox_->addItem(ToQString(item));
    SelectStartItem();
    // Called directly because the current row may stay at -1, which sends no signal although the
    // number of entries has changed.
    ShowStatus();
    QApplication::restoreOverrideCursor();
}

// Selects the row of the current Name and Code. When updating by code the code is tried first and
// then the name, otherwise the other way round; with neither found no row is selected.
void TGetNameDlg::SelectStartItem() {
    const int count = static_cast<int>(items_.size());
    const auto first = [&](auto matches) {
        for (int i = 0; i < count; ++i)
            if (matches(i)) return i;
        return -1;
    };
    // An empty Code must match nothing, or the first entry without a code would be selected. An
    // empty Name needs no such test, since no item has one.
    const auto codeIs = [&](int i) { return !Code.empty() && ItemCode(i) == Code; };
    const auto nameIs = [&](int i) { return ItemName(i) == Name; };
    int found = -1;
    if (MiscDown.UpdateByCode) found = first(codeIs);
    if (found < 0) found = first(nameIs);
    if (found < 0 && !MiscDown.UpdateByCode) found = first(codeIs);
    nameBox_->setCurrentRow(found);
    if (found >= 0) nameBox_->scrollToItem(nameBox_->item(found));
}

// The current row counts only when it is selected too: a list that takes the focus can make its
// first row current without selecting it, and that is not a choice.
int TGetNameDlg::Selected() const {
    const int row = nameBox_->currentRow();
    return row >= 0 && row < static_cast<int>(items_.size()) && nameBox_->item(row)->isSelected()
               ? row
               : -1;
}

// The three readers below do not test the number, so it must be a row of items_, as Selected and
// the searches give it when not -1.
std::string TGetNameDlg::ItemName(int item) const {
    return Fields(items_[static_cast<size_t>(item)])[ByCode ? 1 : 0];
}

std::string TGetNameDlg::ItemCode(int item) const {
    return Fields(items_[static_cast<size_t>(item)])[ByCode ? 0 : 1];
}

std::string TGetNameDlg::ItemFile(int item) const {
    return Fields(items_[static_cast<size_t>(item)])[2];
}

// Items from the companies files carry their file name. For another source the companies index is
// asked which file holds the name and code.
std::string TGetNameDlg::FileOfItem(int item) const {
    if (SourceIndex == 0) return ItemFile(item);
    return CompanyNameIndex.FileOfSecurity(ItemName(item), ItemCode(item));
}

void TGetNameDlg::ShowStatus() {
    const int selected = Selected();
    const QString count = QString::number(items_.size());
    // Rows are counted from 1 here, so no selection shows as 0: "0:250", and "6:250" for row 5.
    const QString position = QString::number(selected + 1);
    numberPanel_->setText(position + ":" + count);
    numberPanel_->setToolTip("Current row is " + position + "; no. of entries is " + count);
    const std::string file = selected >= 0 ? FileOfItem(selected) : std::string();
    compFile_->setText(
        PathToQString(file.empty() ? "-" : file + "." + KindsTable.Extension[KindCompanies]));
}

// Without a selection Name and Code keep their values, so a rebuild under another letter or source
// can still find the earlier choice.
void TGetNameDlg::TakeItem(bool withStatus) {
    const int selected = Selected();
    if (selected >= 0) {
        Name = ItemName(selected);
        Code = ItemCode(selected);
    }
    if (withStatus) ShowStatus();
}

// An equal code is looked for through the whole list before any that just begins with the text.
// Typing "AB" thus finds "AB" even when "ABC" stands above it, as it can in name order. Empty text
// gives the first row, an empty list -1.
int TGetNameDlg::FindCode(const std::string& text) const {
    const int count = static_cast<int>(items_.size());
    if (count == 0) return -1;
    if (text.empty()) return 0;
    for (int i = 0; i < count; ++i)
        if (SameTextNoCase(ItemCode(i), text)) return i;
    const std::string wanted = UpCaseText(text);
    for (int i = 0; i < count; ++i)
        if (UpCaseText(ItemCode(i)).starts_with(wanted)) return i;
    return -1;
}

void TGetNameDlg::SourceChanged(int index) {
    SourceIndex = index;
    SelectSource();
    SetTitles();
    BuildList();
    nameBox_->setFocus();
}

void TGetNameDlg::LetterClicked() {
    BuildList();
    nameBox_->setFocus();
}

void TGetNameDlg::TitleSortClicked(int column) {
    // Column 1 is the field not sorted by at present; a click on it swaps the two columns. Column
    // 0 already sets the order, so a click there changes nothing.
    if (column != 1) return;
    ByCode = !ByCode;
    SetTitles();
    BuildList();
    nameBox_->setFocus();
}

void TGetNameDlg::ListDoubleClicked() {
    TakeItem(false);
    okBtn_->setFocus();
    OKBtnClick();
}

void TGetNameDlg::CodeEdited(const QString& text) {
    const QString upper = text.toUpper();
    if (upper != text) {
        // setText moves the cursor to the end, which would disturb typing in the middle of a code,
        // so its place is put back. It does not send textEdited, so this method is not entered
        // again.
        const int cursor = codeEdit_->cursorPosition();
        codeEdit_->setText(upper);
        codeEdit_->setCursorPosition(cursor);
    }
    const int found = FindCode(FromQString(upper));
    if (found < 0) {
        // TakeItem then finds no selection and leaves Name and Code at the last match, but OK
        // refuses until a row is selected.
        nameBox_->setCurrentRow(-1);
        nameBox_->clearSelection();
    } else {
        nameBox_->setCurrentRow(found);
        nameBox_->scrollToItem(nameBox_->item(found));
    }
    TakeItem(true);
}

void TGetNameDlg::OKBtnClick() {
    const int selected = Selected();
    // The result comes from a selected row, so a typed code that is not in the list is not
    // accepted.
    if (selected < 0) {
        nameBox_->setFocus();
        ShowTaskMessage("No Name Selected", "No name has been selected", true, mbOK, mtWarning);
        return;
    }
    Name = ItemName(selected);
    Code = ItemCode(selected);
    accept();
}

bool TGetNameDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == nameBox_ || watched == codeEdit_) {
        // Takes over a row reached by the arrow keys before another control acts on Name and Code.
        if (event->type() == QEvent::FocusOut) TakeItem(false);
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                TakeItem(false);
                // Enter moves the focus to OK instead of closing the dialog, so a second Enter
                // confirms. In the list without a selection the focus stays where it is.
                if (watched == codeEdit_ || Selected() >= 0) okBtn_->setFocus();
                // The key ends here; passed on, it could press the dialog's default button at
                // once.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
