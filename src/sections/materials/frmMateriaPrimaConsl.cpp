#include "sections/materials/frmMateriaPrimaConsl.h"
