#include "sections/chimney_pollutants/chimney_pollutants_store.h"
