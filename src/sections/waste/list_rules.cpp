#include "sections/waste/list_rules.h"
