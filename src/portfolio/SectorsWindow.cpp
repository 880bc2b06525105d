/*
 * Shows one of the portfolio's two sector lists in a grid, with an editable title above it. Nearly
 * everything goes through list_: NameList turns it into the list object, and the title, grid,
 * reports and commands follow from that. SelectList is the one place that changes it, saving the
 * place in the list being left and restoring that of the list being shown. Entries are places in
 * the displayed order, while EntryAt gives the number of the record behind one; securities refer
 * to sectors by record number.
 */
#include "SectorsWindow.h"

#include <cctype>

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

#include "CopyNamesDialog.h"
#include "DataGrid.h"
#include "DocumentTextFields.h"
#include "MessageBox.h"
#include "Numbers.h"
#include "Portfolio.h"
#include "PortfolioPopupMenu.h"
#include "PortfolioSwitch.h"
#include "QtText.h"
#include "SectorDialog.h"
#include "SwitchServices.h"

namespace {

// Counted from the popup's first report item. The second list's report is the item after it, hence
// the + 1 where this is used.
constexpr int BusSectorsReportItem = 36 - TPortPopupMenu::FirstReportItem;

} // namespace

TEnterSectors::TEnterSectors(QWidget* parent)
    : TNameListWindow("TEnterSectors", MaxSectors, "Enter Sectors", QString(), parent) {
    AddButtons(
        toolbar_,
        {{"AddBtn", "Add", [this] { Edit_AddEntryClick(); }, "Add new sector"},
         {"EditBtn", "Edit", [this] { Edit_EditEntryClick(); }, "Edit existing sector"},
         {"DeleteBtn", "Delete", [this] { Edit_DeleteEntryClick(); }, "Delete existing sector"},
         {"CopyBtn", "Copy", [this] { Edit_CopyFromFileClick(); },
          "Copy sector names from another file"},
         {"SortBtn", "Sort", [this] { SortBtnClick(); },
          "Sort entries [click here, then column heading]"},
         {"UpBtn", "Up", [this] { Edit_RaiseClick(); }, "Move highlighted entry up one"},
         {"DownBtn", "Down", [this] { Edit_LowerClick(); }, "Move highlighted entry down one"},
         {"ReportBtn", "Report", [this] { ReportBtnClick(); }, "Report of sector names"}});

    auto* typePanel = new QWidget(buttonPanel_);
    typePanel->setObjectName(QStringLiteral("SectTypePanel"));
    auto* titleGroup = new QGroupBox(QStringLiteral("Sector title"), typePanel);
    titleGroup->setObjectName(QStringLiteral("SectorBox"));
    sectorTitleBox_ = new QLineEdit(titleGroup);
    sectorTitleBox_->setObjectName(QStringLiteral("SectorTitleBox"));
    sectorTitleBox_->setMaxLength(20);
    sectorTitleBox_->setMinimumWidth(
        QFontMetrics(sectorTitleBox_->font()).horizontalAdvance(QLatin1Char('M')) * 16);
    sectorTitleBox_->setToolTip(
        QStringLiteral("Title for sector names (eg. Business, Geographic)"));
    auto* titleRow = new QHBoxLayout(titleGroup);
    titleRow->addWidget(sectorTitleBox_);
    auto* lists = new QToolBar(typePanel);
    lists->setObjectName(QStringLiteral("SectorListToolbar"));
    lists->setToolButtonStyle(Qt::ToolButtonTextOnly);
    AddButtons(lists,
               {{"BusSectorBtn", "First       ", [this] { SelectList(0); }, "Business sector"},
                {"GeoSectorBtn", "Second   ", [this] { SelectList(1); }, "Geographic sector"}});
    // Checkable so that SelectList can show which list is on view by keeping its button down.
    for (const char* name : {"BusSectorBtn", "GeoSectorBtn"})
        Find(name)->setCheckable(true);
    auto* typeRow = new QHBoxLayout(typePanel);
    typeRow->setContentsMargins(0, 0, 0, 0);
    typeRow->addWidget(titleGroup);
    typeRow->addWidget(lists);
    panelLayout_->addWidget(typePanel, 0, Qt::AlignHCenter);
    connect(sectorTitleBox_, &QLineEdit::editingFinished, this, &TEnterSectors::SectorTitleBoxExit);
    // Lets eventFilter see the title box gain and lose focus, on which the state of the entry
    // commands depends.
    sectorTitleBox_->installEventFilter(this);

    AddEntryItems({{"Edit_SortABC", "PopupSortName", "&Name", "Sort by &name", 'A', "Alt+F2"},
                   {"Edit_SortDate", "PopupSortDate", "&Date", "Sort by &date", 0, ""},
                   {"Edit_SortMan", "PopupSortManually", "&Manually", "Sort &manually", 'M', ""}});
    editMenu_->addSeparator();
    AddItems({{"Edit_CopyFromFile", nullptr, "Co&py from another file...", nullptr,
               [this] { Edit_CopyFromFileClick(); }, ""}});
    FinishPopup(-1);
    // Both report items share one handler, since ReportBtnClick picks the report by the list
    // shown.
    for (int item : {BusSectorsReportItem, BusSectorsReportItem + 1})
        portPopup_->SetReportHandler(item, [this] { ReportBtnClick(); });
    // Comes last because SelectList uses the title box, the two list buttons and the popup. It
    // also takes list_ from 0, no list, to 1.
    SelectList(0);
}

TEnterSectors::~TEnterSectors() {
    // A title of blanks can still be stored when the window goes, as SectorTitleBoxExit turns away
    // only an empty one.
    DefaultBlankTitle();
}

TSectors& TEnterSectors::NameList() const {
    return CurrentPortfolio.SectorList(list_);
}

std::string TEnterSectors::TitleLabel(const std::string& title) {
    // The cut comes after "s:" is added, so long titles lose the ending: one of 19 characters
    // keeps the "s" but not the colon, and one of 20 loses both. The loop starts at the second
    // character, so the first stays as typed.
    std::string label = (title + "s:").substr(0, 20);
    for (size_t i = 1; i < label.size(); ++i)
        if (label[i - 1] == ' ')
            label[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[i])));
    return label;
}

void TEnterSectors::DefaultBlankTitle() {
    // No list is chosen until the constructor's first SelectList, so there is no title to mend.
    if (list_ == 0) return;
    TSectors& s = NameList();
    if (TrimBlanks(s.ListName.Str()).empty()) s.ListName = s.DefaultName();
}

void TEnterSectors::ShowTitle() {
    // Setting the text from code does not raise editingFinished, so SectorTitleBoxExit can call
    // this without being run again.
    sectorTitleBox_->setText(ToQString(NameList().ListName.Str()));
    titleLabel_->setText(ToQString(TitleLabel(NameList().ListName.Str())));
}

void TEnterSectors::SelectList(int index) {
    // Index 1 means list 2; any other index means list 1.
    const int list = index == 1 ? 2 : 1;
    if (list == list_) return;
    // The place and the title belong to the list being left, so this must come before list_
    // changes: DefaultBlankTitle works on whatever list_ names. On the very first call there is
    // nothing to save.
    if (list_ != 0) {
        savedEntry_[static_cast<size_t>(list_)] = mainGrid_->CurrentEntry();
        savedTop_[static_cast<size_t>(list_)] = mainGrid_->TopOffset;
        // Once a list has been left, its next showing returns to the saved place. Until then the
        // flag is true and the showing starts one past the last entry: with 7 names, at entry 8.
        goToTop_[static_cast<size_t>(list_)] = false;
        DefaultBlankTitle();
    }
    list_ = list;
    setProperty("helpContext", list == 2 ? 3170 : 3160);
    Find("BusSectorBtn")->setChecked(list == 1);
    Find("GeoSectorBtn")->setChecked(list == 2);
    // Ctrl+R moves to the report of the list shown. Left on both items, the key would be ambiguous
    // to Qt and trigger neither.
    portPopup_->SetReportShortCut(BusSectorsReportItem, list == 1 ? QStringLiteral("Ctrl+R") : "");
    portPopup_->SetReportShortCut(BusSectorsReportItem + 1,
                                  list == 2 ? QStringLiteral("Ctrl+R") : "");
    ShowTitle();
    // While firstResize_ is set only the list, title, buttons and shortcuts change; the grid is
    // not touched.
    if (firstResize_) return;
    const size_t l = static_cast<size_t>(list);
    LayOutGrid(goToTop_[l] ? EntryCount() + 1 : savedEntry_[l]);
    // The saved top row is put back after the layout, which is given only the entry to highlight.
    if (!goToTop_[l]) mainGrid_->SetTopOffset(savedTop_[l]);
    MainGridLoadCells();
    RenewCommands();
}

void TEnterSectors::DefineColumns() {
    TDataGrid& g = *mainGrid_;
    SetListColumns(g, 1);
    // 16 is also the length of a stored sector name.
    g.SetStringColumn(0, 16, "Name", 'L');
    g.SetColumnSortable(0);
}

void TEnterSectors::LoadEntry(int row, int entry) {
    mainGrid_->SetCellText(0, row, NameList().Names[static_cast<size_t>(EntryAt(entry))].Str());
}

// While the title is being edited the entries' commands wait.
void TEnterSectors::RenewStatus(int entry) {
    const bool title = sectorTitleBox_->hasFocus();
    Enable({"AddBtn", "Edit_AddEntry", "PopupAdd", "CopyBtn", "Edit_CopyFromFile"}, !title);
    // Entry 0 means that no existing entry is highlighted, so there is nothing to edit or delete.
    Enable(
        {"EditBtn", "Edit_EditEntry", "PopupEdit", "DeleteBtn", "Edit_DeleteEntry", "PopupDelete"},
        !title && entry > 0);
    // These are only switched off here. This method does not switch them on again, as whether an
    // entry can move is not decided here.
    if (title)
        Enable({"UpBtn", "Edit_Raise", "PopupRaise", "DownBtn", "Edit_Lower", "PopupLower"}, false);
}

bool TEnterSectors::eventFilter(QObject* watched, QEvent* event) {
    // RenewStatus asks whether the title box has focus, so the commands must be renewed each time
    // that changes. The event is passed on afterwards, as the box needs it too.
    if (watched == sectorTitleBox_ &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        LeaveSortMode();
        RenewCommands();
    }
    return TPortfolioListWindow::eventFilter(watched, event);
}

void TEnterSectors::Deactivated() {
    TPortfolioListWindow::Deactivated();
    // The default is filled in before ShowTitle, so that the box and the label show it rather than
    // the blanks.
    DefaultBlankTitle();
    ShowTitle();
}

void TEnterSectors::SectorTitleBoxExit() {
    // A title the file cannot hold gives way to the one it has, with a word.
    if (const QString typed = sectorTitleBox_->text(); !DocumentHolds(typed)) {
        ShowTitle();
        TakesDocumentText(sectorTitleBox_, typed);
        return;
    }
    TSectors& s = NameList();
    const std::string title = FromQString(sectorTitleBox_->text()).substr(0, 20);
    // An empty title keeps the stored one, which ShowTitle then puts back in the box. An unchanged
    // title is not announced, so merely passing through the box does not count as a change.
    if (!title.empty() && title != s.ListName.Str()) {
        s.ListName = title;
        AnnounceChange();
    }
    ShowTitle();
}

// ---- Commands ----

void TEnterSectors::Edit_AddEntryClick() {
    const TRowHold hold = HoldRows();
    if (!RoomForNewEntry("Portfolio File Full", NameList().ListName.Str() + "s", true)) return;
    TSectorDlg& dlg = SectorDlg();
    dlg.Name.clear();
    dlg.List = list_;
    // InsertEntry comes first: the name is written to the record at the Count it leaves, while the
    // place in the displayed order is given by "at" alone.
    AddInDialog(dlg, [this, &dlg](int at) {
        TSectors& s = NameList();
        s.InsertEntry(at);
        s.Names[static_cast<size_t>(s.Count)] = dlg.Name;
    });
}

void TEnterSectors::Edit_EditEntryClick() {
    TSectorDlg& dlg = SectorDlg();
    // Returns a reference, so StoreChanged works on the list's own text and not on a copy.
    const auto name = [this](int entry) -> TFixedText<16>& {
        return NameList().Names[static_cast<size_t>(EntryAt(entry))];
    };
    EditInDialog(
        dlg,
        [&](int entry) {
            dlg.Name = name(entry).Str();
            dlg.List = list_;
        },
        [&](int entry) { return StoreChanged(name(entry), dlg.Name); });
    mainGrid_->setFocus();
}

void TEnterSectors::Edit_DeleteEntryClick() {
    const TRowHold hold = HoldRows();
    const int entry = hold.Entry();
    if (entry == 0) return;
    // The record number, not the entry: it is what the securities hold and what DeleteSector
    // takes, while EntryDeleted wants the entry.
    const int n = EntryAt(entry);
    const TSecurities& s = *CurrentPortfolio.Securities;
    // The first security found in this sector ends the command before the dialog is shown. Only
    // the field of the list on view is compared, so number 3 in list 1 is not confused with number
    // 3 in list 2.
    for (int i = 1; i <= s.Count; ++i) {
        const TSecurityRec& rec = s.Records[static_cast<size_t>(i)];
        if ((list_ == 2 ? rec.GeoSector : rec.BusSector) == n) {
            ShowTaskMessage("Securities Entered",
                            "Securities have been entered for this sector; cannot delete.", true,
                            mbOK, mtWarning);
            return;
        }
    }
    TSectorDlg& dlg = SectorDlg();
    dlg.Name = NameList().Names[static_cast<size_t>(n)].Str();
    dlg.List = list_;
    if (!ConfirmedInDialog(dlg)) return;
    CurrentPortfolio.DeleteSector(list_, n);
    EntryDeleted(entry);
}

void TEnterSectors::Edit_CopyFromFileClick() {
    CopyNamesFromFile(list_ == 2 ? CopyGeoSectors : CopyBusinessSectors);
}

void TEnterSectors::ReportBtnClick() {
    if (list_ == 2)
        TPortSwitch::Instance().ShowGeoSectorsReport();
    else
        TPortSwitch::Instance().ShowBusSectorsReport();
}
