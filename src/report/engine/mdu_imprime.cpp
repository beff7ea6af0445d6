#include "report/engine/mdu_imprime.h"
