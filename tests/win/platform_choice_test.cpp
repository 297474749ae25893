/*
 * Checks chosenPlatform against a table of sessions, one test run per row, comparing the returned
 * optional with the row's expected name.
 */
#include "win/platform_choice.h"

#include <gtest/gtest.h>

namespace kuvix::win {
namespace {

struct PlatformCase {
    const char* what;
    // The rows below fill its flags in this order: QT_QPA_PLATFORM set, Wayland present, X11
    // present.
    SessionDisplays session;
    const char* chosen; // nullptr: the toolkit's own choice
};

class PlatformChoiceTest : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(PlatformChoiceTest, TakesX11UnderWaylandOnlyWhereXWaylandRunsAndTheUserChoseNothing)
{
    const PlatformCase& c = GetParam();
    const std::optional<std::string> chosen = chosenPlatform(c.session);
    // A null pointer must not reach the std::string constructor, so rows without a name compare
    // with nullopt instead.
    if (c.chosen)
        EXPECT_EQ(chosen, std::optional<std::string>(c.chosen)) << c.what;
    else
        EXPECT_EQ(chosen, std::nullopt) << c.what;
}

// The first and fourth rows differ only in the first flag, which alone turns "xcb" into no choice.
INSTANTIATE_TEST_SUITE_P(
    Sessions, PlatformChoiceTest,
    ::testing::Values(PlatformCase{"Wayland with XWayland", {false, true, true}, "xcb"},
                      PlatformCase{"Wayland alone", {false, true, false}, nullptr},
                      PlatformCase{"X11 alone", {false, false, true}, nullptr},
                      PlatformCase{"the user's QT_QPA_PLATFORM holds", {true, true, true}, nullptr},
                      PlatformCase{"no display at all", {false, false, false}, nullptr}));

} // namespace
} // namespace kuvix::win
