#include "sections/water_balance/edit_task.h"
