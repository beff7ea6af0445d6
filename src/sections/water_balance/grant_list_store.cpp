#include "sections/water_balance/grant_list_store.h"
