#pragma once

// "Download from Corvanta Software's Data Service": sets up the maker's closing-prices or OCHLV
// service and the internet connection in one pass. Finish writes the data source (replacing one
// of the same reference name) and the connection; until then nothing is stored, so Cancel
// leaves every setting as it was.

#include <array>

#include "DataSources.h"
#include "SetupWizard.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The pages, by number.
enum TWizCorvantaPage {
    WizSubscribe = 0,
    WizSubscribe5,
    WizDetails,
    WizAccess,
    WizConnection,
    WizInternet,
    WizProxy,
    WizDownload,
    WizFinished,
    WizPageCount
};

class TWizCorvanta : public TSetupWizard {
    Q_OBJECT
public:
    explicit TWizCorvanta(QWidget* parent = nullptr, bool closingPrices = true);

    bool ClosingPrices;
    bool Changed = false;
    TMasterFile Source;

    static bool SourceExists();
    static bool OchlvSourceExists();

    void NextBtnClick() override;
    void BackBtnClick() override;
    void CancelBtnClick();

protected:
    int FirstPage() const override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* MakePage(int page);
    void LoadSettings();
    void Finish();

    QRadioButton *subscribeYes_, *subscribe5Yes_, *accessYes_;
    QRadioButton *dailyBtn_, *weeklyAllBtn_, *weeklyFridayBtn_;
    QCheckBox* promptBox_;
    QLineEdit *userNameEdit_, *passwordEdit_;
    QLabel* ochlvLine_;
    QLabel* folderLabel_;
};
