#include "sections/air_sources/air_list_rules.h"
