#include "sections/materials/frmCombustivel.h"
