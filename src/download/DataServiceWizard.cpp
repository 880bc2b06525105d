#include "DataServiceWizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "DialCredentials.h"
#include "DialMachine.h"
#include "DownloadSwitch.h"
#include "EditKeys.h"
#include "Folders.h"
#include "HelpTopic.h"
#include "Numbers.h"
#include "Phonebook.h"
#include "QtText.h"
#include "SetupFile.h"
#include "WindowPlace.h"

namespace {

int FindSource(const std::string& name) {
    for (int n = 1; n <= MasterFiles.SourceCount; ++n)
        if (UpCaseText(MasterFiles.Source(n).Name) == UpCaseText(name)) return n;
    return 0;
}

std::string PresetName(bool closingPrices) {
    TMasterFile preset;
    if (closingPrices)
        TMasterFiles::PresetCorvantaClose(preset);
    else
        TMasterFiles::PresetCorvantaOCHLV(preset);
    return preset.Name;
}

QRadioButton* Radio(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QRadioButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QLineEdit* Edit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// A yes-or-no group; the Yes button is handed back.
QRadioButton* YesNo(QWidget* body, const char* title, const char* yesName, const char* noName) {
    auto* group = new QGroupBox(QString::fromLatin1(title), body);
    auto* yes = Radio(group, yesName, "&Yes");
    auto* no = Radio(group, noName, "N&o");
    auto* row = new QHBoxLayout(group);
    row->addWidget(yes);
    row->addWidget(no);
    row->addStretch();
    no->setChecked(true);
    body->layout()->addWidget(group);
    return yes;
}

void Note(QWidget* body, const char* text) {
    auto* label = new QLabel(QString::fromLatin1(text), body);
    label->setWordWrap(true);
    body->layout()->addWidget(label);
}

// Enter in a filled box moves the focus on, and the Next button does not take it as a click.
void EnterMovesOn(QWidget* box, QWidget* next) {
    OnEnter(box, [box, next] {
        const auto* edit = qobject_cast<QLineEdit*>(box);
        const auto* list = qobject_cast<QComboBox*>(box);
        const bool filled = edit ? !edit->text().isEmpty() : list && list->currentIndex() >= 0;
        if (filled) SetFocusSafe(next);
    });
}

} // namespace

bool TWizCorvanta::SourceExists() {
    return FindSource(PresetName(true)) != 0;
}

bool TWizCorvanta::OchlvSourceExists() {
    return FindSource(PresetName(false)) != 0;
}

TWizCorvanta::TWizCorvanta(QWidget* parent, bool closingPrices)
    : QDialog(parent), ClosingPrices(closingPrices) {
    setObjectName(QStringLiteral("TWizCorvanta"));
    setWindowTitle(QStringLiteral("Download from Corvanta Software's Data Service"));
    setProperty("helpContext", 8201);
    pages_ = new QStackedWidget(this);
    for (int page = 0; page < WizPageCount; ++page)
        pages_->addWidget(MakePage(page));
    backBtn_ = new QPushButton(QStringLiteral("<  &Back"), this);
    backBtn_->setObjectName(QStringLiteral("BackBtn"));
    nextBtn_ = new QPushButton(QStringLiteral("&Next  >"), this);
    nextBtn_->setObjectName(QStringLiteral("NextBtn"));
    nextBtn_->setDefault(true);
    auto* cancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    cancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    auto* helpBtn = new QPushButton(QStringLiteral("&Help"), this);
    helpBtn->setObjectName(QStringLiteral("HelpBtn"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {backBtn_, nextBtn_, cancelBtn, helpBtn})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);
    connect(backBtn_, &QPushButton::clicked, this, &TWizCorvanta::BackBtnClick);
    connect(nextBtn_, &QPushButton::clicked, this, &TWizCorvanta::NextBtnClick);
    connect(cancelBtn, &QPushButton::clicked, this, &TWizCorvanta::CancelBtnClick);
    connect(helpBtn, &QPushButton::clicked, this, [] { ShowHelpTopic(8201); });
    LoadSettings();
}

QWidget* TWizCorvanta::PageOf(const char* title, QWidget*& body) {
    body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    auto* heading = new QLabel(QString::fromLatin1(title), body);
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    layout->addWidget(heading);
    return body;
}

QWidget* TWizCorvanta::MakePage(int page) {
    QWidget* body = nullptr;
    auto changed = [this] { EnableNext(); };
    switch (page) {
    case WizSubscribe:
        PageOf("Closing Prices: Have you subscribed?", body);
        subscribeYes_ = YesNo(body, " Have you subscribed to Corvanta Data? ", "SubscribeYesBtn",
                              "SubscribeNoBtn");
        Note(body, "The data service sends the day's closing prices of the shares it lists. "
                   "You need a subscription with a user name and password before you go on.");
        connect(subscribeYes_, &QRadioButton::toggled, this, changed);
        break;
    case WizSubscribe5:
        PageOf("OCHLV Data: Have you subscribed?", body);
        subscribe5Yes_ = YesNo(body, " Have you subscribed to Corvanta Data? ", "Subscribe5YesBtn",
                               "Subscribe5NoBtn");
        Note(body, "The data service sends the day's open, close, high and low prices and the "
                   "volume. You need a subscription with a user name and password.");
        connect(subscribe5Yes_, &QRadioButton::toggled, this, changed);
        break;
    case WizDetails: {
        PageOf("Corvanta Data subscription details...", body);
        userNameEdit_ = Edit(body, "CorvantaUserNameEdit");
        passwordEdit_ = Edit(body, "CorvantaPasswordEdit");
        passwordEdit_->setEchoMode(QLineEdit::Password);
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("&User name"), userNameEdit_);
        form->addRow(QStringLiteral("&Password"), passwordEdit_);
        static_cast<QVBoxLayout*>(body->layout())->addLayout(form);
        Note(body, "The password may be left empty: You will be asked for the password each "
                   "time that you log in.");
        connect(userNameEdit_, &QLineEdit::textChanged, this, changed);
        EnterMovesOn(userNameEdit_, passwordEdit_);
        EnterMovesOn(passwordEdit_, nextBtn_);
        break;
    }
    case WizAccess:
        PageOf("Access to internet...", body);
        accessYes_ =
            YesNo(body, " Do you have access to the internet? ", "AccessYesBtn", "AccessNoBtn");
        Note(body, "The prices are downloaded over the internet.");
        connect(accessYes_, &QRadioButton::toggled, this, changed);
        break;
    case WizConnection:
        PageOf("Type of connection...", body);
        modemBtn_ = Radio(body, "ModemBtn", "&Modem");
        broadbandBtn_ = Radio(body, "BroadbandBtn", "Br&oadband");
        proxyBtn_ = Radio(body, "ProxyBtn", "&Proxy server");
        for (QRadioButton* b : {modemBtn_, broadbandBtn_, proxyBtn_})
            body->layout()->addWidget(b);
        Note(body, "Broadband covers any connection that is always on: a router, a cable or "
                   "a network.");
        break;
    case WizInternet: {
        PageOf("Dial-up connection...", body);
        connectBox_ = new QComboBox(body);
        connectBox_->setObjectName(QStringLiteral("ConnectBox"));
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("&Connect using"), connectBox_);
        static_cast<QVBoxLayout*>(body->layout())->addLayout(form);
        noConnections_ = new QLabel(QStringLiteral("No Dial-up connections found"), body);
        noConnections_->setObjectName(QStringLiteral("NoConnectionsLabel"));
        noConnections_->setStyleSheet(QStringLiteral("color: maroon"));
        body->layout()->addWidget(noConnections_);
        connect(connectBox_, &QComboBox::activated, this, [this] {
            const std::string name = FromQString(connectBox_->currentText());
            if (name == connection_.DialupName) return;
            Changed = true;
            connection_.DialupName = name;
            // Another entry dials with the user name kept for it, and asks for its password.
            connection_.UserName = EntryUserName(name);
            connection_.Password = {};
            EnableNext();
        });
        EnterMovesOn(connectBox_, nextBtn_);
        break;
    }
    case WizProxy: {
        PageOf("Proxy server...", body);
        proxyAddressEdit_ = Edit(body, "ProxyAddressEdit");
        proxyPortEdit_ = Edit(body, "ProxyPortEdit");
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("&Address"), proxyAddressEdit_);
        form->addRow(QStringLiteral("&Port"), proxyPortEdit_);
        static_cast<QVBoxLayout*>(body->layout())->addLayout(form);
        for (QLineEdit* e : {proxyAddressEdit_, proxyPortEdit_})
            connect(e, &QLineEdit::textChanged, this, changed);
        EnterMovesOn(proxyAddressEdit_, proxyPortEdit_);
        EnterMovesOn(proxyPortEdit_, nextBtn_);
        break;
    }
    case WizDownload:
        PageOf("Download frequency...", body);
        dailyBtn_ = Radio(body, "DailyBtn", "Download &daily");
        weeklyAllBtn_ = Radio(body, "WeeklyAllBtn", "Download &weekly (all daily prices for week)");
        weeklyFridayBtn_ =
            Radio(body, "WeeklyFridayBtn", "Download weekly (&Friday's prices only)");
        promptBox_ = new QCheckBox(QStringLiteral("&Prompt on starting program"), body);
        promptBox_->setObjectName(QStringLiteral("PromptBox"));
        for (QWidget* w : std::initializer_list<QWidget*>{dailyBtn_, weeklyAllBtn_,
                                                          weeklyFridayBtn_, promptBox_})
            body->layout()->addWidget(w);
        break;
    case WizFinished:
        PageOf("You have done it!", body);
        Note(body, "When you click Finish the program will:\n"
                   "      Enter the data source and your subscription details.\n"
                   "      Enter the details of your internet connection.\n"
                   "      Set the Companies files to be updated by code name.\n"
                   "      Open the download list, ready to download the names and prices.");
        ochlvLine_ =
            new QLabel(QStringLiteral("      Set the Company files data type to OCHLV."), body);
        ochlvLine_->setObjectName(QStringLiteral("OchlvLine"));
        body->layout()->addWidget(ochlvLine_);
        Note(body, "The downloaded files are kept in the folder:");
        folderLabel_ = new QLabel(body);
        folderLabel_->setObjectName(QStringLiteral("FolderLabel"));
        body->layout()->addWidget(folderLabel_);
        break;
    default:
        break;
    }
    static_cast<QVBoxLayout*>(body->layout())->addStretch();
    return body;
}

void TWizCorvanta::LoadSettings() {
    connection_ = ActiveConnection;
    connectBox_->clear();
    for (const std::string& entry : ListPhonebookEntries(DialupPhonebook()))
        connectBox_->addItem(ToQString(entry));
    connectBox_->setCurrentIndex(connectBox_->findText(ToQString(connection_.DialupName)));
    noConnections_->setVisible(connectBox_->count() == 0);
    broadbandBtn_->setChecked(true);
    accessYes_->setChecked((!connection_.DialupName.empty() && connection_.DialupName != "-") ||
                           connection_.NeverDial || connection_.UseProxy);
    proxyAddressEdit_->setText(ToQString(connection_.ProxyAddress));
    proxyPortEdit_->setText(ToQString(connection_.ProxyPort));

    TMasterFiles::ClearSource(Source);
    if (ClosingPrices)
        TMasterFiles::PresetCorvantaClose(Source);
    else
        TMasterFiles::PresetCorvantaOCHLV(Source);
    if (const int existing = FindSource(Source.Name)) {
        const TMasterFile& old = MasterFiles.Source(existing);
        Source.User = old.User;
        Source.Password = old.Password;
        Source.SaveInterval = old.SaveInterval;
        Source.DownloadInterval = old.DownloadInterval;
    }
    (ClosingPrices ? subscribeYes_ : subscribe5Yes_)->setChecked(!Source.User.empty());
    userNameEdit_->setText(ToQString(Source.User));
    passwordEdit_->setText(ToQString(Source.Password.Text));
    if (Source.SaveInterval == 1)
        dailyBtn_->setChecked(true);
    else if (Source.DownloadInterval == 1)
        weeklyAllBtn_->setChecked(true);
    else
        weeklyFridayBtn_->setChecked(true);
    promptBox_->setChecked(MiscDown.PromptOnStart);
    ochlvLine_->setVisible(!ClosingPrices);
    folderLabel_->setText(ToQString("[" + Source.Folder + "]"));
}

void TWizCorvanta::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    if (QWidget* main = ApplicationMainForm()) CentreOnMainForm(*main, *this);
    Changed = false;
    ShowWizPage(ClosingPrices ? WizSubscribe : WizSubscribe5);
}

bool TWizCorvanta::Modem() const {
    return modemBtn_->isChecked();
}
bool TWizCorvanta::Broadband() const {
    return broadbandBtn_->isChecked();
}
bool TWizCorvanta::Proxy() const {
    return proxyBtn_->isChecked();
}

void TWizCorvanta::ShowWizPage(int page) {
    Page = page;
    pages_->setCurrentIndex(page);
    backBtn_->setEnabled(page >= WizDetails);
    nextBtn_->setText(page == WizFinished ? QStringLiteral("&Finish") : QStringLiteral("&Next  >"));
    EnableNext();
}

void TWizCorvanta::EnableNext() {
    bool on = true;
    switch (Page) {
    case WizSubscribe:
        on = subscribeYes_->isChecked();
        break;
    case WizSubscribe5:
        on = subscribe5Yes_->isChecked();
        break;
    case WizDetails:
        on = !userNameEdit_->text().isEmpty();
        break;
    case WizAccess:
        on = accessYes_->isChecked();
        break;
    case WizInternet:
        on = connectBox_->currentIndex() >= 0;
        break;
    case WizProxy:
        on = !proxyAddressEdit_->text().isEmpty() && !proxyPortEdit_->text().isEmpty();
        break;
    default:
        break;
    }
    nextBtn_->setEnabled(on);
}

void TWizCorvanta::NextBtnClick() {
    switch (Page) {
    case WizSubscribe:
    case WizSubscribe5:
        ShowWizPage(WizDetails);
        break;
    case WizConnection:
        ShowWizPage(Modem() ? WizInternet : Proxy() ? WizProxy : WizDownload);
        break;
    case WizInternet:
        ShowWizPage(WizDownload);
        break;
    case WizFinished:
        Finish();
        break;
    default:
        ShowWizPage(Page + 1);
        break;
    }
}

void TWizCorvanta::BackBtnClick() {
    switch (Page) {
    case WizDetails:
        ShowWizPage(ClosingPrices ? WizSubscribe : WizSubscribe5);
        break;
    case WizProxy:
        ShowWizPage(WizConnection);
        break;
    case WizDownload:
        ShowWizPage(Modem() ? WizInternet : Broadband() ? WizConnection : WizProxy);
        break;
    default:
        if (Page > WizSubscribe) ShowWizPage(Page - 1);
        break;
    }
}

void TWizCorvanta::CancelBtnClick() {
    // Nothing is stored before Finish, so there is nothing to put back.
    reject();
}

void TWizCorvanta::Finish() {
    MiscDown.UpdateByCode = true;
    TOptInternet& c = connection_;
    c.UseProxy = Proxy();
    c.NeverDial = !Modem();
    if (Modem()) c.DialupName = FromQString(connectBox_->currentText());
    if (c.UseProxy) {
        c.DialupName = "-";
        const std::string address = FromQString(proxyAddressEdit_->text());
        const std::string port = FromQString(proxyPortEdit_->text());
        if (address != c.ProxyAddress || port != c.ProxyPort) Changed = true;
        c.ProxyAddress = address;
        c.ProxyPort = port;
    }
    if (c.NeverDial != ActiveConnection.NeverDial || c.UseProxy != ActiveConnection.UseProxy)
        Changed = true;
    ActiveConnection = c;
    MiscDown.PromptOnStart = promptBox_->isChecked();
    MiscDown.UseSecondConnection = false;
    InternetConnection1 = ActiveConnection;
    if (ClosingPrices) UseInternetConnection(1);

    const std::string user = FromQString(userNameEdit_->text());
    const std::string password = FromQString(passwordEdit_->text());
    if (user != Source.User || password != Source.Password.Text) Changed = true;
    Source.User = user;
    if (password != Source.Password.Text) Source.Password = {password, false};
    Source.SaveInterval = dailyBtn_->isChecked() ? 1 : 7;
    if (weeklyAllBtn_->isChecked()) Source.DownloadInterval = 1;
    if (weeklyFridayBtn_->isChecked()) Source.DownloadInterval = 7;

    int position = FindSource(Source.Name);
    if (position == 0) {
        position = 1;
        // Open download lists know their sources by position, and these are about to move.
        TDownSwitch::Instance().CloseListWindows();
        MasterFiles.InsertSource(position);
    }
    MasterFiles.Source(position) = Source;
    MasterFiles.CurrentSource = position;
    // The source is new or replaced whatever else changed: the settings file takes it.
    SetupFile.Changed[SetupPartDown] = true;
    TDownSwitch::Instance().NotifySourcesChanged();
    TDownSwitch::Instance().NotifySourceChanged();
    ForceFolders(Source.Folder);
    accept();
}
