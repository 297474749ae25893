/*
 * Pins down the SVG text a canvas builds from GDI-style drawing calls. The tests set pens,
 * brushes, colours and modes as running state, issue primitives, then read the finished document
 * through text(). Expected values are literal strings, so attribute order and number formatting
 * count as behaviour. Element order is checked on extracted opening tags, while content and
 * definitions are searched for in the whole text.
 */
#include "platform/gdi/svg_canvas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace kuvix::gdi {
namespace {

// The drawing elements of an SVG text, in order, without their attributes' values beyond
// the ones named.
std::vector<std::string> elements(const std::string& svg)
{
    std::vector<std::string> found;
    const std::regex element(R"(<(line|polyline|polygon|ellipse|rect|text) [^>]*>)");
    // Starts at the first group, past whatever precedes it. Without a group, find() gives npos and
    // substr() throws std::out_of_range, so the test fails instead of seeing an empty list.
    const std::string body = svg.substr(svg.find("<g "));
    // The iterator refers into body, so the substring needs a name that outlives the loop.
    for (auto it = std::sregex_iterator(body.begin(), body.end(), element); it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    return found;
}

// The elements come in the order of the calls, each in the colours set for it: what the
// renderer draws as the metafile records it.
TEST(SvgCanvas, RecordsEachPrimitiveInOrderAndInItsColours)
{
    SvgCanvas canvas(100, 80);
    canvas.clear(ClearColour::Black);
    canvas.setForeground({255, 255, 0});
    canvas.moveTo(1, 2);
    canvas.lineTo(10, 2);  // one run of three points: a polyline
    canvas.lineTo(10, 20);
    canvas.moveTo(50, 50); // elsewhere: a line of its own
    canvas.lineTo(60, 60);
    canvas.setPen(PenStyle::Null, 0);
    canvas.lineTo(70, 70); // an invisible pen draws nothing
    canvas.setSolidBrush({255, 0, 0});
    const Point plane[] = {{0, 0}, {30, 0}, {0, 30}};
    canvas.polygon(plane);
    canvas.setPen(PenStyle::Solid, 1);
    canvas.setForeground({0, 0, 255});
    canvas.setRasterMode(RasterMode::Merge);
    // The box excludes its right and bottom edges, so it covers pixels 40 to 46: centre 43 plus
    // the half-pixel shift gives 43.5, and the radius is (46 - 40) / 2 = 3.
    canvas.ellipse(40, 40, 47, 47);
    canvas.setRasterMode(RasterMode::Copy);
    canvas.setBackgroundMode(BackgroundMode::Transparent);
    canvas.setForeground({255, 255, 255});
    canvas.setFont("Arial", 18);
    canvas.textOut(5, 60, "a<b & \"c\"");

    const std::vector<std::string> drawn = elements(canvas.text());
    ASSERT_EQ(drawn.size(), 6u) << canvas.text();
    EXPECT_EQ(drawn[0], "<rect width=\"100\" height=\"80\" fill=\"#000000\"/>");
    EXPECT_EQ(drawn[1], "<polyline points=\"1.5,2.5 10.5,2.5 10.5,20.5\" fill=\"none\" stroke=\"#ffff00\" stroke-width=\"1\"/>");
    EXPECT_EQ(drawn[2], "<line x1=\"50.5\" y1=\"50.5\" x2=\"60.5\" y2=\"60.5\" stroke=\"#ffff00\" stroke-width=\"1\"/>");
    // An area without an outline runs from pixel corner to corner.
    EXPECT_EQ(drawn[3], "<polygon points=\"0,0 30,0 0,30\" fill-rule=\"evenodd\" fill=\"#ff0000\"/>");
    EXPECT_EQ(drawn[4], "<ellipse cx=\"43.5\" cy=\"43.5\" rx=\"3\" ry=\"3\" fill=\"#ff0000\" stroke=\"#0000ff\" "
                        "stroke-width=\"1\" style=\"mix-blend-mode:screen\"/>");
    EXPECT_TRUE(drawn[5].starts_with("<text x=\"5\" y=\"")) << drawn[5];
    EXPECT_NE(drawn[5].find("fill=\"#ffffff\""), std::string::npos) << drawn[5];
    EXPECT_NE(canvas.text().find(">a&lt;b &amp; &quot;c&quot;</text>"), std::string::npos) << canvas.text();
}

TEST(SvgCanvas, TextIsWellFormedXmlInUtf8)
{
    struct Case {
        const char* what;
        std::string text;
        std::string shown;
    };
    // The literals are split after \x01 and \x1F because a hex escape would swallow the following
    // b or c as another digit. In the cut sequence, 0xE2 becomes C3 A2, while 0x82 lies in the
    // control range 0x80 to 0x9F and vanishes.
    const Case cases[] = {
        {"UTF-8 stays", "T\xC3\xBCr", "T\xC3\xBCr"},
        {"a single byte of an older file is Latin-1", "T\xFCr", "T\xC3\xBCr"},
        {"control characters XML cannot hold are dropped", "a\x01" "b\x1F" "c", "abc"},
        {"a cut sequence is bytes of their own, without the control range", "x\xE2\x82", "x\xC3\xA2"},
    };
    for (const Case& c : cases) {
        SvgCanvas canvas(50, 50);
        canvas.setFont("Arial", 12);
        canvas.textOut(1, 1, c.text);
        const std::string svg = canvas.text();
        // The first quote and bracket pair after the text tag ends its attributes; adding 2 steps
        // over both to the content.
        const std::size_t start = svg.find("\">", svg.find("<text ")) + 2;
        EXPECT_EQ(svg.substr(start, svg.find("</text>") - start), c.shown) << c.what;
    }
}

TEST(SvgCanvas, APatternBrushIsDefinedOnceAndAFailedSaveSaysWhy)
{
    SvgCanvas canvas(20, 20);
    Pattern checks;
    checks.rows = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    canvas.setPatternBrush(checks);
    // The colours are set after the brush, so the fills counted below show that the pattern does
    // not freeze the colours in force when the brush was chosen.
    canvas.setForeground({1, 2, 3});
    canvas.setBackground({4, 5, 6});
    const Point square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    canvas.polygon(square);
    canvas.polygon(square);
    const std::string svg = canvas.text();
    const auto count = [&svg](std::string_view text) {
        std::size_t found = 0;
        for (std::size_t at = 0; (at = svg.find(text, at)) != std::string::npos; ++at)
            ++found;
        return found;
    };
    EXPECT_EQ(count("<pattern "), 1u);
    EXPECT_EQ(count("fill=\"url(#p0)\""), 2u);
    // Clear bits are the foreground (32 of 64 cells), set bits the background behind them.
    EXPECT_EQ(count("fill=\"#010203\""), 32u);
    EXPECT_EQ(count("<rect width=\"8\" height=\"8\" fill=\"#040506\"/>"), 1u);

    // Nothing here creates the folder, so the save fails; the expected wording is the POSIX text
    // for a missing path.
    const std::filesystem::path missing = std::filesystem::path(::testing::TempDir()) / "kuvix_no_folder" / "v.svg";
    const std::optional<std::string> failure = canvas.save(missing);
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, missing.string() + ": No such file or directory");
}

} // namespace
} // namespace kuvix::gdi
