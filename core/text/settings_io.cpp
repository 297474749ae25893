#include "core/text/settings_io.h"

#include "platform/file/atomic_file.h"
#include "core/text/number_format.h"
#include "core/model/scene.h"
#include "core/settings/settings.h"
#include "core/model/view_params.h"
#include "platform/file/regular_file.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace kuvix {

namespace {

constexpr int lineCount = 45;
// The 45 lines of a file written here take a few hundred bytes, the file name the most; no
// more than this is read of any file.
constexpr std::size_t settingsReadLimit = 64 * 1024;
constexpr const char* noObject = "Kein Objekt";
constexpr const char* defaultStartFile = "3DLOGO.3DL";

// The input field of a line: up to the first comma, or a quoted text.
std::string_view fieldOf(std::string_view line)
{
    if (!line.empty() && line.front() == '"') {
        const std::size_t closing = line.find('"', 1);
        return line.substr(1, closing == std::string_view::npos ? std::string_view::npos : closing - 1);
    }
    return line.substr(0, line.find(','));
}

std::string_view withoutBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::optional<std::int64_t> integerOf(std::string_view line)
{
    std::string_view text = withoutBlanks(fieldOf(line));
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> realOf(std::string_view line)
{
    std::string_view text = withoutBlanks(fieldOf(line));
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void setDefaults(Settings& settings, ViewParams& view, Scene& scene)
{
    const std::uint32_t flags = settings.optionFlags;
    settings = Settings{};
    settings.optionFlags = flags;
    view.focalLength = 100;
    view.penetrationDepth = 0;
    view.alphaDeg = view.betaDeg = view.gammaDeg = 0;
    view.shiftX = 0;
    view.distance = 350;
    view.shiftY = -1;
    view.objectSize = 10;
    scene.findKeyword.clear();
}

// The colours in file order.
std::array<Colour*, 11> coloursOf(Settings& settings)
{
    return {&settings.highlightColour,       &settings.lineColourOnBlack,     &settings.lineColourOnWhite,
            &settings.redBlueOnBlack.left,   &settings.redBlueOnBlack.right,  &settings.redGreenOnBlack.left,
            &settings.redGreenOnBlack.right, &settings.redBlueOnWhite.left,   &settings.redBlueOnWhite.right,
            &settings.redGreenOnWhite.left,  &settings.redGreenOnWhite.right};
}

std::array<double*, 9> realsOf(ViewParams& view)
{
    return {&view.focalLength, &view.penetrationDepth, &view.alphaDeg, &view.betaDeg,   &view.gammaDeg,
            &view.shiftX,      &view.distance,         &view.shiftY,   &view.objectSize};
}

// What a view can hold, in file order. The mouse zooms the distance to 1e99 at most, and no
// field of the panel goes further; a saved view may set any value, so the ranges are wide.
// A value outside (1e308, or a focal length of 0, which no view has) would turn infinite in
// the projection and the panel's whole numbers, and the quit would write it back: it is
// read like a missing line. The angles are free.
struct RealRange {
    double lower;
    double upper;
};
constexpr double largestView = 1e99;
constexpr double anyReal = std::numeric_limits<double>::max();
constexpr std::array<RealRange, 9> realRanges{{
    {1 / largestView, largestView},  // focal length
    {0, largestView},                // penetration depth
    {-anyReal, anyReal},             // alpha
    {-anyReal, anyReal},             // beta
    {-anyReal, anyReal},             // gamma
    {-largestView, largestView},     // shift x
    {-largestView, largestView},     // distance
    {-largestView, largestView},     // shift y
    {1 / largestView, largestView},  // object size
}};

} // namespace

bool readSettings(const std::string& path, Settings& settings, ViewParams& view, Scene& scene)
{
    setDefaults(settings, view, scene);
    // Opened without blocking and only when a regular file, and only its start is read: a
    // FIFO or a device named 3d_ini.dat leaves the defaults at once.
    const FileBytes file = readFileStart(path, settingsReadLimit);
    if (!file.done())
        return false;

    std::vector<std::string> lines;
    std::string_view rest = file.bytes;
    while (lines.size() < lineCount && !rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
    }
    auto lineAt = [&](int number) -> const std::string* {
        return number <= int(lines.size()) ? &lines[std::size_t(number) - 1] : nullptr;
    };

    if (const std::string* flags = lineAt(1))
        if (const auto value = integerOf(*flags))
            settings.optionFlags = std::uint32_t(std::uint64_t(*value) & 0xFFFFFFFFu);
    const auto reals = realsOf(view);
    for (std::size_t i = 0; i < reals.size(); ++i)
        if (const std::string* text = lineAt(int(i) + 2))
            if (const auto value = realOf(*text); value && *value >= realRanges[i].lower && *value <= realRanges[i].upper)
                *reals[i] = *value;
    if (const std::string* keyword = lineAt(11))
        scene.findKeyword = std::string(fieldOf(*keyword));
    const auto colours = coloursOf(settings);
    for (std::size_t c = 0; c < colours.size(); ++c) {
        std::uint8_t* components[3] = {&colours[c]->red, &colours[c]->green, &colours[c]->blue};
        for (int k = 0; k < 3; ++k)
            if (const std::string* text = lineAt(12 + int(c) * 3 + k))
                if (const auto value = integerOf(*text))
                    *components[k] = std::uint8_t(std::uint64_t(*value) & 0xFF);
    }
    if (const std::string* name = lineAt(45))
        settings.currentFileName = std::string(fieldOf(*name));
    if (settings.currentFileName == noObject)
        settings.currentFileName = defaultStartFile;
    return true;
}

std::optional<std::string> writeSettings(const std::string& path, const Settings& settings, const ViewParams& view,
                                         const Scene& scene)
{
    std::string text;
    auto put = [&](std::string_view value) { text.append(value).append("\r\n"); };
    put(std::to_string(settings.optionFlags));
    ViewParams values = view;
    for (const double* value : realsOf(values))
        put(formatNumber(*value));
    put(scene.findKeyword);
    Settings colours = settings;
    for (const Colour* colour : coloursOf(colours)) {
        put(std::to_string(colour->red));
        put(std::to_string(colour->green));
        put(std::to_string(colour->blue));
    }
    put(scene.pointCount == 0 ? std::string(noObject) : settings.currentFileName);
    return writeFileAtomically(path, text);
}

} // namespace kuvix
