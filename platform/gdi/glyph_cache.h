#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace kuvix::gdi {

struct FontFace;

// One glyph rendered in monochrome: its bitmap, where it sits relative to the pen
// position on the top of the cell, and how far the pen moves on.
struct Glyph {
    int left = 0;    // from the pen position to the bitmap's left column
    int top = 0;     // from the top of the cell to the bitmap's first row
    int width = 0;
    int height = 0;
    int pitch = 0;   // bytes per bitmap row; bit 7 of a byte is its leftmost pixel
    int advance = 0;
    std::vector<std::uint8_t> bits;
};

// A face at one cell height, with the glyphs drawn in it so far.
struct SizedFont {
    int cellHeight = 0;
    int requestedWidth = 0; // the average character width asked for; 0: the face's proportions
    int averageWidth = 0;   // the average character width in pixels
    int ascent = 0; // from the top of the cell to the baseline
    bool available = false;
    FontFace* face = nullptr;
    std::unordered_map<char32_t, Glyph> glyphs;
};

// Where a cache finds its fonts: in the process's fontconfig configuration, which the
// window toolkit loads and keeps for the whole process, or in a configuration of its own,
// loaded from what the environment names when the cache first needs it and given back
// with the cache.
enum class FontSetup { Process, Own };

// The fonts and glyphs canvases have used: faces are found through fontconfig by family
// name (so "Arial" gives its metric twin where Arial itself is missing), opened with
// FreeType once, and every glyph is rendered once per size. A face that cannot be found
// gives an unavailable font, which draws nothing. Loading a font configuration takes some
// milliseconds, so a program shares one cache among its canvases, and a program with
// windows lets it use the configuration its window toolkit has loaded.
class GlyphCache {
public:
    explicit GlyphCache(FontSetup setup = FontSetup::Own);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // The face at a cell height of `size` pixels (at least 1), stretched or narrowed to an
    // average character width of `width` pixels unless that is 0.
    SizedFont& font(std::string_view family, int size, int width = 0);
    // The glyph of a character, or nullptr when the font is unavailable or has no
    // glyph for it (its missing-glyph box is used where the face has one).
    const Glyph* glyph(SizedFont& font, char32_t character);

private:
    struct Library;
    FontSetup setup;
    std::unique_ptr<Library> library;
    std::map<std::string, std::unique_ptr<FontFace>, std::less<>> faces;
    std::map<std::tuple<std::string, int, int>, SizedFont, std::less<>> fonts;

    FontFace* face(std::string_view family);
};

} // namespace kuvix::gdi
