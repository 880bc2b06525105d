/*
 * Builds the wizard from two tables, one row for a page and one row for a button with its page,
 * group and result number. A button either calls TurnToPage or goes to CloseWithAction, which
 * leaves its code in ActionCode and accepts. The first show event runs FormShow, which opens the
 * page held in LastWelcomePage; done writes that page back as the dialog ends. PageChanged keeps
 * the help context and the Welcome button in step with the page, whether a tab or the code turned
 * it.
 */
#include "WelcomeWizard.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "DesktopFonts.h"
#include "Globals.h"
#include "HelpTopic.h"
#include "OperationSettings.h"
#include "OptionPage.h"
#include "SetupFile.h"
#include "WindowPlace.h"

// Static, so it outlives the wizard object: done writes it and the next wizard's FormShow reads
// it.
int TWizWelcome::LastWelcomePage = 0;

namespace {

// Both numbers are positions in Pages below. The Page numbers in Buttons, and the results that
// turn pages, count the same way, so moving or inserting a page means changing all of them
// together.
constexpr int TipsPage = 4;
constexpr int ChartsPage = 5;

// One row for a page, whose position is the page number. A null Title marks the page whose heading
// comes from WelcomeTitle instead.
struct TPageInfo {
    const char* Tab;
    const char* Title;
    const char* Text;
    int HelpContext;
};
// WelcomePageCount fixes the size: a row too many does not compile, but a row too few would leave
// null texts at the end.
const std::array<TPageInfo, WelcomePageCount> Pages = {{
    {"Welcome", nullptr,
     "Choose what you want to do. The buttons lead to the pages of each part of the program, "
     "or straight to a task.",
     8100},
    {"Portfolio", "Portfolio...",
     "Keep your shares in a Portfolio file: record transactions and dividends, update prices "
     "and see summaries and capital gains.",
     8111},
    {"Bank", "Bank account...",
     "Keep your cash in a Bank file: record deposits, withdrawals and the cash of your share "
     "deals.",
     8113},
    {"Company", "Companies...",
     "Keep price histories and results of companies in a Companies file, for charts and "
     "reports.",
     8112},
    {"Tips", "Tips...", "", 8114},
    {" Charts", "Plot charts...",
     "Plot the prices of the active name with averages, indicators and diagrams.", 8121},
    {"Source", "Data Source...",
     "You can type in share prices to update your portfolios and charts but you may want to "
     "download prices automatically each day.\n\nCorvanta Software can supply a data feed of "
     "OCHLV data (Open, Close, High, Low, Volume) for around 2,500 UK shares and indices "
     "available every day at 6:30 pm via the internet.\n\nCorvanta Software can also supply a "
     "data feed of closing prices for about 3000 UK shares and indices available every day at "
     "6:30 pm via the internet.\n\nClick the appropriate button below to set up a data source. "
     "Click Help for more information.",
     8122},
    {"Watch", "WatchDog...",
     "Watch the biggest movers, your share alarms, stop losses and the values of your files.",
     8123},
}};

// A result below 10 on a page button turns to that page; other results close with the code.
struct TButton {
    // The page the button stands on, not the one it leads to: "Data source" stands on page 0 and
    // turns to page 6.
    int Page;
    // Buttons of one group must follow each other in the table, because BuildPage opens a new box
    // whenever this text changes.
    const char* Group;
    const char* Caption;
    const char* Name;
    int Result;
    // Tells how Result is read, since the number alone cannot: "Bank" and "User manual" both hold
    // 2, but the first turns to page 2 and the second closes the wizard with code 2.
    bool TurnsPage;
};
// The chart buttons plot what the Charts menu's items of the same names plot.
const TButton Buttons[] = {
    {0, "Set up...", "Data source", "GoSourceItem", 6, true},
    {0, "Use program...", "Portfolio", "GoPortItem", 1, true},
    {0, "Use program...", "Bank", "GoBankItem", 2, true},
    {0, "Use program...", "Companies", "GoCompItem", 3, true},
    {0, "Use program...", "Plot charts", "GoPlotItem", 5, true},
    {0, "Use program...", "WatchDog", "GoWatchDogItem", 7, true},
    {0, "Manuals...", "Getting started", "GoManStart", 1, false},
    {0, "Manuals...", "User manual", "GoManUser", 2, false},
    {1, "Start...", "New", "NewPortItem", 11, false},
    {1, "Start...", "Open", "OpenPortItem", 12, false},
    {1, "Start...", "Virtual Portfolio", "GoVirtualItem", 801, false},
    {1, "Entries...", "Update", "UpdateItem", 111, false},
    {1, "Entries...", "Transactions", "EnterTransItem", 112, false},
    {1, "Entries...", "Dividends", "EnterDivisItem", 113, false},
    {1, "Reports...", "Current summary", "CurSumItem", 121, false},
    {1, "Reports...", "Historic summary", "HstSumItem", 122, false},
    {1, "Reports...", "Transactions", "TransRepItem", 123, false},
    {1, "Reports...", "Dividends", "DiviRepItem", 124, false},
    {1, "Reports...", "CGT summary", "CGTSumItem", 126, false},
    {1, "Reports...", "CGT sale", "CGTRepItem", 125, false},
    {2, "Start...", "New", "NewBankItem", 31, false},
    {2, "Start...", "Open", "OpenBankItem", 32, false},
    {2, "Entries...", "Transactions", "BankTransItem", 311, false},
    {2, "Reports...", "Transactions", "BankRepItem", 321, false},
    {3, "Start...", "New", "NewCompItem", 21, false},
    {3, "Start...", "Open", "OpenCompItem", 22, false},
    {3, "Entries...", "Prices", "UpPricesItem", 211, false},
    {3, "Entries...", "Names", "EnterNamesItem", 212, false},
    {3, "Reports...", "Prices", "PricesRepItem", 221, false},
    {3, "Reports...", "Performance", "PerfRepItem", 222, false},
    {5, "Basic...", "Price", "PlotPriceItem", 1201, false},
    {5, "Basic...", "OCHL", "PlotOCHLItem", 1202, false},
    {5, "Basic...", "Candlesticks", "PlotCandleItem", 1203, false},
    {5, "Basic...", "Price / Average", "PlotAveItem", 1205, false},
    {5, "Basic...", "Bollinger bands", "PlotBollItem", 1207, false},
    {5, "Basic...", "Comparison", "PlotCompItem", 1209, false},
    {5, "Basic...", "Volume", "PlotVolumeItem", 1312, false},
    {5, "Indicators...", "Rate of Change", "PlotROCItem", 1301, false},
    {5, "Indicators...", "Momentum", "PlotMomItem", 1302, false},
    {5, "Indicators...", "MACD", "PlotMACDItem", 1303, false},
    {5, "Indicators...", "Money Flow", "PlotMFIItem", 1309, false},
    {5, "Indicators...", "Force Index", "PlotForceItem", 1310, false},
    {5, "Diagrams...", "Point and Figure", "PlotPAFItem", 1401, false},
    {5, "Diagrams...", "Kagi", "PlotKagiItem", 1402, false},
    {6, "Set up...", "Corvanta OCHLV", "CorvantaOCHLVItem", 602, false},
    {6, "Set up...", "Corvanta Close", "CorvantaCloseItem", 601, false},
    {7, "Reports...", "Biggest movers", "WatchItem1", 701, false},
    {7, "Reports...", "Share watch", "WatchItem2", 702, false},
    {7, "Reports...", "Stop losses", "WatchItem3", 703, false},
    {7, "Reports...", "Valuations", "WatchItem4", 704, false},
    {7, "Reports...", "Portfolio search", "WatchItem5", 705, false},
};

// Skips the first 12 characters of EditionTitle. A shorter title is cut at its own length and
// leaves an empty text, where substr with a start beyond the end would throw.
QString WelcomeTitle() {
    // The edition's name without the family word and its blank.
    return QStringLiteral("Welcome to %1...")
        .arg(
            QString::fromStdString(EditionTitle.substr(std::min<size_t>(12, EditionTitle.size()))));
}

} // namespace

TWizWelcome::TWizWelcome(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TWizWelcome"));
    setWindowTitle(QStringLiteral("Welcome to ") + QString::fromStdString(EditionTitle));
    // Comes before the pages are built, because BuildPage works out the button width from this
    // dialog's font metrics.
    ApplyClassicFont(*this);
    wizPages_ = new QTabWidget(this);
    wizPages_->setObjectName(QStringLiteral("WizPages"));
    for (int page = 0; page < WelcomePageCount; ++page)
        wizPages_->addTab(BuildPage(page), QString::fromLatin1(Pages.at(size_t(page)).Tab));
    // Hidden rather than removed, so the page keeps its index and Charts, Source and Watch stay at
    // 5, 6 and 7 as the tables expect.
    wizPages_->setTabVisible(TipsPage, false);

    welcomeBtn_ = new QPushButton(QStringLiteral("Welcome"), this);
    welcomeBtn_->setObjectName(QStringLiteral("WelcomeBtn"));
    welcomeBtn_->setToolTip(QStringLiteral("Return to Welcome page"));
    auto* closeBtn = new QPushButton(QStringLiteral("Close"), this);
    closeBtn->setObjectName(QStringLiteral("CloseBtn"));
    closeBtn->setToolTip(
        QStringLiteral("On the main menu click Tools : Helpers : Welcome... to show this again"));
    auto* helpBtn = new QPushButton(QStringLiteral("&Help"), this);
    helpBtn->setObjectName(QStringLiteral("HelpBtn"));
    dontShowBox_ = new QCheckBox(QStringLiteral("Do not show again"), this);
    dontShowBox_->setObjectName(QStringLiteral("DontShowBox"));
    dontShowBox_->setToolTip(
        QStringLiteral("Do not display these Welcome pages when program starts"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(welcomeBtn_);
    buttons->addWidget(dontShowBox_);
    buttons->addStretch(1);
    buttons->addWidget(closeBtn);
    buttons->addWidget(helpBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(wizPages_);
    layout->addLayout(buttons);

    connect(welcomeBtn_, &QPushButton::clicked, this, &TWizWelcome::WelcomeBtnClick);
    connect(closeBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpBtn, &QPushButton::clicked, this, &TWizWelcome::HelpBtnClick);
    // Connected only after the tabs and welcomeBtn_ exist. Adding the first tab already emits
    // currentChanged, and PageChanged would then use a button not yet made.
    connect(wizPages_, &QTabWidget::currentChanged, this, &TWizWelcome::PageChanged);
    ShowIndicators();
}

// Makes one page from its row in Pages and the rows of Buttons that carry its number, in table
// order. The sheet has no parent here; addTab takes it over. It also fills indicators_, indicUp_
// and indicDown_, so the pages must be built before ShowIndicators has anything to set.
QWidget* TWizWelcome::BuildPage(int page) {
    const TPageInfo& info = Pages.at(size_t(page));
    auto* sheet = new QWidget;
    // Trimming drops the blank in " Charts", so that page's object name is "ChartsPage".
    sheet->setObjectName(QString::fromLatin1(info.Tab).trimmed() + QStringLiteral("Page"));
    auto* layout = new QVBoxLayout(sheet);
    QLabel* title = PageHeading(info.Title ? info.Title : "");
    if (!info.Title) title->setText(WelcomeTitle());
    layout->addWidget(title);
    auto* text = new QLabel(QString::fromLatin1(info.Text), sheet);
    text->setWordWrap(true);
    layout->addWidget(text);
    const int minimum = fontMetrics().averageCharWidth() * 18;
    QGroupBox* group = nullptr;
    QGridLayout* grid = nullptr;
    int n = 0;
    for (const TButton& b : Buttons) {
        if (b.Page != page) continue;
        // n counts within one box and starts again with the next. Page 1 gets three boxes this
        // way, with 3, 3 and 6 buttons.
        if (!group || group->title() != QString::fromLatin1(b.Group)) {
            group = new QGroupBox(QString::fromLatin1(b.Group), sheet);
            grid = new QGridLayout(group);
            layout->addWidget(group);
            n = 0;
        }
        auto* button = new QPushButton(QString::fromLatin1(b.Caption), group);
        button->setObjectName(QString::fromLatin1(b.Name));
        button->setMinimumWidth(minimum);
        // Three buttons to a row: the sixth of a group has n = 5 and lands in row 1, column 2.
        grid->addWidget(button, n / 3, n % 3);
        ++n;
        if (b.TurnsPage)
            connect(button, &QPushButton::clicked, this, [this, r = b.Result] { TurnToPage(r); });
        else
            connect(button, &QPushButton::clicked, this,
                    [this, r = b.Result] { CloseWithAction(r); });
        // The range catches the five indicator codes 1301, 1302, 1303, 1309 and 1310 but not
        // Volume's 1312. They share one group, so n - 1 runs from 0 to 4; a sixth code in the
        // range would make at() throw.
        if (b.Result >= 1301 && b.Result <= 1310) indicators_.at(size_t(n - 1)) = button;
    }
    if (page == ChartsPage) {
        auto* scroll = new QHBoxLayout;
        indicUp_ = new QPushButton(QStringLiteral("Up"), sheet);
        indicUp_->setObjectName(QStringLiteral("IndicUpItem"));
        indicDown_ = new QPushButton(QStringLiteral("Down"), sheet);
        indicDown_->setObjectName(QStringLiteral("IndicDnItem"));
        scroll->addStretch(1);
        scroll->addWidget(indicUp_);
        scroll->addWidget(indicDown_);
        layout->addLayout(scroll);
        connect(indicUp_, &QPushButton::clicked, this, &TWizWelcome::IndicUpItemClick);
        connect(indicDown_, &QPushButton::clicked, this, &TWizWelcome::IndicDnItemClick);
    }
    layout->addStretch(1);
    return sheet;
}

// Qt can send further show events, for instance when a minimised window comes back. shown_ keeps
// those from running FormShow again and resetting the page and ActionCode in the middle of use.
void TWizWelcome::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (shown_) return;
    shown_ = true;
    FormShow();
}

void TWizWelcome::FormShow() {
    if (QWidget* main = ApplicationMainForm()) CentreOnMainForm(*main, *this);
    ActionCode = 0;
    // On while the wizard shows; only closing it may change the stored choice.
    MiscOper.ShowWelcome = true;
    TurnToPage(LastWelcomePage);
}

// Serves the page buttons, the Welcome button and the first showing. 0 to 7 turn to that page, a
// negative number goes to page 0, and 8 or more rejects the dialog without touching ActionCode.
void TWizWelcome::TurnToPage(int n) {
    if (n >= WelcomePageCount) {
        reject();
        return;
    }
    wizPages_->setCurrentIndex(n < 0 ? 0 : n);
    // setCurrentIndex emits nothing if the page is already current, as when a new wizard starts on
    // page 0, so the page's settings are made here directly. After a real change they are simply
    // made twice.
    PageChanged(wizPages_->currentIndex());
}

void TWizWelcome::PageChanged(int index) {
    setProperty("helpContext", Pages.at(size_t(index)).HelpContext);
    welcomeBtn_->setEnabled(index != 0);
}

// The code is stored before accept, because accept ends the dialog and its caller may read
// ActionCode straight afterwards.
void TWizWelcome::CloseWithAction(int code) {
    ActionCode = code;
    accept();
}

void TWizWelcome::WelcomeBtnClick() {
    TurnToPage(0);
}

void TWizWelcome::HelpBtnClick() {
    ShowHelpTopic(property("helpContext").toInt());
}

// Three of the five indicator buttons show at a time.
void TWizWelcome::ShowIndicators() {
    // The Up and Down handlers change IndicatorScroll without checking it; this brings it back
    // into range before it is used.
    IndicatorScroll = std::clamp(IndicatorScroll, 1, 3);
    // i + 1 is the button's number. With IndicatorScroll at 2, buttons 2, 3 and 4 show; at 3,
    // buttons 3, 4 and 5.
    for (int i = 0; i < 5; ++i)
        if (QPushButton* button = indicators_.at(size_t(i)))
            button->setVisible(IndicatorScroll <= i + 1 && i + 1 < IndicatorScroll + 3);
    if (!indicUp_) return;
    indicUp_->setEnabled(IndicatorScroll > 1);
    indicDown_->setEnabled(IndicatorScroll < 3);
    const QString hint = QStringLiteral("Click to show more indicators");
    // An empty text takes the hint away, so a button that can scroll no further does not offer
    // more.
    indicUp_->setToolTip(indicUp_->isEnabled() ? hint : QString());
    indicDown_->setToolTip(indicDown_->isEnabled() ? hint : QString());
}

// Up moves the window of three back towards the first indicator; ShowIndicators applies the new
// position.
void TWizWelcome::IndicUpItemClick() {
    --IndicatorScroll;
    ShowIndicators();
}

void TWizWelcome::IndicDnItemClick() {
    ++IndicatorScroll;
    ShowIndicators();
}

// accept, reject and the window's own close box all pass through here, so the tick and the current
// page are taken whichever way the wizard ends.
void TWizWelcome::done(int result) {
    const bool show = !dontShowBox_->isChecked();
    // FormShow has turned ShowWelcome on. An unticked box therefore changes nothing, while a
    // ticked one turns it off and marks that part of the settings as changed.
    if (show != MiscOper.ShowWelcome) {
        MiscOper.ShowWelcome = show;
        SetupFile.Changed[SetupPartOper] = true;
    }
    LastWelcomePage = wizPages_->currentIndex();
    QDialog::done(result);
}
