/*
 * Gives report windows their common frame: a report control, a popup menu and the link to the main
 * window's commands. A subclass sets its options, then calls StartCreation, its own BuildReport
 * and FinishCreation; the order matters because the caption uses the title and the menu is built
 * from the options. Afterwards activation and deactivation switch the print and specify commands.
 * Tables indexed by file kind and shared by the windows supply the Entries and Reports menus and
 * the specify commands.
 */
#include "ReportWindowFrame.h"

#include <array>
#include <utility>

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>

#include "FileKinds.h"
#include "GeneralPopupMenu.h"
#include "MainCommand.h"
#include "Globals.h"
#include "Portfolio.h"
#include "PresentationOptionsDialog.h"
#include "PresentationSettings.h"
#include "QtText.h"
#include "ReportView.h"
#include "SwitchServices.h"
#include "Win1252.h"

namespace {

// The specify-report command while no report window is active.
constexpr int NoSpecifyHelpContext = 4600;

// Indexed by file kind from 1, so entry 0 stays unused. A null entry means nothing is installed
// for that kind.
std::array<TPortfolioPopupFactory, KindCount + 1> PopupFactories{};
std::array<TSpecifyCommand, KindCount + 1> SpecifyCommands{};

bool ValidKind(int kind) {
    return kind >= 1 && kind <= KindCount;
}

// Offers a submenu only while it holds items.
class TEmptyMenuHider : public QObject {
public:
    // The menu is the parent, so this object ends with it. The first Update hides a menu that
    // starts empty, before any action event arrives.
    explicit TEmptyMenuHider(QMenu* menu) : QObject(menu), menu_(menu) {
        menu->installEventFilter(this);
        Update();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // An action being removed is still in the list: look once the change is done.
        if (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved)
            QMetaObject::invokeMethod(this, &TEmptyMenuHider::Update, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    void Update() { menu_->menuAction()->setVisible(!menu_->actions().isEmpty()); }
    QMenu* menu_;
};

void HideWhileEmpty(QMenu* menu) {
    new TEmptyMenuHider(menu);
}

} // namespace

// A closed window deletes itself, so a pointer to it must not be used after the close. As focus
// proxy, the report receives the focus given to the window.
TReportWindowFrame::TReportWindowFrame(const char* formName, QWidget* parent)
    : QWidget(parent), formName_(formName), report_(new TReportView(this)) {
    setObjectName(formName);
    setAttribute(Qt::WA_DeleteOnClose);
    // Smaller than this and the report has no room to show anything.
    setMinimumSize(100, 100);
    resize(435, 300);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(report_);
    setFocusProxy(report_);
}

TReportWindowFrame::~TReportWindowFrame() {
    GenSwitch().DisableReportCommands(formName_);
}

// Has to come before BuildReport, as UpdateCaption takes its text from the report's title. The
// comma and scrolling state set here is also what the popup's ticks start from.
void TReportWindowFrame::StartCreation(const std::string& title) {
    report_->Title = title;
    report_->ShowCommas = ReportMargins.ShowCommas;
    report_->ChangeSmartScroll(MiscPres.Scroll);
    ApplySettings();
}

void TReportWindowFrame::FinishCreation() {
    CreatePopupMenu();
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TReportWindowFrame::SetHelpContexts(int window, int specify) {
    helpContext_ = window;
    specifyContext_ = specify;
    // F1 in the main window opens the page of the window in front.
    setProperty("helpContext", window);
}

QAction* TReportWindowFrame::AddItem(QMenu* menu, const char* name, const QString& caption,
                                     const QKeySequence& shortCut) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    // Adding the action to the window lets the short cut work while the menu is closed. The
    // context limits it to the window holding the focus, so with two reports open Ctrl+F4 closes
    // just the one in use.
    if (!shortCut.isEmpty()) {
        item->setShortcut(shortCut);
        item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(item);
    }
    return item;
}

void TReportWindowFrame::CreatePopupMenu() {
    popupMenu_ = new QMenu(this);
    popupMenu_->setObjectName("PopupMenu");
    QMenu* m = popupMenu_;
    // The main window's File and Reports commands carry these short cuts out; the items only
    // show them, for two owners of one short cut would leave it doing nothing.
    QAction* print = AddItem(m, "PopupPrint", "&Print...");
    print->setShortcut(QKeySequence("Ctrl+P"));
    connect(print, &QAction::triggered, this, [] { GenSwitch().PrintActiveWindow(); });
    QAction* save = AddItem(m, "PopupSaveReport", "Sa&ve report to file...");
    save->setShortcut(QKeySequence("Ctrl+F"));
    connect(save, &QAction::triggered, this, [] { RunMainCommand("Reports_SaveToFile"); });
    QAction* specify = AddItem(m, "PopupSpecifyReport", "Specif&y report...");
    specify->setShortcut(QKeySequence("Ctrl+Y"));
    specify->setEnabled(options_.SpecifyItem);
    connect(specify, &QAction::triggered, this, &TReportWindowFrame::PopupSpecifyReportClick);

    QMenu* options = m->addMenu("&Options");
    options->setObjectName("PopupOptions");
    // Commas and smart scrolling follow the presentation options only.
    popupShowCommas_ = AddItem(options, "PopupShowCommas", "Show &commas");
    popupShowCommas_->setCheckable(true);
    popupShowCommas_->setChecked(report_->ShowCommas);
    popupShowCommas_->setVisible(false);
    connect(popupShowCommas_, &QAction::triggered, this, &TReportWindowFrame::PopupShowCommasClick);
    popupSmartScrolling_ = AddItem(options, "PopupSmartScrolling", "Smart &scrolling");
    popupSmartScrolling_->setCheckable(true);
    popupSmartScrolling_->setChecked(report_->SmartScroll());
    popupSmartScrolling_->setVisible(options_.SmartScrollingItem);
    connect(popupSmartScrolling_, &QAction::triggered, this,
            &TReportWindowFrame::PopupSmartScrollingClick);
    connect(AddItem(options, "PopupFont", "Report &font"), &QAction::triggered, this,
            [] { GenSwitch().ShowPresentationOptions(PresPageReportFonts); });
    connect(AddItem(options, "PopupLayout", "Report &layout"), &QAction::triggered, this,
            [] { GenSwitch().ShowPresentationOptions(PresPageReportLayout); });

    if (options_.PortfolioItems) AddPortfolioItems();
    connect(AddItem(m, "PopupClose", "&Close window", QKeySequence("Ctrl+F4")), &QAction::triggered,
            this, &QWidget::close);
}

TPortfolioPopupFactory
TReportWindowFrame::SetPortfolioPopupFactory(TPortfolioPopupFactory factory) {
    return SetPopupFactory(KindPortfolio, factory);
}

// An invalid kind changes nothing and returns null, as does a kind that had no factory. The table
// is read when a popup menu is built, so windows already open keep their menus.
TPortfolioPopupFactory TReportWindowFrame::SetPopupFactory(int kind,
                                                           TPortfolioPopupFactory factory) {
    if (!ValidKind(kind)) return nullptr;
    return std::exchange(PopupFactories[static_cast<size_t>(kind)], factory);
}

void TReportWindowFrame::SetSpecifyCommand(int kind, TSpecifyCommand command) {
    if (ValidKind(kind)) SpecifyCommands[static_cast<size_t>(kind)] = command;
}

// The command is looked up at each click, so one installed later also serves windows already open.
void TReportWindowFrame::PopupSpecifyReportClick() {
    const int kind = options_.FileKind;
    TSpecifyCommand command =
        ValidKind(kind) ? SpecifyCommands[static_cast<size_t>(kind)] : nullptr;
    if (command)
        command();
    else
        PortSwitch().SpecifyActiveReport();
}

void TReportWindowFrame::AddPortfolioItems() {
    QMenu* m = popupMenu_;
    m->addSeparator();
    AddItem(m, "DummyItem", "Dummy")->setVisible(false);
    // The file's own Entries and Reports menus take their places here; without them the
    // places stay empty and are not offered.
    const int kind = options_.FileKind;
    const QString kindName = QString::fromLatin1(KindsTable.FolderName[static_cast<size_t>(kind)]);
    TPortfolioPopupFactory factory =
        ValidKind(kind) ? PopupFactories[static_cast<size_t>(kind)] : nullptr;
    if (factory) {
        TGeneralPopupMenu* portfolio = factory(this);
        portfolio->setObjectName(kind == KindCompanies ? QStringLiteral("CompPopupMenu")
                                                       : kindName + "PopupMenu");
        // Ctrl+E goes to the entry chosen in the window's options; the action is added to the
        // window for the same reason as in AddItem.
        portfolio->SetEntryShortCut(options_.ShortCutEntry, "Ctrl+E");
        QAction* entry = portfolio->Item(options_.ShortCutEntry);
        entry->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(entry);
        m->addMenu(portfolio->Entries);
        m->addMenu(portfolio->Reports);
    } else {
        // An action added to either submenu later makes it appear, and removing the last one hides
        // it again.
        for (const auto& [name, caption] :
             {std::pair("PopupEntries", "&Entries"), std::pair("PopupReports", "&Reports")}) {
            QMenu* sub = m->addMenu(caption);
            sub->setObjectName(name);
            HideWhileEmpty(sub);
        }
    }
    m->addSeparator();
    // The handlers copy the kind, since they run after this method has returned.
    connect(AddItem(m, "PopupOpenFile", "Open " + kindName + " &file", QKeySequence("Ctrl+O")),
            &QAction::triggered, this, [kind] { GenSwitch().OpenFileDialog(kind); });
    connect(AddItem(m, "PopupSaveFile", "&Save " + kindName + " file", QKeySequence("Ctrl+S")),
            &QAction::triggered, this, [kind] { GenSwitch().SaveCommand(kind); });
}

void TReportWindowFrame::RebuildReport() {
    report_->ClearReport();
    BuildReport();
    report_->LayoutAndPaint();
}

void TReportWindowFrame::UpdateCaption() {
    setWindowTitle(QString::fromStdString(MakeCaption(options_.FileKind, report_->Title)));
}

void TReportWindowFrame::ApplySettings() {
    report_->ApplyPresentationOptions();
}

// Only settings and layout are redone; the content stays as built, so changed data needs
// RebuildReport instead.
void TReportWindowFrame::RefreshLayout() {
    ApplySettings();
    report_->LayoutAndPaint();
}

std::string TReportWindowFrame::Identifier() const {
    const int kind = options_.FileKind;
    // The description is cut at 24 characters: one of 30 loses its last 6, a shorter one stays
    // whole.
    return FileNameText(ShownFileName(kind)) + ": " + FileDescription[kind].substr(0, 24);
}

// The header flags are read from the settings at each call, so a change to them reaches the next
// printing without a rebuild.
int TReportWindowFrame::PrintOrSave(int separatorKind, const std::string& fileName, int copies) {
    report_->ShowDateToday = ReportMargins.DateHeader;
    report_->ShowIdentifier = ReportMargins.FileHeader;
    report_->Identifier = Identifier();
    return report_->PrintOrSave(separatorKind, fileName, copies);
}

bool TReportWindowFrame::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) FormActivate();
    if (event->type() == QEvent::WindowDeactivate) FormDeactivate();
    return QWidget::event(event);
}

// The active name is cleared first so that one set earlier does not stay; an override can set its
// own afterwards with ShowActiveSecurity.
void TReportWindowFrame::FormActivate() {
    GenSwitch().ClearActiveName();
    GenSwitch().SetMenuHelpContexts(options_.MenuKind);
    GenSwitch().EnablePrintCommands(true);
    if (options_.SpecifyCommand) GenSwitch().EnableSpecifyCommand(true, specifyContext_);
}

// A window without the specify command leaves that command alone, as activation did not enable it.
// An index window keeps its own help topic on the disabled command, while the others go back to
// 4600.
void TReportWindowFrame::FormDeactivate() {
    GenSwitch().EnablePrintCommands(false);
    if (options_.SpecifyCommand)
        GenSwitch().EnableSpecifyCommand(
            false, options_.MenuKind == KindIndex ? specifyContext_ : NoSpecifyHelpContext);
}

// Numbers count from 1; 0, a negative number or one the table finds invalid clears the name. The
// sign is tested first, so a negative number never reaches the cast to an unsigned index.
void TReportWindowFrame::ShowActiveSecurity(int security) {
    const TSecurities& secs = *CurrentPortfolio.Securities;
    if (security > 0 && secs.Valid(security)) {
        const TSecurityRec& rec = secs.Records[static_cast<size_t>(security)];
        GenSwitch().SetActiveName(rec.Name.Str(), rec.Code.Str(), KindPortfolio);
    } else {
        GenSwitch().ClearActiveName();
    }
}

void TReportWindowFrame::ApplyCommasAndScrolling() {
    report_->ShowCommas = ReportMargins.ShowCommas;
    report_->ChangeSmartScroll(MiscPres.Scroll);
    // Both items are null until FinishCreation has built the menu. setChecked does not emit
    // triggered, so the click handlers do not run and no rebuild starts from here.
    if (popupShowCommas_) popupShowCommas_->setChecked(report_->ShowCommas);
    if (popupSmartScrolling_) popupSmartScrolling_->setChecked(report_->SmartScroll());
}

// QWidget's handler is not called, so the event stays accepted and a key the report does not use
// goes no further.
void TReportWindowFrame::keyPressEvent(QKeyEvent* event) {
    report_->ScrollByKey(event->key(), event->modifiers());
}

// The menu is null until FinishCreation, so a subclass must have called that before the window can
// be clicked.
void TReportWindowFrame::contextMenuEvent(QContextMenuEvent* event) {
    popupMenu_->exec(event->globalPos());
}

// The tick has already changed when triggered arrives, so isChecked gives the new state. It holds
// for this window until ApplyCommasAndScrolling reads the settings again.
void TReportWindowFrame::PopupShowCommasClick() {
    report_->ShowCommas = popupShowCommas_->isChecked();
    RebuildReport();
}

// Unlike the commas, scrolling leaves the content alone, so no rebuild follows.
void TReportWindowFrame::PopupSmartScrollingClick() {
    report_->ChangeSmartScroll(popupSmartScrolling_->isChecked());
}
