#include "sections/air_sources/air_list_store.h"
