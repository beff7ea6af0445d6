#include "sections/materials/fuels_rules.h"
