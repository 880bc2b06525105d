/*
 * Hands the setup file to two installers and registers the holding totals.
 */
#include "ModelStart.h"

#include "HoldingTotals.h"
#include "SetupCost.h"
#include "SetupDown.h"
#include "VarsSet.h"

void ModelStartUp() {
    InstallDownSetup(SetupFile);
    InstallCostSetup(SetupFile);
    SetShareTotals(&HoldingTotals());
}
