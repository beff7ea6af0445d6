#include "sections/effluents/list_rules.h"
