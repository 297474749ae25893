/*
 * Checks the bound on stored point numbers from both sides. A file whose entries differ greatly in
 * length has to load completely, which works because storage follows the numbers present and not
 * the longest entry. Texts whose lines, single long line or copies go past a lowered limit have to
 * end in the fatal message and the start object.
 */
#include "core/text/read_3dl.h"
#include "core/model/line_store.h"
#include "tests/core/read_3dl_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace kuvix {
namespace {

using testing::load;
using testing::ShownMessage;

// One object of `points` points, `shortLines` polylines of two points and one polyline
// through all points.
std::string manyShortLinesAndOneLong(int points, int shortLines)
{
    std::string text = "BEGINOBJECT,Netz\r\nBEGINPLOT\r\n";
    for (int i = 0; i < points; ++i)
        text += "p," + std::to_string(i % 100) + "," + std::to_string(i / 100) + ",0\r\n";
    text += "ENDPLOT\r\nBEGINLINE\r\n";
    // Neighbouring points are joined and the numbering wraps, so it stays within 1 to points: with
    // 5000 points, k = 6 gives 7,8 and k = 4999 gives 5000,1.
    for (int k = 0; k < shortLines; ++k)
        text += "s,2," + std::to_string(k % points + 1) + "," + std::to_string((k + 1) % points + 1) + "\r\n";
    text += "long," + std::to_string(points);
    for (int i = 1; i <= points; ++i)
        text += "," + std::to_string(i);
    return text + "\r\nENDLINE\r\nENDOBJECT";
}

TEST(ReadLimits, ManyShortLinesAndOneLongLineLoad)
{
    // Rows of maxLinePoints each would be 100 001 x 5002 numbers, beyond any limit; the
    // numbers stored are 205 000.
    const auto loaded = load(manyShortLinesAndOneLong(5000, 100000));
    EXPECT_EQ(loaded->outcome, LoadOutcome::Read);
    EXPECT_EQ(loaded->host.messages(), std::vector<ShownMessage>{});
    ASSERT_EQ(loaded->scene.lineCount, 100001);
    EXPECT_EQ(loaded->scene.maxLinePoints, 5000);
    EXPECT_EQ(loaded->line(100001).count, 5000);
    EXPECT_EQ(loaded->scene.pointOf(100001, 5000), 5000);
    EXPECT_EQ(loaded->pointsOf(7), (std::vector<std::int32_t>{7, 8}));
    EXPECT_EQ(storedPointNumbers(loaded->scene), 205000u);
}

TEST(ReadLimits, MorePointNumbersThanTheLimitEndTheLoadWithTheFatalMessage)
{
    struct Case {
        const char* what;
        std::string text;
        std::int64_t limit;
        std::string failure;
    };
    // The first text needs 600 x 2 + 50 = 1250 numbers, and its message names that sum. The line
    // and its 600 copies would need 1202, yet that message names 1002, the first sum past 1000
    // when numbers are added in pairs.
    const Case cases[] = {
        {"the lines of the file", manyShortLinesAndOneLong(50, 600), 1200, "Too many line points (1250, at most 1200)"},
        {"one line alone", manyShortLinesAndOneLong(2000, 1), 2000, "Too many line points (2000 per line, at most 2000 in all)"},
        {"the copies of a line",
         "BEGINOBJECT,K\r\nBEGINPLOT\r\na,0,0,0\r\nb,1,0,0\r\nENDPLOT\r\nBEGINLINE\r\nl,2,1,2\r\nENDLINE\r\n"
         "BEGINCOPY,600\r\n" + [] {
             std::string copies;
             for (int k = 1; k <= 600; ++k)
                 copies += "c,0,0," + std::to_string(k) + "\r\n";
             return copies;
         }() + "ENDCOPY\r\nENDOBJECT",
         1000, "Too many line points (1002, at most 1000)"},
    };
    for (const Case& c : cases) {
        ReadOptions options;
        options.limits.pointNumbers = c.limit;
        testing::expectFatal(*load(c.text, Language::English, options), c.failure, c.what);
    }
}

} // namespace
} // namespace kuvix
