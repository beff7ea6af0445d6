#include "sections/water_balance/grant_point_rules.h"
