#pragma once

// "Options: Presentation": the dialog that holds the presentation option pages: the report fonts
// and layout, the chart defaults of the basic charts, indicators, diagrams and scales, the chart
// design and the miscellaneous presentation options. The page of the chosen tab is created in
// its tab and freed when the tab changes or the dialog closes; its edits go straight into the
// settings in memory. OK saves the presentation settings and lets the open windows take them;
// Cancel puts back what this dialog edits as it was when the dialog was shown, leaving every
// other setting of the run (recent files, window placement, a data source changed meanwhile)
// as it is.
//
// The report pages are the dialog's own; the other pages belong to the windows they set up and
// are handed in by whoever opens the dialog, with what the open windows do after OK or Cancel.

#include <array>
#include <functional>

#include "Globals.h"
#include "OptionsDialog.h"
#include "PresentationSettings.h"

constexpr int PresPageReportFonts = 0;
constexpr int PresPageReportLayout = 1;
constexpr int PresPageBasicCharts = 2;
constexpr int PresPageIndicators = 3;
constexpr int PresPageDiagrams = 4;
constexpr int PresPageChartScales = 5;
constexpr int PresPageChartDesign = 6;
constexpr int PresPageMiscell = 7;
constexpr int PresPageCount = 8;

// The first help topic of the pages; page n has topic 7031 + n.
constexpr int PresPageHelpContext = 7031;

struct TPresDlgHooks {
    using TPageMaker = std::function<TChildForm*(QWidget* owner)>;
    // The pages of tabs 2 to 7; a tab without one stays empty.
    std::array<TPageMaker, PresPageCount> Pages;
    // After OK saved the settings: the open windows take what changed. The flags say which
    // kind of change was made and whether the charts' default background changed.
    std::function<void(bool options, bool display, bool background)> Applied;
    // After the edits were dropped: the bars and the open windows follow the settings again.
    std::function<void()> Reapply;
};

class TOptPresDlg : public TOptionsDialog {
    Q_OBJECT
public:
    explicit TOptPresDlg(QWidget* parent = nullptr, int page = PresPageReportFonts,
                         TPresDlgHooks hooks = {});
    ~TOptPresDlg() override;

    // A page or a chart default dialog changed a setting since the dialog was shown.
    bool OptionsChanged = false;
    // Only the look of the entry windows changed (hints, title font).
    bool DisplayChanged = false;
    bool ReportOptionsChanged() const { return OptionsChanged; }

    void OKBtnClick() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool AskBeforeClosing() const override { return OptionsChanged; }
    void Restore() override;

private:
    // What the pages may change, with the part's changed flag.
    struct TSnapshot {
        TFontSpec Font;
        TOptReportFonts Fonts;
        TOptReportMargins Margins;
        TOptChartDefaults Defaults;
        TOptChartDesign Design;
        TOptMiscPres Misc;
        TFontSpec TitleFont;
        bool Changed = false;
    };
    void TakeSnapshot();
    void PageChange(int index);
    // Every sheet asks for the room of the largest page, so the dialog has one size whichever
    // page it opens on, and no page scrolls where the screen has the room.
    void SizeSheetsForLargestPage();
    TChildForm* MakePage(int index);

    std::array<QWidget*, PresPageCount> sheets_{};
    TPresDlgHooks hooks_;
    TSnapshot snapshot_;
};

// The presentation options dialog while it is open, else nullptr.
TOptPresDlg* OptPresDlg();
// What the pages and the chart default dialogs tell the open dialog; nothing without one.
void PresOptionsChanged();
void PresDisplayChanged();
