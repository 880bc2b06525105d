/*
 * Checks the popup menus of portfolios, banks and companies: where their entry and report submenus
 * are placed, which captions these hold, and what a triggered item runs. Captions flattens a
 * submenu into strings so that order and separators are compared in one go; the last test triggers
 * items by number and watches a counter and a modal dialog.
 */
#include <gtest/gtest.h>

#include <QAction>

#include "BankPopupMenu.h"
#include "CompanyPopupMenu.h"
#include "MdiWindows.h"
#include "ModalDialogs.h"
#include "PerformanceReportDialog.h"
#include "PortfolioPopupMenu.h"

namespace {

// The captions of a submenu, "-" for a separator.
std::vector<std::string> Captions(const QMenu* menu) {
    std::vector<std::string> captions;
    for (const QAction* item : menu->actions())
        captions.push_back(item->isSeparator() ? "-" : item->text().toStdString());
    return captions;
}

} // namespace

TEST(PopupMenusTest, EachKindPlacesItsEntriesAndReports) {
    TPortPopupMenu port;
    TBankPopupMenu bank;
    TCompPopupMenu comp;
    EXPECT_EQ(MenuGroup(port.Entries), 2);
    EXPECT_EQ(MenuGroup(port.Reports), 3);
    EXPECT_EQ(Captions(port.Entries),
              (std::vector<std::string>{"&Update", "&Transactions", "&Dividends", "-",
                                        "&Securities", "&Types of security", "&Sectors",
                                        "&Associated files", "-", "&Currency..."}));
    EXPECT_EQ(Captions(port.Reports),
              (std::vector<std::string>{"&Current summary", "&Historic summary",
                                        "&Associated files", "-", "&Transactions", "&Dividends",
                                        "&CGT", "-", "&Securities", "&Types of security",
                                        "&Business sectors", "&Geographic sectors"}));
    EXPECT_EQ(Captions(bank.Entries),
              (std::vector<std::string>{"&Transactions", "&Categories", "-", "&Currency..."}));
    EXPECT_EQ(Captions(bank.Reports), (std::vector<std::string>{"&Transactions", "&Categories"}));
    EXPECT_EQ(Captions(comp.Entries), (std::vector<std::string>{"&Prices", "&Names", "&Results"}));
    EXPECT_EQ(Captions(comp.Reports),
              (std::vector<std::string>{"&Prices", "&Names", "P&erformance", "&Results"}));
}

TEST(PopupMenusTest, AReportHandlerReplacesOnlyItsOwnItem) {
    TCompPopupMenu comp;
    int own = 0;
    // Report handlers count from 0 within the Reports submenu, while Item counts over the whole
    // menu. Handler 3 is "&Results" and answers to item 29; item 28 is then report 2,
    // "P&erformance", which keeps its built-in command.
    comp.SetReportHandler(3, [&] { ++own; });
    comp.SetReportHandler(13, [&] { own += 100; }); // outside 0..12: ignored
    comp.SetEntryShortCut(1, "Ctrl+E");
    EXPECT_EQ(comp.Item(1)->shortcut(), QKeySequence("Ctrl+E"));
    comp.Item(29)->trigger();
    EXPECT_EQ(own, 1);
    bool specified = false;
    // This must be set up before the trigger, which does not return while the modal dialog is
    // open; reject closes it.
    WhenModal<TPerfReportDlg>([&specified](TPerfReportDlg* dialog) {
        specified = true;
        dialog->reject();
    });
    comp.Item(28)->trigger(); // the switch's command: the performance report's dialog
    EXPECT_EQ(own, 1);
    EXPECT_TRUE(specified);
}
