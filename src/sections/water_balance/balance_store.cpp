#include "sections/water_balance/balance_store.h"
