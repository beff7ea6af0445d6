#include "sections/monitoring/edit_task.h"
