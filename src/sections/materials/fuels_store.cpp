#include "sections/materials/fuels_store.h"
