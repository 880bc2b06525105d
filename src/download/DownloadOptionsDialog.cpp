/*
 * Runs the download options dialog, whose pages edit the global settings directly while a snapshot
 * taken at construction allows them to be put back. Changing tab frees the page in view and builds
 * a new one, so whatever must last has to live in the settings or in the change flags. The flags
 * decide what happens at the end: OKBtnClick saves, sorts and closes list windows when one is set,
 * and Restore copies the snapshot back and sends its notifications when one was set.
 */
#include "DownloadOptionsDialog.h"

#include <QPushButton>
#include <QTabWidget>

#include "ChildForm.h"
#include "CompanySwitch.h"
#include "DataSourcesPage.h"
#include "DownloadSwitch.h"
#include "ExternalSourceDialog.h"
#include "InternetOptionsPage.h"
#include "MessageBox.h"
#include "MiscDownPage.h"
#include "OperationSettings.h"
#include "PriceDataList.h"
#include "SecretStore.h"
#include "SwitchServices.h"
#include "WindowPlace.h"

namespace {

TOptDownDlg* current = nullptr;

struct TTab {
    const char* Caption;
    const char* Sheet;
    int HelpContext;
};
// An entry's position is its page number, so the order must follow the DownPage constants; sheets
// and help contexts are looked up by the same number.
constexpr std::array<TTab, DownPageCount> Tabs = {{
    {"Data Sources", "SourcesSheet", 7051},
    {"Internet", "InternetSheet", 7052},
    {"Internet [2]", "Internet2Sheet", 7052},
    {"CitiFeed", "CitiFeedSheet", 7053},
    {"Miscell", "MiscellSheet", 7054},
}};

bool Hidden(int index) {
    return index == DownPageInternet2 || index == DownPageCitiFeed;
}

} // namespace

TOptDownDlg* OptDownDlg() {
    return current;
}

TOptDownDlg::TOptDownDlg(QWidget* parent, int page)
    : TOptionsDialog(parent, "TOptDownDlg", "Options: Download", "OptPages", true) {
    // Set before FitLargestPage builds pages, because a page may call OptDownDlg while it is being
    // made.
    current = this;
    for (size_t i = 0; i < Tabs.size(); ++i)
        sheets_[i] = AddSheet(Tabs[i].Sheet, Tabs[i].Caption);
    // Hiding a tab keeps its index, so the numbers of the tabs after it still match the DownPage
    // constants.
    for (int index = 0; index < DownPageCount; ++index)
        if (Hidden(index)) OptPages()->setTabVisible(index, false);
    // A hidden or out-of-range number opens the first tab: 3 (CitiFeed) or 9 gives 0, while 4
    // gives Miscell.
    OptPages()->setCurrentIndex(page >= 0 && page < DownPageCount && !Hidden(page) ? page : 0);
    Button("OKBtn")->setToolTip(
        QStringLiteral("Save ALL pages as the normal setup for the future"));
    Button("CancelBtn")
        ->setToolTip(QStringLiteral("Cancel changes to ALL pages and revert to previous setup"));
    snapshot_ = {MasterFiles, InternetConnection1,  InternetConnection2, ActiveConnection,
                 MiscDown,    MiscOper.UpdateCount, SetupFile.Changed};
    startSource_ = MasterFiles.CurrentSource;
    startByCode_ = MiscDown.UpdateByCode;
    FitLargestPage();
    // Connected last, so choosing the start tab above builds no page.
    connect(OptPages(), &QTabWidget::currentChanged, this, &TOptDownDlg::ShowPage);
}

// Each page is made once to measure it, so the dialog keeps one size from tab to tab.
void TOptDownDlg::FitLargestPage() {
    QSize largest;
    for (int index = 0; index < DownPageCount; ++index) {
        if (Hidden(index)) continue;
        ShowPage(index);
        // Width and height grow separately: hints of 400x300 and 350x360 give 400x360.
        if (Page()) largest = largest.expandedTo(Page()->sizeHint());
    }
    FreePage();
    for (QWidget* sheet : sheets_)
        sheet->setMinimumSize(largest);
}

TOptDownDlg::~TOptDownDlg() {
    FreePage();
    // A newer dialog may already have taken over the pointer, and its entry must survive.
    if (current == this) current = nullptr;
}

TExternalSourceDlg& TOptDownDlg::SourceDialog() {
    if (!sourceDialog_) sourceDialog_ = new TExternalSourceDlg(this);
    return *sourceDialog_;
}

void TOptDownDlg::showEvent(QShowEvent* event) {
    TOptionsDialog::showEvent(event);
    // A later show keeps the position and the change flags; without this test it would clear flags
    // that edits had set.
    if (shown_) return;
    shown_ = true;
    if (QWidget* main = ApplicationMainForm()) CentreOnMainForm(*main, *this);
    TCompSwitch::Instance().CloseQuickChart();
    SettingsChanged = ReindexNames = ResortIndex = UpdateByCodeSwitchedOn = false;
    ShowPage(OptPages()->currentIndex());
}

void TOptDownDlg::ShowPage(int index) {
    FreePage();
    if (index < 0 || index >= DownPageCount) return;
    switch (index) {
    case DownPageSources:
        SetPage(new TOptionsSources(this));
        break;
    case DownPageInternet:
    case DownPageInternet2:
        SetPage(new TOptionsInternet(this));
        break;
    case DownPageMiscell:
        SetPage(new TOptionsMiscDown(this));
        break;
    default:
        break;
    }
    if (Page()) Page()->ShowIn(sheets_.at(size_t(index)));
    setProperty("helpContext", Tabs.at(size_t(index)).HelpContext);
}

void TOptDownDlg::OKBtnClick() {
    // The internet page stores its values as it goes.
    FreePage();
    if (AnyChange()) {
        if (ReindexNames) TCompSwitch::Instance().IndexCompanyNames("");
        int position = MasterFiles.CurrentSource;
        MasterFiles.SortByName(position);
        UpdateByCodeSwitchedOn =
            MasterFiles.CurrentSource == startSource_ && MiscDown.UpdateByCode && !startByCode_;
        ApplyInternetConnection();
        SetupFile.SaveSetupPartShown(SetupPartDown);
        SayIfAPasswordWasNotKept();
        // List windows are found by source position, which the sort may have changed, so they are
        // closed rather than left on another source.
        TDownSwitch::Instance().CloseListWindows();
        // The operation options' window limit holds here too; 0 means no limit.
        if (MiscOper.MaxWindows > 0) GenSwitch().CloseOldestWindows(MiscOper.MaxWindows);
        if (ResortIndex) {
            if (MiscDown.UpdateByCode)
                PriceIndex.SortByCode();
            else
                PriceIndex.SortByName();
        }
    }
    OKPressed = true;
    QDialog::done(Accepted);
}

void TOptDownDlg::Restore() {
    // Read before the flags are cleared below, since it decides whether the notifications go out.
    const bool changed = AnyChange();
    MasterFiles = snapshot_.Sources;
    InternetConnection1 = snapshot_.Connection1;
    InternetConnection2 = snapshot_.Connection2;
    ActiveConnection = snapshot_.Active;
    MiscDown = snapshot_.Misc;
    MiscOper.UpdateCount = snapshot_.UpdateCount;
    SetupFile.Changed = snapshot_.Changed;
    SettingsChanged = ReindexNames = ResortIndex = false;
    if (!changed) return;
    TDownSwitch::Instance().NotifySourcesChanged();
    TDownSwitch::Instance().NotifySourceChanged();
}
