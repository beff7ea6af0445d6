#include "sections/materials/frmMateriaPrima.h"
