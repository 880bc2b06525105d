/*
 * Turns a tab index into a newly allocated page for the given host window; a repeated call makes a
 * second page, and an index without a case comes back as null.
 */
#include "WatchPages.h"

#include "MoversPages.h"
#include "PortfolioSearchPage.h"
#include "StopLossPage.h"
#include "ValuationsPage.h"
#include "WatchDogWindow.h"

TWatchPage* MakeWatchPage(int index, TWatchDog* host) {
    switch (index) {
    case TabMovers:
        return new TWatchAllPrices(host);
    case TabShareWatch:
        return new TWatchPortPrices(host);
    case TabStopLosses:
        return new TWatchStopLoss(host);
    case TabValuations:
        return new TWatchValuations(host);
    case TabSearch:
        return new TWatchPortSearch(host);
    default:
        return nullptr;
    }
}
