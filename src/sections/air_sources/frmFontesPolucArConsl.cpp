#include "sections/air_sources/frmFontesPolucArConsl.h"
