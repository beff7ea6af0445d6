#include "sections/waste/list_store.h"
