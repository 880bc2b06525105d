/*
 * Edits the internet connection settings on a working copy, taken from InternetConnection1 when
 * the page is built and written back by StorePage, at the latest when the page is destroyed. Each
 * control's handler puts its value into the copy and calls Changed, which tells the host dialog
 * that there is something to save. ApplyDialMode and ApplyProxyState then make the dependent
 * controls follow the copy.
 */
#include "InternetOptionsPage.h"

#include <QLabel>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "DialMachine.h"
#include "DownloadOptionsDialog.h"
#include "EditKeys.h"
#include "EntryFields.h"
#include "OptionPage.h"
#include "Phonebook.h"
#include "QtText.h"

TOptionsInternet::TOptionsInternet(TOptDownDlg* host) : TChildForm(host), host_(host) {
    setObjectName(QStringLiteral("TOptionsInternet"));
    working_ = InternetConnection1;

    auto* connection = new QGroupBox(QStringLiteral(" Connection "), this);
    connectBox_ = new QComboBox(connection);
    connectBox_->setObjectName(QStringLiteral("ConnectBox"));
    connectBox_->setToolTip(
        QStringLiteral("Service provider to use to connect to internet (dial-up only)"));
    dialNeverBtn_ = new QRadioButton(QStringLiteral("Ne&ver dial"), connection);
    dialNeverBtn_->setObjectName(QStringLiteral("DialNeverBtn"));
    dialNeverBtn_->setToolTip(QStringLiteral(
        "Never dial if there is a permanent internet connection (eg. Broadband, router, LAN)"));
    dialCanDoBtn_ = new QRadioButton(QStringLiteral("D&ial if not connected"), connection);
    dialCanDoBtn_->setObjectName(QStringLiteral("DialCanDoBtn"));
    dialCanDoBtn_->setToolTip(QStringLiteral("Dial if you connect to the internet by a modem"));
    auto* connectionForm = new QFormLayout(connection);
    connectionForm->addRow(QStringLiteral("&Connect using"), connectBox_);
    connectionForm->addRow(dialNeverBtn_);
    connectionForm->addRow(dialCanDoBtn_);

    diallingGroup_ = new QGroupBox(QStringLiteral(" Dialling "), this);
    diallingGroup_->setObjectName(QStringLiteral("DiallingGroup"));
    attemptsEdit_ = new QSpinBox(diallingGroup_);
    attemptsEdit_->setObjectName(QStringLiteral("AttemptsEdit"));
    delayEdit_ = new QSpinBox(diallingGroup_);
    delayEdit_->setObjectName(QStringLiteral("DelayEdit"));
    delayEdit_->setSuffix(QStringLiteral(" (secs)"));
    for (QSpinBox* box : {attemptsEdit_, delayEdit_}) {
        // setValue clamps to this range: a stored 0 shows as 1, while the working copy keeps 0
        // until the box is changed.
        box->setRange(1, 99);
        ReadsSpinEntry(box);
    }
    auto* diallingForm = new QFormLayout(diallingGroup_);
    diallingForm->addRow(QStringLiteral("&Number of attempts"), attemptsEdit_);
    diallingForm->addRow(QStringLiteral("&Delay between attempts"), delayEdit_);

    // The box is the group's caption: the group itself carries no second one.
    auto* proxy = new QGroupBox(this);
    useProxyBox_ = new QCheckBox(QStringLiteral("Use Proxy Server"), proxy);
    useProxyBox_->setObjectName(QStringLiteral("UseProxyBox"));
    useProxyBox_->setToolTip(QStringLiteral("Use a proxy server to connect to the internet"));
    proxyAddressEdit_ = new QLineEdit(proxy);
    proxyAddressEdit_->setObjectName(QStringLiteral("ProxyAddressEdit"));
    proxyPortEdit_ = new QLineEdit(proxy);
    proxyPortEdit_->setObjectName(QStringLiteral("ProxyPortEdit"));
    auto* proxyForm = new QFormLayout(proxy);
    proxyForm->addRow(useProxyBox_);
    proxyForm->addRow(QStringLiteral("&Address"), proxyAddressEdit_);
    proxyForm->addRow(QStringLiteral("P&ort"), proxyPortEdit_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageHeading("Internet Connection:"));
    layout->addWidget(connection);
    layout->addWidget(diallingGroup_);
    layout->addWidget(proxy);
    layout->addStretch();

    // The controls are filled before their signals are connected below, so showing the stored
    // values does not count as a change. The connection list has to be filled before ApplyDialMode
    // looks up a name in it.
    loading_ = true;
    FillConnectionList();
    (working_.NeverDial ? dialNeverBtn_ : dialCanDoBtn_)->setChecked(true);
    ApplyDialMode();
    useProxyBox_->setChecked(working_.UseProxy);
    proxyAddressEdit_->setText(ToQString(working_.ProxyAddress));
    proxyPortEdit_->setText(ToQString(working_.ProxyPort));
    ApplyProxyState();
    attemptsEdit_->setValue(working_.Attempts);
    delayEdit_->setValue(working_.Delay);
    loading_ = false;

    // Only a choice by the user emits activated, so the setCurrentIndex calls in ApplyDialMode do
    // not come back here and overwrite the stored name.
    connect(connectBox_, &QComboBox::activated, this, [this] {
        const std::string name = FromQString(connectBox_->currentText());
        if (name.empty() || name == working_.DialupName) return;
        working_.DialupName = name;
        Changed();
    });
    for (QRadioButton* button : {dialNeverBtn_, dialCanDoBtn_})
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            // A switch between the two buttons toggles both, one off and one on; only the one
            // going on is handled, so the change is applied once.
            if (!on || loading_) return;
            working_.NeverDial = dialNeverBtn_->isChecked();
            ApplyDialMode();
            Changed();
        });
    connect(useProxyBox_, &QCheckBox::toggled, this, [this](bool on) {
        working_.UseProxy = on;
        ApplyProxyState();
        Changed();
    });
    // Leaving the field emits editingFinished even when nothing was typed; the comparison keeps
    // that from marking the settings as changed.
    connect(proxyAddressEdit_, &QLineEdit::editingFinished, this, [this] {
        const std::string text = FromQString(proxyAddressEdit_->text());
        if (text == working_.ProxyAddress) return;
        working_.ProxyAddress = text;
        Changed();
    });
    // Enter moves on within the page rather than closing the dialog.
    OnEnter(connectBox_, [this] { SetFocusSafe(dialNeverBtn_); });
    // Enter stores the address by emitting the signal itself before the focus moves. If leaving
    // the field emits it again, the text already equals the copy and the handler returns at once.
    // With the proxy in use, the port field is enabled and can take the focus.
    OnEnter(proxyAddressEdit_, [this] {
        emit proxyAddressEdit_->editingFinished();
        SetFocusSafe(proxyPortEdit_);
    });
    connect(proxyPortEdit_, &QLineEdit::editingFinished, this, [this] {
        const std::string text = FromQString(proxyPortEdit_->text());
        if (text == working_.ProxyPort) return;
        working_.ProxyPort = text;
        Changed();
    });
    connect(attemptsEdit_, &QSpinBox::valueChanged, this, [this](int value) {
        working_.Attempts = value;
        Changed();
    });
    connect(delayEdit_, &QSpinBox::valueChanged, this, [this](int value) {
        working_.Delay = value;
        Changed();
    });
}

TOptionsInternet::~TOptionsInternet() {
    StorePage();
}

// Changes are only reported here; the values themselves stay in the working copy until StorePage.
void TOptionsInternet::Changed() {
    if (!loading_) host_->SettingsChanged = true;
}

// Replaces the whole of InternetConnection1, so a change made to it elsewhere while the page is
// open is overwritten.
void TOptionsInternet::StorePage() {
    InternetConnection1 = working_;
    // The "Use this connection" box of connection 1 is not offered: connection 1 is in use.
    MiscDown.UseSecondConnection = false;
}

// The "-" must stay at index 0: ApplyDialMode shows it for no connection and takes only indexes
// above 0 as real phonebook entries.
void TOptionsInternet::FillConnectionList() {
    connectBox_->clear();
    connectBox_->addItem(QStringLiteral("-"));
    for (const std::string& entry : ListPhonebookEntries(DialupPhonebook()))
        connectBox_->addItem(ToQString(entry));
}

// Brings the list and the dialling group in line with NeverDial. Never dialling shows "-" but
// leaves DialupName in the copy, so switching back to dialling finds the earlier connection again.
void TOptionsInternet::ApplyDialMode() {
    const bool never = working_.NeverDial;
    if (never) {
        connectBox_->setCurrentIndex(0);
    } else {
        int index = connectBox_->findText(ToQString(working_.DialupName));
        // Both a name that is not in the list (-1) and "-" itself (0) lead to the default
        // connection. With "-", "Home" and "Work" listed, a stored "Old" gives -1; if the default
        // is "Work", the index becomes 2 and "Work" goes into the copy, without a call to Changed.
        if (index <= 0) {
            const std::string fallback = DefaultDialupName();
            index = fallback.empty() ? -1 : connectBox_->findText(ToQString(fallback));
            if (index > 0) working_.DialupName = fallback;
        }
        // With no usable default either, the index of -1 becomes 0: the box shows "-" and the
        // stored name is left as it was.
        connectBox_->setCurrentIndex(std::max(index, 0));
    }
    connectBox_->setEnabled(!never);
    diallingGroup_->setEnabled(!never);
}

// Switching the proxy off only disables the two fields; their texts stay in the copy and are there
// when it is switched on again.
void TOptionsInternet::ApplyProxyState() {
    proxyAddressEdit_->setEnabled(working_.UseProxy);
    proxyPortEdit_->setEnabled(working_.UseProxy);
}
