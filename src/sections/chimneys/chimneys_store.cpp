#include "sections/chimneys/chimneys_store.h"
