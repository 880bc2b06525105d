#include "ModelStart.h"

void ModelStartUp() {}
