#include "licence_form/frmSolctimp.h"
