#include "transfer/import_file.h"
