#include "sections/air_sources/frmfontepolucatmsf.h"
#include "support/section_test.h"

#include <gtest/gtest.h>
