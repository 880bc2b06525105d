#include "ShareTotals.h"

namespace {

TShareTotals defaultTotals;
TShareTotals* installed = nullptr;

} // namespace

void SetShareTotals(TShareTotals* totals) {
    installed = totals;
}

TShareTotals& ShareTotals() {
    return installed ? *installed : defaultTotals;
}
