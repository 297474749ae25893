/*
 * Draws one frame of a scene file, or of the start object, into a picture file without opening a
 * window. The arguments are first gathered into a request, and nothing is loaded until the whole
 * command line is accepted. Settings, scene and view are then built up in steps whose order
 * decides what wins: settings file, command-line flags, load, keyword, saved views, mouse, fit.
 * Only the final state is turned into render settings and drawn, on a canvas chosen by the output
 * format.
 */
#include "convert/load_rule.h"
#include "convert/load_scene_file.h"
#include "core/render/draw_scene.h"
#include "core/text/saved_view.h"
#include "core/model/scene.h"
#include "core/settings/settings.h"
#include "core/text/settings_io.h"
#include "core/text/text_encoding.h"
#include "core/messages/unattended_host.h"
#include "core/model/view_params.h"
#include "core/render/view_state.h"
#include "core/model/whole_view.h"
#include "platform/gdi/bmp_file.h"
#include "platform/gdi/metafile_canvas.h"
#include "platform/gdi/png_file.h"
#include "platform/gdi/svg_canvas.h"
#include "platform/gdi/raster_canvas.h"
#include "tools/kuvtool/commands.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace kuvix::tool {

namespace {

// Serves the usage line after an argument error; the lookup by name goes through the table in
// main.cpp.
const CommandEntry renderEntry{"render", renderCommand, renderUsage};

// What the picture is written as.
enum class PictureFormat { Bmp, Png, Svg, Wmf };

struct RenderRequest {
    bool startObject = false;
    std::string file;         // the scene file, when not the start object
    std::string settingsPath; // a settings file to start from
    // Tells an empty keyword from none: --find "" clears the scene's keyword, while leaving the
    // option out keeps it.
    std::optional<std::string> find;
    bool german = false;
    // Tells a given --options from the default held in optionFlags, which must not override a
    // settings file.
    bool optionsGiven = false;
    std::string output;
    int width = 640;
    int height = 480;
    std::uint32_t optionFlags = option::defaults;
    // Optional because 0,0 is a position like any other and could not stand for "not given".
    std::optional<gdi::Point> mouse;
    bool fit = false;
    std::optional<PictureFormat> format; // by --format, else by the output's ending
};


// True only when the whole text is a number that fits the type. The conversion stops at the first
// character that is no digit, so "640px" fails the end test, and a value out of range sets the
// error. A minus sign passes for signed types only.
template<class Number>
bool parseWhole(std::string_view text, Number& value, int base = 10)
{
    // The empty test must come first, since front() needs a character.
    if (text.empty() || text.front() == '+')
        return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc{} && end == text.data() + text.size();
}

// "AxB" with the separator given, both parts whole numbers.
bool parsePair(std::string_view text, char separator, int& first, int& second)
{
    // Splits at the first separator: "800x600" gives 800 and 600, while "800x600x2" fails because
    // "600x2" is no whole number. The first number may already be stored when the second fails, so
    // a caller has to give up the request on false.
    const std::size_t at = text.find(separator);
    return at != std::string_view::npos && parseWhole(text.substr(0, at), first) &&
           parseWhole(text.substr(at + 1), second);
}

// Matches exactly, so "PNG" is unknown here although the ending ".PNG" is accepted for an output
// name.
std::optional<PictureFormat> formatNamed(std::string_view name)
{
    constexpr std::pair<std::string_view, PictureFormat> names[] = {
        {"bmp", PictureFormat::Bmp}, {"png", PictureFormat::Png}, {"svg", PictureFormat::Svg}, {"wmf", PictureFormat::Wmf}};
    for (const auto& [text, format] : names)
        if (name == text)
            return format;
    return std::nullopt;
}

// The format a name of something before ".bmp", ".png", ".svg" or ".wmf" asks for, in any case.
std::optional<PictureFormat> pictureFormat(std::string_view name)
{
    // A bare ".bmp" has four characters and is refused; "a.bmp" has five and passes.
    if (name.size() <= 4)
        return std::nullopt;
    if (hasEnding(name, ".bmp"))
        return PictureFormat::Bmp;
    if (hasEnding(name, ".png"))
        return PictureFormat::Png;
    if (hasEnding(name, ".svg"))
        return PictureFormat::Svg;
    if (hasEnding(name, ".wmf"))
        return PictureFormat::Wmf;
    return std::nullopt;
}

// The frame drawn onto the canvas of the output's format and written all or nothing; the
// reason it could not be written, or nothing.
template<class Draw>
std::optional<std::string> drawAndWrite(PictureFormat format, const std::string& output, int width, int height,
                                        Draw draw)
{
    switch (format) {
    case PictureFormat::Bmp:
    case PictureFormat::Png: {
        // BMP and PNG share one pixel canvas and differ only in the writer.
        gdi::RasterCanvas canvas(width, height);
        draw(canvas);
        // These two writers report failure by exception, the other canvases by the return value of
        // save; both leave this function as a reason in text.
        try {
            if (format == PictureFormat::Bmp)
                gdi::writeBmpFile(output, canvas);
            else
                gdi::writePngFile(output, canvas);
        } catch (const std::exception& error) {
            return error.what();
        }
        return std::nullopt;
    }
    case PictureFormat::Svg: {
        gdi::SvgCanvas canvas(width, height);
        draw(canvas);
        return canvas.save(output);
    }
    case PictureFormat::Wmf: {
        gdi::MetafileCanvas canvas(width, height);
        draw(canvas);
        return canvas.save(output);
    }
    }
    return std::nullopt;
}

// The reason the arguments cannot be used, or nothing.
std::optional<std::string> parse(std::span<const std::string_view> arguments, RenderRequest& request)
{
    std::vector<std::string_view> positional;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // Takes the argument after the option and moves the loop's own index onto it, so the next
        // round does not see it as an option or a file name. It takes the text as it is, even when
        // it begins with "--"; at the end of the arguments it gives nothing.
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= arguments.size())
                return std::nullopt;
            return arguments[++i];
        };
        if (argument == "--start-object") {
            request.startObject = true;
        } else if (argument == "--size") {
            const std::optional<std::string_view> size = value();
            if (!size || !parsePair(*size, 'x', request.width, request.height))
                return "--size takes WIDTHxHEIGHT, e.g. 640x480";
            // The sides are tested before the product, which is formed in 64 bits because two
            // large sides could overflow an int.
            if (request.width < 1 || request.height < 1 || request.width > gdi::maximumBmpSide ||
                request.height > gdi::maximumBmpSide ||
                std::int64_t(request.width) * request.height > gdi::maximumBmpPixels)
                return "--size " + std::string(*size) + " is not a picture size this tool can write";
        } else if (argument == "--options") {
            std::optional<std::string_view> flags = value();
            // The conversion takes no 0x prefix even in base 16, so it is cut off here: "0x36a"
            // and "36a" both give 874. A lone "0x" becomes empty and is refused.
            if (flags && (flags->starts_with("0x") || flags->starts_with("0X")))
                flags = flags->substr(2);
            if (!flags || !parseWhole(*flags, request.optionFlags, 16))
                return "--options takes a hexadecimal number, e.g. 36a";
            request.optionsGiven = true;
        } else if (argument == "--settings") {
            const std::optional<std::string_view> path = value();
            if (!path)
                return "--settings takes the path of a settings file";
            request.settingsPath = std::string(*path);
        } else if (argument == "--find") {
            const std::optional<std::string_view> keyword = value();
            if (!keyword)
                return "--find takes a keyword";
            request.find = std::string(*keyword);
        } else if (argument == "--fit") {
            request.fit = true;
        } else if (argument == "--format") {
            // For callers that choose the output's name themselves (a desktop's thumbnailer
            // names a temporary file without an ending).
            const std::optional<std::string_view> name = value();
            // The assignment stores the format and tests it at once; an unknown name leaves it
            // empty and ends the parse.
            if (!name || !(request.format = formatNamed(*name)))
                return "--format takes bmp, png, svg or wmf";
        } else if (argument == "--german") {
            request.german = true;
        } else if (argument == "--mouse") {
            const std::optional<std::string_view> mouse = value();
            gdi::Point point;
            if (!mouse || !parsePair(*mouse, ',', point.x, point.y))
                return "--mouse takes X,Y in pixels of the picture";
            request.mouse = point;
        } else if (argument.starts_with("--")) {
            return "unknown option " + std::string(argument);
        } else {
            positional.push_back(argument);
        }
    }
    // The names are counted after the loop, so --start-object has its effect wherever it stands.
    if (request.startObject && positional.size() != 1)
        return "name one output file";
    if (!request.startObject) {
        if (positional.size() != 2)
            return "name the scene file (or --start-object) and one output file";
        request.file = std::string(positional.front());
        // With the scene file dropped, the output name is in front, as it is with --start-object,
        // so the lines below serve both cases.
        positional.erase(positional.begin());
    }
    // The ending is looked at only without --format, so "--format png" with "out.bmp" writes a PNG
    // under that name.
    if (!request.format && !(request.format = pictureFormat(positional.front())))
        return "the output file must end in .bmp, .png, .svg or .wmf, or --format name the format";
    request.output = std::string(positional.front());
    return std::nullopt;
}

} // namespace

int renderCommand(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err)
{
    (void)out;
    RenderRequest request;
    if (std::optional<std::string> problem = parse(arguments, request)) {
        err << "kuvtool render: " << *problem << "; ";
        printUsage(err, renderEntry);
        return 2;
    }

    // The frame the view window draws on entry, in a window of the requested size.
    Settings settings;
    settings.optionFlags = request.optionFlags;
    Scene scene;
    ViewParams view;
    if (!request.settingsPath.empty()) {
        if (!readSettings(request.settingsPath, settings, view, scene)) {
            err << "kuvtool render: cannot read settings file: " << displayText(request.settingsPath) << '\n';
            return 1;
        }
        // Reading the file may have replaced the flags set above, so those given on the command
        // line are set again.
        if (request.optionsGiven)
            settings.optionFlags = request.optionFlags;
    }
    // Added after the file and --options, so German holds whatever flags they set.
    if (request.german)
        settings.optionFlags |= option::german;
    if (request.startObject) {
        buildStartObject(scene, view, request.width, request.height);
    } else {
        UnattendedHost host;
        ReadOptions options;
        // The load is told the picture's size, the same size the start object is built for in the
        // other branch.
        options.bufferWidth = request.width;
        options.bufferHeight = request.height;
        const SceneLoadResult result = loadSceneFile(request.file, scene, view, settings, host, options);
        for (const UnattendedHost::Message& message : host.messages)
            err << "kuvtool render: " << displayText(request.file) << ": " << message.title << ": " << message.text
                << '\n';
        // A load that fell back to the start object goes on from here, unlike in convert: its
        // messages are on err and the picture is still drawn.
        if (result == SceneLoadResult::Missing || result == SceneLoadResult::Unreadable) {
            err << "kuvtool render: " << (result == SceneLoadResult::Missing ? "no such file: " : "cannot read ")
                << displayText(request.file) << '\n';
            return 1;
        }
    }
    // Set after the load so that it replaces a keyword already in the scene.
    if (request.find)
        scene.findKeyword = *request.find;
    applySavedViews(scene, view, request.width, request.height);
    enterViewState(settings, scene, view);
    // The mouse angles go on top of the entry state, and the fit follows them so that it works on
    // the view as it will be drawn.
    if (request.mouse)
        anglesFromMouse(view, request.mouse->x, request.mouse->y, request.width, request.height);
    if (request.fit)
        fitViewWhole(view, scene, request.width, request.height);

    // Derived only now, when the flags and the scene have their final values.
    const RenderSettings render = renderSettingsFor(settings, scene);
    // The format is set by now, since parse returns a reason otherwise. The lambda holds
    // references to the locals here, which works because it is called before drawAndWrite returns.
    const std::optional<std::string> failure =
        drawAndWrite(*request.format, request.output, request.width, request.height,
                     [&](gdi::Canvas& canvas) { drawScene(canvas, scene, view, render); });
    if (failure) {
        err << "kuvtool render: " << *failure << '\n';
        return 1;
    }
    return 0;
}

} // namespace kuvix::tool
