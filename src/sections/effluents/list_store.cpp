#include "sections/effluents/list_store.h"
