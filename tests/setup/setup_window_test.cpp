#include "setup_fixture.h"

#include "platform/gdi/raster_canvas.h"
#include "platform/win/window.h"
#include "tests/support/installed_fonts.h"

namespace kuvix::setup::testing {
namespace {

// The rows the lines are drawn at, y = H, H - 4, ..., carry the blue (H - y) * 255 / H;
// the lines are 4 pixels wide, so every row is painted and the blue falls towards the bottom.
TEST(SetupWindowPaint, runsFromBrightBlueAtTheTopToBlackAtTheBottomUnderTheTitle)
{
    for (const auto& [width, height] : {std::pair{640, 480}, std::pair{1280, 1001}}) {
        gdi::RasterCanvas canvas(width, height);
        const TitleFont font = makeTitleFont(canvas);
        paintSetupWindow(canvas, font, "Kuvix! 2.0");
        for (int y = height; y >= 0; y -= 4) {
            if (y < height && y > 120) {
                const auto blue = std::uint8_t(((height - y) * 255 / height) & 0xFF);
                EXPECT_EQ(canvas.colourAt(width / 2, y), (gdi::Colour{0, 0, blue})) << y;
                EXPECT_EQ(canvas.colourAt(0, y), canvas.colourAt(width - 1, y)) << y;
            }
        }
        int previousBlue = 256;
        for (int y = 121; y < height; ++y) {
            const gdi::Colour colour = canvas.colourAt(width - 1, y);
            EXPECT_EQ(colour.red + colour.green, 0) << y;
            EXPECT_LE(colour.blue, previousBlue) << y;
            previousBlue = colour.blue;
        }
        EXPECT_LE(canvas.colourAt(0, height - 1).blue, 1);

        // The title: white letters at (10, 10) over their black shadow at (15, 15), in a
        // font five system characters high.
        ASSERT_NE(font.height, 0) << kuvix::test::missingFont(font.face);
        EXPECT_EQ(font.height, 5 * gdi::systemFontSize);
        EXPECT_TRUE(font.face.ends_with(":italic"));
        int white = 0;
        int black = 0;
        int inkRight = 0;
        for (int y = 0; y < 10 + font.height; ++y) {
            for (int x = 0; x < width; ++x) {
                const gdi::Colour colour = canvas.colourAt(x, y);
                if (colour == gdi::white) {
                    ++white;
                    inkRight = std::max(inkRight, x);
                    EXPECT_GE(y, 10);
                } else if (colour == gdi::black) {
                    ++black;
                }
            }
        }
        EXPECT_GT(white, 1000);
        EXPECT_GT(black, 200);
        EXPECT_GT(inkRight, 10 + 10 * font.width / 2) << "ten characters of the wide title";
    }
}

class SetupWindow : public SetupTest {};

TEST_F(SetupWindow, coversTheScreenUnderTheProductsCaption)
{
    openWindow();
    ASSERT_NE(desktop.window, nullptr);
    EXPECT_EQ(win::windowText(desktop.window), "Kuvix! 2.0 - Setup");
    const win::Size screen = win::screenSize(app);
    EXPECT_EQ(win::windowRect(desktop.window), (win::Rect{0, 0, screen.width, screen.height}));
    closeSetupWindow(desktop);
    EXPECT_EQ(desktop.window, nullptr);
}

} // namespace
} // namespace kuvix::setup::testing
