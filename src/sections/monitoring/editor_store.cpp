#include "sections/monitoring/editor_store.h"
