#include "support/section_test.h"

#include <gtest/gtest.h>
