// Reads arbitrary bytes as the settings file, writes the result and reads it back: the
// second read must give the same values as the first.
#include "core/model/scene.h"
#include "core/settings/settings.h"
#include "core/text/settings_io.h"
#include "core/model/view_params.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

using namespace kuvix;

namespace {

const std::string& folder()
{
    static const std::string path = [] {
        char pattern[] = "/tmp/kuvix-fuzz-settings-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    return path;
}

bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// A text field is read up to its first comma, or inside its quotes: what a keyword that was
// read becomes when it is written and read again.
std::string readBack(const std::string& text)
{
    if (!text.empty() && text.front() == '"') {
        const std::size_t closing = text.find('"', 1);
        return text.substr(1, closing == std::string::npos ? std::string::npos : closing - 1);
    }
    return text.substr(0, text.find(','));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input = folder() + "/in.dat";
    const std::string output = folder() + "/out.dat";
    if (std::FILE* file = std::fopen(input.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    } else {
        return 0;
    }
    Settings settings;
    ViewParams view;
    Scene scene;
    scene.pointCount = 1;
    readSettings(input, settings, view, scene);
    if (writeSettings(output, settings, view, scene))
        return 0;

    Settings back;
    back.optionFlags = 0;
    ViewParams backView;
    Scene backScene;
    readSettings(output, back, backView, backScene);
    // Everything comes back as written (reals to 15 significant digits), except that a text
    // with a comma in it is cut there, as the file has always been read.
    if (back.optionFlags != settings.optionFlags || !(back.highlightColour == settings.highlightColour) ||
        !(back.redGreenOnWhite.right == settings.redGreenOnWhite.right) ||
        backScene.findKeyword != readBack(scene.findKeyword))
        __builtin_trap();
    auto close = [](double a, double b) { return same(a, b) || std::fabs(a - b) <= 1e-14 * std::fabs(a); };
    if (!close(backView.distance, view.distance) || !close(backView.focalLength, view.focalLength))
        __builtin_trap();
    return 0;
}
