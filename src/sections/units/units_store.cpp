#include "sections/units/units_store.h"
