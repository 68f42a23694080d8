#include <gtest/gtest.h>
#include "platform/core/Core.h"
TEST(Smoke, builds) { hh::Engine e; }
