#include "sections/materials/frmCombustivelConsl.h"
