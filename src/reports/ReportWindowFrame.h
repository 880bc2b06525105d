#pragma once

// What every report window over an open file shares: one report control filling the window,
// the popup menu with the report commands and those of the file's kind, the commands of the
// main window it enables while active, its caption, settings, rebuild, printing and saving. A
// report window adds its build routine and its per-tag values.

#include <string>

#include <QWidget>

#include "FileKinds.h"
#include "MdiWindows.h"

class QAction;
class QMenu;
class TGeneralPopupMenu;
class TReportView;

// Makes a file kind's Entries and Reports menu for a window; the area of that kind installs it.
using TPortfolioPopupFactory = TGeneralPopupMenu* (*)(QWidget* owner);
// The area's command that specifies its active report.
using TSpecifyCommand = void (*)();

class TReportWindowFrame : public QWidget, public TWindowOperations {
    Q_OBJECT
public:
    // The form's name is the window's object name; the command switches know it by it.
    TReportWindowFrame(const char* formName, QWidget* parent);
    ~TReportWindowFrame() override;

    // The portfolio's menu merged into every report window's popup menu from now on; returns
    // the one installed before.
    static TPortfolioPopupFactory SetPortfolioPopupFactory(TPortfolioPopupFactory factory);
    // The same for the report windows over another kind of file, with the command their
    // specify item runs (the portfolio's unless set).
    static TPortfolioPopupFactory SetPopupFactory(int kind, TPortfolioPopupFactory factory);
    static void SetSpecifyCommand(int kind, TSpecifyCommand command);

    TReportView* Report() const { return report_; }
    QMenu* PopupMenu() const { return popupMenu_; }
    // The tag the portfolio switch finds the window by.
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }
    // The help topic of the window, and the one its specify-report command opens.
    int HelpContext() const { return helpContext_; }

    // Fills the cleared report control.
    virtual void BuildReport() = 0;
    // Clears the report, builds it again and shows it.
    void RebuildReport() override;
    // The title, ": " and the portfolio file's name with its modified and locked marks.
    void UpdateCaption() override;
    // The presentation settings into the report control.
    void ApplySettings();
    void RefreshLayout() override;
    // Prints (empty file name) or saves the report, headed with the date and the portfolio file
    // as the layout settings ask; returns the report control's status (0 done).
    int PrintOrSave(int separatorKind, const std::string& fileName, int copies) override;

protected:
    // What differs between the windows of the frame; set before FinishCreation.
    struct TFrameOptions {
        // The popup's specify item, and the main window's specify command while active.
        bool SpecifyItem = true;
        bool SpecifyCommand = true;
        // The popup offers smart scrolling (commas and scrolling otherwise follow the
        // presentation options only).
        bool SmartScrollingItem = false;
        // The file's Entries and Reports submenus and its open and save items.
        bool PortfolioItems = true;
        // The kind of file the report is over: its caption, identifier, menus and commands.
        int FileKind = KindPortfolio;
        // The file kind whose Reports and Entries menu help the window sets while active.
        int MenuKind = KindPortfolio;
        // The portfolio menu's entry that takes the short cut Ctrl+E.
        int ShortCutEntry = 0;
    };
    TFrameOptions& Options() { return options_; }

    // Sets the report's title and settings; the subclass then builds the report and calls
    // FinishCreation.
    void StartCreation(const std::string& title);
    // The popup menu, then the window maximised.
    void FinishCreation();
    void SetHelpContexts(int window, int specify);
    // What the printed and saved report names under its date.
    virtual std::string Identifier() const;
    virtual void FormActivate();
    void FormDeactivate();
    // The main window's active name: the security's name and code, or none.
    static void ShowActiveSecurity(int security);
    // Commas and smart scrolling again from the settings, with the popup's ticks.
    void ApplyCommasAndScrolling();

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QAction* AddItem(QMenu* menu, const char* name, const QString& caption,
                     const QKeySequence& shortCut = {});
    void CreatePopupMenu();
    // The merged Entries and Reports submenus and the file's open and save items.
    void AddPortfolioItems();
    void PopupShowCommasClick();
    void PopupSmartScrollingClick();
    void PopupSpecifyReportClick();

    std::string formName_;
    TReportView* report_;
    QMenu* popupMenu_ = nullptr;
    QAction* popupShowCommas_ = nullptr;
    QAction* popupSmartScrolling_ = nullptr;
    TFrameOptions options_;
    int tag_ = 0;
    int helpContext_ = 0;
    int specifyContext_ = 0;
};
