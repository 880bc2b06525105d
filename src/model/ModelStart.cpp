#include "ModelStart.h"

#include "HoldingTotals.h"

void ModelStartUp() {
    SetShareTotals(&HoldingTotals());
}
