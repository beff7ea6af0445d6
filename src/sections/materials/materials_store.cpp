#include "sections/materials/materials_store.h"
