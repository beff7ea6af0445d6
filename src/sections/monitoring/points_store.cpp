#include "sections/monitoring/points_store.h"
