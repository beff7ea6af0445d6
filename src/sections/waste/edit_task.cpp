#include "sections/waste/edit_task.h"
