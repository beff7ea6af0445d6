#include "sections/waste/outside_rules.h"
