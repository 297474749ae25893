/*
 * Loads a PLG file into the scene by reading its text twice. The bytes are cut into chunks, and
 * PlgImport walks them once to count and check, sizes the tables from the totals, then starts
 * again at the first chunk to store points and polygons. Its three public methods must run in that
 * order, because each relies on the totals or the reader position left by the one before.
 * importPlg adds the progress window, the line analysis, the centring and the view, and turns an
 * exception on the way into a notice and the start object.
 */
#include "convert/plg_import.h"

#include "convert/import_start.h"
#include "convert/import_failure.h"
#include "convert/plg_colour.h"
#include "convert/plg_text.h"
#include "convert/point_list_budget.h"
#include "core/model/line_store.h"
#include "convert/whole_file.h"
#include "core/text/file_text.h"
#include "core/messages/messages.h"
#include "core/text/number_reading.h"
#include "core/settings/options.h"
#include "core/text/read_3dl.h"
#include "core/model/syntax_analysis.h"
#include "core/text/text_encoding.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>

namespace kuvix {

namespace {

constexpr std::size_t singleChunkLimit = 32000;
// A full piece added to the rest at which PlgLineReader refills, fewer than 2000 characters, stays
// below that reader's bound of 32000: 30000 + 1999 = 31999.
constexpr std::size_t pieceSize = 30000;
// The counting text lists the names read so far, newest first; the window shows only
// the first few, so older ones are dropped beyond this length.
constexpr std::size_t namesShown = 1000;

// The file as chunks: up to 32000 bytes in one, otherwise in pieces of 30000 bytes; a CR
// closes the last line.
FileText readPlgChunks(const std::string& bytes)
{
    FileText text;
    if (bytes.size() <= singleChunkLimit) {
        // An empty file still gives one chunk with just the CR, which the reader passes over as an
        // empty line, so no object is found.
        text.chunks.push_back(bytes + "\r");
        return text;
    }
    // readWholeFile has refused a file of more than importFileLimit bytes before reading
    // it, so the pieces fit the chunks.
    static_assert(importFileLimit == FileText::maxChunks * pieceSize);
    // 70000 bytes give pieces of 30000, 30000 and 10000, the last one then longer by the CR. A cut
    // may fall inside a line or a number; PlgLineReader joins the pieces again in its buffer.
    for (std::size_t start = 0; start < bytes.size(); start += pieceSize)
        text.chunks.push_back(bytes.substr(start, pieceSize));
    text.chunks.back() += "\r";
    return text;
}

// A count from the file: negative counts hold nothing.
std::int64_t readCount(std::string_view field)
{
    const double value = readNumber(field);
    // The test is negated so that a NaN, for which every comparison is false, would count as 0
    // too.
    if (!(value > 0))
        return 0;
    // The cast drops the fraction, so 3.9 becomes 3. Casting a double that is too large for the
    // integer type is undefined, hence the cap: 2e20 becomes 1e15, and the counting pass then
    // fails for want of that many lines or numbers.
    return value < 1e15 ? std::int64_t(value) : std::int64_t(1e15);
}

// Owns copies of the names, because the line they are cut from is valid only until the reader's
// next call, while the header is needed for all the lines of its object.
struct ObjectHeader {
    std::string name;  // as in the file, for the labels
    std::string shown; // decoded, for the progress window and messages
    std::int64_t vertexCount = 0;
    std::int64_t polygonCount = 0;
};

ObjectHeader readHeader(std::string_view line)
{
    PlgFields fields(line);
    ObjectHeader header;
    header.name = std::string(fields.next());
    header.shown = displayText(header.name);
    header.vertexCount = readCount(fields.next());
    header.polygonCount = readCount(fields.next());
    return header;
}

// Holds references and a span over the chunks, so the text must outlive the import and stay
// unchanged until loadElements has returned.
class PlgImport {
public:
    PlgImport(const FileText& text, Scene& scene, const Settings& settings, Host& host)
        : lines(text.chunks), scene(scene), settings(settings), host(host)
    {
    }

    void countElements();
    void allocateTables();
    void loadElements();

private:
    std::string_view lineInside(const ObjectHeader& header);
    void progress(const std::string& german, const std::string& english)
    {
        host.setProgressText(settings.language() == Language::German ? german : english);
    }
    void loadVertex(const ObjectHeader& header, std::int64_t k);
    void loadPolygon(const ObjectHeader& header, std::int64_t k, std::int32_t base);

    // Both passes use this one reader; allocateTables sets it back to the start between them.
    PlgLineReader lines;
    Scene& scene;
    const Settings& settings;
    Host& host;

    // Totals of the first pass, which the later steps only read: allocateTables for the table
    // sizes, loadElements for the "of 5" in the progress text, loadPolygon for the highest point
    // number a polygon may name.
    std::int64_t objects = 0;
    std::int64_t points = 0;
    std::int64_t polygons = 0;
    std::int64_t longestPolygon = 0;
};

// A line the object's header promised; the text ending before it is a failure.
std::string_view PlgImport::lineInside(const ObjectHeader& header)
{
    // The view points into the reader's buffer and lasts until the next line is asked for, so
    // callers take all they need from it before they call again.
    const std::optional<std::string_view> line = lines.nextLine();
    if (!line)
        throw ImportFailure("Dateiende innerhalb von Objekt \"" + header.shown + "\"",
                            "File ends inside object \"" + header.shown + "\"");
    return *line;
}

// The counts in a header alone decide where its object ends. With a vertex count that is one too
// low, the last vertex line is read as a polygon.
void PlgImport::countElements()
{
    std::deque<std::string> names;
    std::size_t namesLength = 0;
    while (const std::optional<std::string_view> line = lines.nextLine()) {
        const ObjectHeader header = readHeader(*line);
        for (std::int64_t k = 0; k < header.vertexCount; ++k)
            lineInside(header);
        for (std::int64_t k = 1; k <= header.polygonCount; ++k) {
            PlgFields fields(lineInside(header));
            // Steps over the colour, which matters only when the polygon is loaded.
            fields.next();
            const std::int64_t count = readCount(fields.next());
            // A count beyond the numbers on the line would make up points the file never
            // names (and could ask for tables of any size from a line of a few bytes).
            std::int64_t listed = 0;
            // For the line "15 4 0 1 2" the count is 4, but only three numbers follow, so listed
            // stops at 3 and the import fails.
            while (listed < count && !fields.next().empty())
                ++listed;
            if (listed < count)
                throw ImportFailure("Polygon " + std::to_string(k) + " in Objekt \"" + header.shown + "\" nennt " +
                                        std::to_string(listed) + " seiner " + std::to_string(count) + " Punkte",
                                    "Polygon " + std::to_string(k) + " in object \"" + header.shown + "\" lists " +
                                        std::to_string(listed) + " of its " + std::to_string(count) + " points");
            longestPolygon = std::max(longestPolygon, count);
        }
        ++objects;
        points += header.vertexCount;
        polygons += header.polygonCount;

        names.push_front(header.shown + " ");
        namesLength += names.front().size();
        // The newest name is kept even when it alone exceeds the limit, so the list never runs
        // empty here.
        while (namesLength > namesShown && names.size() > 1) {
            namesLength -= names.back().size();
            names.pop_back();
        }
        std::string shown;
        for (const std::string& name : names)
            shown += name;
        const std::string counts[3] = {std::to_string(objects), std::to_string(points), std::to_string(polygons)};
        progress(counts[0] + " Objekt(e), " + counts[1] + " Punkte, " + counts[2] + " Linien:\r\n" + shown,
                 counts[0] + " object(s), " + counts[1] + " points, " + counts[2] + " lines:\r\n" + shown);
    }
}

// Lends the scene's counts to allocate: they hold the totals while the tables are made and then go
// back to 0, because the load methods use them as the number of the last slot filled.
void PlgImport::allocateTables()
{
    // Every count is backed by a line of a file of at most 15 MB, so none overflows.
    scene.pointCount = std::int32_t(points);
    scene.lineCount = std::int32_t(polygons);
    // Polygons longer than the rows allow get longer rows, as far as the tables can take them.
    if (longestPolygon > scene.maxLinePoints) {
        if (!pointListsFit(scene, longestPolygon))
            throw ImportFailure("Polygon mit " + std::to_string(longestPolygon) + " Punkten zu groß für die Tabellen",
                                "Polygon of " + std::to_string(longestPolygon) + " points too large for the tables");
        // Raised but never lowered: with rows of 100 points, a longest polygon of 250 makes them
        // 250, while one of 40 leaves them alone. It must happen before allocate, which makes the
        // tables.
        scene.maxLinePoints = std::int32_t(longestPolygon);
    }
    allocate(scene);
    scene.pointCount = 0;
    scene.lineCount = 0;
    scene.planeCount = 0;
    scene.objectCount = 0;
    // The first pass ended at the end of the text; without this the second would find no line and
    // load nothing.
    lines.restart();
}

// Second pass: follows the headers just as countElements did, so it meets the same objects and
// lines that the tables were sized for.
void PlgImport::loadElements()
{
    const std::string total = std::to_string(objects);
    while (const std::optional<std::string_view> line = lines.nextLine()) {
        const ObjectHeader header = readHeader(*line);
        // The number of points stored before this object, which loadPolygon adds to turn the
        // object's own indices into scene numbers. It must be taken before the vertices are
        // loaded, as they raise pointCount.
        const std::int32_t base = scene.pointCount;
        const std::string number = std::to_string(++scene.objectCount);
        const std::string vertices = std::to_string(header.vertexCount);
        const std::string polygonTotal = std::to_string(header.polygonCount);
        for (std::int64_t k = 1; k <= header.vertexCount; ++k) {
            const std::string at = std::to_string(k);
            progress("Lade Objekt " + number + " von " + total + ": \r\n" + header.shown + ",\r\nPunkte: " + at +
                         " von " + vertices,
                     "Load object " + number + " of " + total + ": \r\n" + header.shown + ",\r\npoints: " + at +
                         " of " + vertices);
            loadVertex(header, k);
        }
        for (std::int64_t k = 1; k <= header.polygonCount; ++k) {
            const std::string at = std::to_string(k);
            progress("Lade Objekt " + number + " von " + total + ": \r\n" + header.shown + ",\r\n" + vertices +
                         " Punkte,\r\nFlächen: " + at + " von " + polygonTotal,
                     "Load object " + number + " of " + total + ": \r\n" + header.shown + ",\r\n" + vertices +
                         " points,\r\nplanes: " + at + " of " + polygonTotal);
            loadPolygon(header, k, base);
        }
    }
}

void PlgImport::loadVertex(const ObjectHeader& header, std::int64_t k)
{
    PlgFields fields(lineInside(header));
    // Checked before the number is raised, so a refused vertex leaves pointCount within the table.
    if (scene.pointCount >= scene.pointCapacity)
        throw ImportFailure("Punktindex außerhalb der Tabellen", "Point index outside the tables");
    // Points are numbered from 1, so the count goes up first and the first vertex lands in slot 1.
    Point3& point = scene.points[std::size_t(++scene.pointCount)];
    point.x = readNumber(fields.next());
    point.y = readNumber(fields.next());
    point.z = readNumber(fields.next());
    const std::string number = ":" + std::to_string(k);
    // The third vertex of "cube" is labelled "cube:3", or "cube:3/left" when "left" follows its
    // coordinates. The rest is right only after all three coordinates have been taken.
    if (const std::string_view rest = fields.rest(); !rest.empty())
        scene.pointLabels.setJoined(std::size_t(scene.pointCount), header.name, number, "/" + std::string(rest));
    else
        scene.pointLabels.setJoined(std::size_t(scene.pointCount), header.name, number, {});
}

void PlgImport::loadPolygon(const ObjectHeader& header, std::int64_t k, std::int32_t base)
{
    PlgFields fields(lineInside(header));
    if (scene.lineCount >= scene.lineCapacity)
        throw ImportFailure("Linienindex außerhalb der Tabellen", "Line index outside the tables");
    const gdi::Colour colour = plgColour(fields.next());
    const std::int64_t count = readCount(fields.next());
    // allocateTables has raised the limit to the longest polygon counted. The test also keeps the
    // count in the range of the 32-bit entry it is cast to below.
    if (count > scene.maxLinePoints)
        throw ImportFailure("Polygon " + std::to_string(k) + " in Objekt \"" + header.shown + "\" hat mehr als " +
                                std::to_string(scene.maxLinePoints) + " Punkte",
                            "Polygon " + std::to_string(k) + " in object \"" + header.shown + "\" has more than " +
                                std::to_string(scene.maxLinePoints) + " points");
    const std::int32_t line = ++scene.lineCount;
    LineEntry& entry = scene.lines[std::size_t(line)];
    entry.count = std::int32_t(count);
    entry.isPlane = true;
    entry.red = colour.red;
    entry.green = colour.green;
    entry.blue = colour.blue;
    ++scene.planeCount;
    // One slot more than the count: an open polygon is closed below.
    reserveLine(scene, line, entry.count + 1);
    for (std::int32_t position = 1; position <= entry.count; ++position) {
        // Numbers of 0 or below are left for the line analysis to repair; numbers beyond
        // the file's points (of any object) have no point to refer to.
        const double index = std::trunc(readNumber(fields.next()));
        // The file counts from 0 within the object, the scene from 1 over all objects: after 8
        // earlier points, index 0 becomes 0 + 1 + 8 = 9. The sum stays a double so that a huge
        // index can be compared before it is cast to 32 bits.
        const double pointNumber = index + 1 + base;
        // The bound is the total of the first pass, not the points loaded so far, so a polygon may
        // also name a point of an object further down the file.
        if (pointNumber > double(points))
            throw ImportFailure("Punktindex " + std::to_string(std::int64_t(std::min(index, 1e15))) + " in Polygon " +
                                    std::to_string(k) + " von Objekt \"" + header.shown + "\" außerhalb der Tabellen",
                                "Point index " + std::to_string(std::int64_t(std::min(index, 1e15))) + " in polygon " +
                                    std::to_string(k) + " of object \"" + header.shown + "\" outside the tables");
        scene.pointOf(line, position) = pointNumber > 0 ? std::int32_t(pointNumber) : 0;
    }
    // Must follow the loop over the indices: what is left of the line is then the label's tail.
    // The slash is written even when nothing is left, as in "cube:2/".
    scene.lineLabels.setJoined(std::size_t(line), header.name, ":" + std::to_string(k) + "/", fields.rest());
    const bool black = colour == gdi::black;
    // Points 1 2 3 4 become 1 2 3 4 1 with a count of 5, using the spare slot reserved above. A
    // polygon that already ends on its first point, or has just one, stays as it is, and a black
    // one is left open. The count is tested first because an empty polygon has no last point to
    // compare.
    if (entry.count > 0 && !black && scene.pointOf(line, entry.count) != scene.pointOf(line, 1)) {
        scene.pointOf(line, entry.count + 1) = scene.pointOf(line, 1);
        ++entry.count;
    }
}

// Moves all points so that their mean is the origin.
void centreOnMean(Scene& scene)
{
    // Takes two passes, since the mean is known only after the last point: x values of 0, 10 and
    // 20 have the mean 10 and become -10, 0 and 10.
    double sumX = 0, sumY = 0, sumZ = 0;
    for (std::int32_t k = 1; k <= scene.pointCount; ++k) {
        const Point3& point = scene.points[std::size_t(k)];
        sumX += point.x;
        sumY += point.y;
        sumZ += point.z;
    }
    const double n = scene.pointCount;
    const double meanX = sumX / n, meanY = sumY / n, meanZ = sumZ / n;
    for (std::int32_t k = 1; k <= scene.pointCount; ++k) {
        Point3& point = scene.points[std::size_t(k)];
        point.x -= meanX;
        point.y -= meanY;
        point.z -= meanZ;
        // 1e309 in the file reads as infinity, and the sums can overflow to it: such a
        // point can be neither shown nor written back, so the import ends here.
        if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z))
            throw ImportFailure("Zahl außerhalb des Wertebereichs", "Number out of range");
    }
}

std::string fileNameOf(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

} // namespace

ImportResult importPlg(std::string& path, Scene& scene, ViewParams& view, Settings& settings, Host& host,
                       int bufferWidth, int bufferHeight)
{
    // Nothing has been opened yet at this point, so this return needs no cleaning up.
    if (!beginImport(path, scene, settings, host, GemFilter::Without))
        return ImportResult::NothingDone;
    const bool german = settings.language() == Language::German;
    host.openProgress((german ? "Lade PLG-Datei: " : "Load PLG-File: ") + fileNameOf(path));
    host.setProgressText(german ? "Laden..." : "Loading...");
    // Tells the handler whether the window still has to be closed: a failure after the loading,
    // such as one in centreOnMean, must not close it a second time.
    bool progressOpen = true;
    ImportResult result = ImportResult::Imported;
    try {
        FileText text;
        {
            // The block ends the life of the raw bytes once they are copied into chunks, so the
            // file is not held twice while the tables are built.
            const std::string bytes = readWholeFile(path);
            text = readPlgChunks(bytes);
            if (bytes.size() > singleChunkLimit)
                host.setProgressText(german ? "Elemente zählen.\r\nGroße Datei.\r\nBitte warten..."
                                            : "Counting elements.\r\nBig file.\r\nPlease wait...");
            else
                host.setProgressText(german ? "Elemente zählen...\r\nBitte warten..."
                                            : "Counting elements.\r\nPlease wait...");
        }
        PlgImport import(text, scene, settings, host);
        import.countElements();
        import.allocateTables();
        import.loadElements();
        host.closeProgress();
        progressOpen = false;
        // Allowed only now that both passes are over, because the reader inside the import still
        // refers to these chunks.
        text.release();

        if (scene.pointCount == 0) {
            // Without points there is nothing to draw, whatever polygons the file lists.
            result = startObjectAfter(nothingFoundNotice(), scene, view, settings, host, bufferWidth, bufferHeight);
        } else {
            // The view is fitted after the centring because moving the points afterwards would
            // leave it fitted to their old places.
            optimiseLines(scene, host, settings.language());
            centreOnMean(scene);
            fitView(view, scene, bufferWidth, bufferHeight);
            scene.showPlanes = true;
            // Set together with the scene's own switch, so that the settings and the scene agree
            // that planes are shown.
            settings.optionFlags |= option::planes;
            // Read after the line analysis, so the message gives the counts as they stand in the
            // finished scene.
            const std::string objects = std::to_string(scene.objectCount);
            const std::string lines = std::to_string(scene.lineCount);
            const std::string points = std::to_string(scene.pointCount);
            showNotice(host, settings.language(), Notice
                        {"PLG geladen mit " + objects + " Objekten, " + lines + " Linien und " + points + " Punkten.",
                         "Info",
                         "PLG contains " + objects + " objects, " + lines + " lines and " + points + " points.",
                         "Info"});
        }
        // Applies to a loaded scene and to a file without points alike; an exception skips these
        // lines.
        view.alphaDeg = 0;
        view.betaDeg = 180;
        view.gammaDeg = 0;
    } catch (const std::exception& caught) {
        if (progressOpen)
            host.closeProgress();
        // Every standard exception ends here, whether an ImportFailure or a lack of memory, and
        // the half-filled scene gives way to the start object.
        result = startObjectAfter(importFailureNotice(caught, ". PLG-Datei?", ". PLG-File?"), scene, view, settings,
                                  host, bufferWidth, bufferHeight);
    }
    // Reached after success and failure alike, since the handler does not throw the exception on.
    host.setHourglass(false);
    return result;
}

} // namespace kuvix
