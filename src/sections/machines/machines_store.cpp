#include "sections/machines/machines_store.h"
