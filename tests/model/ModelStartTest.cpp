/*
 * Calls the model's start-up once and passes if it returns.
 */
#include <gtest/gtest.h>

#include "ModelStart.h"

TEST(ModelStart, StartsWithoutADisplay) { ModelStartUp(); }
