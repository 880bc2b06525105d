#include "CompanySwitch.h"

#include "FileKinds.h"
#include "Globals.h"
#include "MdiWindows.h"
#include "NameIndex.h"
#include "SwitchServices.h"

namespace {

// The splash window's progress bar follows the files indexed.
class TSplashProgress : public TIndexProgress {
public:
    void SetMax(int files) override { GenSwitch().SetLogoProgressMax(files); }
    void Step() override { GenSwitch().StepLogoProgress(); }
};

template <typename Action> void ForOpenCompaniesWindows(Action action) {
    for (QWidget* form : OpenMdiForms()) {
        const int tag = WindowTag(form);
        if (tag / 100 != KindCompanies) continue;
        if (TWindowOperations* window = WindowOperations(form)) action(*window);
    }
}

} // namespace

TCompSwitch& TCompSwitch::Instance() {
    static TCompSwitch instance;
    return instance;
}

void TCompSwitch::IndexCompanyNames(const std::string& dateText) {
    TSplashProgress progress;
    ::IndexCompanyNames(dateText, &progress);
}

void TCompSwitch::ResetWindows() {
    ForOpenCompaniesWindows([](TWindowOperations& w) { w.UpdateCaption(); });
}

void TCompSwitch::RefreshAllClosing() {
    RefreshAll();
}

void TCompSwitch::RefreshAll() {
    if (!FileOpen[KindCompanies]) {
        GenSwitch().CloseWindowsOfKind(KindCompanies);
    } else {
        ForOpenCompaniesWindows([](TWindowOperations& w) {
            w.RefreshWindow();
            w.RebuildReport();
        });
    }
    FilesReloaded = false;
}

void TCompSwitch::ApplySmartScroll() {
    ForOpenCompaniesWindows([](TWindowOperations& w) { w.RefreshLayout(); });
}

void TCompSwitch::ApplyReportSettings() {
    ForOpenCompaniesWindows([](TWindowOperations& w) { w.RefreshLayout(); });
}

void TCompSwitch::CloseQuickChart() {
    const bool wasShown = !quickChartCaption_.empty();
    quickChartCaption_.clear();
    if (wasShown && NotifyQuickChartClosed) NotifyQuickChartClosed(false);
}
