#include "sections/steps/steps_store.h"
