/*
 * Opens, paints and closes the installer's full-screen window. openSetupWindow creates it hidden,
 * measures the title font on its canvas, sets the paint handler and only then shows it, so that
 * the first visible paint finds everything ready. The handler holds its own copies of the font and
 * the product name and does not look at SetupDesktop or SetupState again.
 */
#include "setup/setup_window.h"

#include "platform/gdi/raster_canvas.h"
#include "win/application.h"
#include "win/window.h"

namespace kuvix::setup {

TitleFont makeTitleFont(gdi::RasterCanvas& canvas)
{
    canvas.selectSystemFont();
    const gdi::TextMetrics system = canvas.textMetrics();
    // A system font 16 high and 8 wide on average gives a title 80 high and 32 wide.
    return TitleFont{std::string(gdi::systemFontFace) + ":italic", 5 * system.height, 4 * system.averageCharWidth};
}

void paintSetupWindow(gdi::RasterCanvas& canvas, const TitleFont& font, std::string_view productName)
{
    const int width = canvas.width();
    const int height = canvas.height();
    canvas.setRasterMode(gdi::RasterMode::Copy);
    canvas.setPen(gdi::PenStyle::Solid, 4);
    for (int y = height; y >= -4; y -= 4) {
        // For a height of 480, blue is 0 at y = 480, 127 at y = 240 and 255 at y = 0.
        const auto blue = std::uint8_t(((height - y) * 255 / height) & 0xFF);
        canvas.setForeground(gdi::Colour{0, 0, blue});
        canvas.moveTo(0, y);
        canvas.lineTo(width, y);
    }
    canvas.setBackgroundMode(gdi::BackgroundMode::Transparent);
    canvas.setFont(font.face, font.height, font.width);
    canvas.setForeground(gdi::black);
    // The shadow is drawn first, 5 pixels further right and down, so that the white text lies over
    // it.
    canvas.textOut(15, 15, productName);
    canvas.setForeground(gdi::white);
    canvas.textOut(10, 10, productName);
    canvas.selectSystemFont();
}

void openSetupWindow(SetupDesktop& desktop, const SetupState& state)
{
    const win::Size screen = win::screenSize(desktop.app);
    win::WindowSpec spec;
    spec.caption = state.productName + " - Setup";
    spec.rect = {0, 0, screen.width, screen.height};
    spec.style = win::WindowStyle::Caption | win::WindowStyle::SystemMenu;
    spec.background = gdi::black;
    spec.show = win::ShowState::Hidden;
    desktop.window = win::createWindow(desktop.app, spec);
    desktop.titleFont = makeTitleFont(win::windowCanvas(desktop.window));
    win::Window* window = desktop.window;
    const TitleFont font = desktop.titleFont;
    const std::string productName = state.productName;
    win::setWindowProcedure(window, [window, font, productName](win::Message& message) {
        if (message.kind != win::MessageKind::Paint) {
            return win::Disposition::PassOn;
        }
        gdi::RasterCanvas& canvas = win::windowCanvas(window);
        // The gradient divides by the height, so a canvas without any is not painted.
        if (canvas.height() > 0) {
            paintSetupWindow(canvas, font, productName);
        }
        return win::Disposition::Handled;
    });
    win::showWindow(window, win::ShowState::Normal);
}

void closeSetupWindow(SetupDesktop& desktop)
{
    if (desktop.window) {
        win::destroyWindow(desktop.window);
        // Clearing the pointer makes a second call do nothing.
        desktop.window = nullptr;
    }
}

} // namespace kuvix::setup
