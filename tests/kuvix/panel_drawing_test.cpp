/*
 * Draws the panel's tabs and card into in-memory raster canvases and compares selected pixels, so
 * no window is needed. Exact points pin down edges and shadows, while caption text is checked by
 * searching an area for its colour, independent of glyph shapes. The tab tests add a character
 * sketch to most failure messages.
 */
#include "viewer/control_panel.h"

#include "platform/gdi/raster_canvas.h"

#include <gtest/gtest.h>

#include <string>

namespace kuvix::viewer {
namespace {

using gdi::Colour;

constexpr Colour grey{192, 192, 192};
constexpr Colour textGrey{127, 127, 127};

// What stands at a few pixels, with a sketch of the tab in the failure message.
std::string sketch(const gdi::RasterCanvas& canvas)
{
    std::string rows;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const Colour c = canvas.colourAt(x, y);
            // The caption grey has no sign of its own and appears as '+', like other unlisted
            // colours.
            rows += c == gdi::white ? 'w' : c == gdi::black ? '#' : c == grey ? '.' : '+';
        }
        rows += '\n';
    }
    return rows;
}

// Right and bottom are exclusive, so 0, 0, 90, 30 covers a whole 90 by 30 canvas.
bool hasColour(const gdi::RasterCanvas& canvas, Colour colour, int left, int top, int right, int bottom)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (canvas.colourAt(x, y) == colour)
                return true;
    return false;
}

struct TabCase {
    const char* what;
    int tab;
    int currentPage;
    std::vector<std::pair<gdi::Point, Colour>> pixels;
};

TEST(PanelDrawing, tabsStandOutWhenSelectedAndShareAnEdgeWithTheirRightNeighbour)
{
    // A tab is selected when its number equals the current page. Tab 10 beside page 11 leaves
    // column 89 grey, because the selected neighbour supplies the shared edge; tab 12 with page 10
    // draws its own in black.
    const TabCase cases[] = {
        {"selected: taller, open at the bottom, doubled right edge", 10, 10,
         {{{45, 0}, gdi::white}, {{0, 10}, gdi::white}, {{2, 3}, gdi::white}, {{45, 29}, grey},
          {{89, 10}, gdi::black}, {{88, 10}, gdi::black}, {{0, 2}, grey}}},
        {"behind: lower top, closed at the bottom", 12, 10,
         {{{45, 5}, gdi::white}, {{45, 2}, grey}, {{45, 29}, gdi::white}, {{89, 10}, gdi::black},
          {{88, 10}, grey}}},
        {"left of the selected tab: no right edge of its own", 10, 11,
         {{{45, 5}, gdi::white}, {{89, 10}, grey}, {{45, 29}, gdi::white}}},
    };
    for (const TabCase& c : cases) {
        gdi::RasterCanvas canvas(90, 30);
        drawTab(canvas, c.tab, c.currentPage, "&View");
        for (const auto& [point, colour] : c.pixels)
            EXPECT_EQ(canvas.colourAt(point.x, point.y), colour)
                << c.what << " at (" << point.x << ", " << point.y << ")\n"
                << sketch(canvas);
    }
}

TEST(PanelDrawing, tabTextIsBlackWhenSelectedAndGreyBehind)
{
    gdi::RasterCanvas selected(90, 30);
    drawTab(selected, 11, 11, "&Mark");
    EXPECT_TRUE(hasColour(selected, gdi::black, 10, 4, 80, 26)) << sketch(selected);
    EXPECT_FALSE(hasColour(selected, textGrey, 0, 0, 90, 30));

    gdi::RasterCanvas behind(90, 30);
    drawTab(behind, 11, 10, "&Mark");
    EXPECT_TRUE(hasColour(behind, textGrey, 10, 8, 80, 26)) << sketch(behind);
    // The area stops at column 85 and row 27 to leave out the tab's border, whose right edge may
    // itself be black.
    EXPECT_FALSE(hasColour(behind, gdi::black, 2, 7, 86, 28)) << "no black inside the tab";
}

TEST(PanelDrawing, theCardIsWhiteWithABlackShadowOnTheRightAndBottom)
{
    gdi::RasterCanvas canvas(445, 313);
    drawCard(canvas);
    // On a 445 by 313 canvas the last column is 444 and the last row 312, where the shadow lies.
    // Along the bottom it begins at x = 2, which is why (1, 312) is still white.
    const std::pair<gdi::Point, Colour> pixels[] = {
        {{0, 0}, grey},         {{1, 1}, gdi::white},   {{200, 150}, gdi::white}, {{443, 311}, gdi::white},
        {{444, 1}, gdi::black}, {{444, 311}, gdi::black}, {{200, 312}, gdi::black}, {{2, 312}, gdi::black},
        {{1, 312}, gdi::white},
    };
    for (const auto& [point, colour] : pixels)
        EXPECT_EQ(canvas.colourAt(point.x, point.y), colour) << "at (" << point.x << ", " << point.y << ")";
}

} // namespace
} // namespace kuvix::viewer
