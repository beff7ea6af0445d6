#include "sections/waste/outside_store.h"
