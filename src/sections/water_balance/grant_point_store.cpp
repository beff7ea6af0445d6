#include "sections/water_balance/grant_point_store.h"
