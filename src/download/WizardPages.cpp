/*
 * Builds wizard pages as plain widgets with a column layout, and keeps the state of the connection
 * pages in TConnectionPages. TitledPage makes the column that the other helpers add to. The three
 * page methods must run before Load, which fills their controls, and before the queries, which
 * read them. A dial-up choice is written into Connection at once, while the proxy boxes are read
 * through ProxyAddress and ProxyPort.
 */
#include "WizardPages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DataSources.h"
#include "DialCredentials.h"
#include "DialogFields.h"
#include "DialMachine.h"
#include "EditKeys.h"
#include "Numbers.h"
#include "Phonebook.h"
#include "QtText.h"

namespace WizardPages {

// Positions start at 1, which leaves 0 free for "not found". If two sources share a name, the
// lower position wins.
int SourceNamed(const std::string& name) {
    for (int n = 1; n <= MasterFiles.SourceCount; ++n)
        if (UpCaseText(MasterFiles.Source(n).Name) == UpCaseText(name)) return n;
    return 0;
}

// The page has no parent yet, so the caller must place it in a window or delete it. Its layout
// must stay a QVBoxLayout, because AddRow casts to that type without a check.
QWidget* TitledPage(const char* title) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* heading = new QLabel(QString::fromLatin1(title), page);
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    layout->addWidget(heading);
    return page;
}

// Radio buttons exclude each other within one parent, so each question needs its own group box to
// be answered apart from the others on the page. An unchecked Yes button means No.
QRadioButton* YesNo(QWidget* page, const char* title, const char* yesName, const char* noName) {
    auto* group = new QGroupBox(QString::fromLatin1(title), page);
    auto* yes = Named(new QRadioButton(QStringLiteral("&Yes"), group), yesName);
    auto* no = Named(new QRadioButton(QStringLiteral("N&o"), group), noName);
    auto* row = new QHBoxLayout(group);
    row->addWidget(yes);
    row->addWidget(no);
    row->addStretch();
    no->setChecked(true);
    page->layout()->addWidget(group);
    return yes;
}

void Note(QWidget* page, const char* text) {
    auto* label = new QLabel(QString::fromLatin1(text), page);
    label->setWordWrap(true);
    page->layout()->addWidget(label);
}

void AddRow(QWidget* page, const char* caption, QWidget* box) {
    auto* column = static_cast<QVBoxLayout*>(page->layout());
    // Looks at the last item of the column: if it is a form, the row joins it, so that captions
    // line up. On the proxy page "Address" starts a form and "Port" joins it. After a note or a
    // group the last item is a widget, its layout() is null, and a new form begins below.
    auto* form = qobject_cast<QFormLayout*>(
        column->count() > 0 ? column->itemAt(column->count() - 1)->layout() : nullptr);
    if (form == nullptr) {
        form = new QFormLayout;
        column->addLayout(form);
    }
    form->addRow(QString::fromLatin1(caption), box);
}

void EnterMovesOn(QWidget* box, QWidget* next) {
    OnEnter(box, [box, next] {
        const auto* edit = qobject_cast<QLineEdit*>(box);
        const auto* list = qobject_cast<QComboBox*>(box);
        // A line edit is filled when it has text, a combo box when an entry is selected. Another
        // kind of widget counts as not filled, so the focus stays.
        const bool filled = edit ? !edit->text().isEmpty() : list && list->currentIndex() >= 0;
        if (filled) SetFocusSafe(next);
    });
}

} // namespace WizardPages

using namespace WizardPages;

QWidget* TConnectionPages::TypePage() {
    QWidget* page = TitledPage("Type of connection...");
    modemBtn_ = Named(new QRadioButton(QStringLiteral("&Modem"), page), "ModemBtn");
    broadbandBtn_ = Named(new QRadioButton(QStringLiteral("Br&oadband"), page), "BroadbandBtn");
    proxyBtn_ = Named(new QRadioButton(QStringLiteral("&Proxy server"), page), "ProxyBtn");
    // The shared parent page makes the three exclusive. None is checked until Load chooses
    // broadband.
    for (QRadioButton* b : {modemBtn_, broadbandBtn_, proxyBtn_})
        page->layout()->addWidget(b);
    Note(page, "Broadband covers any connection that is always on: a router, a cable or "
               "a network.");
    return page;
}

QWidget* TConnectionPages::DialupPage(const char* title, QPushButton* next) {
    QWidget* page = TitledPage(title);
    connectBox_ = Named(new QComboBox(page), "ConnectBox");
    AddRow(page, "&Connect using", connectBox_);
    noConnections_ = Named(new QLabel(QStringLiteral("No Dial-up connections found"), page),
                           "NoConnectionsLabel");
    noConnections_->setStyleSheet(QStringLiteral("color: maroon"));
    page->layout()->addWidget(noConnections_);
    // The activated signal comes from the user's choice and not from setCurrentIndex, so Load does
    // not empty the password. It also comes when the same entry is picked again, hence the
    // comparison of names. OnEntryChosen runs last and finds the new user name already in
    // Connection. The handler holds this object, which must outlive the page's use.
    QObject::connect(connectBox_, &QComboBox::activated, page, [this] {
        const std::string name = DialupName();
        if (name == Connection.DialupName) return;
        Connection.DialupName = name;
        // Another entry dials with the user name kept for it, and asks for its password.
        Connection.UserName = EntryUserName(name);
        Connection.Password = {};
        if (OnEntryChosen) OnEntryChosen();
    });
    EnterMovesOn(connectBox_, next);
    return page;
}

QWidget* TConnectionPages::ProxyPage(QPushButton* next) {
    QWidget* page = TitledPage("Proxy server...");
    proxyAddressEdit_ = Named(new QLineEdit(page), "ProxyAddressEdit");
    proxyPortEdit_ = Named(new QLineEdit(page), "ProxyPortEdit");
    AddRow(page, "&Address", proxyAddressEdit_);
    AddRow(page, "&Port", proxyPortEdit_);
    for (QLineEdit* e : {proxyAddressEdit_, proxyPortEdit_})
        QObject::connect(e, &QLineEdit::textChanged, page, [this] {
            if (OnEdited) OnEdited();
        });
    EnterMovesOn(proxyAddressEdit_, proxyPortEdit_);
    EnterMovesOn(proxyPortEdit_, next);
    return page;
}

void TConnectionPages::Load() {
    Connection = ActiveConnection;
    connectBox_->clear();
    for (const std::string& entry : ListPhonebookEntries(DialupPhonebook()))
        connectBox_->addItem(ToQString(entry));
    // The first item added to an empty combo box becomes the current one. A saved name that is not
    // in the phonebook makes findText return -1, which clears that selection, and DialupChosen is
    // then false.
    connectBox_->setCurrentIndex(connectBox_->findText(ToQString(Connection.DialupName)));
    noConnections_->setVisible(connectBox_->count() == 0);
    broadbandBtn_->setChecked(true);
    proxyAddressEdit_->setText(ToQString(Connection.ProxyAddress));
    proxyPortEdit_->setText(ToQString(Connection.ProxyPort));
}

bool TConnectionPages::Modem() const {
    return modemBtn_->isChecked();
}
bool TConnectionPages::Proxy() const {
    return proxyBtn_->isChecked();
}
int TConnectionPages::ByType(int modem, int broadband, int proxy) const {
    // Broadband is the fallback, also when no button is checked. With the proxy button checked,
    // ByType(1, 2, 3) gives 3.
    return Modem() ? modem : Proxy() ? proxy : broadband;
}
bool TConnectionPages::DialupChosen() const {
    return connectBox_->currentIndex() >= 0;
}
bool TConnectionPages::ProxyFilled() const {
    return !proxyAddressEdit_->text().isEmpty() && !proxyPortEdit_->text().isEmpty();
}
std::string TConnectionPages::DialupName() const {
    return FromQString(connectBox_->currentText());
}
std::string TConnectionPages::ProxyAddress() const {
    return FromQString(proxyAddressEdit_->text());
}
std::string TConnectionPages::ProxyPort() const {
    return FromQString(proxyPortEdit_->text());
}
