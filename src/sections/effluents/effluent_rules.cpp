#include "sections/effluents/effluent_rules.h"
