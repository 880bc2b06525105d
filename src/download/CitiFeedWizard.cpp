/*
 * Leads the user through the CitiFeed set-up as a chain of pages whose answers stay in the widgets
 * and are not stored. The constructor builds the pages in number order, and several of them give
 * NextWhen a condition that must hold before the user can go on; their fields call EnableNext as
 * they change, so that the condition is looked at again. NextBtnClick and BackBtnClick choose the
 * page to show from the download route and the connection type. No list of visited pages is kept:
 * both work the way out afresh from the current answers.
 */
#include "CitiFeedWizard.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DataSources.h"
#include "DialogFields.h"
#include "QtText.h"

using namespace WizardPages;

// Takes the name from the preset itself, so that it cannot differ from the name a source entered
// from that preset gets.
std::string TWizCitiFeed::SourceName() {
    TMasterFile preset;
    TMasterFiles::PresetCitiFeed(preset);
    return preset.Name;
}

// SourceNamed gives a position counted from 1, and 0 when no source has the name.
bool TWizCitiFeed::SourceExists() {
    return SourceNamed(SourceName()) != 0;
}

TWizCitiFeed::TWizCitiFeed(QWidget* parent)
    : TSetupWizard(parent,
                   {"TWizCitiFeed", "Download from CitiFeed", 8203, CitiFinished, CitiDetails}) {
    connection_.OnEntryChosen = [this] {
        userNameEdit_->setText(ToQString(connection_.Connection.UserName));
    };
    // AddPage is given no number, so the pages must be built in the order of the enum. A new
    // constant without a case in MakePage would get the "Finished" page.
    for (int page = 0; page < CitiPageCount; ++page)
        AddPage(MakePage(page));
    NextWhen(CitiProxy, [this] { return connection_.ProxyFilled(); });
    connection_.Load();
    // The field is made by InternetPage during the loop above, so this line cannot come before it.
    userNameEdit_->setText(ToQString(connection_.Connection.UserName));
}

QWidget* TWizCitiFeed::MakePage(int page) {
    QWidget* body = nullptr;
    auto changed = [this] { EnableNext(); };
    switch (page) {
    case CitiSubscribe:
        body = TitledPage("Have you subscribed?");
        subscribeYes_ =
            YesNo(body, " Have you subscribed to CitiFeed? ", "SubscribeYesBtn", "SubscribeNoBtn");
        Note(body, "CitiFeed is a price service of its own: you need its subscription, with an "
                   "ID number and a password, before you go on.");
        connect(subscribeYes_, &QRadioButton::toggled, this, changed);
        // The condition runs long after this method has returned, which is why the button is kept
        // in a member and not in a local.
        NextWhen(CitiSubscribe, [this] { return subscribeYes_->isChecked(); });
        break;
    case CitiDetails: {
        body = TitledPage("CitiFeed registration details...");
        idEdit_ = Named(new QLineEdit(body), "CitiFeedUserNameEdit");
        QLineEdit* password = Named(new QLineEdit(body), "CitiFeedPasswordEdit");
        password->setEchoMode(QLineEdit::Password);
        AddRow(body, "&ID number", idEdit_);
        AddRow(body, "&Password", password);
        connect(idEdit_, &QLineEdit::textChanged, this, changed);
        // Just the ID number is required: an empty password does not hold the user back.
        NextWhen(CitiDetails, [this] { return !idEdit_->text().isEmpty(); });
        EnterMovesOn(idEdit_, password);
        EnterMovesOn(password, nextBtn_);
        break;
    }
    case CitiWebOrBoard:
        body = TitledPage("Web Site or Bulletin Board?");
        downBox_ = Named(new QComboBox(body), "DownBox");
        // BulletinBoard() tells the two apart by index, 0 for the web site and 1 for the board, so
        // their order matters.
        downBox_->addItems({QStringLiteral("Web site"), QStringLiteral("Bulletin board")});
        AddRow(body, "&Download from", downBox_);
        Note(body, "CitiFeed's files come from its web site over the internet, or from its "
                   "bulletin board through a modem.");
        break;
    case CitiConnection:
        body = connection_.TypePage();
        break;
    case CitiInternet:
        body = InternetPage();
        break;
    case CitiProxy:
        body = connection_.ProxyPage(nextBtn_);
        break;
    case CitiBulletinBoard:
        body = TitledPage("Bulletin Board connection...");
        modemEdit_ = Named(new QLineEdit(body), "ModemEdit");
        phoneEdit_ = Named(new QLineEdit(body), "PhoneEdit");
        AddRow(body, "&Modem", modemEdit_);
        AddRow(body, "P&hone number", phoneEdit_);
        for (QLineEdit* e : {modemEdit_, phoneEdit_})
            connect(e, &QLineEdit::textChanged, this, changed);
        NextWhen(CitiBulletinBoard,
                 [this] { return !modemEdit_->text().isEmpty() && !phoneEdit_->text().isEmpty(); });
        EnterMovesOn(modemEdit_, phoneEdit_);
        EnterMovesOn(phoneEdit_, nextBtn_);
        break;
    case CitiAvailable:
        body = TitledPage("Prices available...");
        Note(body, "When each day's prices can be fetched depends on your CitiFeed "
                   "subscription.");
        break;
    default:
        body = TitledPage("Finished");
        Note(body, "This version of the program does not download from CitiFeed: Finish "
                   "stores none of these settings and adds no data source.\n\n"
                   "Click Cancel to leave.");
        break;
    }
    // The cast is unchecked: a page made here or by connection_ must have a QVBoxLayout. The
    // stretch keeps the rows together at the top.
    static_cast<QVBoxLayout*>(body->layout())->addStretch();
    return body;
}

// The dial-up connection, with the user name it logs in with.
QWidget* TWizCitiFeed::InternetPage() {
    QWidget* body = connection_.DialupPage("Internet connection...", nextBtn_);
    userNameEdit_ = Named(new QLineEdit(body), "UserNameEdit");
    AddRow(body, "&User name", userNameEdit_);
    connect(userNameEdit_, &QLineEdit::textChanged, this, [this] { EnableNext(); });
    // Both are needed here, a chosen dial-up entry and a user name, whereas the proxy page has its
    // own condition in the constructor.
    NextWhen(CitiInternet,
             [this] { return connection_.DialupChosen() && !userNameEdit_->text().isEmpty(); });
    return body;
}

bool TWizCitiFeed::BulletinBoard() const {
    return downBox_->currentIndex() == 1;
}

void TWizCitiFeed::NextBtnClick() {
    switch (Page) {
    case CitiWebOrBoard:
        ShowWizPage(BulletinBoard() ? CitiBulletinBoard : CitiConnection);
        break;
    case CitiConnection:
        // ByType picks one of the three pages by the connection type: the dial-up page, the page
        // for a connection that needs no more details, or the proxy page.
        ShowWizPage(connection_.ByType(CitiInternet, CitiAvailable, CitiProxy));
        break;
    case CitiInternet:
        ShowWizPage(CitiBulletinBoard);
        break;
    case CitiProxy:
        ShowWizPage(CitiAvailable);
        break;
    case CitiFinished:
        // Finish sets nothing up in this build.
        break;
    default:
        ShowWizPage(Page + 1);
        break;
    }
}

void TWizCitiFeed::BackBtnClick() {
    switch (Page) {
    case CitiProxy:
        ShowWizPage(CitiInternet);
        break;
    case CitiBulletinBoard:
        ShowWizPage(CitiConnection);
        break;
    case CitiAvailable:
        // Two ways lead to this page, so the route is asked for first: with the bulletin board
        // chosen Back shows the modem page, otherwise the connection type decides.
        ShowWizPage(BulletinBoard() ? CitiBulletinBoard
                                    : connection_.ByType(CitiInternet, CitiConnection, CitiProxy));
        break;
    default:
        // The test keeps Page - 1 from falling below the first page, number 0.
        if (Page > CitiSubscribe) ShowWizPage(Page - 1);
        break;
    }
}
