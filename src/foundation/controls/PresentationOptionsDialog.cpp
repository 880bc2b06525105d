/*
 * Runs option pages that edit global settings directly, and makes Cancel possible by copying those
 * settings beforehand. PageChange keeps one page alive at a time, made by MakePage. Pages report
 * changes by signal or through PresOptionsChanged and PresDisplayChanged, which set two flags;
 * OKBtnClick saves and applies according to them, while Restore copies the snapshot back.
 */
#include "PresentationOptionsDialog.h"

#include <exception>
#include <memory>

#include <QShowEvent>
#include <QTabWidget>

#include "MessageBox.h"
#include "OptionsFonts.h"
#include "OptionsMargins.h"
#include "SetupFile.h"
#include "SwitchServices.h"
#include "WindowPlace.h"

namespace {

// Set by the constructor and cleared by the destructor; it does not own the dialog.
TOptPresDlg* OpenDialog = nullptr;

} // namespace

TOptPresDlg* OptPresDlg() {
    return OpenDialog;
}

void PresOptionsChanged() {
    if (OpenDialog) OpenDialog->OptionsChanged = true;
}

void PresDisplayChanged() {
    if (OpenDialog) OpenDialog->DisplayChanged = true;
}

TOptPresDlg::TOptPresDlg(QWidget* parent, int page, TPresDlgHooks hooks)
    : TOptionsDialog(parent, "TOptPresDlg", "Options: Presentation", "OptPages", true),
      hooks_(std::move(hooks)) {
    OpenDialog = this;
    // The order must follow the PresPage constants, since the same index picks the sheet, the page
    // and the help topic.
    const std::array<const char*, PresPageCount> names = {
        "ReportFontsSheet", "ReportLayoutSheet", "BasicChartsSheet", "IndicatorsSheet",
        "DiagramsSheet",    "ChartScalesSheet",  "ChartDesignSheet", "MiscellSheet"};
    const std::array<const char*, PresPageCount> captions = {
        "Report fonts", "Report layout", "Basic charts", "Indicators",
        "Diagrams",     "Chart scales",  "Chart Design", "Miscell"};
    for (size_t i = 0; i < sheets_.size(); ++i)
        sheets_[i] = AddSheet(names[i], captions[i]);
    // A page number out of range opens the report fonts. The tab signal is not yet connected, so
    // no page is built here; PageChange is called once by hand below.
    OptPages()->setCurrentIndex(page >= 0 && page < PresPageCount ? page : PresPageReportFonts);
    // Noted before the page exists: showing a page may already tidy a stored value.
    TakeSnapshot();
    SizeSheetsForLargestPage();
    PageChange(OptPages()->currentIndex());
    connect(OptPages(), &QTabWidget::currentChanged, this, &TOptPresDlg::PageChange);
}

TOptPresDlg::~TOptPresDlg() {
    FreePage();
    // If another dialog has been made since, the pointer is that one's and stays.
    if (OpenDialog == this) OpenDialog = nullptr;
}

void TOptPresDlg::showEvent(QShowEvent* event) {
    TOptionsDialog::showEvent(event);
    // Events from the window system, such as being restored after minimising, must not clear the
    // change flags or take a new snapshot.
    if (event->spontaneous()) return;
    if (!Page()) { // shown again after closing
        TakeSnapshot();
        PageChange(OptPages()->currentIndex());
    }
    // Building the first page is never a change.
    OptionsChanged = DisplayChanged = false;
    if (QWidget* main = ApplicationMainForm()) CentreOnMainForm(*main, *this);
}

void TOptPresDlg::TakeSnapshot() {
    // The order must match the fields of TSnapshot. Font and TitleFont have the same type, so
    // swapping them would still compile.
    snapshot_ = {ReportFont,  ReportFonts, ReportMargins,    ChartDefaults,
                 ChartDesign, MiscPres,    PresentationFont, SetupFile.Changed[SetupPartPres]};
}

// Only what this dialog edits goes back: a settings part changed meanwhile by another window (a
// data source of a download, say) keeps its change.
void TOptPresDlg::Restore() {
    ReportFont = snapshot_.Font;
    ReportFonts = snapshot_.Fonts;
    ReportMargins = snapshot_.Margins;
    ChartDefaults = snapshot_.Defaults;
    ChartDesign = snapshot_.Design;
    MiscPres = snapshot_.Misc;
    PresentationFont = snapshot_.TitleFont;
    // The flag goes back as well, so that dropped edits do not leave the part marked as changed.
    // Reapply comes last because it reads the restored settings.
    SetupFile.Changed[SetupPartPres] = snapshot_.Changed;
    if (hooks_.Reapply) hooks_.Reapply();
}

TChildForm* TOptPresDlg::MakePage(int index) {
    if (index == PresPageReportFonts) {
        auto* fonts = new TOptionsFonts(this);
        connect(fonts, &TOptionsFonts::OptionsChanged, this, [this] { OptionsChanged = true; });
        return fonts;
    }
    if (index == PresPageReportLayout) {
        auto* margins = new TOptionsMargins(this);
        connect(margins, &TOptionsMargins::OptionsChanged, this, [this] { OptionsChanged = true; });
        return margins;
    }
    // The first two entries of Pages are never used, as the report pages are made above.
    const auto& maker = hooks_.Pages[static_cast<size_t>(index)];
    return maker ? maker(this) : nullptr;
}

// Builds every page once just to measure it, then deletes it. Width and height grow separately:
// 300 by 200 and 250 by 400 give 300 by 400.
void TOptPresDlg::SizeSheetsForLargestPage() {
    QSize largest;
    for (int index = 0; index < PresPageCount; ++index) {
        try {
            const std::unique_ptr<TChildForm> page(MakePage(index));
            if (page)
                largest = largest.expandedTo(page->sizeHint().expandedTo(page->minimumSizeHint()));
        } catch (const std::exception&) {
            // The page shows its own failure when it is chosen.
        }
    }
    for (QWidget* sheet : sheets_)
        sheet->setProperty(PageRoomProperty, largest);
}

void TOptPresDlg::PageChange(int index) {
    FreePage();
    if (index < 0 || index >= PresPageCount) return;
    // Tab 3, for example, gets topic 7034.
    setProperty("helpContext", PresPageHelpContext + index);
    try {
        TChildForm* page = MakePage(index);
        if (!page) return;
        // Handed over before it is shown, so that FreePage in the handler can release it if ShowIn
        // throws.
        SetPage(page);
        page->ShowIn(sheets_[static_cast<size_t>(index)]);
    } catch (const std::exception&) {
        FreePage();
        ShowTaskMessage("Error", "Cannot show page", true, mbOK, mtWarning);
    }
}

void TOptPresDlg::OKBtnClick() {
    // Must come first: taking a value still being typed may set the flags tested below.
    TakePendingEntry();
    OKPressed = true;
    if (OptionsChanged || DisplayChanged) {
        SetupFile.SaveSetupPartShown(SetupPartPres);
        // Compared while the snapshot still holds the old background; TakeSnapshot below
        // overwrites it.
        const bool background = ChartDefaults.BackColor != snapshot_.Defaults.BackColor ||
                                ChartDefaults.BackStrength != snapshot_.Defaults.BackStrength;
        // A change of display alone leaves the report settings as they are.
        if (OptionsChanged) GenSwitch().ApplyReportSettings();
        if (hooks_.Applied) hooks_.Applied(OptionsChanged, DisplayChanged, background);
    }
    // What is kept now is what a later Cancel of this dialog goes back to.
    TakeSnapshot();
    done(Accepted);
}
