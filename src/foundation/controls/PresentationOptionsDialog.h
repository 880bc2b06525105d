#pragma once

// "Options: Presentation": the dialog that holds the presentation option pages, page 0 the
// report fonts and page 1 the report layout. The page of the chosen tab is created in its tab
// and freed when the tab changes or the dialog closes; its edits go straight into the settings
// in memory. OK saves the presentation settings and lets the open reports take them; Cancel
// puts back the report font and layout as they were when the dialog was shown, leaving every
// other setting of the run (recent files, window placement, other unsaved options) as it is.

#include <array>

#include "Globals.h"
#include "OptionsDialog.h"
#include "PresentationSettings.h"

constexpr int PresPageReportFonts = 0;
constexpr int PresPageReportLayout = 1;

class TOptPresDlg : public TOptionsDialog {
    Q_OBJECT
public:
    explicit TOptPresDlg(QWidget* parent = nullptr, int page = PresPageReportFonts);
    ~TOptPresDlg() override;

    // A page changed the report options since the dialog was shown.
    bool ReportOptionsChanged() const { return reportChanged_; }

    void OKBtnClick() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool AskBeforeClosing() const override { return reportChanged_; }
    void Restore() override;

private:
    // What the pages may change, with the part's changed flag.
    struct TSnapshot {
        TFontSpec Font;
        TOptReportFonts Fonts;
        TOptReportMargins Margins;
        bool Changed = false;
    };
    void TakeSnapshot();
    void PageChange(int index);

    std::array<QWidget*, 2> sheets_{};
    TSnapshot snapshot_;
    bool reportChanged_ = false;
};
