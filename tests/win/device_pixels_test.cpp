// Windows on a scaled screen: a frame drawn at the device client size is shown pixel for
// pixel, so a one-pixel line stays one screen pixel wide instead of being enlarged.
#include "platform/gdi/raster_canvas.h"
#include "win/application.h"
#include "win/control.h"
#include "win/window.h"
#include "win/window_state.h"
#include "tests/support/test_input.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace kuvix::win {
namespace {

// Sets the screen's scale before the program's Application is made, as a user's session
// does (QT_SCALE_FACTOR), and takes it away again afterwards.
struct ScreenScale {
    explicit ScreenScale(const char* factor) { setenv("QT_SCALE_FACTOR", factor, 1); }
    ~ScreenScale() { unsetenv("QT_SCALE_FACTOR"); }
};

class DevicePixelsTest : public ::testing::TestWithParam<const char*> {
protected:
    DevicePixelsTest() { useScriptedInput(app); }

    ScreenScale scale{GetParam()};
    int argc = 1;
    char programName[6] = "kuvix";
    char* argv[2] = {programName, nullptr};
    Application app{argc, argv};
};

TEST_P(DevicePixelsTest, AFrameOfTheDeviceSizeIsShownPixelForPixel)
{
    const double factor = std::stod(GetParam());
    WindowSpec spec;
    spec.caption = "frame";
    spec.rect = Rect{0, 0, 300, 200};
    spec.background = gdi::black;
    Window* window = createWindow(app, spec);
    showWindow(window, ShowState::Normal);

    const Size client = clientSize(window);
    const Size device = deviceClientSize(window);
    ASSERT_DOUBLE_EQ(devicePixelRatio(window), factor);
    EXPECT_EQ(device.width, int(std::ceil(client.width * factor))) << "scale " << factor;
    EXPECT_EQ(device.height, int(std::ceil(client.height * factor))) << "scale " << factor;

    // A white line one pixel high across the middle of a black frame.
    gdi::RasterCanvas frame(device.width, device.height);
    std::fill_n(frame.pixels(), std::size_t(device.width) * std::size_t(device.height), gdi::toPixel(gdi::black));
    const int row = device.height / 2;
    for (int x = 0; x < device.width; ++x)
        frame.pixels()[std::size_t(row) * std::size_t(device.width) + std::size_t(x)] = gdi::toPixel(gdi::white);
    bitBlt(window, 0, 0, frame);

    const QImage shown = checked(window).surface->grab().toImage();
    ASSERT_EQ(shown.width(), device.width);
    ASSERT_EQ(shown.height(), device.height);
    int whiteRows = 0;
    for (int y = 0; y < shown.height(); ++y)
        whiteRows += QColor(shown.pixel(device.width / 2, y)) == Qt::white;
    EXPECT_EQ(whiteRows, 1) << "scale " << factor;
    EXPECT_EQ(QColor(shown.pixel(device.width / 2, row)), QColor(Qt::white)) << "scale " << factor;

    if (factor == 1) {
        destroyWindow(window);
        return; // unscaled, the frame was copied onto the window's canvas itself
    }
    // Drawing on the window's own canvas shows that canvas again.
    windowCanvas(window);
    updateWindow(window);
    const QImage again = checked(window).surface->grab().toImage();
    EXPECT_NE(QColor(again.pixel(device.width / 2, row)), QColor(Qt::white)) << "scale " << factor;
    destroyWindow(window);
}

// An owner-drawn control is painted at the screen's pixels: the surface in the control's
// units draws a sharp picture of the device size, shown without being resampled.
TEST_P(DevicePixelsTest, OwnerDrawnControlsArePaintedAtTheScreensPixels)
{
    const double factor = std::stod(GetParam());
    WindowSpec spec;
    spec.caption = "controls";
    spec.rect = Rect{0, 0, 300, 200};
    spec.background = gdi::Colour{192, 192, 192};
    Window* window = createWindow(app, spec);
    createControl(window, ControlKind::OwnerDrawButton, 7, "", {10, 10, 90, 30});
    Size seenSize{}, seenCanvas{}, seenSurface{};
    setOwnerDraw(window, 7, [&](const DrawItem& item) {
        seenSize = item.size;
        seenCanvas = {item.canvas->width(), item.canvas->height()};
        seenSurface = {item.surface->width(), item.surface->height()};
        item.surface->setPen(gdi::PenStyle::Solid, 1);
        item.surface->setForeground(gdi::black);
        item.surface->moveTo(0, 15);
        item.surface->lineTo(90, 15);
    });
    showWindow(window, ShowState::Normal);
    QWidget* button = checked(window).controls.at(7).widget;
    const QImage shown = button->grab().toImage();

    const Size device{int(std::ceil(90 * factor)), int(std::ceil(30 * factor))};
    EXPECT_EQ(seenSize, (Size{90, 30})) << "scale " << factor;
    EXPECT_EQ(seenSurface, (Size{90, 30})) << "scale " << factor;
    EXPECT_EQ(seenCanvas, device) << "scale " << factor;
    ASSERT_EQ(shown.width(), device.width);
    // The line is as many pixels high as the scale's whole part: never a blurred band.
    int blackRows = 0, greyish = 0;
    for (int y = 0; y < shown.height(); ++y) {
        const QColor c(shown.pixel(device.width / 2, y));
        blackRows += c == QColor(Qt::black);
        greyish += c != QColor(Qt::black) && c != QColor(192, 192, 192);
    }
    EXPECT_EQ(blackRows, std::max(1, int(factor))) << "scale " << factor;
    EXPECT_EQ(greyish, 0) << "scale " << factor;
    destroyWindow(window);
}

INSTANTIATE_TEST_SUITE_P(Scales, DevicePixelsTest, ::testing::Values("1", "1.5", "2"));

} // namespace
} // namespace kuvix::win
