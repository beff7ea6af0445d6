#include "sections/waste/waste_rules.h"
