#include "sections/monitoring/editor_rules.h"
