/*
 * Records drawing calls as SVG elements in a string, in the order they are painted. Connected
 * lines are first gathered in a pending path, which is written out when a line does not continue
 * it or another kind of element follows, so that later elements stay on top. Pattern brushes are
 * collected apart as definitions that fills refer to by number. The document is put together from
 * these parts on request, and saving writes that same text to a file.
 */
#include "platform/gdi/svg_canvas.h"

#include "platform/file/atomic_file.h"

#include <algorithm>
#include <cstdio>

namespace kuvix::gdi {

namespace {

// The share of a cell above the baseline, and the em of a cell, for the metric-compatible
// sans faces the suite draws labels in (ascent 0.905 and descent 0.212 of the em).
constexpr double ascentOfCell = 0.905 / 1.117;
// A cell of 20 pixels gives a font size of 17.9051 and a baseline 16.2041 below the cell's top.
constexpr double emOfCell = 1.0 / 1.117;

std::string colourText(Colour colour)
{
    // Room for the hash sign, six hex digits and the terminating zero.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return text;
}

// A pixel's centre: where a one-pixel pen through that pixel runs.
std::string centre(int value)
{
    return std::to_string(value) + ".5";
}

std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// The points on pixel centres, where a pen runs; or on pixel corners, where an area without
// an outline begins: GDI fills the pixels from the left and top edge up to, not including,
// the right and bottom one, which an area from corner to corner covers whole.
std::string pointsText(std::span<const Point> points, bool centred = true)
{
    std::string text;
    for (const Point point : points) {
        if (!text.empty())
            text += ' ';
        // The points (1,2) and (3,4) become "1.5,2.5 3.5,4.5" when centred and "1,2 3,4" when not.
        text += centred ? centre(point.x) + ',' + centre(point.y) : std::to_string(point.x) + ',' + std::to_string(point.y);
    }
    return text;
}

// Text as XML character data: the suite's texts are UTF-8, older ones single bytes of the
// Latin-1 range, which are converted; markup characters are escaped, control characters
// (which XML cannot hold) dropped.
std::string xmlText(std::string_view text)
{
    std::string out;
    std::size_t i = 0;
    // Writes one byte from 0x80 up as a two-byte UTF-8 sequence: 0xE9 becomes 0xC3 0xA9.
    const auto latin1 = [&out](unsigned char c) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    };
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell the sequence length; 0 marks a byte that cannot start
        // one, such as a stray continuation byte.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        // A sequence cut off by the end of the text counts as malformed, which also keeps the loop
        // below from reading past the end.
        bool wellFormed = length >= 1 && i + std::size_t(length) <= text.size();
        char32_t value = lead;
        if (wellFormed && length > 1) {
            // Keeps only the payload bits of the lead byte: the mask is 0x1F for two bytes, 0x0F
            // for three and 0x07 for four.
            value = lead & (0x7F >> length);
            for (int k = 1; k < length && wellFormed; ++k) {
                const unsigned char next = static_cast<unsigned char>(text[i + std::size_t(k)]);
                wellFormed = (next >> 6) == 0x2;
                value = (value << 6) | (next & 0x3F);
            }
            // The smallest value each length may encode, indexed by length. It rejects overlong
            // forms: 0xC0 0xAF decodes to 0x2F, which is below 0x80. Surrogates and the two
            // noncharacters are refused as well, since XML does not allow them.
            static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
            if (wellFormed && (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF) ||
                               value == 0xFFFE || value == 0xFFFF))
                wellFormed = false;
        }
        // Only the lead byte is consumed here, so the bytes after it are examined afresh. A lone
        // 0xE9 followed by a plain letter thus gives an accented e and then that letter. Bytes
        // 0x80 to 0x9F are control codes in Latin-1 and are dropped.
        if (!wellFormed) {
            if (lead >= 0xA0)
                latin1(lead);
            ++i;
            continue;
        }
        if (length == 1) {
            switch (lead) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            default:
                // Tab is the only character below 0x20 that is kept; line breaks vanish too.
                if (lead >= 0x20 || lead == '\t')
                    out += char(lead);
            }
        } else if (value >= 0xA0 || value > 0xFF) {
            out.append(text.substr(i, std::size_t(length)));
        }
        i += std::size_t(length);
    }
    return out;
}

// The family and style of a face "Family[:bold][:italic]"; the system font is a bold sans.
std::string fontAttributes(const DrawingState& state)
{
    // A font size of 0 stands for the system font, whatever face is set.
    std::string face = state.fontSize == 0 ? std::string(systemFontFace) : state.fontFace;
    const std::size_t colon = face.find(':');
    const std::string family = face.substr(0, colon);
    const std::string properties = colon == std::string::npos ? std::string() : face.substr(colon);
    // The name goes through xmlText because it stands inside a quoted attribute, where a quote or
    // ampersand would break the markup. The generic family serves viewers that lack the named one.
    std::string attributes = " font-family=\"" + xmlText(family) + ", sans-serif\"";
    if (properties.find(":bold") != std::string::npos)
        attributes += " font-weight=\"bold\"";
    if (properties.find(":italic") != std::string::npos)
        attributes += " font-style=\"italic\"";
    return attributes;
}

} // namespace

SvgCanvas::SvgCanvas(int width, int height, ColourDepth colourDepth)
    : canvasWidth(width), canvasHeight(height), depth(colourDepth)
{
}

std::string SvgCanvas::blendAttribute() const
{
    // SVG has no bitwise raster modes, so blend modes stand in for them. For channels of 0 or 255,
    // screen gives the same result as OR, darken the same as AND, and difference the same as XOR;
    // values in between can come out differently.
    switch (state().rasterMode) {
    case RasterMode::Copy: return {};
    case RasterMode::Merge: return " style=\"mix-blend-mode:screen\"";
    case RasterMode::Mask: return " style=\"mix-blend-mode:darken\"";
    case RasterMode::Xor:
    case RasterMode::NotXor:
    case RasterMode::Invert: return " style=\"mix-blend-mode:difference\"";
    }
    return {};
}

std::string SvgCanvas::strokeAttributes() const
{
    const DrawingState& drawing = state();
    // The empty result is also the signal for "no pen" that lineTo, polygon and rectangle test
    // for.
    if (drawing.penStyle == PenStyle::Null)
        return {};
    // Difference against white yields 255 minus the channel below, which is the inversion; the pen
    // colour plays no part in that mode.
    const Colour colour = drawing.rasterMode == RasterMode::Invert ? white : drawing.foreground;
    std::string attributes = " stroke=\"" + colourText(colour) + "\" stroke-width=\"" +
                             std::to_string(std::max(1, drawing.penWidth)) + "\"";
    if (drawing.penStyle == PenStyle::Dotted)
        attributes += " stroke-dasharray=\"3 3\"";
    return attributes;
}

std::string SvgCanvas::fillAttributes()
{
    const DrawingState& drawing = state();
    switch (drawing.brushStyle) {
    case BrushStyle::Null: return " fill=\"none\"";
    case BrushStyle::Solid:
        return " fill=\"" + colourText(drawing.rasterMode == RasterMode::Invert ? white : drawing.brushColour) + "\"";
    case BrushStyle::Pattern: break;
    }
    // A pattern brush: clear bits in the foreground colour, set bits in the background
    // colour, aligned to the canvas origin as the bitmap's are.
    const std::pair<Colour, Colour> colours{drawing.foreground, drawing.background};
    // A pattern is defined once for each combination of bits and colours. patternsDefined and
    // patternColours run in parallel, and the index into them is the number in the element's id,
    // so entries must never be removed or reordered.
    std::size_t index = 0;
    while (index < patternsDefined.size() &&
           !(patternsDefined[index] == drawing.brushPattern && patternColours[index] == colours))
        ++index;
    if (index == patternsDefined.size()) {
        patternsDefined.push_back(drawing.brushPattern);
        patternColours.push_back(colours);
        definitions += "<pattern id=\"p" + std::to_string(index) +
                       "\" patternUnits=\"userSpaceOnUse\" x=\"0\" y=\"0\" width=\"8\" height=\"8\">"
                       "<rect width=\"8\" height=\"8\" fill=\"" + colourText(colours.second) + "\"/>";
        // The background square lies beneath, so only cells with a clear bit need a rectangle of
        // their own. The highest bit is the leftmost column: a row of 0xF0 shows background in
        // columns 0 to 3 and foreground in 4 to 7.
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column)
                if ((drawing.brushPattern.rows[std::size_t(row)] & (0x80 >> column)) == 0)
                    definitions += "<rect x=\"" + std::to_string(column) + "\" y=\"" + std::to_string(row) +
                                   "\" width=\"1\" height=\"1\" fill=\"" + colourText(colours.first) + "\"/>";
        definitions += "</pattern>\n";
    }
    return " fill=\"url(#p" + std::to_string(index) + ")\"";
}

std::string SvgCanvas::pathText() const
{
    // This leaves the pending path untouched, so text() can include it without ending it.
    if (path.size() < 2)
        return {};
    if (path.size() == 2)
        return "<line x1=\"" + centre(path[0].x) + "\" y1=\"" + centre(path[0].y) + "\" x2=\"" + centre(path[1].x) +
               "\" y2=\"" + centre(path[1].y) + "\"" + pathAttributes + "/>\n";
    // SVG fills a polyline with black unless told otherwise.
    return "<polyline points=\"" + pointsText(path) + "\" fill=\"none\"" + pathAttributes + "/>\n";
}

void SvgCanvas::flushPath()
{
    // Every other drawing method calls this before adding its own element; without it, lines drawn
    // earlier would land on top of later shapes.
    body += pathText();
    path.clear();
    pathAttributes.clear();
}

void SvgCanvas::lineTo(int x, int y)
{
    const Point start = state().position;
    // The position moves even if nothing is drawn, as with a null pen, so the next line starts in
    // the right place.
    drawingState.position = {x, y};
    const std::string stroke = strokeAttributes();
    if (stroke.empty() || start == Point{x, y})
        return;
    const std::string attributes = stroke + blendAttribute();
    // A line extends the path only if it starts where the last one ended and looks the same,
    // blending included. Lines from (0,0) to (5,0) and on to (5,5) become one polyline of three
    // points; a change of colour in between makes two elements.
    if (path.empty() || path.back() != start || attributes != pathAttributes) {
        flushPath();
        path.push_back(start);
        pathAttributes = attributes;
    }
    path.push_back({x, y});
}

void SvgCanvas::polygon(std::span<const Point> vertices)
{
    flushPath();
    if (vertices.size() < 2)
        return;
    const std::string stroke = strokeAttributes();
    // With the even-odd rule, areas enclosed twice stay unfilled, such as the middle of a
    // five-pointed star drawn in one stroke.
    body += "<polygon points=\"" + pointsText(vertices, !stroke.empty()) + "\" fill-rule=\"evenodd\"" + fillAttributes() +
            stroke + blendAttribute() + "/>\n";
}

void SvgCanvas::ellipse(int left, int top, int right, int bottom)
{
    flushPath();
    if (right - left < 2 || bottom - top < 2)
        return;
    // Right and bottom are exclusive, and the outline runs through the centres of the outermost
    // pixels. A box from 0 to 10 gets centre 5 and radius 4.5, so it reaches from 0.5 to 9.5.
    body += "<ellipse cx=\"" + number((left + right - 1) / 2.0 + 0.5) + "\" cy=\"" +
            number((top + bottom - 1) / 2.0 + 0.5) + "\" rx=\"" + number((right - left - 1) / 2.0) + "\" ry=\"" +
            number((bottom - top - 1) / 2.0) + "\"" + fillAttributes() + strokeAttributes() + blendAttribute() + "/>\n";
}

void SvgCanvas::rectangle(int left, int top, int right, int bottom)
{
    flushPath();
    const std::string stroke = strokeAttributes();
    if (stroke.empty()) {
        // Without a pen the fill leaves the right column and the bottom row, as GDI's does.
        if (right - left < 2 || bottom - top < 2)
            return;
        body += "<rect x=\"" + std::to_string(left) + "\" y=\"" + std::to_string(top) + "\" width=\"" +
                std::to_string(right - left - 1) + "\" height=\"" + std::to_string(bottom - top - 1) + "\"" +
                fillAttributes() + blendAttribute() + "/>\n";
        return;
    }
    if (right - left < 1 || bottom - top < 1)
        return;
    // With a pen the edges run through pixel centres: 0 to 10 starts at 0.5 with a width of 9 and
    // ends at 9.5, the centre of the last pixel.
    body += "<rect x=\"" + centre(left) + "\" y=\"" + centre(top) + "\" width=\"" + std::to_string(right - left - 1) +
            "\" height=\"" + std::to_string(bottom - top - 1) + "\"" + fillAttributes() + stroke + blendAttribute() +
            "/>\n";
}

void SvgCanvas::textOut(int x, int y, std::string_view text)
{
    flushPath();
    const std::string shown = xmlText(text);
    // Text that holds nothing but dropped characters draws no background either.
    if (shown.empty())
        return;
    const DrawingState& drawing = state();
    // The measuring object has its own drawing state, so the current font must be handed to it
    // before each measurement.
    measure.setFont(drawing.fontFace, drawing.fontSize, drawing.fontWidth);
    const Point extent = measure.textExtent(text);
    // If the measurement yields no height, the chosen font size or the system font's serves as the
    // cell height.
    const int cell = extent.y > 0 ? extent.y : (drawing.fontSize > 0 ? drawing.fontSize : systemFontSize);
    if (drawing.backgroundMode == BackgroundMode::Opaque && extent.x > 0)
        body += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
                std::to_string(extent.x) + "\" height=\"" + std::to_string(cell) + "\" fill=\"" +
                colourText(drawing.background) + "\"/>\n";
    // SVG places text by its baseline while y here is the top of the cell: with y at 100 and a
    // cell of 20, the baseline lies at 116.204.
    body += "<text x=\"" + std::to_string(x) + "\" y=\"" + number(y + cell * ascentOfCell) + "\"" +
            fontAttributes(drawing) + " font-size=\"" + number(cell * emOfCell) + "\" fill=\"" +
            colourText(drawing.foreground) + "\"";
    // Makes the viewer fit glyphs and gaps to the measured width, so the text fills the same space
    // even when another font is substituted.
    if (extent.x > 0)
        body += " textLength=\"" + std::to_string(extent.x) + "\" lengthAdjust=\"spacingAndGlyphs\"";
    body += ">" + shown + "</text>\n";
}

void SvgCanvas::clear(ClearColour colour)
{
    flushPath();
    // Earlier elements remain in the body and are merely covered, since the rectangle is opaque
    // and spans the whole canvas.
    body += "<rect width=\"" + std::to_string(canvasWidth) + "\" height=\"" + std::to_string(canvasHeight) +
            "\" fill=\"" + colourText(colour == ClearColour::White ? white : black) + "\"/>\n";
}

std::string SvgCanvas::text() const
{
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
                      std::to_string(canvasWidth) + "\" height=\"" + std::to_string(canvasHeight) + "\" viewBox=\"0 0 " +
                      std::to_string(canvasWidth) + " " + std::to_string(canvasHeight) +
                      "\" stroke-linecap=\"butt\" stroke-linejoin=\"miter\">\n";
    if (!definitions.empty())
        svg += "<defs>\n" + definitions + "</defs>\n";
    // One group isolates the blending of the eye passes from whatever shows the drawing;
    // the polyline still being collected belongs to the drawing too.
    svg += "<g style=\"isolation:isolate\">\n" + body + pathText() + "</g>\n</svg>\n";
    return svg;
}

std::optional<std::string> SvgCanvas::save(const std::filesystem::path& path) const
{
    // A value from the writer is the reason for failure and is returned with the path in front; an
    // empty result means the file was written.
    if (const std::optional<std::string> reason = writeFileAtomically(path.string(), text()))
        return path.string() + ": " + *reason;
    return std::nullopt;
}

} // namespace kuvix::gdi
