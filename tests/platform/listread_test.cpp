#include <gtest/gtest.h>

#include "platform/listread.h"

TEST(ListRead, Placeholder) { EXPECT_EQ(LSTSPLIT("1, 2").size(), 2u); }
