#include "sections/waste/destination_store.h"
