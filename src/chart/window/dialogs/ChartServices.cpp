#include "ChartServices.h"

namespace {

TChartServices defaultServices;
TChartServices* installed = nullptr;

} // namespace

void SetChartServices(TChartServices* services) {
    installed = services;
}

TChartServices& ChartServices() {
    return installed ? *installed : defaultServices;
}
