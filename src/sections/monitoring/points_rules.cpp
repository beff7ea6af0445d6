#include "sections/monitoring/points_rules.h"
