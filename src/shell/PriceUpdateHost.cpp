/*
 * Connects the price update engine to the program's windows by implementing the engine's host
 * interface. Progress calls go to the one names dialog held by TGenSwitch, while the save
 * question, the refresh and the return to the source window go to the switch objects.
 * InstallPriceUpdateHost must run before the engine needs a host, and RemovePriceUpdateHost
 * detaches it again.
 */
#include "PriceUpdateHost.h"

#include <memory>

#include <QApplication>
#include <QMainWindow>

#include "CompanySwitch.h"
#include "DownloadSwitch.h"
#include "FileKinds.h"
#include "GeneralSwitch.h"
#include "Globals.h"
#include "PortfolioSwitch.h"
#include "PriceUpdate.h"
#include "UpdateProgressBox.h"

namespace {

// Gives null when there is no dialog or it is of another type, so each caller tests the result
// before using it.
TEnterNamesDlg* Box() {
    return qobject_cast<TEnterNamesDlg*>(TGenSwitch::Instance().NamesDialog.data());
}

class TProgramPriceUpdateHost : public TPriceUpdateHost {
public:
    void ProcessMessages() override { QApplication::processEvents(); }
    // Returns the earlier setting, so that the caller can put it back after a batch.
    bool SetAutomaticMode(bool on) override {
        TGenSwitch& gen = TGenSwitch::Instance();
        const bool was = gen.AutoRun;
        gen.AutoRun = on;
        return was;
    }
    // Every window of the program but the progress box, which the main window owns too.
    void DisableTaskWindows(bool disabled) override {
        QMainWindow* main = TGenSwitch::Instance().MainWindow;
        if (main == nullptr) return;
        // Direct children are enough, because Qt disables a widget's own children along with it.
        for (QWidget* child : main->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->isWindow()) child->setEnabled(!disabled);
    }
    void ShowProgress(const std::string& caption) override {
        if (TEnterNamesDlg* box = Box()) {
            box->setWindowTitle(QString::fromStdString(caption));
            box->SetNameOfFile("");
            box->SetFileNumber("");
            box->SetNameNumber("");
        }
        TGenSwitch::Instance().ShowNamesDialog();
    }
    void ShowFileProgress(const std::string& counter, const std::string& fileName) override {
        if (TEnterNamesDlg* box = Box()) {
            box->SetFileNumber(counter);
            box->SetNameOfFile(fileName);
        }
        TGenSwitch::Instance().ShowNamesDialog();
    }
    void ShowNameProgress(const std::string& counter) override {
        if (TEnterNamesDlg* box = Box()) box->SetNameNumber(counter);
    }
    void HideProgress() override { TGenSwitch::Instance().HideNamesDialog(); }
    // A run without a person saves the open portfolio rather than lose its changes.
    bool AskSaveOpenPortfolio() override {
        TGenSwitch& gen = TGenSwitch::Instance();
        // In automatic mode nothing is asked: an already saved portfolio passes at once, otherwise
        // the result of the save is the answer.
        if (gen.AutoRun) return FileSaved[KindPortfolio] || gen.SaveFile(KindPortfolio);
        return gen.AskSaveModified(KindPortfolio);
    }
    void RefreshPortfolioWindows() override { TPortSwitch::Instance().RefreshAll(); }
    void ShowSourceWindow(int source) override {
        if (source > 0)
            TDownSwitch::Instance().ShowDownloadList(source, false, false);
        else
            TCompSwitch::Instance().OpenCompanyPrices();
    }
};

std::unique_ptr<TProgramPriceUpdateHost> host;

} // namespace

void InstallPriceUpdateHost(QWidget* mainWindow) {
    TGenSwitch::Instance().NamesDialog = new TEnterNamesDlg(mainWindow);
    host = std::make_unique<TProgramPriceUpdateHost>();
    UpdatePortPrices().SetHost(host.get());
}

void RemovePriceUpdateHost() {
    // The engine lets go of the pointer before the host is destroyed; the other way round it would
    // be left pointing at a deleted object.
    UpdatePortPrices().SetHost(nullptr);
    host.reset();
}
