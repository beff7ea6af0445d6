#include "sections/materials/materials_rules.h"
