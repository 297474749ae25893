/*
 * Turns the polylines and filled areas of a GEM metafile into numbered points and lines of the
 * scene, walking the file twice. The first pass adds up what the tables must hold, run allocates
 * them, and the second pass fills them. Colour and fill records act on the areas that follow them,
 * so they are applied in file order and in the second pass alone. importGem centres the result, or
 * puts the start object in its place when no point was stored or an exception ended the import.
 */
#include "convert/gem_import.h"

#include "convert/import_start.h"
#include "convert/gem_metafile.h"
#include "convert/point_list_budget.h"
#include "core/model/line_store.h"
#include "convert/whole_file.h"
#include "core/messages/messages.h"
#include "core/settings/options.h"
#include "core/text/read_3dl.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <span>

namespace kuvix {

namespace {

namespace opcode {
constexpr std::uint16_t polyline = 6;
constexpr std::uint16_t filledArea = 9;
constexpr std::uint16_t colourRepresentation = 14;
constexpr std::uint16_t fillInteriorStyle = 23;
constexpr std::uint16_t fillColourIndex = 25;
} // namespace opcode

// Count has to run before Store, because the tables are sized from what it adds up.
enum class Pass { Count, Store };

// The sixteen colours a metafile's colour indices select until it redefines them.
constexpr std::array<gdi::Colour, 16> startColourTable{{
    {0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0}, {0, 0, 128}, {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {130, 130, 130}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0},
    {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
}};

// Colour index n of the file selects table entry n - 1; indices beyond the table select
// its ends.
std::size_t tableEntry(std::uint16_t index)
{
    // Index 0 becomes -1 and is clamped to entry 0; index 3 gives entry 2 and index 40 gives entry
    // 15.
    return std::size_t(std::clamp(int(index) - 1, 0, 15));
}

// A colour component of the file (0 to 1000) as a byte.
std::uint8_t colourComponent(std::uint16_t value)
{
    // The fraction is cut off: 500 gives 127 and 1000 gives 255. Larger values are held at 255,
    // where the cast to a byte would otherwise wrap.
    return std::uint8_t(std::min(255, int(value / 3.92156)));
}

// The state of one import, shared by both passes. The scene, settings and host are references and
// must outlive it. importGem fills it as an aggregate, so path, scene, settings and host must stay
// the first four members in this order.
struct GemImport {
    std::string path;
    Scene& scene;
    Settings& settings;
    Host& host;

    // Changed by the Store pass alone, so that pass starts from the default colours although the
    // file has been walked before.
    std::array<gdi::Colour, 16> colourTable = startColourTable;
    gdi::Colour fillColour = startColourTable[0];
    // The totals of the Count pass: vertices, lines, and the vertices of the longest line.
    std::int32_t points = 0;
    std::int32_t entries = 0;
    std::int32_t largestEntry = 0;

    void tell(const Notice& notice) { showNotice(host, settings.language(), notice); }

    void runPass(Pass pass)
    {
        const std::string bytes = readWholeFile(path);
        // The reader and its records are views into bytes, so the string must stay alive and
        // unchanged until the loop ends.
        GemMetafileReader reader(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        if (!reader.isMetafile()) {
            tell({"Kein GEM-Metafile.", "Fehler", "No GEM-Metafile.", "Error"});
            return;
        }
        const GemHeader header = reader.readHeader();
        // Raster coordinates are mirrored by the sign alone: a y of 100 is stored as -100, and
        // centre later shifts the drawing to the origin. After the notice, an unknown system is
        // read with y growing upwards.
        double ySign = 1;
        if (header.transform == 2)
            ySign = -1;
        else if (header.transform != 0)
            tell({"Unbekanntes Koordinatensystem.", "Info", "Unknown Coordinates.", "Info"});

        // A record that claims more than the data holds throws out of this loop, which ends the
        // whole import and not just the pass.
        while (const std::optional<GemRecord> record = reader.nextRecord()) {
            if (pass == Pass::Count)
                count(*record);
            else
                store(*record, ySign);
        }
    }

    void count(const GemRecord& record)
    {
        // These must be the same opcodes that store passes to storeEntry, or the tables would not
        // match what is written to them.
        if (record.opcode != opcode::polyline && record.opcode != opcode::filledArea)
            return;
        points += record.vertexCount;
        // A record without vertices counts as well, because storeEntry makes a line for it too.
        entries += 1;
        largestEntry = std::max(largestEntry, std::int32_t(record.vertexCount));
    }

    // Attribute records take their values from the start of their integers; one that
    // carries fewer integers than it needs changes nothing.
    void store(const GemRecord& record, double ySign)
    {
        switch (record.opcode) {
        case opcode::polyline:
        case opcode::filledArea:
            storeEntry(record, ySign);
            break;
        case opcode::colourRepresentation:
            // The integers are the colour index, then red, green and blue.
            if (record.integerCount >= 4)
                colourTable[tableEntry(record.integer(0))] = gdi::Colour{
                    colourComponent(record.integer(1)), colourComponent(record.integer(2)),
                    colourComponent(record.integer(3))};
            break;
        case opcode::fillInteriorStyle:
            if (record.integerCount >= 1)
                scene.showPlanes = record.integer(0) > 0;
            break;
        case opcode::fillColourIndex:
            // The colour is copied, so redefining the table entry later leaves the current fill as
            // it is until another record selects an index.
            if (record.integerCount >= 1)
                fillColour = colourTable[tableEntry(record.integer(0))];
            break;
        default:
            break;
        }
    }

    // Appends one line with points of its own; vertices at equal places are not joined. The checks
    // come before the first change, so a record that does not fit leaves no partial line.
    void storeEntry(const GemRecord& record, double ySign)
    {
        const std::int32_t count = record.vertexCount;
        // The file is read again for this pass; one that grew since it was counted must
        // not write beyond the tables.
        if (std::int64_t(scene.pointCount) + count > scene.pointCapacity || scene.lineCount + 1 > scene.lineCapacity ||
            count > scene.maxLinePoints)
            throw ImportFailure("Index außerhalb der Tabellen (Datei geändert?)",
                                "Index outside the tables (file changed?)");
        // Lines and points are numbered from 1, hence the increment before use; entry 0 of the
        // tables is not written here.
        const std::int32_t line = ++scene.lineCount;
        LineEntry& entry = scene.lines[std::size_t(line)];
        entry.count = count;
        // The flag is taken as it stands at this record, so one file can give both planes and
        // outlines from its filled areas.
        entry.isPlane = record.opcode == opcode::filledArea && scene.showPlanes;
        if (entry.isPlane) {
            entry.red = fillColour.red;
            entry.green = fillColour.green;
            entry.blue = fillColour.blue;
            ++scene.planeCount;
        }
        std::int32_t* numbers = reserveLine(scene, line, count);
        for (std::int32_t k = 0; k < count; ++k) {
            Point3& point = scene.points[std::size_t(++scene.pointCount)];
            point.x = record.vertexX(std::size_t(k));
            point.y = ySign * record.vertexY(std::size_t(k));
            point.z = 0;
            // The point numbers go into slots 1 to count; slot 0 is left alone here.
            numbers[k + 1] = scene.pointCount;
        }
    }

    // Moves the drawing so that the middle of its x and y ranges is the origin.
    void centre()
    {
        // Starts at point 1. There must be at least one point, since the iterators found below are
        // dereferenced; importGem sees to that.
        const std::span<Point3> all(scene.points.data() + 1, std::size_t(scene.pointCount));
        const auto [minX, maxX] = std::minmax_element(all.begin(), all.end(), [](auto& a, auto& b) { return a.x < b.x; });
        const auto [minY, maxY] = std::minmax_element(all.begin(), all.end(), [](auto& a, auto& b) { return a.y < b.y; });
        // Both middles are worked out before any point moves, because the iterators refer to the
        // points being shifted. An x range of 100 to 300 has its middle at 200 and becomes -100 to
        // 100.
        const double middleX = (minX->x + maxX->x) / 2;
        const double middleY = (minY->y + maxY->y) / 2;
        for (Point3& point : all) {
            point.x -= middleX;
            point.y -= middleY;
        }
    }

    void run()
    {
        runPass(Pass::Count);
        // Checked before anything is allocated, with the line length the tables would need. The
        // scene's own limit is raised for a longer line but never lowered.
        if (!pointListsFit(scene, std::max(scene.maxLinePoints, largestEntry)))
            throw ImportFailure("Fläche mit " + std::to_string(largestEntry) + " Punkten zu groß für die Tabellen",
                                "Area of " + std::to_string(largestEntry) + " points too large for the tables");
        scene.maxLinePoints = std::max(scene.maxLinePoints, largestEntry);
        // The counts carry the totals into allocate and then return to 0, because storeEntry
        // counts up from there.
        scene.pointCount = points;
        scene.lineCount = entries;
        allocate(scene);
        scene.pointCount = 0;
        scene.lineCount = 0;
        runPass(Pass::Store);
    }
};

} // namespace

ImportResult importGem(std::string& path, Scene& scene, ViewParams& view, Settings& settings, Host& host,
                       int bufferWidth, int bufferHeight)
{
    if (!beginImport(path, scene, settings, host, GemFilter::With))
        return ImportResult::NothingDone;
    ImportResult result = ImportResult::Imported;
    try {
        GemImport import{path, scene, settings, host};
        import.run();
        // A file that runPass turned down as no metafile arrives here too, as it stored nothing.
        if (scene.pointCount == 0) {
            // Entries without a single point leave nothing to draw or edit.
            result = startObjectAfter(nothingFoundNotice(), scene, view, settings, host, bufferWidth, bufferHeight);
        } else {
            import.centre();
            // The option is only ever switched on here; a file that ends hollow leaves it as it
            // was.
            if (scene.showPlanes)
                settings.optionFlags |= option::planes;
            const std::string lines = std::to_string(scene.lineCount);
            const std::string points = std::to_string(scene.pointCount);
            showNotice(host, settings.language(),
                       Notice{"Metafile geladen mit " + lines + " Linien und " + points + " Punkten.", "Info",
                              "Metafile contains " + lines + " lines and " + points + " points.", "Info"});
        }
    } catch (const std::exception& caught) {
        // The failure may come halfway through storing; startObjectAfter empties the counts before
        // it builds the start object.
        result = startObjectAfter(importFailureNotice(caught, ". GEM-Metafile?", ". GEM-Metafile?"), scene, view,
                                  settings, host, bufferWidth, bufferHeight);
    }
    // Success and failure both pass here, to take back the hourglass beginImport showed. The early
    // return above never had it on.
    host.setHourglass(false);
    return result;
}

} // namespace kuvix
