#include "report/viewer/frmImpQdx.h"
