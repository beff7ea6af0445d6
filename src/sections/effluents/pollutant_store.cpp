#include "sections/effluents/pollutant_store.h"
