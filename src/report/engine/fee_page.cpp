#include "report/engine/fee_page.h"
