#include "platform/gdi/glyph_cache.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kuvix::gdi {

// The cache's own FreeType library, and its fontconfig configuration: a reference to the
// process's (which the window toolkit has usually loaded already) or one of its own.
struct GlyphCache::Library {
    FT_Library handle = nullptr;
    FcConfig* fonts = nullptr;
    bool ownFonts = false; // the process's configuration stays with fontconfig
    // Stays set after a failed start, so later faces do not try again.
    bool failed = false;

    ~Library()
    {
        if (fonts && ownFonts)
            FcConfigDestroy(fonts);
        if (handle)
            FT_Done_FreeType(handle);
    }
};

struct FontFace {
    FT_Face handle = nullptr;
    // The cell in font units: the ascent and descent the old desktop measures a cell
    // with (the OS/2 table's Windows values where the face has them).
    long cellAscent = 0;
    long cellDescent = 0;
    // The width of the average character in font units (the OS/2 table's value where the
    // face has it), which a requested character width is measured against.
    long averageCharWidth = 0;
    int activeSize = 0;
    int activeWidth = 0;

    ~FontFace()
    {
        if (handle)
            FT_Done_Face(handle);
    }
};

GlyphCache::GlyphCache(FontSetup setup) : setup(setup) {}
GlyphCache::~GlyphCache()
{
    // Faces belong to the library and must go before it.
    fonts.clear();
    faces.clear();
}

FontFace* GlyphCache::face(std::string_view family)
{
    if (auto found = faces.find(family); found != faces.end())
        return found->second.get();
    std::unique_ptr<FontFace> opened;

    if (!library)
        library = std::make_unique<Library>();
    if (!library->handle && !library->failed) {
        if (FT_Init_FreeType(&library->handle) != 0)
            library->handle = nullptr;
        if (library->handle) {
            library->ownFonts = setup == FontSetup::Own;
            library->fonts = library->ownFonts ? FcInitLoadConfigAndFonts() : FcConfigGetCurrent();
        }
        library->failed = !library->handle || !library->fonts;
    }
    if (!library->failed) {
        // The name may carry fontconfig properties ("Sans:bold") after the family.
        std::string name(family);
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
        if (!pattern)
            pattern = FcPatternCreate();
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(library->fonts, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(library->fonts, pattern, &result);
        FcChar8* file = nullptr;
        int index = 0;
        if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            FT_Face handle = nullptr;
            if (FT_New_Face(library->handle, reinterpret_cast<const char*>(file), index, &handle) == 0) {
                opened = std::make_unique<FontFace>();
                opened->handle = handle;
                const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(handle, FT_SFNT_OS2));
                if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
                    opened->cellAscent = os2->usWinAscent;
                    opened->cellDescent = os2->usWinDescent;
                } else {
                    opened->cellAscent = handle->ascender;
                    opened->cellDescent = -handle->descender;
                }
                opened->averageCharWidth = os2 && os2->version != 0xFFFF && os2->xAvgCharWidth > 0
                                               ? os2->xAvgCharWidth
                                               : handle->units_per_EM / 2;
                if (!FT_IS_SCALABLE(handle) || opened->cellAscent + opened->cellDescent <= 0)
                    opened.reset();
            }
        }
        if (match)
            FcPatternDestroy(match);
        FcPatternDestroy(pattern);
    }
    FontFace* result = opened.get();
    faces.emplace(std::string(family), std::move(opened));
    return result;
}

namespace {

// The em of a face in pixels that makes its cell (ascent + descent) `cellHeight` pixels.
double emPixels(const FontFace& face, int cellHeight)
{
    const long cell = face.cellAscent + face.cellDescent;
    return double(cellHeight) * face.handle->units_per_EM / double(cell);
}

} // namespace

SizedFont& GlyphCache::font(std::string_view family, int size, int width)
{
    size = std::max(size, 1);
    width = std::max(width, 0);
    auto key = std::tuple<std::string, int, int>(std::string(family), size, width);
    if (auto found = fonts.find(key); found != fonts.end())
        return found->second;
    SizedFont& sized = fonts[key];
    sized.cellHeight = size;
    sized.requestedWidth = width;
    sized.face = face(family);
    if (sized.face) {
        long cell = sized.face->cellAscent + sized.face->cellDescent;
        sized.ascent = int(std::lround(double(sized.face->cellAscent) * size / double(cell)));
        sized.averageWidth = width > 0 ? width
                                       : int(std::lround(double(sized.face->averageCharWidth) *
                                                         emPixels(*sized.face, size) / sized.face->handle->units_per_EM));
        sized.available = true;
    }
    return sized;
}

const Glyph* GlyphCache::glyph(SizedFont& font, char32_t character)
{
    if (!font.available)
        return nullptr;
    if (auto found = font.glyphs.find(character); found != font.glyphs.end())
        return &found->second;

    FontFace& face = *font.face;
    Glyph& glyph = font.glyphs[character];
    if (face.activeSize != font.cellHeight || face.activeWidth != font.requestedWidth) {
        // The em that makes the cell (ascent + descent) exactly cellHeight pixels, and
        // across, the em that makes the average character the width asked for.
        const double emHigh = emPixels(face, font.cellHeight);
        const double emWide = font.requestedWidth > 0
                                  ? double(font.requestedWidth) * face.handle->units_per_EM / double(face.averageCharWidth)
                                  : emHigh;
        FT_F26Dot6 height = std::max<FT_F26Dot6>(1, FT_F26Dot6(std::lround(emHigh * 64)));
        FT_F26Dot6 width = std::max<FT_F26Dot6>(1, FT_F26Dot6(std::lround(emWide * 64)));
        if (FT_Set_Char_Size(face.handle, width, height, 72, 72) != 0)
            return &glyph;
        face.activeSize = font.cellHeight;
        face.activeWidth = font.requestedWidth;
    }
    FT_UInt index = FT_Get_Char_Index(face.handle, FT_ULong(character));
    if (FT_Load_Glyph(face.handle, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
        return &glyph; // an empty glyph: draws nothing, moves nothing
    FT_GlyphSlot slot = face.handle->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.advance = int((slot->advance.x + 32) >> 6);
    glyph.left = slot->bitmap_left;
    glyph.top = font.ascent - slot->bitmap_top;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO && bitmap.width > 0 && bitmap.rows > 0) {
        glyph.width = int(bitmap.width);
        glyph.height = int(bitmap.rows);
        glyph.pitch = (glyph.width + 7) / 8;
        glyph.bits.resize(std::size_t(glyph.pitch) * std::size_t(glyph.height));
        for (int row = 0; row < glyph.height; ++row) {
            const unsigned char* source = bitmap.buffer + std::ptrdiff_t(row) * bitmap.pitch;
            std::memcpy(glyph.bits.data() + std::size_t(row) * std::size_t(glyph.pitch), source, std::size_t(glyph.pitch));
        }
    }
    return &glyph;
}

} // namespace kuvix::gdi
