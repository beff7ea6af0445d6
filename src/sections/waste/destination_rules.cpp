#include "sections/waste/destination_rules.h"
