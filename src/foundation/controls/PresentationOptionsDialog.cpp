#include "PresentationOptionsDialog.h"

#include <QTabWidget>

#include "OptionsFonts.h"
#include "OptionsMargins.h"
#include "SetupFile.h"
#include "SwitchServices.h"
#include "WindowPlace.h"

TOptPresDlg::TOptPresDlg(QWidget* parent, int page)
    : TOptionsDialog(parent, "TOptPresDlg", "Options: Presentation", "PageControl", false) {
    const std::array<const char*, 2> names = {"ReportFontsSheet", "ReportLayoutSheet"};
    const std::array<const char*, 2> captions = {"Report Fonts", "Report Layout"};
    for (size_t i = 0; i < sheets_.size(); ++i)
        sheets_[i] = AddSheet(names[i], captions[i]);
    OptPages()->setCurrentIndex(page == PresPageReportLayout ? PresPageReportLayout
                                                             : PresPageReportFonts);
    // Noted before the page exists: showing a page may already tidy a stored value.
    TakeSnapshot();
    PageChange(OptPages()->currentIndex());
    connect(OptPages(), &QTabWidget::currentChanged, this, &TOptPresDlg::PageChange);
}

TOptPresDlg::~TOptPresDlg() {
    FreePage();
}

void TOptPresDlg::showEvent(QShowEvent* event) {
    TOptionsDialog::showEvent(event);
    reportChanged_ = false;
    if (!Page()) { // shown again after closing
        TakeSnapshot();
        PageChange(OptPages()->currentIndex());
    }
    if (QWidget* main = ApplicationMainForm()) CentreOnMainForm(*main, *this);
}

void TOptPresDlg::TakeSnapshot() {
    snapshot_ = {ReportFont, ReportFonts, ReportMargins, SetupFile.Changed[SetupPartPres]};
}

void TOptPresDlg::Restore() {
    ReportFont = snapshot_.Font;
    ReportFonts = snapshot_.Fonts;
    ReportMargins = snapshot_.Margins;
    SetupFile.Changed[SetupPartPres] = snapshot_.Changed;
}

void TOptPresDlg::PageChange(int index) {
    FreePage();
    if (index == PresPageReportFonts) {
        auto* fonts = new TOptionsFonts(this);
        connect(fonts, &TOptionsFonts::OptionsChanged, this, [this] { reportChanged_ = true; });
        SetPage(fonts);
    } else {
        auto* margins = new TOptionsMargins(this);
        connect(margins, &TOptionsMargins::OptionsChanged, this, [this] { reportChanged_ = true; });
        SetPage(margins);
    }
    Page()->ShowIn(sheets_[static_cast<size_t>(index)]);
}

void TOptPresDlg::OKBtnClick() {
    TakePendingEntry();
    OKPressed = true;
    if (reportChanged_) {
        SetupFile.SaveSetupPartShown(SetupPartPres);
        GenSwitch().ApplyReportSettings();
    }
    done(Accepted);
}
