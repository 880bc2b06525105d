#pragma once

// "Download from CitiFeed": walks through the set-up of the outside CitiFeed service, its
// subscription, the way the files come (web site or bulletin board) and the connection. This
// build does not download from CitiFeed: Finish stores nothing and the wizard stays open until
// it is left with Cancel, so no setting changes.

#include <string>

#include "SetupWizard.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

// The pages, by number.
enum TWizCitiFeedPage {
    CitiSubscribe = 0,
    CitiDetails,
    CitiWebOrBoard,
    CitiConnection,
    CitiInternet,
    CitiProxy,
    CitiBulletinBoard,
    CitiAvailable,
    CitiFinished,
    CitiPageCount
};

class TWizCitiFeed : public TSetupWizard {
    Q_OBJECT
public:
    explicit TWizCitiFeed(QWidget* parent = nullptr);

    // True when a data source has the CitiFeed preset's reference name.
    static bool SourceExists();
    // The CitiFeed preset's reference name.
    static std::string SourceName();

    void NextBtnClick() override;
    void BackBtnClick() override;

protected:
    int FirstPage() const override { return CitiSubscribe; }

private:
    QWidget* MakePage(int page);
    QWidget* InternetPage();
    bool BulletinBoard() const;

    QRadioButton* subscribeYes_ = nullptr;
    QLineEdit* idEdit_ = nullptr;
    QComboBox* downBox_ = nullptr;
    QLineEdit* userNameEdit_ = nullptr;
    QLineEdit* modemEdit_ = nullptr;
    QLineEdit* phoneEdit_ = nullptr;
};
