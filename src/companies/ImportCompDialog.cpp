/*
 * Turns a delimited text file into rows of the Companies import buffer and passes that buffer to
 * TCopyDatesValuesDlg. The separator list and the position lists are what steer a read: a preset
 * layout works only by filling the position lists. ReadFile fills the buffer and sets the counts
 * and both decimals lists from it, so ShowRows has to come after it. Choosing a file from the list
 * guesses separator and layout by trial reads, while browsing keeps the layout. CheckFields
 * reports through the keyboard focus, which OKBtnClick then tests.
 */
#include "ImportCompDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Companies.h"
#include "CompaniesDialogKit.h"
#include "CopyDatesValuesDialog.h"
#include "DocumentTextFields.h"
#include "ImportFileGroup.h"
#include "DesktopFonts.h"
#include "FileUtil.h"
#include "Globals.h"
#include "LineNumbers.h"
#include "MessageBox.h"
#include "QtText.h"
#include "SwitchServices.h"
#include "Win1252.h"
#include "WindowPlace.h"

namespace {

// The order has to match TItem, because PositionOf and ApplyLayout use the list index as the
// item's value.
const char* const ItemNames[] = {"-",     "Company name", "Date", "Open",
                                 "Close", "High",         "Low",  "Volume"};
// The order has to match TLayout, since the list index is passed to ApplyLayout as the layout.
const char* const LayoutNames[] = {"Corvanta Close", "Corvanta Close 2", "Corvanta OCHLV"};

// The item each position holds in a preset layout; positions not named hold "-".
std::array<int, TImportCompDlg::Positions + 1> LayoutItems(int layout) {
    using T = TImportCompDlg;
    // Zero is ItemNone. Slot 0 is spare, as positions count from 1, and a layout outside the three
    // leaves every position at "-".
    std::array<int, T::Positions + 1> items{};
    if (layout == T::LayoutClose) {
        items[1] = T::ItemDate;
        items[2] = T::ItemClose;
    } else if (layout == T::LayoutClose2) {
        items[1] = T::ItemDate;
        items[3] = T::ItemClose;
    } else if (layout == T::LayoutOCHLV) {
        // The close stands before the high and the low, so position 3 is the close and position 6
        // the volume.
        const int ochlv[] = {T::ItemDate, T::ItemOpen, T::ItemClose,
                             T::ItemHigh, T::ItemLow,  T::ItemVolume};
        for (size_t p = 0; p < std::size(ochlv); ++p)
            items[p + 1] = ochlv[p];
    }
    return items;
}

QComboBox* List(const char* name) {
    return MakeList(nullptr, name);
}

QLabel* Label(const char* caption, QWidget* buddy) {
    auto* label = new QLabel(caption);
    label->setBuddy(buddy);
    return label;
}

} // namespace

TImportCompDlg::TImportCompDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("TImportCompDlg");
    setWindowTitle("Import prices");
    setModal(true);
    setProperty("HelpContext", 3215);

    fileGroup_ = new TImportFileGroup;
    viewBtn_ = fileGroup_->AddViewButton();

    auto* positionGroup = new QGroupBox(" Position on line ");
    auto* positionGrid = new QGridLayout(positionGroup);
    for (int p = 1; p <= Positions; ++p) {
        QComboBox* box = List(("ItemBox" + std::to_string(p)).c_str());
        itemBoxes_[static_cast<size_t>(p)] = box;
        // Two blocks of eight rows, each a label column and a list column: position 11 gets row 2,
        // with its label in column 2 and its list in column 3.
        const int row = (p - 1) % 8;
        const int column = (p - 1) / 8 * 2;
        positionGrid->addWidget(Label((std::to_string(p) + ":").c_str(), box), row, column);
        positionGrid->addWidget(box, row, column + 1);
        // The activated signal reports the user's choices only. Code that calls setCurrentIndex on
        // these lists has to call ReadFile itself.
        connect(box, &QComboBox::activated, this, &TImportCompDlg::ItemBoxChange);
    }

    auto* details = new QGroupBox(" Details ");
    auto* detailsGrid = new QGridLayout(details);
    separatorBox_ = List("SeparatorBox");
    layoutBox_ = List("LayoutBox");
    rangeBox_ = List("RangeBox");
    raVolBox_ = List("RaVolBox");
    const std::pair<const char*, QComboBox*> detailRows[] = {{"&Separator", separatorBox_},
                                                             {"&Layout", layoutBox_},
                                                             {"&Range:", rangeBox_},
                                                             {"&Volume:", raVolBox_}};
    int row = 0;
    for (const auto& [caption, box] : detailRows) {
        detailsGrid->addWidget(Label(caption, box), row, 0);
        detailsGrid->addWidget(box, row++, 1);
    }

    auto* copyTo = new QGroupBox(" Copy to ");
    nameBox_ = List("NameBox");
    nameBox_->setEditable(true);
    // A name typed here is used as text and does not become an entry of the list.
    nameBox_->setInsertPolicy(QComboBox::NoInsert);
    (new QVBoxLayout(copyTo))->addWidget(nameBox_);

    previews_ = MakeImportPreviews("InputBox");

    const TDialogButtons buttons = MakeDialogButtons(this);
    okBtn_ = buttons.OK;
    auto* left = new QVBoxLayout;
    left->addWidget(fileGroup_, 1);
    left->addWidget(details);
    left->addWidget(copyTo);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(positionGroup);
    PlaceImportDialog(this, top, previews_, buttons);

    connect(okBtn_, &QPushButton::clicked, this, &TImportCompDlg::OKBtnClick);
    connect(fileGroup_->BrowseBtn(), &QPushButton::clicked, this, &TImportCompDlg::BrowseBtnClick);
    connect(viewBtn_, &QPushButton::clicked, this, &TImportCompDlg::ViewBtnClick);
    connect(fileGroup_, &TImportFileGroup::FileChosen, this, &TImportCompDlg::ChooseFile);
    connect(fileGroup_->FileBox(), &QListWidget::itemActivated, this, [this] { CheckFields(); });
    connect(separatorBox_, &QComboBox::activated, this, &TImportCompDlg::SeparatorBoxChange);
    connect(layoutBox_, &QComboBox::activated, this, &TImportCompDlg::LayoutBoxChange);
    HoldsDocumentText(nameBox_);
}

std::string TImportCompDlg::ImportPath() const {
    return fileGroup_->Path();
}

void TImportCompDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

// The range, volume and position lists are filled afresh by FormActivate at the next showing, so
// choices made in them do not last from one showing to the next.
void TImportCompDlg::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    fileGroup_->FileBox()->clear();
    rangeBox_->clear();
    raVolBox_->clear();
    for (int p = 1; p <= Positions; ++p)
        itemBoxes_[static_cast<size_t>(p)]->clear();
    previews_.Input->clear();
}

void TImportCompDlg::FormActivate() {
    CentreDialog(*this);
    ApplyClassicFont(*this);
    fileGroup_->Start();
    for (int p = 1; p <= Positions; ++p) {
        QComboBox* box = itemBoxes_[static_cast<size_t>(p)];
        box->clear();
        for (const char* item : ItemNames)
            box->addItem(item);
    }
    separatorBox_->clear();
    separatorBox_->addItems({"Space", "Comma", "Tab"});
    separatorBox_->setCurrentIndex(1);
    layoutBox_->clear();
    for (const char* layout : LayoutNames)
        layoutBox_->addItem(layout);
    FillRangeList(rangeBox_);
    FillRangeList(raVolBox_);
    nameBox_->clear();
    Companies.BuildChoiceList(2);
    QStringList names;
    for (const std::string& name : Companies.ChoiceList)
        names << ToQString(name);
    names.sort(Qt::CaseInsensitive);
    nameBox_->addItems(names);
    // Adding items to an empty list selects the first one. Without this reset, an existing name
    // would stand as the target before the user chose any.
    nameBox_->setCurrentIndex(-1);
    nameBox_->setEditText(QString());
    // ApplyLayout and ReadFile select by index, so the position, layout, range and volume lists
    // must already hold their items here.
    ApplyLayout(LayoutClose);
    ReadFile();
    previews_.Input->clear();
    previews_.Output->clear();
    CheckFields();
}

// With "Corvanta Close 2" applied, ItemClose gives 3 and ItemOpen gives 0. If an item is set at
// two positions, the lower one counts.
int TImportCompDlg::PositionOf(int item) const {
    for (int p = 1; p <= Positions; ++p)
        if (itemBoxes_[static_cast<size_t>(p)]->currentIndex() == item) return p;
    return 0;
}

void TImportCompDlg::ApplyLayout(int layout) {
    // While this is set, ItemBoxChange returns at once, so filling the positions can neither start
    // a read of the file nor drop the layout being applied.
    applyingLayout_ = true;
    const auto items = LayoutItems(layout);
    for (int p = 1; p <= Positions; ++p)
        itemBoxes_[static_cast<size_t>(p)]->setCurrentIndex(items[static_cast<size_t>(p)]);
    // DetectLayout and FormActivate pass a layout the list does not show yet, so the list is
    // brought into line here.
    layoutBox_->setCurrentIndex(layout);
    applyingLayout_ = false;
    EnableNameBox();
}

void TImportCompDlg::EnableNameBox() {
    // Rows that carry their own company name need no name to copy to.
    nameBox_->setEnabled(PositionOf(ItemName) == 0);
}

void TImportCompDlg::ReadFile() {
    // Cleared before the path is tested, so that with no file chosen the rows of an earlier file
    // do not remain.
    Companies.ClearImportBuffer();
    const std::string path = ImportPath();
    if (!path.empty())
        Companies.ImportDelimitedFile(path, separatorBox_->currentIndex(), PositionOf(ItemName),
                                      PositionOf(ItemDate), PositionOf(ItemOpen),
                                      PositionOf(ItemClose), PositionOf(ItemHigh),
                                      PositionOf(ItemLow), PositionOf(ItemVolume));
    const TPriceImport& buffer = Companies.Import;
    // Without a date position nothing is read.
    const bool read = !path.empty() && PositionOf(ItemDate) > 0;
    previews_.ImportFileLines->setText(
        ToQString("Import file: (" + std::to_string(read ? buffer.LinesRead : 0) + " lines)"));
    previews_.EntriesToCopy->setText(ToQString(
        "Entries to copy: (" + std::to_string(read ? buffer.ImportRowCount : 0) + " days)"));
    // The range lists start at LowestRangeCode, so a code equal to it selects index 0; OKBtnClick
    // adds it back. Each read sets both lists again, which replaces a range the user had picked
    // before it.
    rangeBox_->setCurrentIndex(Companies.ImportColumnDecimals(SeriesClose) - LowestRangeCode);
    raVolBox_->setCurrentIndex(Companies.ImportColumnDecimals(SeriesVolume) - LowestRangeCode);
}

void TImportCompDlg::ShowRows() {
    previews_.Output->clear();
    const TPriceImport& buffer = Companies.Import;
    if (buffer.ImportRowCount == 0) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Positions set by hand leave the layout list at -1 and so are shown as kind 0, even when they
    // name all the prices.
    const int kind = layoutBox_->currentIndex() == LayoutOCHLV ? 2 : 0;
    QStringList lines;
    // Row 0 is asked for as well, ahead of the data rows that count from 1, so 5 rows give 6 lines
    // of text.
    for (int row = 0; row <= buffer.ImportRowCount; ++row)
        lines << ToQString(Companies.ImportRowText(kind, row));
    previews_.Output->setPlainText(lines.join(QLatin1Char('\n')));
    previews_.Output->moveCursor(QTextCursor::Start);
    QApplication::restoreOverrideCursor();
}

void TImportCompDlg::ShowInputLines() {
    const std::string path = ImportPath();
    previews_.Input->setPlainText(path.empty() ? QString() : ImportFilePreview(path));
}

// If space reads 0 rows, comma 250 and tab 0, comma replaces space and tab cannot replace comma.
// An equal count above zero keeps the earlier separator. If none reads a row, each replaces the
// one before and tab is left selected. The buffer ends up holding the last trial, not the best
// one, so the caller has to read the file again.
void TImportCompDlg::DetectLayout() {
    // Every separator is tried with all six prices; a later one wins only with more rows, or
    // when the one kept read none.
    int best = 0;
    int bestRows = -1;
    int bestValues = 0;
    for (int separator = 0; separator < 3; ++separator) {
        ApplyLayout(LayoutOCHLV);
        separatorBox_->setCurrentIndex(separator);
        ReadFile();
        const int rows = Companies.Import.ImportRowCount;
        if (bestRows < 0 || rows > bestRows || bestRows == 0) {
            best = separator;
            bestRows = rows;
            bestValues = Companies.Import.ImportMaxValues;
        }
    }
    separatorBox_->setCurrentIndex(best);
    // At most one value keeps the date and close layout; two or more select the one with all the
    // prices.
    ApplyLayout(bestValues > 1 ? LayoutOCHLV : LayoutClose);
}

void TImportCompDlg::ChooseFile() {
    ShowInputLines();
    DetectLayout();
    // The file's name without its extension is proposed as the target, replacing whatever stood in
    // the box.
    nameBox_->setEditText(PathToQString(FileNameNoExt(fileGroup_->FileName)));
    // Replaces the rows of the last trial read with those of the separator and layout that were
    // kept.
    ReadFile();
    ShowRows();
}

bool TImportCompDlg::PositionsComplete() const {
    return PositionOf(ItemDate) > 0 && PositionOf(ItemClose) > 0;
}

// The result is the focus itself: OK holds it only when nothing is missing. A layout index of -1
// is accepted if the positions name a date and a close.
void TImportCompDlg::CheckFields() {
    QWidget* missing = nullptr;
    if (fileGroup_->FileName.empty())
        missing = fileGroup_->FileBox();
    else if (separatorBox_->currentIndex() < 0)
        missing = separatorBox_;
    else if (layoutBox_->currentIndex() < 0 && !PositionsComplete())
        missing = layoutBox_;
    else if (rangeBox_->currentIndex() < 0)
        missing = rangeBox_;
    else if (raVolBox_->currentIndex() < 0)
        missing = raVolBox_;
    // A list showing "-" has index 0 and counts as given; only a list with nothing selected is
    // missing.
    for (int p = 1; !missing && p <= Positions; ++p)
        if (itemBoxes_[static_cast<size_t>(p)]->currentIndex() < 0)
            missing = itemBoxes_[static_cast<size_t>(p)];
    (missing ? missing : okBtn_)->setFocus();
}

// Unlike ChooseFile, this neither runs DetectLayout nor proposes a name, so positions set by hand
// and a typed name survive.
void TImportCompDlg::BrowseBtnClick() {
    if (!fileGroup_->Browse("Comma separated data file  (*.csv);;Tab separated data file  "
                            "(*.tsv);;Any file  (*)"))
        return;
    ShowInputLines();
    // Browsing takes the separator from the extension and keeps the layout.
    if (fileGroup_->Extension == "csv") separatorBox_->setCurrentIndex(1);
    if (fileGroup_->Extension == "tsv") separatorBox_->setCurrentIndex(2);
    ReadFile();
    ShowRows();
    CheckFields();
}

void TImportCompDlg::ViewBtnClick() {
    const std::string path = ImportPath();
    if (!path.empty()) GenSwitch().OpenInNotepad(path);
}

void TImportCompDlg::SeparatorBoxChange() {
    ReadFile();
    ShowRows();
}

void TImportCompDlg::LayoutBoxChange() {
    // Has to come before the read, because ReadFile takes the positions from the lists and not
    // from the layout.
    ApplyLayout(layoutBox_->currentIndex());
    ReadFile();
    ShowRows();
}

void TImportCompDlg::ItemBoxChange() {
    if (applyingLayout_) return;
    ReadFile();
    // No preset describes positions changed by hand. With the list at -1, CheckFields asks for a
    // date and a close position instead.
    layoutBox_->setCurrentIndex(-1);
    EnableNameBox();
}

void TImportCompDlg::OKBtnClick() {
    CheckFields();
    // CheckFields has moved the focus to the first missing field unless everything is given.
    if (focusWidget() != okBtn_) {
        ShowStandardMessage(2);
        return;
    }
    const std::string typed = FromQString(nameBox_->currentText());
    TCopyDatesValuesDlg copy(this);
    // The copy dialog works on the rows left by the last ReadFile, so nothing may clear the buffer
    // before exec returns.
    copy.SourceInBuffer = true;
    copy.SourceName =
        typed.empty() ? FileNameDocumentText(FileNameNoExt(fileGroup_->FileName)) : typed;
    // Turns the list index back into a range code, the reverse of the step in ReadFile, and so
    // includes any change the user made since.
    copy.NewPriceDecimals = rangeBox_->currentIndex() + LowestRangeCode;
    copy.NewVolumeDecimals = raVolBox_->currentIndex() + LowestRangeCode;
    // The lines that gave nothing to copy are named, as the portfolio import names its lines.
    const std::vector<int> leftOut = Companies.Import.LinesWithoutClose();
    if (copy.exec() == QDialog::Accepted && !leftOut.empty())
        ShowTaskMessage("Import Incomplete",
                        "Lines of the file not copied because they do not read as a date with a "
                        "close: " +
                            LineNumbersText(leftOut) + ".",
                        true, mbOK, mtWarning);
    // Reached whether the copy was accepted or cancelled, so this dialog closes in both cases.
    accept();
}
