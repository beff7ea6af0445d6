#include "transfer/frmImportacao.h"
