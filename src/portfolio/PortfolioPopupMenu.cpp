/*
 * Builds the Entries and Reports submenus and turns a chosen item's number into a call on the
 * portfolio switch. The number is the only link between the two halves: the constructor captions
 * and places an item under it, and ItemClick selects the command by it. Changing a number
 * therefore means changing it in all three places.
 */
#include "PortfolioPopupMenu.h"

#include "PortfolioSwitch.h"

TPortPopupMenu::TPortPopupMenu(QWidget* owner) : TGeneralPopupMenu(owner) {
    Caption(0, "&Update", "PopupUpdate");
    Caption(1, "&Transactions", "PopupTransactions");
    Caption(2, "&Dividends", "PopupDividends");
    Caption(4, "&Securities", "PopupSecurities");
    Caption(5, "&Types of security", "PopupInstruments");
    Caption(6, "&Sectors", "PopupSectors");
    Caption(7, "&Associated files", "PopupAssocFiles");
    Caption(9, "&Currency...", "PopupCurrency");
    // The list gives the order from top to bottom, with -1 between the groups. The skipped numbers
    // 3 and 8 get no caption here.
    Place(Entries, {0, 1, 2, -1, 4, 5, 6, 7, -1, 9});
    Caption(26, "&Current summary", "PopupCurrentSummary");
    Caption(27, "&Historic summary", "PopupHistoricSummary");
    Caption(28, "&Associated files", "PopupAssocFilesReport");
    Caption(30, "&Transactions", "PopupTransactionsReport");
    Caption(31, "&Dividends", "PopupDividendsReport");
    Caption(32, "&CGT", "PopupCGTReport");
    Caption(34, "&Securities", "PopupSecuritiesReport");
    Caption(35, "&Types of security", "PopupInstrumentsReport");
    Caption(36, "&Business sectors", "PopupBusSectorsReport");
    Caption(37, "&Geographic sectors", "PopupGeoSectorsReport");
    // The report numbers start at 26, clear of the entries' 0 to 9, since both submenus end in the
    // same ItemClick. "Associated files" is thus 7 as an entry and 28 as a report.
    Place(Reports, {26, 27, 28, -1, 30, 31, 32, -1, 34, 35, 36, 37});
}

void TPortPopupMenu::ItemClick(int n) {
    TPortSwitch& port = TPortSwitch::Instance();
    // Report commands pass the item as their sender: like the main window's menus and tool bars,
    // repeating one while its report is maximised shows the report's specify dialog again.
    QAction* item = Item(n);
    switch (n) {
    case 0:
        port.ShowPortfolioUpdate();
        break;
    case 1:
        port.OpenTransactions();
        break;
    case 2:
        port.OpenDividends();
        break;
    case 4:
        port.OpenSecurities();
        break;
    case 5:
        port.OpenInstruments();
        break;
    case 6:
        port.OpenSectors();
        break;
    case 7:
        port.OpenAssocFiles();
        break;
    case 9:
        port.SetPortfolioCurrency();
        break;
    case 26:
        // The sender of this summary and of the historic one defaults to nullptr, so leaving the
        // item out would still compile but would hide that a menu asked.
        port.ShowCurrentSummary(item);
        break;
    case 27:
        port.ShowHistoricSummary(item);
        break;
    case 28:
        port.ShowAssocFilesReport(item);
        break;
    case 30:
        port.ShowTransactionsReport(item);
        break;
    case 31:
        port.ShowDividendsReport(item);
        break;
    case 32:
        port.ShowCGTReport(item);
        break;
    case 34:
        port.ShowSecuritiesReport(item);
        break;
    case 35:
        // The reports on types and on both kinds of sector take no sender, so they cannot tell
        // where the command came from.
        port.ShowInstrumentsReport();
        break;
    case 36:
        port.ShowBusSectorsReport();
        break;
    case 37:
        port.ShowGeoSectorsReport();
        break;
    // A number without a command here, such as 3 or 8, is ignored.
    default:
        break;
    }
}
