/*
 * Sets up a Corvanta data source and the internet connection, for closing prices or OCHLV prices
 * according to ClosingPrices. The constructor builds the pages for both modes, and LoadSettings
 * fills them from the preset, an existing source of the same name and the saved connection. Next
 * and Back pass over the pages that do not suit the mode or the connection type. Until Finish
 * runs, the answers live in the widgets, in Source and in connection_; Finish copies them to the
 * global settings, puts the source into MasterFiles and sends the notices.
 */
#include "DataServiceWizard.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "DialogFields.h"
#include "DownloadSwitch.h"
#include "Folders.h"
#include "QtText.h"
#include "SecretStore.h"
#include "SetupFile.h"

using namespace WizardPages;

namespace {

// The preset is the one place that holds the reference name, so the tests for an existing source
// and LoadSettings look for the same text.
std::string PresetName(bool closingPrices) {
    TMasterFile preset;
    if (closingPrices)
        TMasterFiles::PresetCorvantaClose(preset);
    else
        TMasterFiles::PresetCorvantaOCHLV(preset);
    return preset.Name;
}

} // namespace

bool TWizCorvanta::SourceExists() {
    return SourceNamed(PresetName(true)) != 0;
}

bool TWizCorvanta::OchlvSourceExists() {
    return SourceNamed(PresetName(false)) != 0;
}

TWizCorvanta::TWizCorvanta(QWidget* parent, bool closingPrices)
    : TSetupWizard(parent, {"TWizCorvanta", "Download from Corvanta Software's Data Service", 8201,
                            WizFinished, WizDetails}),
      ClosingPrices(closingPrices) {
    connection_.OnEntryChosen = [this] {
        Changed = true;
        EnableNext();
    };
    // Both subscription pages are built whatever the mode, so that their numbers match the enum
    // and their widgets exist; FirstPage decides which one is shown.
    for (int page = 0; page < WizPageCount; ++page)
        AddPage(MakePage(page));
    NextWhen(WizInternet, [this] { return connection_.DialupChosen(); });
    NextWhen(WizProxy, [this] { return connection_.ProxyFilled(); });
    // This must follow the loop: it writes into the widgets the pages have just made, whose
    // pointers have no value before.
    LoadSettings();
}

QWidget* TWizCorvanta::MakePage(int page) {
    QWidget* body = nullptr;
    // Calls EnableNext, which looks again at the condition of the page; without it the Next button
    // would not follow what the user types or ticks.
    auto changed = [this] { EnableNext(); };
    switch (page) {
    case WizSubscribe:
        body = TitledPage("Closing Prices: Have you subscribed?");
        subscribeYes_ = YesNo(body, " Have you subscribed to Corvanta Data? ", "SubscribeYesBtn",
                              "SubscribeNoBtn");
        Note(body, "The data service sends the day's closing prices of the shares it lists. "
                   "You need a subscription with a user name and password before you go on.");
        connect(subscribeYes_, &QRadioButton::toggled, this, changed);
        NextWhen(WizSubscribe, [this] { return subscribeYes_->isChecked(); });
        break;
    case WizSubscribe5:
        body = TitledPage("OCHLV Data: Have you subscribed?");
        subscribe5Yes_ = YesNo(body, " Have you subscribed to Corvanta Data? ", "Subscribe5YesBtn",
                               "Subscribe5NoBtn");
        Note(body, "The data service sends the day's open, close, high and low prices and the "
                   "volume. You need a subscription with a user name and password.");
        connect(subscribe5Yes_, &QRadioButton::toggled, this, changed);
        NextWhen(WizSubscribe5, [this] { return subscribe5Yes_->isChecked(); });
        break;
    case WizDetails:
        body = TitledPage("Corvanta Data subscription details...");
        userNameEdit_ = Named(new QLineEdit(body), "CorvantaUserNameEdit");
        passwordEdit_ = Named(new QLineEdit(body), "CorvantaPasswordEdit");
        passwordEdit_->setEchoMode(QLineEdit::Password);
        AddRow(body, "&User name", userNameEdit_);
        AddRow(body, "&Password", passwordEdit_);
        Note(body, "The password may be left empty: You will be asked for the password each "
                   "time that you log in.");
        connect(userNameEdit_, &QLineEdit::textChanged, this, changed);
        NextWhen(WizDetails, [this] { return !userNameEdit_->text().isEmpty(); });
        EnterMovesOn(userNameEdit_, passwordEdit_);
        EnterMovesOn(passwordEdit_, nextBtn_);
        break;
    case WizAccess:
        body = TitledPage("Access to internet...");
        accessYes_ =
            YesNo(body, " Do you have access to the internet? ", "AccessYesBtn", "AccessNoBtn");
        Note(body, "The prices are downloaded over the internet.");
        connect(accessYes_, &QRadioButton::toggled, this, changed);
        NextWhen(WizAccess, [this] { return accessYes_->isChecked(); });
        break;
    case WizConnection:
        body = connection_.TypePage();
        break;
    case WizInternet:
        body = connection_.DialupPage("Dial-up connection...", nextBtn_);
        break;
    case WizProxy:
        body = connection_.ProxyPage(nextBtn_);
        break;
    case WizDownload:
        body = TitledPage("Download frequency...");
        // The three radio buttons share a parent, so Qt lets just one of them be on. The tick box
        // below is independent of them.
        dailyBtn_ = Named(new QRadioButton(QStringLiteral("Download &daily"), body), "DailyBtn");
        weeklyAllBtn_ = Named(
            new QRadioButton(QStringLiteral("Download &weekly (all daily prices for week)"), body),
            "WeeklyAllBtn");
        weeklyFridayBtn_ =
            Named(new QRadioButton(QStringLiteral("Download weekly (&Friday's prices only)"), body),
                  "WeeklyFridayBtn");
        promptBox_ = new QCheckBox(QStringLiteral("&Prompt on starting program"), body);
        promptBox_->setObjectName(QStringLiteral("PromptBox"));
        // The element type is written out because the list mixes radio buttons and a check box,
        // from which the compiler could not deduce one type.
        for (QWidget* w : std::initializer_list<QWidget*>{dailyBtn_, weeklyAllBtn_,
                                                          weeklyFridayBtn_, promptBox_})
            body->layout()->addWidget(w);
        break;
    default:
        body = TitledPage("You have done it!");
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
    }
    // The cast is unchecked, so the pages that connection_ builds must have a QVBoxLayout too.
    static_cast<QVBoxLayout*>(body->layout())->addStretch();
    return body;
}

void TWizCorvanta::LoadSettings() {
    connection_.Load();
    const TOptInternet& c = connection_.Connection;
    // Access is taken as given when some connection is already set up: a real dial-up name, a
    // connection that does not dial, or a proxy. The name "-" does not count, since Finish writes
    // it in place of a dial-up entry when a proxy is used.
    accessYes_->setChecked((!c.DialupName.empty() && c.DialupName != "-") || c.NeverDial ||
                           c.UseProxy);

    TMasterFiles::ClearSource(Source);
    if (ClosingPrices)
        TMasterFiles::PresetCorvantaClose(Source);
    else
        TMasterFiles::PresetCorvantaOCHLV(Source);
    // An existing source hands over four fields: user, password and the two intervals. The rest
    // comes from the preset, and Finish writes the whole record back, so other details changed in
    // the old entry return to the preset's values.
    if (const int existing = SourceNamed(Source.Name)) {
        const TMasterFile& old = MasterFiles.Source(existing);
        Source.User = old.User;
        Source.Password = old.Password;
        Source.SaveInterval = old.SaveInterval;
        Source.DownloadInterval = old.DownloadInterval;
    }
    (ClosingPrices ? subscribeYes_ : subscribe5Yes_)->setChecked(!Source.User.empty());
    userNameEdit_->setText(ToQString(Source.User));
    passwordEdit_->setText(ToQString(Source.Password.Text));
    // This reads back what Finish writes: a SaveInterval of 1 is daily; 7 with a DownloadInterval
    // of 1 is weekly with the daily prices, and 7 with 7 is Friday's prices.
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

int TWizCorvanta::FirstPage() const {
    return ClosingPrices ? WizSubscribe : WizSubscribe5;
}

void TWizCorvanta::showEvent(QShowEvent* event) {
    // Changed starts afresh when the wizard is shown, which also drops a mark set while the
    // settings were loaded. Spontaneous events, such as restoring a minimised window, must not
    // lose what the user has changed since.
    if (!event->spontaneous()) Changed = false;
    TSetupWizard::showEvent(event);
}

void TWizCorvanta::NextBtnClick() {
    switch (Page) {
    case WizSubscribe:
    case WizSubscribe5:
        ShowWizPage(WizDetails);
        break;
    case WizConnection:
        // The dial-up and proxy pages exclude each other: one of them is shown, or neither, before
        // the download page.
        ShowWizPage(connection_.ByType(WizInternet, WizDownload, WizProxy));
        break;
    case WizInternet:
        // Page + 1 would be the proxy page, which has no place on the dial-up way.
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
        // Page - 1 would be the OCHLV subscription page even when closing prices are being set up.
        ShowWizPage(FirstPage());
        break;
    case WizProxy:
        ShowWizPage(WizConnection);
        break;
    case WizDownload:
        // The connection type is asked again, so Back returns to the page that Next came from:
        // dial-up, proxy, or the choice of type itself.
        ShowWizPage(connection_.ByType(WizInternet, WizConnection, WizProxy));
        break;
    default:
        if (Page > WizSubscribe) ShowWizPage(Page - 1);
        break;
    }
}

void TWizCorvanta::CancelBtnClick() {
    reject();
}

// Stores the answers in a fixed order: connection first, then the source record, then its place in
// the list, and last the notices and the password. The comparisons that set Changed stand before
// the assignments that would make both sides equal.
void TWizCorvanta::Finish() {
    MiscDown.UpdateByCode = true;
    // A reference, so the changes below go into the wizard's own connection record, which is
    // copied to the active one further down.
    TOptInternet& c = connection_.Connection;
    c.UseProxy = connection_.Proxy();
    c.NeverDial = !connection_.Modem();
    // Without a modem the loaded name stays as it was, unless a proxy is chosen, when it becomes
    // "-".
    if (connection_.Modem()) c.DialupName = connection_.DialupName();
    if (c.UseProxy) {
        c.DialupName = "-";
        const std::string address = connection_.ProxyAddress();
        const std::string port = connection_.ProxyPort();
        if (address != c.ProxyAddress || port != c.ProxyPort) Changed = true;
        c.ProxyAddress = address;
        c.ProxyPort = port;
    }
    // Must come before the active connection is overwritten, or no difference could be found.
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
    // Worked out while Source still holds the old password, and used again at the end to decide
    // whether to save at once.
    const bool newPassword = password != Source.Password.Text;
    // An unchanged text leaves the loaded password record as it is, with its other member.
    if (newPassword) Source.Password = {password, false};
    // Daily gives 1 and both weekly choices give 7. The lines below tell the weekly choices apart
    // through DownloadInterval, which the daily choice leaves as loaded.
    Source.SaveInterval = dailyBtn_->isChecked() ? 1 : 7;
    if (weeklyAllBtn_->isChecked()) Source.DownloadInterval = 1;
    if (weeklyFridayBtn_->isChecked()) Source.DownloadInterval = 7;

    int position = SourceNamed(Source.Name);
    // Position 0 means that no source has this name. The new one goes in at the top, so the source
    // that was at 1 moves to 2; an existing one is replaced in its place and nothing moves.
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
    // The notices come after the list and CurrentSource are both complete, since whoever receives
    // them may read either at once.
    TDownSwitch::Instance().NotifySourcesChanged();
    TDownSwitch::Instance().NotifySourceChanged();
    ForceFolders(Source.Folder);
    // A new password is kept at once, so that one no keyring takes is said now rather than lost
    // unseen when the settings are saved at the close.
    if (newPassword && !password.empty()) {
        SetupFile.SaveSetupPartShown(SetupPartDown);
        SayIfAPasswordWasNotKept();
    }
    accept();
}
