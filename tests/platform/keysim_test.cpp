#include "platform/keysim.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyEventSink, WithoutADisplayItIsNotAvailable)
{
    qunsetenv("DISPLAY");
    QString whyNot;
    EXPECT_EQ(platform::createX11KeyEventSink(&whyNot), nullptr);
    EXPECT_EQ(whyNot, "not available");
    EXPECT_EQ(platform::createX11KeyEventSink(), nullptr);
}

} // namespace
