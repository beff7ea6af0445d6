#include "sections/effluents/effluent_store.h"
