#include "CgtTestSupport.h"
