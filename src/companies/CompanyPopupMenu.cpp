/*
 * Gives captions to numbered items of the Entries and Reports submenus and sends a click on one of
 * them to the matching window or report command of the company switch.
 */
#include "CompanyPopupMenu.h"

#include "CompanySwitch.h"

TCompPopupMenu::TCompPopupMenu(QWidget* owner) : TGeneralPopupMenu(owner) {
    Caption(0, "&Prices", "PopupCompanyPrices");
    Caption(1, "&Names", "PopupCompanyNames");
    Caption(2, "&Results", "PopupCompanyResults");
    Place(Entries, {0, 1, 2});
    Caption(26, "&Prices", "PopupPricesReport");
    Caption(27, "&Names", "PopupNamesReport");
    Caption(28, "P&erformance", "PopupPerformanceReport");
    Caption(29, "&Results", "PopupResultsReport");
    Place(Reports, {26, 27, 28, 29});
}

// The case numbers must stay the same as those captioned and placed in the constructor; any other
// number is ignored here.
void TCompPopupMenu::ItemClick(int n) {
    TCompSwitch& comp = TCompSwitch::Instance();
    switch (n) {
    case 0:
        comp.OpenCompanyPrices();
        break;
    case 1:
        comp.OpenCompanyNames();
        break;
    case 2:
        comp.OpenCompanyResults();
        break;
    case 26:
        comp.ShowPricesReport();
        break;
    case 27:
        comp.ShowNamesReport();
        break;
    case 28:
        comp.ShowPerformanceReport();
        break;
    case 29:
        comp.ShowResultsReport();
        break;
    default:
        break;
    }
}
