// The status bar of the main window: hints, row read-outs, the active name and the balance.

#include "MainWindow.h"

#include <cmath>

#include <QLabel>
#include <QAction>
#include <QMenu>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "CompanySwitch.h"
#include "FileKinds.h"
#include "PortfolioSwitch.h"
#include "PriceDataList.h"
#include "GeneralSwitch.h"
#include "Globals.h"
#include "QtText.h"

namespace {

constexpr int PanelCount = 7;
// Limits the balance text as well as the active name, since both are shown in panel 5.
constexpr int ActiveNameMax = 24;
constexpr int CodeMax = 16;
constexpr int ReadOutPadding = 8; // pixels at 96 dots per inch around a read-out's text

// Turns a size meant for 96 dots per inch into pixels of the widget's screen, rounded to the
// nearest: 90 stays 90 at 96 dots and becomes 135 at 144.
int Scaled(const QWidget* widget, int pixels) {
    return static_cast<int>(std::lround(pixels * widget->logicalDpiX() / 96.0));
}

// Row 3 of 20 with a maximum of 100 reads "3:20[100]". A maximum of 0 or less means that there is
// none to show, and the text is "3:20".
std::string RowText(int row, int count, int maximum) {
    std::string text = std::to_string(row) + ":" + std::to_string(count);
    if (maximum > 0) text += "[" + std::to_string(maximum) + "]";
    return text;
}

std::string RowHint(int row, int count, int maximum) {
    std::string hint =
        "Current row is " + std::to_string(row) + "; No. of entries is " + std::to_string(count);
    if (maximum > 0) hint += "; Max entries is " + std::to_string(maximum);
    return hint;
}

} // namespace

// The panels are added from left to right, so the order of the loop is the order on the bar. The
// mode and read-out methods rely on the panels, the chart buttons and the active-name button made
// here, so this has to run before them.
void TMainForm::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar");
    bar->setSizeGripEnabled(true);
    for (int n = 0; n < PanelCount; ++n) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QString("StatusPanel%1").arg(n));
        panel->setTextFormat(Qt::PlainText);
        if (n == 1 || n == 2) panel->setAlignment(Qt::AlignCenter);
        if (n == 2) panel->setTextInteractionFlags(Qt::NoTextInteraction);
        statusPanels_[static_cast<size_t>(n)] = panel;
        if (n == 0) {
            // Panel 0 is the only one with a stretch factor and takes the width that the others
            // leave. It is also the only one not added as permanent, so a temporary message of the
            // status bar covers the hint and not the read-outs.
            bar->addWidget(panel, 1);
        } else {
            if (n == 3) bar->addPermanentWidget(CreateChartButtons(bar));
            if (n == 4) bar->addPermanentWidget(CreateActiveNameButton(bar));
            bar->addPermanentWidget(panel);
        }
    }
    StatusPanel(3)->hide(); // the chart buttons stand in its place
    StatusPanel(4)->hide(); // the active-name button stands in its place
    StatusPanel(6)->hide(); // the stop/go light, hidden
    StatusPanel(0)->setToolTip("Point at a button or box and a hint will appear here");
}

// Builds the chart tool bar and connects it to the company switch. It stays hidden until
// SetStatusBarMode asks for chart buttons.
QToolBar* TMainForm::CreateChartButtons(QWidget* parent) {
    chartButtons_ = new QToolBar(parent);
    chartButtons_->setObjectName("ChartButtons");
    // Six small picture buttons share the panel's width.
    const int small = style()->pixelMetric(QStyle::PM_SmallIconSize);
    chartButtons_->setIconSize(QSize(small, small));
    const struct {
        const char* name;
        const char* hint;
    } buttons[] = {{"PrevFile", "Plot chart for first name in previous file"},
                   {"PrevName", "Plot chart for previous name"},
                   {"NextName", "Plot chart for next name"},
                   {"NextFile", "Plot chart for first name in next file"},
                   {"Pause", "Pause AutoPlot"},
                   {"AutoPlot", "AutoPlot: Plot chart for next name after 15 seconds"}};
    for (const auto& b : buttons) {
        QAction* item = chartButtons_->addAction(b.name);
        item->setObjectName(b.name);
        item->setToolTip(b.hint);
        item->setStatusTip(b.hint);
    }
    // Searching from the main window works at this point because the new tool bar already hangs
    // below it through its parent, the status bar.
    QAction* pause = findChild<QAction*>("Pause");
    QAction* autoPlot = findChild<QAction*>("AutoPlot");
    pause->setCheckable(true);
    autoPlot->setCheckable(true);
    TCompSwitch& comp = TCompSwitch::Instance();
    // Moving to another file pauses the AutoPlot for the move.
    const auto acrossFiles = [pause](void (TCompSwitch::*move)()) {
        // Both values are captured by copy, since the lambda runs long after this function has
        // returned.
        return [pause, move] {
            // An AutoPlot that is already paused is left alone, so it is still paused after the
            // move. Otherwise the first trigger() pauses the chart and the second lets it go on.
            // trigger() is used rather than setChecked(), because only trigger() runs the handler
            // that calls PauseActiveChart.
            const bool paused = pause->isChecked();
            if (!paused) pause->trigger();
            (TCompSwitch::Instance().*move)();
            if (!paused) pause->trigger();
        };
    };
    connect(findChild<QAction*>("PrevFile"), &QAction::triggered, this,
            acrossFiles(&TCompSwitch::ChartPreviousFile));
    connect(findChild<QAction*>("NextFile"), &QAction::triggered, this,
            acrossFiles(&TCompSwitch::ChartNextFile));
    connect(findChild<QAction*>("PrevName"), &QAction::triggered, this,
            [&comp] { comp.ChartPreviousName(); });
    connect(findChild<QAction*>("NextName"), &QAction::triggered, this,
            [&comp] { comp.ChartNextName(); });
    // The signal arrives after the button has changed state, so isChecked() is the new state.
    // Pause cannot stay down without AutoPlot: it is released first and the chart is told false.
    // setChecked() does not emit triggered, so the handler does not call itself.
    connect(pause, &QAction::triggered, this, [pause, autoPlot, &comp] {
        if (!autoPlot->isChecked()) pause->setChecked(false);
        comp.PauseActiveChart(pause->isChecked());
    });
    // Listens to triggered, not toggled: code that only sets the check mark does not start or stop
    // the AutoPlot through here.
    connect(autoPlot, &QAction::triggered, this,
            [autoPlot, &comp] { comp.SetActiveAutoPlot(autoPlot->isChecked()); });
    chartButtons_->hide();
    return chartButtons_;
}

QToolButton* TMainForm::CreateActiveNameButton(QWidget* parent) {
    activeNameButton_ = new QToolButton(parent);
    activeNameButton_->setObjectName("ActiveNameButton");
    activeNameButton_->setArrowType(Qt::UpArrow);
    // The button has no command of its own, so a press opens the menu at once.
    activeNameButton_->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(activeNameButton_);
    menu->setObjectName("ActiveNameMenu");
    // The menu's lambdas refer to the objects returned here, not to these local names, and so can
    // be used after the function ends.
    TPortSwitch& port = TPortSwitch::Instance();
    TCompSwitch& comp = TCompSwitch::Instance();
    // The notes entry reads CurrentSecurity when it is chosen, so the menu need not be rebuilt
    // when the active name changes.
    const struct {
        const char* name;
        const char* caption;
        const char* hint;
        std::function<void()> action;
    } items[] = {
        {"ActiveName_Security", "Edit Portfolio &security",
         "Edit active security name in Portfolio", [&port] { port.ActiveNameSecurities(); }},
        {"ActiveName_Transactions", "&Transactions report",
         "Show report of transactions for active security name",
         [&port] { port.ActiveNameTransactions(); }},
        {"ActiveName_Dividends", "&Dividends report",
         "Show report of dividends for active security name",
         [&port] { port.ActiveNameDividends(); }},
        {"ActiveName_Prices", "Edit Company &prices", "Edit Company prices for the active name",
         [&comp] { comp.EditActiveNamePrices(); }},
        {"ActiveName_Name", "Edit Company n&ame", "Edit Company name for the active name",
         [&comp] { comp.EditActiveNameNames(); }},
        {"ActiveName_Chart", "Plot price &chart", "Plot price chart for active name",
         [&comp] { comp.PlotCurrentSecurity(); }},
        {"ActiveName_Watch", "Add to &Watch file", "Add active name to Watch file",
         [&comp] { comp.AddToWatchFile(); }},
        {"ActiveName_Search", "&Search Portfolios for name",
         "Show all Portfolio which contain this name",
         [] { TGenSwitch::Instance().ShowWatchDog(4); }},
        {"ActiveName_Notes", "Open &Notes file", "Open Notes file for the active name",
         [] { TGenSwitch::Instance().OpenNotesFile(CurrentSecurity.Name, CurrentSecurity.Code); }},
        {"ActiveName_Web", "Open W&eb page",
         "Open Web pages dialog to select web page for active name",
         [&comp] { comp.OpenWebPage(); }},
    };
    for (const auto& i : items) {
        QAction* item = menu->addAction(i.caption);
        item->setObjectName(i.name);
        item->setStatusTip(i.hint);
        connect(item, &QAction::triggered, this, i.action);
    }
    activeNameButton_->setMenu(menu);
    // Stays disabled until EnableActiveNameCommands gets a level above 0.
    activeNameButton_->setEnabled(false);
    return activeNameButton_;
}

// The widths are given for 96 dots per inch. A panel2 of 0 hides the second read-out.
void TMainForm::SetStatusBarMode(int panel1, int panel2, bool chart) {
    // Setting the width afresh also drops any widening that FitReadOut made in the previous mode.
    StatusPanel(1)->setFixedWidth(Scaled(this, panel1));
    StatusPanel(2)->setFixedWidth(Scaled(this, panel2));
    // Has to come before the fitting, because FitReadOut passes over a hidden panel. The text
    // already shown is then measured against the new width.
    StatusPanel(2)->setVisible(panel2 > 0);
    FitReadOut(1);
    FitReadOut(2);
    chartButtons_->setVisible(chart);
    activeNameButton_->setFixedWidth(Scaled(this, 25));
    LayoutStatusBar();
}

void TMainForm::StatusBarNormalMode() {
    SetStatusBarMode(90, 90, false);
}

// The narrow first panel leaves room for the chart buttons, and the second read-out is hidden.
void TMainForm::StatusBarChartMode() {
    SetStatusBarMode(51, 0, true);
}

// Like the chart mode, but with a first panel more than twice as wide for longer text.
void TMainForm::StatusBarReadoutMode() {
    SetStatusBarMode(110, 0, true);
}

// The hints are matched by position: hints[0] goes to PrevFile and hints[5] to AutoPlot. The names
// have to keep this order and number.
void TMainForm::SetChartButtonHints(const std::array<std::string, 6>& hints) {
    const char* const names[] = {"PrevFile", "PrevName", "NextName",
                                 "NextFile", "Pause",    "AutoPlot"};
    for (size_t i = 0; i < hints.size(); ++i)
        if (QAction* item = findChild<QAction*>(names[i])) {
            item->setToolTip(ToQString(hints[i]));
            item->setStatusTip(ToQString(hints[i]));
        }
}

// Only level 0 disables the commands; 1 and 2 have the same effect here. CurrentSecurity must be
// filled before the call, because the tool tip takes the name from it.
void TMainForm::EnableActiveNameCommands(int level) {
    // Each name may belong to a menu or to an action, so both are looked for and whichever exists
    // is set.
    for (const char* name : {"Charts_ActiveName", "Charts_ActiveNameChart"}) {
        if (auto* menu = findChild<QMenu*>(name)) menu->setEnabled(level > 0);
        if (auto* item = findChild<QAction*>(name)) item->setEnabled(level > 0);
    }
    activeNameButton_->setEnabled(level > 0);
    activeNameButton_->setToolTip(
        level > 0 ? ToQString("Actions for active name [" + CurrentSecurity.Name + "]")
                  : QString());
}

void TMainForm::EnableNotesAndMiniChart() {
    const bool named = !CurrentSecurity.Name.empty();
    for (const char* name : {"File_NotesActiveName", "Left_Notes", "Single_Notes"})
        if (QAction* item = findChild<QAction*>(name)) item->setEnabled(named);
    QAction* mini = findChild<QAction*>("Charts_MiniChart");
    // A chart that is switched on keeps its command enabled even without a name, as it could not
    // be switched off otherwise.
    mini->setEnabled(mini->isChecked() || named);
}

void TMainForm::SetQuickChartChecked(bool state) {
    QAction* mini = findChild<QAction*>("Charts_MiniChart");
    mini->setChecked(state);
    // The same rule as in EnableNotesAndMiniChart, so the command does not end up checked and
    // disabled.
    mini->setEnabled(state || !CurrentSecurity.Name.empty());
}

// Panel 5 takes a fixed share of the window, 110 parts in 640, scaled to the screen. At 96 dots
// per inch a window 640 wide gives 110 pixels and one 1280 wide gives 220.
void TMainForm::LayoutStatusBar() {
    StatusPanel(5)->setFixedWidth(
        static_cast<int>(std::lround(logicalDpiX() * (width() * 110.0 / 640.0) / 96.0)));
}

// A centred read-out wider than its panel would lose both ends ("-1.4 % pa" read "1.4 % p"):
// the panel widens to its text, and keeps that width until the bar's mode changes.
void TMainForm::FitReadOut(int n) {
    QLabel* panel = StatusPanel(n);
    // An empty or hidden panel has nothing to lose; SetStatusBarMode measures again when it shows
    // the panel.
    if (panel->text().isEmpty() || panel->isHidden()) return;
    const int wanted =
        panel->fontMetrics().horizontalAdvance(panel->text()) + Scaled(this, ReadOutPadding);
    // setFixedWidth sets the minimum and maximum alike, so maximumWidth() is the present width. In
    // chart mode at 96 dots, a text of 50 pixels wants 58 and widens the 51 pixel panel. A shorter
    // text afterwards does not shrink it, which keeps the bar from jumping.
    if (wanted > panel->maximumWidth()) panel->setFixedWidth(wanted);
}

// The text has to be set before the fitting, which measures what the label holds.
void TMainForm::ShowReadOut(int n, const std::string& text, const std::string& hint) {
    StatusPanel(n)->setText(ToQString(text));
    StatusPanel(n)->setToolTip(ToQString(hint));
    FitReadOut(n);
}

void TMainForm::ShowRowStatus(int row, int count, int maximum) {
    // A negative row, as for no selection, is shown as row 0.
    if (row < 0) row = 0;
    ShowReadOut(1, RowText(row, count, maximum), RowHint(row, count, maximum));
}

void TMainForm::ShowSecondRowStatus(int row, int count, int maximum) {
    // A maximum of -9999 is a signal, not a limit: row and count are then the numbers of
    // transactions and dividends. With 12 and 3 the panel reads "12:3", and only the hint tells
    // the two cases apart.
    if (maximum == -9999) {
        ShowReadOut(2, std::to_string(row) + ":" + std::to_string(count),
                    "No. of transactions is " + std::to_string(row) + "; No. of dividends is " +
                        std::to_string(count));
        return;
    }
    if (row < 0) row = 0;
    ShowReadOut(2, RowText(row, count, maximum), RowHint(row, count, maximum));
}

// Shares panel 1 with ShowRowStatus, so whichever is called last is what the user sees.
void TMainForm::ShowStatusText(const std::string& text, const std::string& hint) {
    ShowReadOut(1, text, hint);
}

// Writes over the active name in panel 5 without changing CurrentSecurity. SetActiveName puts a
// name back there only when it differs from the one before.
void TMainForm::ShowBalanceText(const std::string& text) {
    StatusPanel(5)->setText(ToQString(text.substr(0, ActiveNameMax)));
    StatusPanel(5)->setToolTip("Balance after highlighted entry");
}

// Only text and hints go; the panels keep their widths until the next mode is set.
void TMainForm::ClearRowStatus() {
    for (int n : {1, 2}) {
        StatusPanel(n)->clear();
        StatusPanel(n)->setToolTip({});
    }
}

// Makes a name the one that the active-name commands work on, then brings the panel, the quick
// chart and the commands into line with it. CurrentSecurity is filled first, because all of these
// read it.
void TMainForm::SetActiveName(const std::string& name, int sourceKind, const std::string& code) {
    // Has to be copied before the record is cleared, since the comparison below decides whether
    // the panel and chart are renewed.
    const std::string old = CurrentSecurity.Name;
    ClearSecurityID(CurrentSecurity);
    // The name ends at the first tab: "Acme\tB" gives "Acme". Without a tab, find() returns npos
    // and the whole text is taken. The length limit is applied after that cut.
    CurrentSecurity.Name = name.substr(0, name.find('\t')).substr(0, ActiveNameMax);
    CurrentSecurity.Code = code.substr(0, CodeMax);
    // For source kinds 1 and 2 the file the name came from is noted too, each in its own field.
    // Other kinds note no file.
    if (sourceKind == 1) CurrentSecurity.Text3 = FileShortName[1];
    if (sourceKind == 2) CurrentSecurity.Text4 = FileShortName[2];
    // The panel shows names as they are: a plain-text label needs no doubled "&".
    if (CurrentSecurity.Name != old) {
        // Selecting the same name again skips this part, which avoids drawing the quick chart anew
        // for nothing.
        StatusPanel(5)->setText(ToQString(CurrentSecurity.Name));
        if (!CurrentSecurity.Name.empty())
            StatusPanel(5)->setToolTip(ToQString("Active name: " + CurrentSecurity.Name + " [" +
                                                 CurrentSecurity.Code + "]"));
        if (findChild<QAction*>("Charts_MiniChart")->isChecked())
            TCompSwitch::Instance().UpdateQuickChart();
    }
    EnableNotesAndMiniChart();
    // The level is 0 without a name, 1 for a name that the index finds in no companies file, and 2
    // for one that it does find.
    int level = 0;
    if (!CurrentSecurity.Name.empty())
        level = CompanyNameIndex.FileOfSecurity(CurrentSecurity.Name, CurrentSecurity.Code).empty()
                    ? 1
                    : 2;
    EnableActiveNameCommands(level);
}

// The record is cleared before the two enabling calls, because EnableNotesAndMiniChart looks at
// the name in it. Going back to normal mode also hides the chart buttons and undoes widened
// read-outs.
void TMainForm::ClearActiveName() {
    ClearRowStatus();
    ClearSecurityID(CurrentSecurity);
    StatusPanel(5)->clear();
    StatusPanel(5)->setToolTip({});
    EnableNotesAndMiniChart();
    EnableActiveNameCommands(0);
    StatusBarNormalMode();
}

// ---- File names and marks ----

namespace {

std::string KindName(int kind) {
    return KindsTable.FolderName[static_cast<size_t>(kind)];
}

// An open file gives its shown name and description, with "-" for an empty description.
QString FileHint(int kind) {
    const auto k = static_cast<size_t>(kind);
    if (!FileOpen[k]) return ToQString("No " + KindName(kind) + " file loaded");
    return PathToQString(ShownFileName(kind)) + ": " +
           ToQString(FileDescription[k].empty() ? "-" : FileDescription[k]);
}

// The names are patterns whose %1 is replaced by the kind, so one function serves both the name
// labels and the file bar. A label that does not exist is passed over. A closed file shows neither
// mark, whatever its saved and locked flags say.
void ShowMarks(const QObject* form, const QString& plusName, const QString& lockedName, int kind) {
    const auto k = static_cast<size_t>(kind);
    if (auto* plus = form->findChild<QLabel*>(plusName.arg(kind)))
        plus->setVisible(FileOpen[k] && !FileSaved[k]);
    if (auto* locked = form->findChild<QLabel*>(lockedName.arg(kind)))
        locked->setVisible(FileOpen[k] && FileLocked[k]);
}

} // namespace

void TMainForm::ShowFileBarPanel(int kind) {
    const auto k = static_cast<size_t>(kind);
    auto* name = findChild<QLabel*>(QString("FileBarName%1").arg(kind));
    // A kind without a panel in the file bar is no error; there is nothing to update.
    if (!name) return;
    name->setText(FileOpen[k] ? " " + PathToQString(ShownFileName(kind)) : QString(" -"));
    name->setToolTip(FileHint(kind));
    ShowMarks(this, "FileBarPlus%1", "FileBarLocked%1", kind);
}

void TMainForm::ShowFileNames(int kind) {
    if (kind < KindPortfolio || kind > KindClub) return;
    ShowFileBarPanel(kind);
    // Kinds after KindBank appear in the file bar only. Those up to KindBank also have name labels
    // and go on below.
    if (kind > KindBank) return;
    const auto k = static_cast<size_t>(kind);
    if (kind == KindBank) {
        auto* label = findChild<QLabel*>(QString("NameLabel%1").arg(kind));
        label->setText(ToQString(KindName(kind)));
        label->setToolTip("Current Bank file");
    }
    // This changes the shared table and not just the label: after the call, other code also reads
    // "-" as the short name of a kind with no open file.
    if (!FileOpen[k]) FileShortName[k] = "-";
    auto* name = findChild<QLabel*>(QString("NameFile%1").arg(kind));
    name->setText(" " + PathToQString(FileOpen[k] ? ShownFileName(kind) : FileShortName[k]));
    name->setToolTip(FileHint(kind));
    ShowMarks(this, "NamePlus%1", "NameLocked%1", kind);
    // Comes last, when the labels and the short name are already up to date.
    TGenSwitch::Instance().ResetKindWindows(kind);
}

// Renews only the marks, for both sets of labels. Unlike ShowFileNames it leaves the names alone
// and does not reset the windows of the kind.
void TMainForm::ShowModifiedMarks() {
    for (int kind = KindPortfolio; kind <= KindBank; ++kind) {
        ShowMarks(this, "NamePlus%1", "NameLocked%1", kind);
        ShowMarks(this, "FileBarPlus%1", "FileBarLocked%1", kind);
    }
}

// Shows or hides the lock marks as told, without asking FileOpen or FileLocked. The next ShowMarks
// for the kind sets them from those flags again.
void TMainForm::ShowLockedMarks(bool visible, int kind) {
    if (kind < KindPortfolio || kind > KindBank) return;
    for (const char* name : {"NameLocked%1", "FileBarLocked%1"})
        if (auto* locked = findChild<QLabel*>(QString(name).arg(kind))) locked->setVisible(visible);
}

void TMainForm::SetStopGoLight(bool on) {
    // The light is a hidden panel: its colour is kept for whoever shows it.
    stopGoOn_ = on;
    StatusPanel(6)->setProperty("stopGo", on);
    StatusPanel(6)->repaint();
}

void TMainForm::AppHint(const QWidget* pointedAt) {
    // Pointing at nothing leaves the last hint in place, and its connection too.
    if (!pointedAt) return;
    QString hint = pointedAt->toolTip();
    // Ends the following of the button pointed at before, so that only one action at a time can
    // write to the panel.
    disconnect(hintFollow_);
    if (const auto* button = qobject_cast<const QToolButton*>(pointedAt))
        if (QAction* action = button->defaultAction()) {
            hint = action->toolTip();
            // A command whose hint tells its state (Invert, Log/Lin) changes it when it is used:
            // the hint shown follows, as long as the panel still shows it.
            hintFollow_ = connect(action, &QAction::changed, this, [this, action, hint]() mutable {
                // The lambda keeps its own copy of the hint it last wrote. If the panel holds
                // other text by now, something else has taken it over and it is left alone.
                if (StatusPanel(0)->text() != hint) return;
                // The copy is renewed along with the panel; otherwise the comparison would fail at
                // the second change and the hint would stop following.
                hint = action->toolTip();
                StatusPanel(0)->setText(hint);
            });
        }
    StatusPanel(0)->setText(hint);
}
