#pragma once

// What the data services' set-up wizards build their pages from: titled pages, yes-or-no
// questions, and the three pages that set up the internet connection (its type, the dial-up
// connection and the proxy server). The connection pages work on a copy of the active
// connection; the settings take it only when a wizard says so.

#include <functional>
#include <string>

#include "DownloadSettings.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace WizardPages {

// The position (1 to 5) of the data source of this reference name, compared without regard to
// case; 0 when there is none.
int SourceNamed(const std::string& name);

// A page under its title in bold; its controls are added below in a column.
QWidget* TitledPage(const char* title);
// A yes-or-no group, "No" chosen; the Yes button is handed back.
QRadioButton* YesNo(QWidget* page, const char* title, const char* yesName, const char* noName);
void Note(QWidget* page, const char* text);
// Captioned boxes in a form on the page.
void AddRow(QWidget* page, const char* caption, QWidget* box);
// Enter in a filled box moves the focus on, and the Next button does not take it as a click.
void EnterMovesOn(QWidget* box, QWidget* next);

} // namespace WizardPages

class TConnectionPages {
public:
    // The connection being set up, from the active one when loaded.
    TOptInternet Connection;
    // Another dial-up connection was chosen: its user name is taken and its password emptied.
    std::function<void()> OnEntryChosen;
    // A box whose contents decide whether Next is enabled changed.
    std::function<void()> OnEdited;

    QWidget* TypePage();
    QWidget* DialupPage(const char* title, QPushButton* next);
    QWidget* ProxyPage(QPushButton* next);
    // Fills the pages from the active connection; broadband is chosen.
    void Load();

    bool Modem() const;
    bool Proxy() const;
    // The one of the three that goes with the connection type chosen.
    int ByType(int modem, int broadband, int proxy) const;
    bool DialupChosen() const;
    bool ProxyFilled() const;
    std::string DialupName() const;
    std::string ProxyAddress() const;
    std::string ProxyPort() const;

private:
    QRadioButton* modemBtn_ = nullptr;
    QRadioButton* broadbandBtn_ = nullptr;
    QRadioButton* proxyBtn_ = nullptr;
    QComboBox* connectBox_ = nullptr;
    QLabel* noConnections_ = nullptr;
    QLineEdit* proxyAddressEdit_ = nullptr;
    QLineEdit* proxyPortEdit_ = nullptr;
};
