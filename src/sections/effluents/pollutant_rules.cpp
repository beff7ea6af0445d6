#include "sections/effluents/pollutant_rules.h"
