/*
 * Runs the kuvtool program and judges its render command from outside, by exit code, error text
 * and the BMP file it leaves. The fixture gives each test a folder of its own and output() names a
 * file in it. Tests of success read the picture back with readBmpFile and probe its size and
 * single pixels. Tests of failure look at the error text instead.
 */
#include "platform/gdi/bmp_file.h"
#include "tests/support/run_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace kuvix {
namespace {

using test::runProgram;

class KuvtoolRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps two test processes running at once out of each other's folder, and
        // the test name does the same for tests within one process.
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("kuvtool_render_" + std::to_string(::getpid()) + "_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A process id can come round again, so a folder of the same name may be left over. An old
        // out.bmp in it would break the check that refused arguments leave no picture.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string output(const char* name = "out.bmp") const { return (folder / name).string(); }

    std::filesystem::path folder;
};

TEST_F(KuvtoolRender, DrawsTheStartObjectFaceOn)
{
    const auto result = runProgram(KUVTOOL, {"render", "--start-object", output(), "--mouse", "320,120"});
    // This must stop the test, since a failed run leaves no picture for readBmpFile to open. The
    // program's error text is printed as the reason.
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const gdi::RasterCanvas picture = gdi::readBmpFile(output());
    ASSERT_EQ(picture.width(), 640);
    ASSERT_EQ(picture.height(), 480);
    const gdi::Colour yellow{255, 255, 0};
    EXPECT_EQ(picture.colourAt(5, 5), gdi::black);
    EXPECT_EQ(picture.colourAt(160, 340), yellow); // the frame's lower edge, below the centre
    EXPECT_EQ(picture.colourAt(357, 200), yellow); // the D's upright stroke, right of it
}

TEST_F(KuvtoolRender, SizeAndOptionsShapeThePicture)
{
    // White background (bit 0x02 clear), stereo: the red/green eyes meet by AND.
    const auto result =
        runProgram(KUVTOOL, {"render", "--start-object", output(), "--size", "200x150", "--options", "0x369"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const gdi::RasterCanvas picture = gdi::readBmpFile(output());
    ASSERT_EQ(picture.width(), 200);
    ASSERT_EQ(picture.height(), 150);
    EXPECT_EQ(picture.colourAt(0, 0), gdi::white);
    // Counts pixels drawn by one eye alone. Where the two eyes overlap, 0,192,0 AND 192,0,0 gives
    // 0,0,0, so those pixels are black and are not counted. On white, 255 AND 192 leaves the eye's
    // own colour.
    int eyeOnly = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x)
            eyeOnly += picture.colourAt(x, y) == gdi::Colour{0, 192, 0} || picture.colourAt(x, y) == gdi::Colour{192, 0, 0};
    // The bound is loose: it asks for clearly separated eye pictures, not for an exact pixel
    // count.
    EXPECT_GT(eyeOnly, 50);
}

TEST_F(KuvtoolRender, BadArgumentsGiveOneUsageLine)
{
    // Most lines spoil one thing in an otherwise valid call: a value left out, a zero or huge
    // size, a wrong separator, an unknown option or format, a second output name. The last one
    // passes no arguments at all.
    const std::vector<std::vector<std::string>> cases = {
        {"render"},
        {"render", "--start-object"},
        {"render", output()},
        {"render", "--start-object", output(), "--size", "640"},
        {"render", "--start-object", output(), "--size", "0x480"},
        {"render", "--start-object", output(), "--size", "100000x100000"},
        {"render", "--start-object", output(), "--options", "xyz"},
        {"render", "--start-object", output(), "--mouse", "3;4"},
        {"render", "--start-object", output(), "--mouse"},
        {"render", "--start-object", output(), "--colour", "red"},
        {"render", "--start-object", output("out.gif")},
        {"render", "--start-object", output("out"), "--format", "gif"},
        {"render", "--start-object", output(), output("second.bmp")},
        {"paint", "--start-object", output()},
        {},
    };
    for (const std::vector<std::string>& arguments : cases) {
        const auto result = runProgram(KUVTOOL, arguments);
        // The arguments joined by spaces tell in a failure message which of the cases it was.
        std::string shown;
        for (const std::string& argument : arguments)
            shown += argument + " ";
        EXPECT_NE(result.exitCode, 0) << shown;
        // Exactly one line feed means one complete line: a second line of explanation, or a line
        // without its end, fails here.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << shown << "\n" << result.err;
        EXPECT_NE(result.err.find("usage: kuvtool"), std::string::npos) << shown << "\n" << result.err;
        EXPECT_FALSE(std::filesystem::exists(output())) << shown;
    }
}

TEST_F(KuvtoolRender, AnUnwritableOutputIsReported)
{
    // The arguments are valid, but the folder "no" is not created, so the failure comes from
    // writing. The error text must name the file, and the exit code is 1 exactly.
    const auto result = runProgram(KUVTOOL, {"render", "--start-object", (folder / "no" / "out.bmp").string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("out.bmp"), std::string::npos) << result.err;
}

} // namespace
} // namespace kuvix
