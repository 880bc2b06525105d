/*
 * Defines the variables shared by the windows, with their starting values.
 */
#include "PieBarChoices.h"

int PieBarDocKind = 0;
std::string PieBarTitle;
TPieBarChoices PieBarChoices;
