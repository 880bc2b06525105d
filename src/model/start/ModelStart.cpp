/*
 * Installs the setup file for downloads and costs, then registers the holding totals and the
 * portfolio copy services.
 */
#include "ModelStart.h"

#include "CompaniesServices.h"
#include "CopyIntoPortfolio.h"
#include "CostSettings.h"
#include "DownloadSettings.h"
#include "HoldingTotals.h"
#include "SetupFile.h"

void ModelStartUp() {
    InstallDownSetup(SetupFile);
    InstallCostSetup(SetupFile);
    SetShareTotals(&HoldingTotals());
    SetPortfolioCopyServices(&CopyIntoPortfolio());
}
