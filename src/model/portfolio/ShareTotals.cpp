/*
 * Keeps the holding totals object in use behind one pair of functions.
 */
#include "ShareTotals.h"

#include "InstalledService.h"

namespace {

TInstalledService<TShareTotals> shareTotals;

} // namespace

void SetShareTotals(TShareTotals* totals) {
    shareTotals.Install(totals);
}

TShareTotals& ShareTotals() {
    return shareTotals.Get();
}
