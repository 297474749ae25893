#include "win/image_format_preload.h"
#include "tests/win/win_fixture.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <cstdlib>

namespace kuvix::win::testing {
namespace {

struct Encoded {
    QByteArray bytes;
    bool written = false;
};

Encoded encode(const QImage& image, const char* format)
{
    Encoded encoded;
    QBuffer buffer(&encoded.bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(100);
    encoded.written = writer.write(image);
    return encoded;
}

QImage decode(const QByteArray& bytes, const char* format)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    return reader.read();
}

using ImageFormatPreloadTest = WindowTest;

// The plugins are loaded on the side thread while the program reads pictures of its own on
// its main thread; afterwards the main thread reads through the plugins the side thread
// loaded (JPEG is one where it is installed) as well as through the built-in readers.
TEST_F(ImageFormatPreloadTest, PicturesReadDuringAndAfterThePreloadComeOutWhole)
{
    QImage original(24, 16, QImage::Format_RGB32);
    original.fill(QColor(200, 40, 90));
    const Encoded png = encode(original, "png");
    ASSERT_TRUE(png.written);

    std::thread preload = preloadImageFormats();
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(decode(png.bytes, "png").convertToFormat(QImage::Format_RGB32), original) << "read " << i;
    preload.join();

    struct Case {
        const char* format;
        int tolerance; // what a lossy format may change in a channel
    };
    for (const Case& format : {Case{"png", 0}, Case{"bmp", 0}, Case{"jpeg", 8}}) {
        const Encoded encoded = encode(original, format.format);
        if (!encoded.written) {
            EXPECT_STRNE(format.format, "png");
            continue; // no plugin for it on this machine
        }
        const QImage read = decode(encoded.bytes, format.format);
        ASSERT_EQ(read.size(), original.size()) << format.format;
        const QColor centre = read.pixelColor(12, 8);
        EXPECT_LE(std::abs(centre.red() - 200), format.tolerance) << format.format;
        EXPECT_LE(std::abs(centre.green() - 40), format.tolerance) << format.format;
        EXPECT_LE(std::abs(centre.blue() - 90), format.tolerance) << format.format;
    }
}

} // namespace
} // namespace kuvix::win::testing
