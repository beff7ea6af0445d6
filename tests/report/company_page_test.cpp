#include "pages_fixture.h"

namespace {
using pages_testing::PagesTest;
}  // namespace
