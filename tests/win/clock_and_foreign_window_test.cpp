// The player's clock as tests set it, and windows over foreign windows where there is no
// X11 display (the tests run offscreen; a real display is the saver's display test).
#include "win/application.h"
#include "win/clock.h"
#include "win/foreign_window.h"

#include <gtest/gtest.h>

namespace kuvix::win {
namespace {

TEST(MillisecondClock, aTestClockReplacesTheSteadyOneUntilItIsRemoved)
{
    std::uint32_t now = 0xFFFFFFF0u;
    setMillisecondClockForTests([&] { return now; });
    EXPECT_EQ(millisecondClock(), 0xFFFFFFF0u);
    now += 0x20; // wraps as the 32-bit count does
    EXPECT_EQ(millisecondClock(), 0x10u);
    setMillisecondClockForTests({});
    const std::uint32_t first = millisecondClock();
    const std::uint32_t second = millisecondClock();
    EXPECT_LE(std::uint32_t(second - first), 1000u) << "steady again";
}

TEST(ForeignWindows, withoutAnX11DisplayThereIsNoneToDrawInto)
{
    int argc = 1;
    char name[] = "foreign";
    char* argv[] = {name, nullptr};
    Application app(argc, argv);
    EXPECT_EQ(rootWindowId(app), std::nullopt);
    EXPECT_EQ(createForeignWindow(app, 0x400001), nullptr);
    EXPECT_EQ(nativeWindowSize(app, 0x400001), std::nullopt);
}

} // namespace
} // namespace kuvix::win
