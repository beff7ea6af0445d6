#include "sections/water_balance/grant_list_rules.h"
