#pragma once

// "Download from Corvanta Software's Data Service": sets up the maker's closing-prices or OCHLV
// service and the internet connection in one pass. Finish writes the data source (replacing one
// of the same reference name) and the connection; until then nothing is stored, so Cancel
// leaves every setting as it was.

#include <array>

#include <QDialog>

#include "DataSources.h"
#include "DownloadSettings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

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

class TWizCorvanta : public QDialog {
    Q_OBJECT
public:
    explicit TWizCorvanta(QWidget* parent = nullptr, bool closingPrices = true);

    bool ClosingPrices;
    int Page = WizSubscribe;
    bool Changed = false;
    TMasterFile Source;

    static bool SourceExists();
    static bool OchlvSourceExists();

    void NextBtnClick();
    void BackBtnClick();
    void CancelBtnClick();
    void ShowWizPage(int page);
    void EnableNext();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* MakePage(int page);
    QWidget* PageOf(const char* title, QWidget*& body);
    void LoadSettings();
    void Finish();
    bool Modem() const;
    bool Broadband() const;
    bool Proxy() const;

    QStackedWidget* pages_;
    QPushButton* backBtn_;
    QPushButton* nextBtn_;
    QRadioButton *subscribeYes_, *subscribe5Yes_, *accessYes_;
    QRadioButton *modemBtn_, *broadbandBtn_, *proxyBtn_;
    QRadioButton *dailyBtn_, *weeklyAllBtn_, *weeklyFridayBtn_;
    QCheckBox* promptBox_;
    QLineEdit *userNameEdit_, *passwordEdit_, *proxyAddressEdit_, *proxyPortEdit_;
    QComboBox* connectBox_;
    QLabel* noConnections_;
    QLabel* ochlvLine_;
    QLabel* folderLabel_;
    // The connection being set up; the settings take it only on Finish.
    TOptInternet connection_;
};
