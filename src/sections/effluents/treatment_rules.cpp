#include "sections/effluents/treatment_rules.h"
