#pragma once
#include "platform/gdi/canvas.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kuvix::gdi {

// A canvas that records what is drawn on it as a standard Windows metafile (the plain,
// non-placeable form that desktop drawing programs import), for keeping a view as vector
// graphics. It has a logical size of width x height units, announced to readers by a window
// origin and extent at the start, and keeps the records in memory until `save`.
//
// The records follow what the old desktop's GDI would have recorded for the same calls:
// modes and colours are written when a primitive first depends on a changed value; a pen,
// brush or font is created (in the lowest free slot of the object table, as GDI playback
// assigns them), selected, and the one it replaces deleted, only when the state differs
// from the object selected for the previous primitive. Where a record that GDI plays
// correctly is misdrawn by common importers, an equivalent one is used instead (the clear
// is a rectangle, pattern brushes carry their colours); see the .cpp. Coordinates are
// 16-bit in the file; values beyond that range are clamped to it.
class MetafileCanvas final : public Canvas {
public:
    MetafileCanvas(int width, int height, ColourDepth depth = ColourDepth::TrueColour);

    int width() const override { return canvasWidth; }
    int height() const override { return canvasHeight; }
    ColourDepth colourDepth() const override { return depth; }

    void lineTo(int x, int y) override;
    void polygon(std::span<const Point> vertices) override;
    void ellipse(int left, int top, int right, int bottom) override;
    void rectangle(int left, int top, int right, int bottom) override;
    void textOut(int x, int y, std::string_view text) override;
    void clear(ClearColour colour) override;

    // The complete file: header, the records drawn so far and the closing record.
    std::vector<std::uint8_t> bytes() const;

    // Writes `bytes()` to path all or nothing, replacing the file only once the whole of
    // it is on disk. Returns a description of the failure
    // (the file name and the system's reason, or the drawing the format cannot hold), or
    // nothing when the file was written.
    [[nodiscard]] std::optional<std::string> save(const std::filesystem::path& path) const;

private:
    // The objects GDI would hold for the current state; compared with what is selected to
    // decide whether a primitive needs a new one.
    struct PenObject {
        PenStyle style = PenStyle::Solid;
        int width = 1;
        Colour colour;
        friend bool operator==(const PenObject&, const PenObject&) = default;
    };
    struct BrushObject {
        BrushStyle style = BrushStyle::Solid;
        Colour colour;     // solid brushes
        Pattern pattern{}; // pattern brushes, with the two colours its cells are painted in
        Colour foreground;
        Colour background;
        friend bool operator==(const BrushObject&, const BrushObject&) = default;
    };
    struct FontObject {
        int size = 0; // 0: the system font
        int width = 0; // average character width; 0: the face's own proportions
        std::string face;
        friend bool operator==(const FontObject&, const FontObject&) = default;
    };

    // What the file has selected so far; unset until the first record of that kind.
    struct Selected {
        std::optional<RasterMode> rasterMode;
        std::optional<BackgroundMode> backgroundMode;
        std::optional<Colour> textColour;
        std::optional<Colour> backgroundColour;
        std::optional<PenObject> pen;
        std::optional<BrushObject> brush;
        std::optional<FontObject> font;
        int penSlot = -1;
        int brushSlot = -1;
        int fontSlot = -1;
        std::optional<Point> position;
    };

    enum class Uses : unsigned { Pen = 1, Brush = 2, Font = 4 };
    friend constexpr Uses operator|(Uses a, Uses b) { return Uses(unsigned(a) | unsigned(b)); }
    static constexpr bool has(Uses set, Uses flag) { return (unsigned(set) & unsigned(flag)) != 0; }

    void prepare(Uses uses);
    void useRasterMode(RasterMode mode);
    void selectPen(const PenObject& pen);
    void selectBrush(const BrushObject& brush);
    void selectFont(const FontObject& font);
    PenObject currentPen() const;
    BrushObject currentBrush() const;
    FontObject currentFont() const;

    int createSlot();
    void replaceObject(int& slot, int newSlot);
    void record(std::uint16_t function, std::initializer_list<std::uint16_t> parameters);
    void record(std::uint16_t function, const std::vector<std::uint16_t>& parameters);

    int canvasWidth = 0;
    int canvasHeight = 0;
    ColourDepth depth = ColourDepth::TrueColour;
    std::vector<std::uint16_t> words;     // the records, without header and closing record
    std::uint32_t largestRecord = 0;      // in words
    std::vector<bool> slotInUse;          // its size is the object table's size
    Selected selected;
    // The first primitive the format cannot hold (a polygon or text longer than a 16-bit
    // count); such a drawing is not saved, since the file would not show it.
    std::optional<std::string> unrecordable;
};

} // namespace kuvix::gdi
