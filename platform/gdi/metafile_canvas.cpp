#include "platform/gdi/metafile_canvas.h"

#include "platform/file/atomic_file.h"

#include <algorithm>
#include <array>
#include <limits>

namespace kuvix::gdi {

namespace {

// Record functions; the high byte is GDI's count of parameter words, the low byte its
// function number.
namespace Function {
constexpr std::uint16_t endOfFile = 0x0000;
constexpr std::uint16_t setBkColor = 0x0201;
constexpr std::uint16_t setBkMode = 0x0102;
constexpr std::uint16_t setRop2 = 0x0104;
constexpr std::uint16_t setTextColor = 0x0209;
constexpr std::uint16_t setWindowOrg = 0x020B;
constexpr std::uint16_t setWindowExt = 0x020C;
constexpr std::uint16_t lineTo = 0x0213;
constexpr std::uint16_t moveTo = 0x0214;
constexpr std::uint16_t ellipse = 0x0418;
constexpr std::uint16_t rectangle = 0x041B;
constexpr std::uint16_t polygon = 0x0324;
constexpr std::uint16_t textOut = 0x0521;
constexpr std::uint16_t selectObject = 0x012D;
constexpr std::uint16_t deleteObject = 0x01F0;
constexpr std::uint16_t dibCreatePatternBrush = 0x0142;
constexpr std::uint16_t createPenIndirect = 0x02FA;
constexpr std::uint16_t createFontIndirect = 0x02FB;
constexpr std::uint16_t createBrushIndirect = 0x02FC;
} // namespace Function

constexpr std::uint16_t headerWords = 9;
constexpr std::uint16_t recordHeaderWords = 3; // 32-bit size in words, then the function
constexpr std::uint16_t memoryMetafile = 1;
constexpr std::uint16_t metafileVersion = 0x0300;

constexpr std::uint16_t transparentMode = 1;
constexpr std::uint16_t opaqueMode = 2;

constexpr std::uint16_t penSolid = 0;
constexpr std::uint16_t penDot = 2;
constexpr std::uint16_t penNull = 5;

constexpr std::uint16_t brushSolid = 0;
constexpr std::uint16_t brushNull = 1;
constexpr std::uint16_t brushDibPattern = 5;
constexpr std::uint16_t dibRgbColours = 0;

constexpr std::uint16_t ansiCharset = 0;
constexpr std::uint16_t normalWeight = 400;
constexpr std::size_t faceNameBytes = 32;

// The system font of the old desktop (a bold sans serif of 16-pixel cells); a metafile
// has no stock objects, so it is described like any other font.
constexpr std::string_view systemFace = "System";
// The face of a font selected by size alone.
constexpr std::string_view labelFace = "Arial";
constexpr int systemFontHeight = 16;
constexpr std::uint16_t systemFontWeight = 700;

// The most a 16-bit count in a record can say.
constexpr std::size_t largestCount = 0x7FFF;

std::uint16_t coordinate(int value)
{
    const int clamped = std::clamp(value, int(std::numeric_limits<std::int16_t>::min()),
                                   int(std::numeric_limits<std::int16_t>::max()));
    return std::uint16_t(std::int16_t(clamped));
}

std::uint16_t rasterOperation(RasterMode mode)
{
    switch (mode) {
    case RasterMode::Copy: return 13;   // R2_COPYPEN
    case RasterMode::Merge: return 15;  // R2_MERGEPEN
    case RasterMode::Mask: return 9;    // R2_MASKPEN
    case RasterMode::Xor: return 7;     // R2_XORPEN
    case RasterMode::NotXor: return 10; // R2_NOTXORPEN
    case RasterMode::Invert: return 6;  // R2_NOT
    }
    return 13;
}

// A COLORREF as two words: red and green, then blue and a zero byte.
void appendColour(std::vector<std::uint16_t>& out, Colour colour)
{
    out.push_back(std::uint16_t(colour.red | (colour.green << 8)));
    out.push_back(colour.blue);
}

void appendLong(std::vector<std::uint16_t>& out, std::uint32_t value)
{
    out.push_back(std::uint16_t(value & 0xFFFF));
    out.push_back(std::uint16_t(value >> 16));
}

// Bytes packed into words, the first byte low, padded with a zero to a whole word.
void appendBytes(std::vector<std::uint16_t>& out, std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const auto low = std::uint8_t(bytes[i]);
        const auto high = i + 1 < bytes.size() ? std::uint8_t(bytes[i + 1]) : std::uint8_t(0);
        out.push_back(std::uint16_t(low | (high << 8)));
    }
}

// The code point of one UTF-8 sequence starting at text[i], advancing i; nothing when the
// bytes there are not well-formed UTF-8.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& i)
{
    const auto lead = std::uint8_t(text[i]);
    int length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0 && lead >= 0xC2) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (i + std::size_t(length) > text.size())
        return std::nullopt;
    for (int k = 1; k < length; ++k) {
        const auto next = std::uint8_t(text[i + std::size_t(k)]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        value = (value << 6) | (next & 0x3F);
    }
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    i += std::size_t(length);
    return value;
}

// Windows-1252 for a code point, '?' for those it lacks.
char toWindowsAnsi(char32_t code)
{
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return char(code);
    static constexpr std::array<char16_t, 32> upper = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
    };
    for (std::size_t k = 0; k < upper.size(); ++k)
        if (upper[k] != 0 && upper[k] == code)
            return char(0x80 + k);
    return '?';
}

// Text in the font's character set (ANSI). Text that is well-formed UTF-8 is converted;
// anything else is taken as ANSI bytes already, the form of the suite's older files.
std::string ansiText(std::string_view text)
{
    if (std::all_of(text.begin(), text.end(), [](char c) { return std::uint8_t(c) < 0x80; }))
        return std::string(text);
    std::string converted;
    for (std::size_t i = 0; i < text.size();) {
        const auto code = decodeUtf8(text, i);
        if (!code)
            return std::string(text);
        converted.push_back(toWindowsAnsi(*code));
    }
    return converted;
}

} // namespace

MetafileCanvas::MetafileCanvas(int width, int height, ColourDepth colourDepth)
    : canvasWidth(width), canvasHeight(height), depth(colourDepth)
{
    // A plain metafile has no bounds of its own; readers take the picture's extent from
    // the window the drawing is mapped from.
    record(Function::setWindowOrg, {0, 0});
    record(Function::setWindowExt, {coordinate(height), coordinate(width)});
}

void MetafileCanvas::record(std::uint16_t function, std::initializer_list<std::uint16_t> parameters)
{
    record(function, std::vector<std::uint16_t>(parameters));
}

void MetafileCanvas::record(std::uint16_t function, const std::vector<std::uint16_t>& parameters)
{
    const auto size = std::uint32_t(recordHeaderWords + parameters.size());
    appendLong(words, size);
    words.push_back(function);
    words.insert(words.end(), parameters.begin(), parameters.end());
    largestRecord = std::max(largestRecord, size);
}

int MetafileCanvas::createSlot()
{
    const auto free = std::find(slotInUse.begin(), slotInUse.end(), false);
    const auto slot = int(free - slotInUse.begin());
    if (free == slotInUse.end())
        slotInUse.push_back(true);
    else
        *free = true;
    return slot;
}

void MetafileCanvas::replaceObject(int& slot, int newSlot)
{
    record(Function::selectObject, {std::uint16_t(newSlot)});
    if (slot >= 0) {
        record(Function::deleteObject, {std::uint16_t(slot)});
        slotInUse[std::size_t(slot)] = false;
    }
    slot = newSlot;
}

MetafileCanvas::PenObject MetafileCanvas::currentPen() const
{
    PenObject pen{state().penStyle, state().penWidth, state().foreground};
    if (pen.style == PenStyle::Null) {
        // An invisible pen looks the same whatever its width and colour.
        pen.width = 0;
        pen.colour = black;
    }
    return pen;
}

MetafileCanvas::BrushObject MetafileCanvas::currentBrush() const
{
    BrushObject brush;
    brush.style = state().brushStyle;
    if (brush.style == BrushStyle::Solid)
        brush.colour = state().brushColour;
    if (brush.style == BrushStyle::Pattern) {
        brush.pattern = state().brushPattern;
        brush.foreground = state().foreground;
        brush.background = state().background;
    }
    return brush;
}

MetafileCanvas::FontObject MetafileCanvas::currentFont() const
{
    if (state().fontSize <= 0)
        return FontObject{0, 0, std::string(systemFace)};
    return FontObject{state().fontSize, state().fontWidth,
                      state().fontFace.empty() ? std::string(labelFace) : state().fontFace};
}

void MetafileCanvas::selectPen(const PenObject& pen)
{
    if (selected.pen == pen)
        return;
    const std::uint16_t style = pen.style == PenStyle::Solid ? penSolid
                              : pen.style == PenStyle::Dotted ? penDot
                                                              : penNull;
    std::vector<std::uint16_t> parameters{style, coordinate(std::max(pen.width, 0)), 0};
    appendColour(parameters, pen.colour);
    record(Function::createPenIndirect, parameters);
    replaceObject(selected.penSlot, createSlot());
    selected.pen = pen;
}

void MetafileCanvas::selectBrush(const BrushObject& brush)
{
    if (selected.brush == brush)
        return;
    if (brush.style == BrushStyle::Pattern) {
        // A monochrome 8 x 8 device-independent bitmap, rows bottom-up and padded to 32
        // bits, whose colour table holds the foreground (pixel 0) and the background
        // (pixel 1). Those are also the text and background colours in force, and a new
        // brush is made when either changes, so readers that paint a monochrome pattern in
        // the text and background colours, as GDI does, and readers that take the table
        // show the same. The brush is marked as a DIB pattern: some readers skip the plain
        // pattern style of this record altogether.
        std::vector<std::uint16_t> parameters{brushDibPattern, dibRgbColours};
        appendLong(parameters, 40); // size of the header
        appendLong(parameters, 8);  // width
        appendLong(parameters, 8);  // height
        parameters.push_back(1);    // planes
        parameters.push_back(1);    // bits per pixel
        appendLong(parameters, 0);  // no compression
        appendLong(parameters, 32); // image size in bytes
        appendLong(parameters, 0);  // horizontal resolution
        appendLong(parameters, 0);  // vertical resolution
        appendLong(parameters, 2);  // colours used
        appendLong(parameters, 0);  // colours important
        for (const Colour colour : {brush.foreground, brush.background}) {
            parameters.push_back(std::uint16_t(colour.blue | (colour.green << 8)));
            parameters.push_back(colour.red);
        }
        for (auto row = brush.pattern.rows.rbegin(); row != brush.pattern.rows.rend(); ++row) {
            parameters.push_back(*row);
            parameters.push_back(0);
        }
        record(Function::dibCreatePatternBrush, parameters);
    } else {
        const std::uint16_t style = brush.style == BrushStyle::Solid ? brushSolid : brushNull;
        std::vector<std::uint16_t> parameters{style};
        appendColour(parameters, brush.colour);
        parameters.push_back(0); // hatch, unused by these styles
        record(Function::createBrushIndirect, parameters);
    }
    replaceObject(selected.brushSlot, createSlot());
    selected.brush = brush;
}

void MetafileCanvas::selectFont(const FontObject& font)
{
    if (selected.font == font)
        return;
    const bool system = font.size == 0;
    // A positive height is the cell height, the size the canvas is given.
    std::vector<std::uint16_t> parameters{
        coordinate(system ? systemFontHeight : font.size),
        coordinate(system ? 0 : font.width), // 0: the face's own proportions
        0, // escapement
        0, // orientation
        system ? systemFontWeight : normalWeight,
        0, // not italic, not underlined
        std::uint16_t(ansiCharset << 8), // not struck out; the character set of the texts
        0, // default output and clip precision
        0, // default quality, pitch and family
    };
    // The face in ANSI, cut to leave room for the terminating zero.
    std::string face = ansiText(font.face).substr(0, faceNameBytes - 1);
    face.resize(faceNameBytes, '\0');
    appendBytes(parameters, face);
    record(Function::createFontIndirect, parameters);
    replaceObject(selected.fontSlot, createSlot());
    selected.font = font;
}

void MetafileCanvas::useRasterMode(RasterMode mode)
{
    if (selected.rasterMode == mode)
        return;
    record(Function::setRop2, {rasterOperation(mode), 0});
    selected.rasterMode = mode;
}

void MetafileCanvas::prepare(Uses uses)
{
    if (has(uses, Uses::Pen) || has(uses, Uses::Brush))
        useRasterMode(state().rasterMode);
    if (selected.backgroundMode != state().backgroundMode) {
        const auto mode = state().backgroundMode == BackgroundMode::Opaque ? opaqueMode : transparentMode;
        record(Function::setBkMode, {mode, 0});
        selected.backgroundMode = state().backgroundMode;
    }
    if (selected.textColour != state().foreground) {
        std::vector<std::uint16_t> parameters;
        appendColour(parameters, state().foreground);
        record(Function::setTextColor, parameters);
        selected.textColour = state().foreground;
    }
    if (selected.backgroundColour != state().background) {
        std::vector<std::uint16_t> parameters;
        appendColour(parameters, state().background);
        record(Function::setBkColor, parameters);
        selected.backgroundColour = state().background;
    }
    if (has(uses, Uses::Pen))
        selectPen(currentPen());
    if (has(uses, Uses::Brush))
        selectBrush(currentBrush());
    if (has(uses, Uses::Font))
        selectFont(currentFont());
}

void MetafileCanvas::lineTo(int x, int y)
{
    prepare(Uses::Pen);
    const Point start = state().position;
    if (selected.position != start)
        record(Function::moveTo, {coordinate(start.y), coordinate(start.x)});
    record(Function::lineTo, {coordinate(y), coordinate(x)});
    drawingState.position = {x, y};
    selected.position = drawingState.position;
}

void MetafileCanvas::polygon(std::span<const Point> vertices)
{
    // GDI draws nothing for fewer than two corners, and some readers reject such records.
    if (vertices.size() < 2)
        return;
    if (vertices.size() > largestCount) {
        if (!unrecordable)
            unrecordable = "a plane of " + std::to_string(vertices.size()) + " corners is more than a metafile can hold ("
                         + std::to_string(largestCount) + ")";
        return;
    }
    prepare(Uses::Pen | Uses::Brush);
    std::vector<std::uint16_t> parameters{std::uint16_t(vertices.size())};
    parameters.reserve(1 + 2 * vertices.size());
    for (const Point vertex : vertices) {
        parameters.push_back(coordinate(vertex.x));
        parameters.push_back(coordinate(vertex.y));
    }
    record(Function::polygon, parameters);
}

void MetafileCanvas::ellipse(int left, int top, int right, int bottom)
{
    prepare(Uses::Pen | Uses::Brush);
    record(Function::ellipse, {coordinate(bottom), coordinate(right), coordinate(top), coordinate(left)});
}

void MetafileCanvas::rectangle(int left, int top, int right, int bottom)
{
    prepare(Uses::Pen | Uses::Brush);
    record(Function::rectangle, {coordinate(bottom), coordinate(right), coordinate(top), coordinate(left)});
}

void MetafileCanvas::textOut(int x, int y, std::string_view text)
{
    if (text.empty())
        return;
    const std::string ansi = ansiText(text);
    if (ansi.size() > largestCount) {
        if (!unrecordable)
            unrecordable = "a text of " + std::to_string(ansi.size()) + " characters is more than a metafile can hold ("
                         + std::to_string(largestCount) + ")";
        return;
    }
    prepare(Uses::Font);
    std::vector<std::uint16_t> parameters{std::uint16_t(ansi.size())};
    appendBytes(parameters, ansi);
    parameters.push_back(coordinate(y));
    parameters.push_back(coordinate(x));
    record(Function::textOut, parameters);
}

void MetafileCanvas::clear(ClearColour colour)
{
    // A rectangle in copy mode with an invisible pen and a brush of the clear colour
    // paints what PatBlt with WHITENESS, or PATCOPY and a black brush, paints. PatBlt
    // itself is not recorded: desktop drawing programs that import metafiles draw a PatBlt
    // only together with the next figure and in that figure's pen, which loses the
    // background and frames the picture. An invisible pen leaves the right column and the
    // bottom row unfilled, hence the rectangle one larger than the area.
    useRasterMode(RasterMode::Copy);
    selectPen(PenObject{PenStyle::Null, 0, black});
    BrushObject brush;
    brush.colour = colour == ClearColour::Black ? black : white;
    selectBrush(brush);
    record(Function::rectangle, {coordinate(canvasHeight + 1), coordinate(canvasWidth + 1), 0, 0});
}

std::vector<std::uint8_t> MetafileCanvas::bytes() const
{
    std::vector<std::uint16_t> header{memoryMetafile, headerWords, metafileVersion};
    appendLong(header, std::uint32_t(headerWords + words.size() + recordHeaderWords));
    header.push_back(std::uint16_t(slotInUse.size()));
    appendLong(header, std::max<std::uint32_t>(largestRecord, recordHeaderWords));
    header.push_back(0); // no parameters: unused

    const std::array<std::uint16_t, recordHeaderWords> closing{recordHeaderWords, 0, Function::endOfFile};

    std::vector<std::uint8_t> out;
    out.reserve(2 * (header.size() + words.size() + closing.size()));
    const auto put = [&out](std::uint16_t word) {
        out.push_back(std::uint8_t(word & 0xFF));
        out.push_back(std::uint8_t(word >> 8));
    };
    std::for_each(header.begin(), header.end(), put);
    std::for_each(words.begin(), words.end(), put);
    std::for_each(closing.begin(), closing.end(), put);
    return out;
}

std::optional<std::string> MetafileCanvas::save(const std::filesystem::path& path) const
{
    if (unrecordable)
        return *unrecordable;
    const std::vector<std::uint8_t> content = bytes();
    const std::string_view text(reinterpret_cast<const char*>(content.data()), content.size());
    if (const std::optional<std::string> reason = writeFileAtomically(path.string(), text))
        return path.string() + ": " + *reason;
    return std::nullopt;
}

} // namespace kuvix::gdi
