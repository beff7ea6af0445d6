#include "sections/air_sources/edit_task.h"
