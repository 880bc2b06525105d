/*
 * Holds the one installed chart services object behind a setter and a getter.
 */
#include "ChartServices.h"

#include "InstalledService.h"

namespace {

TInstalledService<TChartServices> chartServices;

} // namespace

void SetChartServices(TChartServices* services) {
    chartServices.Install(services);
}

TChartServices& ChartServices() {
    return chartServices.Get();
}
