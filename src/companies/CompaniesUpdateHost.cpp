/*
 * Gives the updates of companies files their link to the program's windows. Progress, message
 * processing and the automatic mode are passed on to the host of the portfolio updates, so both
 * kinds of run drive the same progress box; the refresh of the companies windows and the return to
 * the source window are handled here.
 */
#include "CompaniesUpdateHost.h"

#include "CompaniesUpdate.h"
#include "CompanySwitch.h"
#include "DownloadSwitch.h"
#include "PriceUpdate.h"
#include "SwitchServices.h"

namespace {

// The progress box and the message loop are the ones the portfolio updates have.
TPriceUpdateHost& Shared() {
    return UpdatePortPrices().Host();
}

class TProgramHost : public TCompaniesUpdateHost {
public:
    void ProcessMessages() override { Shared().ProcessMessages(); }
    bool SetAutomaticMode(bool on) override { return Shared().SetAutomaticMode(on); }
    void DisableTaskWindows(bool disabled) override { Shared().DisableTaskWindows(disabled); }
    void ShowProgress(const std::string& caption) override { Shared().ShowProgress(caption); }
    void ShowFileProgress(const std::string& counter, const std::string& fileName) override {
        Shared().ShowFileProgress(counter, fileName);
    }
    void ShowNameProgress(const std::string& counter) override {
        Shared().ShowNameProgress(counter);
    }
    void HideProgress() override { Shared().HideProgress(); }
    void RefreshCompaniesWindows() override { TCompSwitch::Instance().RefreshAll(); }
    // A source above 0 is a download list; any other value leads to the portfolio update window.
    void ShowSourceWindow(int source) override {
        if (source > 0)
            TDownSwitch::Instance().ShowDownloadList(source, false, false);
        else
            PortSwitch().ShowPortfolioUpdate();
    }
};

} // namespace

TCompaniesUpdateHost& ProgramCompaniesUpdateHost() {
    // Made at the first call and kept until the program ends, so a caller may hold on to the
    // reference.
    static TProgramHost host;
    return host;
}
