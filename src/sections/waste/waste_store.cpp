#include "sections/waste/waste_store.h"
