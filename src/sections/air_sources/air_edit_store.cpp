#include "sections/air_sources/air_edit_store.h"
