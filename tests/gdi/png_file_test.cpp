/*
 * Draws one picture on a canvas, writes it as a bitmap and as a PNG, and lets outside programs
 * compare the two files, so the PNG encoder is not checked by its own code. A second test makes a
 * write over an existing PNG fail and checks what is left on disk. Each test works in a folder of
 * its own, which the fixture makes before the body and removes after it.
 */
#include "platform/gdi/bmp_file.h"
#include "platform/gdi/png_file.h"
#include "tests/support/run_program.h"
#include "tests/support/write_limit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace kuvix::gdi {
namespace {

std::string program(const char* name)
{
    const std::optional<std::filesystem::path> found = test::findProgram({name});
    // Falls back to the bare name when the search finds nothing, so a missing program is not
    // reported here.
    return found ? found->string() : std::string(name);
}

// Every colour of a gradient, areas, lines and text: what the renderer leaves in a canvas.
RasterCanvas busyPicture(ColourDepth depth)
{
    // At one or three bytes a pixel, a bitmap row of 203 pixels takes 203 or 609 bytes, neither a
    // multiple of four, so its padding is exercised too.
    RasterCanvas canvas(203, 117, depth);
    canvas.clear(ClearColour::Black);
    // Rows stop at 39, so y * 6 reaches 234 at most and still fits a byte.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 203; ++x)
            canvas.setPixel(x, y, Colour{std::uint8_t(x), std::uint8_t(y * 6), std::uint8_t(255 - x)});
    canvas.setSolidBrush({200, 30, 90});
    const Point triangle[] = {{10, 50}, {190, 60}, {60, 110}};
    canvas.polygon(triangle);
    canvas.setForeground({255, 255, 0});
    canvas.moveTo(0, 116);
    canvas.lineTo(202, 41);
    canvas.setFont("Arial", 20);
    canvas.textOut(120, 80, "Kuvix! Größe");
    return canvas;
}

class PngFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name together keep tests running at the same time out of each
        // other's folders.
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("kuvix_png_" + std::to_string(::getpid()) + "_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

// ImageMagick reads both files: the pictures it sees are one, pixel for pixel, for a
// true-colour canvas and for a palette canvas, whose bitmap holds the nearest entries.
TEST_F(PngFile, AnIndependentReaderSeesTheBitmapsPixels)
{
    for (const ColourDepth depth : {ColourDepth::TrueColour, ColourDepth::Palette256}) {
        const RasterCanvas picture = busyPicture(depth);
        const std::string name = depth == ColourDepth::TrueColour ? "true" : "palette";
        const std::filesystem::path bmp = folder / (name + ".bmp");
        const std::filesystem::path png = folder / (name + ".png");
        writeBmpFile(bmp, picture);
        writePngFile(png, picture);
        // With this metric compare prints the number of differing pixels on its error stream,
        // hence the check of err; "null:" discards the difference image.
        const auto compared = test::runProgram(program("compare"), {"-metric", "AE", bmp.string(), png.string(), "null:"});
        EXPECT_EQ(compared.err, "0") << name << ": pixels that differ";
        const auto described = test::runProgram(program("identify"), {"-format", "%w %h", png.string()});
        EXPECT_EQ(described.out, "203 117") << name;
    }
}

TEST_F(PngFile, AFailedWriteKeepsTheOldFileAndAnEmptyCanvasIsRefused)
{
    const std::filesystem::path target = folder / "view.png";
    writePngFile(target, busyPicture(ColourDepth::TrueColour));
    const std::string before = (std::ostringstream() << std::ifstream(target, std::ios::binary).rdbuf()).str();
    try {
        // The limit lasts only for the try block: disk is destroyed before the handler runs.
        const kuvix::WriteLimit disk(100);
        writePngFile(target, busyPicture(ColourDepth::TrueColour));
        ADD_FAILURE() << "the write did not fail";
    } catch (const PngError& error) {
        EXPECT_EQ(std::string(error.what()), "cannot write " + target.string() + ": File too large");
    }
    EXPECT_EQ((std::ostringstream() << std::ifstream(target, std::ios::binary).rdbuf()).str(), before);
    // The target is the single entry left, so the failed write leaves no partial file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    EXPECT_THROW(encodePng(RasterCanvas(0, 0)), PngError);
}

} // namespace
} // namespace kuvix::gdi
