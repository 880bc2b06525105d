/*
 * Builds the wizard's five pages in a stack, moves between them and, at Finish, makes the
 * portfolio and bank files from what was entered. The constructor makes every box, FormShow fills
 * them at the first show, and TurnToPage is the path for each move, since it sets Page, the
 * buttons and the summary together. The two name pages share one builder and one set of handlers,
 * told apart by the file kind passed along. Nothing is written before Finish, which checks both
 * names first and then starts, fills and saves in a fixed order.
 */
#include "PracticeWizard.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "BankAccount.h"
#include "DesktopFonts.h"
#include "DocumentTextFields.h"
#include "EditKeys.h"
#include "FileKinds.h"
#include "FileUtil.h"
#include "Folders.h"
#include "GeneralSwitch.h"
#include "Globals.h"
#include "HelpTopic.h"
#include "MessageBox.h"
#include "NumberEdits.h"
#include "OptionPage.h"
#include "Portfolio.h"
#include "PortfolioLists.h"
#include "PortfolioSwitch.h"
#include "QtText.h"
#include "WindowPlace.h"
#include "WizardFrame.h"

namespace {

// Index of the closing page. It must stay one less than the number of pages the constructor adds,
// because TurnToPage and NextBtnClick use it to tell the last step from the others.
constexpr int LastPage = 4;

std::string Ext(int kind) {
    return KindsTable.Extension[static_cast<size_t>(kind)];
}

// An empty name counts as no file, so a cleared box raises no warning. Otherwise the path is built
// from the kind's folder, the name and the extension, and looked up without regard to case:
// "VIRT01" also finds "virt01".
bool DataFileExists(int kind, const std::string& name) {
    return !name.empty() &&
           !FindFileNoCase(AddBackslash(DataPaths[kind]) + name + "." + Ext(kind)).empty();
}

QLabel* Text(const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text));
    label->setWordWrap(true);
    return label;
}

// Makes a page with an optional heading and one wrapped label per line. The layout is a
// QVBoxLayout, and the constructor relies on that when it casts each page's layout.
QWidget* Sheet(const char* title, std::initializer_list<const char*> lines) {
    auto* sheet = new QWidget;
    auto* layout = new QVBoxLayout(sheet);
    if (title) layout->addWidget(PageHeading(title));
    for (const char* line : lines)
        layout->addWidget(Text(line));
    return sheet;
}

} // namespace

// The digits push letters out of the stem so that the name stays six characters long: 7 keeps
// "virt0" and gives virt07, 42 keeps "virt" and gives virt42, 100 keeps "vir" and gives vir100.
std::string TWizVirtual::ProposedPortfolioName() {
    for (int n = 1; n <= 100; ++n) {
        const std::string number = std::to_string(n);
        const std::string name = std::string("virt0").substr(0, 6 - number.size()) + number;
        if (!DataFileExists(KindPortfolio, name)) return name;
    }
    return {};
}

TWizVirtual::TWizVirtual(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TWizVirtual"));
    setWindowTitle(QStringLiteral("Start a Practice Portfolio"));
    setProperty("helpContext", 8300);
    ApplyClassicFont(*this);
    // The order in which pages are added gives them their numbers: 0 introduction, 1 portfolio
    // name, 2 bank name, 3 balance, 4 summary. EnableNext, the change handlers and Finish use
    // these numbers directly, so a page put in between means changing them too.
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("WizPages"));
    pages_->addWidget(Sheet(
        "Start a Virtual Portfolio:",
        {"A virtual portfolio lets you practise buying and selling shares without risking any "
         "money.",
         "This wizard makes a new Portfolio file for your shares and a new Bank file for your "
         "cash.",
         "It puts an opening balance in the bank account, which pays for the shares you buy.",
         "Then it opens 'Enter Transactions' so that you can start buying shares at once.",
         "Click Next to start, or Cancel to leave without making any file."}));
    pages_->addWidget(BuildNamePage(KindPortfolio));
    pages_->addWidget(BuildNamePage(KindBank));

    QWidget* balance = Sheet("Bank balance:", {"Enter the amount of cash you start with, say "
                                               "between \u00a31,000 and \u00a3100,000."});
    auto* group = new QGroupBox(QStringLiteral(" Balance "), balance);
    balanceEdit_ = new TNumberEdit(group);
    balanceEdit_->setObjectName(QStringLiteral("BalanceEdit"));
    balanceEdit_->setToolTip(QStringLiteral("Opening balance in account"));
    balanceEdit_->SetDecimals(2);
    balanceEdit_->SetDigits(9);
    balanceEdit_->SetMinusOK(false);
    auto* row = new QHBoxLayout(group);
    row->addWidget(new QLabel(QStringLiteral("\u00a3"), group));
    row->addWidget(balanceEdit_);
    row->addStretch(1);
    balance->layout()->addWidget(group);
    pages_->addWidget(balance);

    QWidget* finish = Sheet("You have done it!", {});
    // Left empty here, as the names and the balance are not known yet; ShowSummary writes the text
    // each time the last page is turned to.
    summary_ = Text("");
    summary_->setObjectName(QStringLiteral("SummaryLabel"));
    finish->layout()->addWidget(summary_);
    pages_->addWidget(finish);
    // The stretch goes in after the group boxes have been added, so it ends up last on every page
    // and keeps the contents at the top.
    for (int i = 0; i < pages_->count(); ++i)
        static_cast<QVBoxLayout*>(pages_->widget(i)->layout())->addStretch(1);

    const TWizardButtons buttons = BuildWizardFrame(*this, pages_);
    backBtn_ = buttons.Back;
    nextBtn_ = buttons.Next;
    setMinimumWidth(fontMetrics().averageCharWidth() * 70);

    connect(backBtn_, &QPushButton::clicked, this, &TWizVirtual::BackBtnClick);
    connect(nextBtn_, &QPushButton::clicked, this, &TWizVirtual::NextBtnClick);
    connect(buttons.Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(buttons.Help, &QPushButton::clicked, this, &TWizVirtual::HelpBtnClick);
    connect(balanceEdit_, &TNumberEdit::OnChange, this, &TWizVirtual::BalanceEditChange);
    OnEnter(balanceEdit_, [this] { SetFocusSafe(nextBtn_); });
}

// The boxes are child widgets, deleted by the base class only after this class's own part has
// gone. Cutting their connections here keeps a late editingFinished from running NameEditExit on a
// half-destroyed wizard.
TWizVirtual::~TWizVirtual() {
    // A name box losing the focus as the wizard goes must not reach the wizard's handlers.
    for (QLineEdit* name : {portFileNameEdit_, bankFileNameEdit_})
        name->disconnect(this);
}

// Builds the page for either kind and stores its two boxes in the members for that kind, so
// NameEdit, DescEdit and Name work only after this has run. A kind other than KindPortfolio is
// treated as the bank.
QWidget* TWizVirtual::BuildNamePage(int kind) {
    const bool portfolio = kind == KindPortfolio;
    QWidget* sheet =
        portfolio
            ? Sheet("New Portfolio:",
                    {"You need to give your portfolio a short file name (eg. virt01).",
                     "You can also enter a description which will help identify the "
                     "portfolio (eg. Virtual Portfolio).",
                     "Enter below a unique file name (up to 8 characters) and a "
                     "description."})
            : Sheet("New Bank account:",
                    {"You need to give your bank account a short file name (eg. virt01).",
                     "You can also enter a description which will help identify the bank "
                     "account (eg. Virtual Bank Account).",
                     "Enter below a unique file name (up to 8 characters) and a description."});
    auto* group =
        new QGroupBox(portfolio ? QStringLiteral(" Portfolio ") : QStringLiteral(" Bank "), sheet);
    auto* name = new QLineEdit(group);
    name->setObjectName(portfolio ? QStringLiteral("PortFileNameEdit")
                                  : QStringLiteral("BankFileNameEdit"));
    name->setMaxLength(8);
    // Characters that cannot stand in a file name here or on Windows are refused as typed.
    name->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^\"*?+=;:\\[\\]<>,./\\\\|]*")), name));
    auto* desc = new QLineEdit(group);
    desc->setObjectName(portfolio ? QStringLiteral("PortFileDescEdit")
                                  : QStringLiteral("BankFileDescEdit"));
    // The same limit of 24 at which Finish cuts the description.
    desc->setMaxLength(24);
    FitEditToChars(*desc, 24);
    auto* grid = new QGridLayout(group);
    grid->addWidget(BuddyLabel("&File name:", name), 0, 0);
    grid->addWidget(name, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("[.%1]").arg(QString::fromStdString(Ext(kind)))), 0,
                    2);
    grid->addWidget(BuddyLabel("&Description:", desc), 1, 0);
    grid->addWidget(desc, 1, 1, 1, 2);
    grid->setColumnStretch(3, 1);
    sheet->layout()->addWidget(group);
    (portfolio ? portFileNameEdit_ : bankFileNameEdit_) = name;
    (portfolio ? portFileDescEdit_ : bankFileDescEdit_) = desc;

    // The lambdas carry the kind, which lets one handler serve both pages. textChanged also fires
    // when the program sets or clears the text, so the Next button follows RefuseExisting emptying
    // the box.
    connect(name, &QLineEdit::textChanged, this, [this, kind] { NameEditChange(kind); });
    connect(name, &QLineEdit::editingFinished, this, [this, kind] { NameEditExit(kind); });
    OnEnter(name, [this, name, desc] {
        if (name->text().isEmpty())
            name->selectAll();
        else
            SetFocusSafe(desc);
    });
    // Next is disabled while the name is empty. If it cannot take the focus, the cursor returns to
    // the name box, where something is still to be entered.
    OnEnter(desc, [this, name] {
        if (!SetFocusSafe(nextBtn_)) SetFocusSafe(name);
    });
    HoldsDocumentText(desc);
    return sheet;
}

QLineEdit* TWizVirtual::NameEdit(int kind) const {
    return kind == KindPortfolio ? portFileNameEdit_ : bankFileNameEdit_;
}

QLineEdit* TWizVirtual::DescEdit(int kind) const {
    return kind == KindPortfolio ? portFileDescEdit_ : bankFileDescEdit_;
}

std::string TWizVirtual::Name(int kind) const {
    return FromQString(NameEdit(kind)->text().trimmed());
}

// A dialog gets a show event each time it is shown again. Only the first one fills in the
// defaults, so later ones do not wipe what the user has entered.
void TWizVirtual::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (shown_) return;
    shown_ = true;
    FormShow();
}

void TWizVirtual::FormShow() {
    if (QWidget* main = ApplicationMainForm()) CentreOnMainForm(*main, *this);
    // One proposal serves both boxes, though it is tested against portfolio files only: with
    // virt01 taken as a portfolio, both boxes read virt02. If no name is free both stay empty, and
    // Next is disabled on page 1 until something is typed.
    const QString proposed = ToQString(ProposedPortfolioName());
    portFileNameEdit_->setText(proposed);
    portFileDescEdit_->setText(QStringLiteral("Virtual Portfolio"));
    bankFileNameEdit_->setText(proposed);
    bankFileDescEdit_->setText(QStringLiteral("Virtual Bank Account"));
    balanceEdit_->SetAmount(20000);
    TurnToPage(0);
}

// Page is set before the rest because ShowSummary's turn, the button captions and EnableNext all
// depend on it. A negative number is raised to 0. A number past the last page closes the dialog
// with OK and makes no files.
void TWizVirtual::TurnToPage(int n) {
    if (n > LastPage) {
        accept();
        return;
    }
    Page = std::max(n, 0);
    if (Page == LastPage) ShowSummary();
    pages_->setCurrentIndex(Page);
    backBtn_->setEnabled(Page > 0);
    nextBtn_->setText(Page == LastPage ? QStringLiteral("&Finish") : QStringLiteral("&Next  >"));
    EnableNext();
}

// Judges only the page on display: the name pages need text, the balance page an amount, and the
// others always let the user go on. It has to run after each page turn and after each change to a
// box on the current page.
void TWizVirtual::EnableNext() {
    switch (Page) {
    case 1:
        nextBtn_->setEnabled(!portFileNameEdit_->text().isEmpty());
        break;
    case 2:
        nextBtn_->setEnabled(!bankFileNameEdit_->text().isEmpty());
        break;
    case 3:
        nextBtn_->setEnabled(!balanceEdit_->IsBlank());
        break;
    default:
        nextBtn_->setEnabled(true);
        break;
    }
}

void TWizVirtual::ShowSummary() {
    // Fixed notation with two decimals, so the proposed 20000 reads 20000.00 and a large amount
    // never turns into an exponent.
    const QString amount = QString::number(balanceEdit_->Amount(), 'f', 2);
    summary_->setText(
        QStringLiteral("      Create a Portfolio file [%1.%2] to record your shares.\n"
                       "      Create a Bank file [%3.%4] to record your cash.\n"
                       "      Enter an opening balance of \u00a3%5 in your bank account.\n"
                       "      Open 'Enter Transactions' so that you can start buying shares.\n\n"
                       "Click the Finish button now.")
            .arg(portFileNameEdit_->text(), ToQString(Ext(KindPortfolio)),
                 bankFileNameEdit_->text(), ToQString(Ext(KindBank)), amount));
}

void TWizVirtual::BackBtnClick() {
    TurnToPage(Page - 1);
}

void TWizVirtual::NextBtnClick() {
    // The last page has to go through Finish. Turning to page 5 instead would accept the dialog
    // with no files made.
    if (Page == LastPage) {
        Finish();
        return;
    }
    TurnToPage(Page + 1);
}

void TWizVirtual::HelpBtnClick() {
    ShowHelpTopic(8300);
}

// A change to a box on a hidden page is ignored, as when FormShow fills both names while page 0 is
// up; TurnToPage sets the button once that page is reached.
void TWizVirtual::NameEditChange(int kind) {
    if ((kind == KindPortfolio && Page == 1) || (kind == KindBank && Page == 2)) EnableNext();
}

bool TWizVirtual::RefuseExisting(int kind) {
    const std::string name = Name(kind);
    if (!DataFileExists(kind, name)) return false;
    ShowTaskMessage("File Already Exists",
                    std::string(kind == KindPortfolio ? "There is already a virtual Portfolio "
                                                        "called "
                                                      : "There is already a virtual Bank called ") +
                        name + "." + Ext(kind),
                    true, mbOK, mtWarning);
    // Clearing the box disables Next through textChanged if its page is showing. It also means the
    // same name is not refused twice, since an empty name is never found as a file.
    NameEdit(kind)->clear();
    return true;
}

void TWizVirtual::NameEditExit(int kind) {
    RefuseExisting(kind);
}

void TWizVirtual::BalanceEditChange() {
    if (Page == 3) EnableNext();
}

// Both names are checked before either file is started. A refused name brings back its own page, 1
// or 2, with the emptied box focused. After that the portfolio is started, then the bank, and a
// false from NewFileOfKind ends the work with the wizard still open.
bool TWizVirtual::Finish() {
    // A name may have come to name a file since its box was left, or never have been checked
    // (the bank name is proposed, not typed): nothing is made over an existing file.
    for (int kind : {KindPortfolio, KindBank}) {
        if (!RefuseExisting(kind)) continue;
        TurnToPage(kind == KindPortfolio ? 1 : 2);
        SetFocusSafe(NameEdit(kind));
        return false;
    }
    TGenSwitch& gen = TGenSwitch::Instance();
    const std::string bankName = Name(KindBank).substr(0, 16);
    const std::string bankDescription = FromQString(bankFileDescEdit_->text()).substr(0, 24);
    if (!gen.NewFileOfKind(KindPortfolio, Name(KindPortfolio).substr(0, 16),
                           FromQString(portFileDescEdit_->text()).substr(0, 24)))
        return false;
    if (!gen.NewFileOfKind(KindBank, bankName, bankDescription)) return false;
    // The balance is set between starting the bank file and saving it: earlier there is no new
    // account to hold it, later it would miss the save.
    BankAccount.Transactions->Balance = balanceEdit_->Amount();
    gen.SaveCommand(KindBank);
    TAssocFiles& banks = *CurrentPortfolio.BankFiles;
    // The bank file is linked as entry 1, and only while the list has room. This comes before the
    // portfolio is saved, so that the link is part of the saved file.
    if (banks.Count < MaxAssocFiles) {
        banks.InsertEntry(1);
        banks.Entries[1].FileName = bankName;
        banks.Entries[1].Description = bankDescription;
        CurrentPortfolio.MarkChanged();
    }
    gen.SaveCommand(KindPortfolio);
    // Opened only after both saves, with the new portfolio and its bank link in place.
    TPortSwitch::Instance().OpenTransactions();
    accept();
    return true;
}
