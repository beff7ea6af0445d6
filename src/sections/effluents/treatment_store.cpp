#include "sections/effluents/treatment_store.h"
