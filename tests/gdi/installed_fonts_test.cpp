#include "tests/support/installed_fonts.h"

#include <gtest/gtest.h>

namespace {

// Every face the suite selects resolves to the file the install script's package brings,
// so text is drawn alike on every machine the script has set up, and a test that measures
// text finds what it measures.
TEST(InstalledFonts, EveryFaceTheSuiteSelectsIsTheInstalledFile)
{
    for (const kuvix::test::InstalledFont& font : kuvix::test::installedFonts)
        EXPECT_EQ(kuvix::test::missingFont(font), "") << font.face;
    EXPECT_EQ(kuvix::test::missingLibwmfFonts(), "");
}

} // namespace
