#include "core/text/read_3dl.h"

#include "core/model/angles.h"
#include "core/model/line_store.h"
#include "core/text/load_texts.h"
#include "core/messages/messages.h"
#include "core/text/number_reading.h"
#include "core/text/read_3dl_text.h"
#include "core/text/read_3dl_totals.h"
#include "core/messages/read_failure.h"
#include "core/text/byte_size.h"
#include "core/model/scene.h"
#include "core/settings/settings.h"
#include "core/model/syntax_analysis.h"
#include "core/model/table_slots.h"
#include "core/text/text_encoding.h"
#include "core/text/transforms.h"
#include "core/model/view_params.h"
#include "platform/file/regular_file.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <new>
#include <stdexcept>

namespace kuvix {

// --- Step 2: the file --------------------------------------------------------------------

namespace {

FileRead readStatus(FileReadStatus status)
{
    switch (status) {
    case FileReadStatus::Done:
        return FileRead::Done;
    case FileReadStatus::TooLarge:
        return FileRead::TooBig;
    case FileReadStatus::Missing:
    case FileReadStatus::NotRegular:
    case FileReadStatus::Failed:
        break;
    }
    return FileRead::CannotRead;
}

// The file for a load: as readFileBytes, into pages that the parse gives back behind it,
// with room for the CR the text appends.
FileRead readFilePages(const std::string& path, PageBytes& pages, std::int64_t limit)
{
    try {
        FilePages file = readRegularFilePages(path, std::uint64_t(limit), 1);
        if (file.outcome.status == FileReadStatus::Done)
            pages = std::move(file.pages);
        return readStatus(file.outcome.status);
    } catch (const std::bad_alloc&) {
        // No room for the file's pages: it cannot be read, as when the system fails.
        return FileRead::CannotRead;
    }
}

} // namespace

FileRead readFileBytes(const std::string& path, std::string& bytes, std::int64_t limit)
{
    // Opened without blocking and refused unless a regular file, so a FIFO or a device
    // named as a scene ends the load at once; the length is taken first, so a file longer
    // than the limit is refused before it is read.
    FileBytes file = readRegularFile(path, std::uint64_t(limit));
    if (file.status == FileReadStatus::Done)
        bytes = std::move(file.bytes);
    return readStatus(file.status);
}

namespace {

using slots::entryAt;
using slots::pointAt;
using slots::rowFor;

std::string number(std::int64_t value) { return std::to_string(value); }


// --- Notices -----------------------------------------------------------------------------

class Reporter {
public:
    Reporter(Host& host, Language language, Reporting reporting) : host_(host), language_(language), reporting_(reporting)
    {
    }
    void show(const Notice& notice)
    {
        if (reporting_ == Reporting::Shown)
            showNotice(host_, language_, notice);
    }
    Language language() const { return language_; }
    Reporting reporting() const { return reporting_; }

private:
    Host& host_;
    Language language_;
    Reporting reporting_;
};

Notice fatalError(const std::string& germanFailure, const std::string& englishFailure)
{
    return Notice{germanFailure + ". Überprüfe die Definitionsbereiche BEGINPLOT, -LINE und -PLANE.",
                  "Fataler Syntaxfehler", englishFailure + ". Re-check BEGINPLOT, -LINE and -PLANE definitions.",
                  "Fatal File Syntax Error"};
}

// M1, M4, M7, M8. The plot text has its own wording in both languages.
Notice missingEnd(std::string_view keyword, const std::string& name)
{
    const std::string shown = displayText(name);
    if (keyword == "ENDPLOT")
        return Notice{"Im Objekt \"" + shown + "\" ENDPLOT nicht gefunden. Laden wird dennoch fortgesetzt.", "Fehler",
                      "Missing ENDPLOT in object \"" + shown + "\". Load sequence will be continued.", "Error"};
    const std::string word(keyword);
    return Notice{"In Objekt \"" + shown + "\" " + word + " nicht gefunden. Laden wird dennoch fortgesetzt.", "Fehler",
                  "Missing " + word + " in object \"" + shown + "\" . Load sequence will be continued.", "Error"};
}

// M2, M5.
Notice counterTooHigh(std::string_view opener, const std::string& name, std::int32_t k, std::int32_t max)
{
    const std::string shown = displayText(name);
    const std::string word(opener);
    return Notice{"In Objekt \"" + shown + "\" Zeile " + number(k) + " nach " + word + ": Linienzähler zu hoch (>" +
                      number(max) + "). Laden wird dennoch fortgesetzt.",
                  "Fehler",
                  "Line counter too high (>" + number(max) + ") in object \"" + shown + "\" line " + number(k) + " after " +
                      word + ". Load sequence will be continued.",
                  "Error"};
}

// M3, M6.
Notice unknownPoint(std::string_view opener, const std::string& name, std::int32_t k, std::int64_t point)
{
    const std::string shown = displayText(name);
    const std::string word(opener);
    return Notice{"In Objekt \"" + shown + "\" Zeile " + number(k) + " nach " + word + ": Punktnr." + number(point) +
                      " unbekannt. Laden wird dennoch fortgesetzt.",
                  "Fehler",
                  "Unknown point no." + number(point) + " in object \"" + shown + "\" line " + number(k) + " after " +
                      word + ". Load sequence will be continued.",
                  "Error"};
}

Notice unknownCommand(const std::string& command, const std::string& name)
{
    const std::string shownCommand = displayText(command);
    const std::string shown = displayText(name);
    return Notice{"Funktion " + shownCommand + " unbekannt in Objekt \"" + shown + "\". Laden wird dennoch fortgesetzt.",
                  "Fehler",
                  "Command " + shownCommand + " not known in object \"" + shown + "\". Load sequence will be continued.",
                  "Error"};
}

Notice missingEndObject(const std::string& name)
{
    const std::string shown = displayText(name);
    return Notice{"Für Objekt \"" + shown + "\" ENDOBJECT nicht gefunden. Laden wird dennoch fortgesetzt.", "Fehler",
                  "Missing ENDOBJECT for object \"" + shown + "\". Load sequence will be continued.", "Error"};
}

const Notice keywordLabels{"Verdacht auf Syntaxfehler: Suchtext enthält 3DL-Kommandos. Fehlende END-Kommandos?",
                           "Information",
                           "Syntaxerror detected: Labelnames contain 3DL-commands. Missing END...-command?",
                           "Information"};

// --- Step 8: the parse -------------------------------------------------------------------

enum class PlotStyle { Standard, Sphere, Astro };

// Right ascension written as hours.mmss, turned into degrees.mmss; the result is then used
// as decimal degrees, as the format always has.
double hoursToDegrees(double h)
{
    const double seconds =
        (std::floor(h) * 60 + std::floor((h - std::floor(h)) * 100)) * 60 + (100 * h - std::floor(100 * h)) * 100;
    double arc = 15 * seconds;
    const double degrees = std::floor(arc / 3600);
    arc -= 3600 * degrees;
    const double minutes = std::floor(arc / 60);
    arc -= 60 * minutes;
    return degrees + minutes / 100 + arc / 10000;
}

class Parser {
public:
    // The object's name is kept in the scene as it is read, so that it is the name read
    // last also when the load ends half-way.
    // The parse is the last pass over the text: its reader gives the text back behind it.
    Parser(LoadText& text, Scene& scene, ViewParams& view, Reporter& report, NewPointLabels labels)
        : text_(text), reader_(text, LineReader::GivingBack{}), scene_(scene), view_(view), report_(report), labels_(labels),
          name_(scene.objectName)
    {
        name_.clear();
    }

    void run()
    {
        std::string_view line;
        while (reader_.next(line)) {
            if (line.starts_with("ENDOBJECT")) {
                counters_.base += counters_.objPoints;
                counters_.lineBase += counters_.objLines;
                counters_.objPoints = 0;
                counters_.objLines = 0;
            } else if (line.starts_with("BEGINOBJECT")) {
                ++scene_.objectCount;
                // The name starts at the 13th character, after "BEGINOBJECT,". An object
                // left open goes on into the next one: the counters are not reset here.
                name_ = line.size() > 12 ? std::string(line.substr(12)) : std::string();
            } else if (line.starts_with("OPTIONS")) {
                reader_.seek(text_.find("ENDOPTION", reader_.position()));
            } else if (line.starts_with("BEGINPLOT")) {
                readPlot(line);
            } else if (line.starts_with("BEGINLINE")) {
                readEntries(openerCount(line), false);
            } else if (line.starts_with("BEGINPLANE")) {
                readEntries(openerCount(line), true);
            } else if (line.starts_with("BEGINCOPY")) {
                readCopies(openerCount(line));
            } else if (line.starts_with("=")) {
                runCommand(readCommandLine(line));
            }
        }
    }

    const ObjectCounters& counters() const { return counters_; }
    const std::string& objectName() const { return name_; }

private:
    // The next data line; past the end of the text a data line reads as empty.
    std::string_view dataLine()
    {
        std::string_view line;
        if (!reader_.next(line))
            return {};
        return line;
    }

    // The next data line's fields.
    Fields dataFields()
    {
        const std::string_view line = dataLine();
        return line.empty() ? Fields(line) : Fields(line, reader_.readableEnd());
    }

    void expectEnd(std::string_view keyword)
    {
        std::string_view line;
        if (!reader_.next(line) || !line.starts_with(keyword))
            report_.show(missingEnd(keyword, name_));
    }

    void readPlot(std::string_view opener)
    {
        const std::int32_t n = plotOpenerCount(opener);
        const std::string_view style = plotOpenerStyle(opener);
        const PlotStyle kind = style.starts_with("SPHER") ? PlotStyle::Sphere
                               : style.starts_with("ASTRO") ? PlotStyle::Astro
                                                            : PlotStyle::Standard;
        for (std::int32_t k = 1; k <= n; ++k) {
            const std::int64_t index = std::int64_t(counters_.base) + counters_.objPoints + 1;
            Point3& point = pointAt(scene_, index);
            double a = 0, b = 0, c = 0, radius = 0;
            std::string_view label;
            if (!readPlainPoint(label, a, b, c, radius)) {
                Fields fields = dataFields();
                label = fields.next();
                a = fields.nextNumber();
                b = fields.nextNumber();
                // The rest is "z" or "z,radius".
                bool withRadius = false;
                c = fields.takeNumber(withRadius);
                radius = withRadius ? fields.restNumber() : 0;
            }
            scene_.pointLabels.set(std::size_t(index), label);
            if (kind == PlotStyle::Standard) {
                point.x = a;
                point.y = b;
                point.z = c;
            } else {
                const double longitude = radiansFromDegrees(kind == PlotStyle::Astro ? hoursToDegrees(a) : a);
                const double latitude = radiansFromDegrees(b);
                const double distance = kind == PlotStyle::Astro ? std::sqrt(c) / 10 : c;
                point.x = distance * std::cos(latitude) * std::cos(longitude);
                point.y = distance * std::cos(latitude) * std::sin(longitude);
                point.z = distance * std::sin(latitude);
            }
            point.radius = radius;
            ++counters_.objPoints;
        }
        expectEnd("ENDPLOT");
    }

    // A point line of the common shape, "label,x,y,z" or "label,x,y,z,radius" with each
    // field a number as a whole, read straight from the text; false, with nothing read, for
    // any other line.
    bool readPlainPoint(std::string_view& label, double& a, double& b, double& c, double& radius)
    {
        PlainLine& line = plainLine_;
        const char* const readable = text_.bytes().data() + text_.size();
        if (!line.read(reader_.plainAhead()) || line.fields < 3 || line.fields > 4 || !line.number(0, readable, a) ||
            !line.number(1, readable, b) || !line.number(2, readable, c) ||
            (line.fields == 4 && !line.number(3, readable, radius)))
            return false;
        label = line.label;
        reader_.passPlain(line.length);
        return true;
    }

    // An entry line of the common shape, "label,count,p1,...,pn" (the colour after the
    // label for planes) in plain digits, with count from 1 to the most an entry may hold and
    // every point number naming a known point, read straight from the text into
    // plainLine_; false, with nothing read, for any other line.
    bool readPlainEntry(bool planes, std::int32_t (&colour)[3], std::int32_t& count)
    {
        PlainLine& line = plainLine_;
        if (!line.read(reader_.plainAhead()))
            return false;
        const int first = planes ? 4 : 1;
        if (line.fields < first + 1 || (planes && (!line.integer(0, colour[0]) || !line.integer(1, colour[1]) ||
                                                   !line.integer(2, colour[2]))))
            return false;
        if (!line.integer(first - 1, count) || count != line.fields - first || count > scene_.maxLinePoints)
            return false;
        const std::int64_t known = std::int64_t(scene_.pointCount) - counters_.base;
        bool plain = true;
        for (std::int32_t j = 1; j <= count; ++j) {
            std::int32_t number = 0;
            plain &= line.integer(first + j - 1, number) && number <= known;
            plainNumbers_[j] = number;
        }
        if (!plain)
            return false;
        reader_.passPlain(line.length);
        return true;
    }

    void readEntries(std::int32_t n, bool planes)
    {
        const std::string_view opener = planes ? "BEGINPLANE" : "BEGINLINE";
        // Every label of the block starts with the object's name and a slash.
        const std::string prefix = name_ + "/";
        for (std::int32_t k = 1; k <= n; ++k) {
            const std::int64_t index = std::int64_t(counters_.lineBase) + counters_.objLines + 1;
            LineEntry& entry = entryAt(scene_, index);
            std::string_view label;
            std::int32_t colour[3] = {0, 0, 0};
            std::int32_t count = 0;
            if (readPlainEntry(planes, colour, count)) {
                std::int32_t* row = rowFor(scene_, index, std::int64_t(count) + (planes ? 1 : 0));
                for (std::int32_t j = 1; j <= count; ++j)
                    row[j] = plainNumbers_[j] + counters_.base;
                finishEntry(entry, index, planes, row, count, colour, prefix, plainLine_.label);
                continue;
            }
            Fields fields = dataFields();
            label = fields.next();
            if (planes) {
                colour[0] = fields.nextInteger();
                colour[1] = fields.nextInteger();
                colour[2] = fields.nextInteger();
            }
            // A negative count names no points; kept as it was read, it would reach the
            // sweeps and the writer as a count of points they could step through.
            count = std::max(fields.nextInteger(), 0);
            if (count > scene_.maxLinePoints) {
                report_.show(counterTooHigh(opener, name_, k, scene_.maxLinePoints));
                count = 2;
            }
            // One slot more than the count: an open plane is closed below.
            std::int32_t* row = rowFor(scene_, index, std::int64_t(count) + (planes ? 1 : 0));
            for (std::int32_t j = 1; j <= count; ++j) {
                const std::int64_t local = j < count ? fields.nextInteger() : fields.restInteger();
                std::int64_t global = local + counters_.base;
                if (global > scene_.pointCount) {
                    report_.show(unknownPoint(opener, name_, k, local));
                    global = 1;
                }
                row[j] = std::int32_t(std::max<std::int64_t>(global, std::numeric_limits<std::int32_t>::min()));
            }
            finishEntry(entry, index, planes, row, count, colour, prefix, label);
        }
        expectEnd(planes ? "ENDPLANE" : "ENDLINE");
    }

    // Stores what an entry line gave besides its point numbers, which stand in row.
    void finishEntry(LineEntry& entry, std::int64_t index, bool planes, std::int32_t* row, std::int32_t count,
                     const std::int32_t (&colour)[3], std::string_view prefix, std::string_view label)
    {
        if (planes && count >= 1 && row[count] != row[1]) {
            row[count + 1] = row[1];
            ++count;
        }
        entry.count = count;
        entry.isPlane = planes;
        entry.red = std::uint8_t(colour[0] & 0xFF);
        entry.green = std::uint8_t(colour[1] & 0xFF);
        entry.blue = std::uint8_t(colour[2] & 0xFF);
        scene_.lineLabels.setJoined(std::size_t(index), prefix, label, {});
        if (planes)
            ++scene_.planeCount;
        ++counters_.objLines;
    }

    CurrentObject object() { return CurrentObject{scene_, view_, counters_, name_, labels_}; }

    void readCopies(std::int32_t n)
    {
        const CopyBlock block{counters_.objPoints, counters_.objLines};
        for (std::int32_t k = 1; k <= n; ++k) {
            const bool textLeft = !reader_.atEnd();
            Fields fields = dataFields();
            const std::string label(fields.next());
            const double dx = fields.nextNumber();
            const double dy = fields.nextNumber();
            const double dz = fields.restNumber();
            copyObject(object(), block, k, label, dx, dy, dz);
            // Copies of an empty object past the end of the text all do the same: once is
            // enough, however large the count.
            if (!textLeft && block.points == 0 && block.lines == 0)
                break;
        }
        finishCopies(object(), block, n);
        expectEnd("ENDCOPY");
    }

    void runCommand(const CommandLine& command)
    {
        const std::string& name = command.name;
        const double* v = command.values;
        const PlaneColour colour = command.sixValues ? PlaneColour{v[3], v[4], v[5]} : PlaneColour{};
        struct Sweep {
            std::string_view words;
            Axis axis;
        };
        static constexpr Sweep sweeps[] = {{"ALPHA ROTATE", Axis::X}, {"BETA ROTATE", Axis::Y}, {"GAMMA ROTATE", Axis::Z}};
        for (const Sweep& sweep : sweeps) {
            if (!name.starts_with(sweep.words))
                continue;
            if (std::string_view(name).substr(sweep.words.size()).starts_with("/P"))
                planeSweep(object(), sweep.axis, v[0], v[1], v[2], colour);
            else
                rotationSweep(object(), sweep.axis, v[0], v[1], v[2]);
            return;
        }
        if (name == "TURN")
            turnPoints(object(), v[0], v[1], v[2]);
        else if (name.starts_with("DRAG"))
            name == "DRAG/P" ? dragPlaneSweep(object(), v[0], v[1], v[2], colour) : dragSweep(object(), v[0], v[1], v[2]);
        else if (name == "MOVE")
            movePoints(object(), v[0], v[1], v[2]);
        else if (name == "SCALE")
            scalePoints(object(), v[0], v[1], v[2]);
        else if (name == "CENTER")
            centerPoints(object());
        else
            report_.show(unknownCommand(name, name_));
    }

    const LoadText& text_;
    LineReader reader_;
    Scene& scene_;
    ViewParams& view_;
    Reporter& report_;
    NewPointLabels labels_;
    ObjectCounters counters_;
    std::string& name_;
    PlainLine plainLine_;
    std::int32_t plainNumbers_[PlainLine::most + 1];
};

// --- Steps 10 to 12 ----------------------------------------------------------------------

// A point label that is one of the block keywords suggests a missing END line: the points
// then swallowed the lines after them.
bool labelsLookLikeKeywords(const Scene& scene)
{
    static constexpr std::string_view keywords = " BEGINOBJECT BEGINLINE BEGINPLANE BEGINPLOT ENDPLOT ENDLINE ENDPLANE ENDOBJECT ";
    std::string probe;
    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        const std::string_view label = trimmed(scene.pointLabel(i));
        // Every word of the list starts with B or E, so only such labels can match.
        if (label.empty() || (label.front() != 'B' && label.front() != 'E'))
            continue;
        probe.assign(" ").append(label).append(" ");
        if (keywords.find(probe) != std::string_view::npos)
            return true;
    }
    return false;
}

void checkLabels(const Scene& scene, Reporter& report)
{
    if (labelsLookLikeKeywords(scene))
        report.show(keywordLabels);
}

void fallBack(Scene& scene, ViewParams& view, const ReadOptions& options)
{
    if (scene.pointCount == 0 || scene.lineCount == 0)
        buildStartObject(scene, view, options.bufferWidth, options.bufferHeight);
    else if (scene.planeCount > 0)
        scene.showPlanes = true;
}

// The store's total of point numbers is checked as the rows are filled. The message names
// the limit that was passed.
void checkLimits(const LoadTotals& totals, const Scene& scene, const ReadLimits& limits)
{
    checkTableSizes({totals.points + scene.pointReserve, totals.lines + scene.lineReserve, totals.maxLinePoints},
                    limits);
}

struct ProgressTexts {
    static const char* counting(Language language, bool bigFile)
    {
        if (bigFile)
            return language == Language::German ? "Elemente zählen.\r\nGroße Datei.\r\nBitte warten..."
                                                : "Counting elements.\r\nBig file.\r\nPlease wait...";
        return language == Language::German ? "Elemente zählen.\r\nBitte warten..." : "Counting elements.\r\nPlease wait...";
    }
    static const char* parsing(Language language)
    {
        return language == Language::German ? "Syntax analysieren..." : "Parsing syntax...";
    }
};

// A sweep or copy of an entry that names points outside its object can leave numbers
// behind the points that were read; they name no point and end the load like any other
// index outside the tables.
void requireKnownPoints(const Scene& scene)
{
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        const std::int32_t* points = scene.pointList(k);
        for (std::int32_t j = 1; j <= scene.lines[std::size_t(k)].count; ++j)
            if (points[j] > scene.pointCount)
                slots::outsideTable("Punkt", "Point", points[j], std::size_t(scene.pointCount) + 1);
    }
}

// A coordinate or radius of 1e309 reads as infinity, and a transform can overflow to it;
// no view can show such a point and the writer could not write it back as a number, so
// the load ends as for any other number out of range.
void requireFiniteCoordinates(const Scene& scene)
{
    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        const Point3& point = scene.points[std::size_t(i)];
        if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z) ||
            !std::isfinite(point.radius))
            throw ReadFailure("Zahl außerhalb des Wertebereichs", "Number out of range");
    }
}

// Reads the file into the emptied scene: steps 4 to 11.
void readText(LoadText& text, Scene& scene, ViewParams& view, Reporter& report, const ReadOptions& options, Host& host)
{
    SavedViews views = readSavedViews(text);
    scene.presets = std::move(views.presets);
    scene.findKeyword = std::move(views.findKeyword);

    countBlocks(text);
    const LoadTotals totals = countTotals(text);
    checkLimits(totals, scene, options.limits);

    scene.pointCount = std::int32_t(totals.points);
    scene.lineCount = std::int32_t(totals.lines);
    scene.plotPointCount = std::int32_t(std::min<std::int64_t>(totals.plotPoints, std::numeric_limits<std::int32_t>::max()));
    scene.maxLinePoints = std::int32_t(totals.maxLinePoints);
    allocate(scene);
    // The rows are sized by what they hold; the store's total is checked as they are filled.
    // No entry holds more than maxLinePoints + 1 numbers, so the store is reserved once for
    // that many (or the limit): only what is filled is touched.
    scene.pointNumberLimit = options.limits.pointNumbers;
    reserveLineStore(scene, std::size_t(std::min<std::int64_t>(
                                options.limits.pointNumbers,
                                (std::int64_t(scene.lineCount) + scene.lineReserve) * (std::int64_t(scene.maxLinePoints) + 1))));
    // The labels come from the file, the line labels with the object's name in front (a
    // guess of 16 bytes each); copies and sweeps may need more, and the buffers grow then.
    scene.pointLabels.reserveText(text.size());
    scene.lineLabels.reserveText(text.size() + std::size_t(scene.lineCount) * 16);
    scene.planeCount = 0;
    scene.objectCount = 0;
    scene.showPlanes = false;

    host.setProgressText(ProgressTexts::parsing(report.language()));
    Parser parser(text, scene, view, report,
                  options.variant == ReaderVariant::Viewer ? NewPointLabels::Dotted : NewPointLabels::Plain);
    parser.run();

    const ObjectCounters& counters = parser.counters();
    if (counters.objPoints != 0)
        report.show(missingEndObject(parser.objectName()));
    scene.pointCount = counters.base + counters.objPoints;
    scene.lineCount = counters.lineBase + counters.objLines;
    requireKnownPoints(scene);
    requireFiniteCoordinates(scene);
    fitView(view, scene, options.bufferWidth, options.bufferHeight);

    checkLabels(scene, report);
    fallBack(scene, view, options);
}

// Steps 1 and 2 up to the reading of the file: hourglass, progress window, reset.
void beginLoad(const std::string& path, Scene& scene, Settings& settings, Host& host)
{
    const Language language = settings.language();
    host.setHourglass(true);
    host.openProgress(loadProgressTitle(language, path));
    scene.pointCount = 0;
    scene.lineCount = 0;
    scene.planeCount = 0;
    scene.objectCount = 0;
    scene.plotPointCount = 0;
    scene.findKeyword.clear();
    scene.presets.clear();
    settings.currentFileName = path;
    host.setProgressText(loadingText(language));
}

// A file that cannot be read: the viewer says so plainly, the player gives its fatal
// message, the saver nothing; the start object takes the scene's place.
LoadOutcome endUnreadable(FileRead read, const std::string& path, Scene& scene, ViewParams& view, Host& host,
                          Reporter& report, const ReadOptions& options)
{
    const std::string most = byteSizeText(std::uint64_t(options.limits.fileBytes));
    if (options.variant == ReaderVariant::Viewer) {
        report.show(read == FileRead::TooBig ? fileTooLarge(path, options.limits.fileBytes) : loadError(path));
    } else {
        const std::string shown = displayText(path);
        report.show(read == FileRead::TooBig
                        ? fatalError("Datei " + shown + " ist größer als " + most,
                                     "File " + shown + " is larger than " + most)
                        : fatalError("Datei " + shown + " nicht lesbar", "File " + shown + " cannot be read"));
    }
    buildStartObject(scene, view, options.bufferWidth, options.bufferHeight);
    host.closeProgress();
    host.setHourglass(false);
    return LoadOutcome::Unreadable;
}

// Steps 3 to 12 on the bytes read (a std::string or PageBytes).
template <class Bytes>
LoadOutcome finishLoad(Bytes bytes, Scene& scene, ViewParams& view, Host& host, Reporter& report,
                       const ReadOptions& options)
{
    const Language language = report.language();
    const bool bigFile = options.variant != ReaderVariant::Viewer && bytes.size() > 30000;
    host.setProgressText(ProgressTexts::counting(language, bigFile));
    LoadOutcome outcome = LoadOutcome::Read;
    try {
        LoadText text(std::move(bytes));
        readText(text, scene, view, report, options, host);
    } catch (const ReadFailure& failure) {
        report.show(fatalError(failure.german(), failure.english()));
        outcome = LoadOutcome::Fatal;
    } catch (const std::bad_alloc&) {
        report.show(fatalError("Nicht genug Speicher", "Not enough memory"));
        outcome = LoadOutcome::Fatal;
    } catch (const std::length_error&) {
        report.show(fatalError("Nicht genug Speicher", "Not enough memory"));
        outcome = LoadOutcome::Fatal;
    }
    if (outcome == LoadOutcome::Fatal) {
        scene.pointCount = 0;
        scene.lineCount = 0;
        buildStartObject(scene, view, options.bufferWidth, options.bufferHeight);
    }
    analyseLines(scene, host, language, report.reporting());
    host.closeProgress();
    host.setHourglass(false);
    return outcome;
}

} // namespace

std::string chooseFileToLoad(Host& host, Language language, GemFilter gem, const std::vector<FileFilter>& more)
{
    const bool german = language == Language::German;
    std::vector<FileFilter> filters{{german ? "Kuvix!-Objekte" : "Kuvix! objects", "*.3DL"},
                                    {german ? "REND386-Objekte" : "REND386 objects", "*.PLG"}};
    if (gem == GemFilter::With)
        filters.push_back({"Import GEM-Metafile", "*.GEM"});
    filters.insert(filters.end(), more.begin(), more.end());
    filters.push_back({german ? "Alle Files" : "All Files", "*.*"});
    return host.openFileName(german ? "Objekt laden" : "Load object", filters, "noname.3dl", MustExist::Yes);
}

LoadOutcome load3dl(std::string& path, Scene& scene, ViewParams& view, Settings& settings, Host& host,
                    const ReadOptions& options)
{
    const Language language = settings.language();
    Reporter report(host, language, options.variant == ReaderVariant::Saver ? Reporting::Silent : Reporting::Shown);

    if (options.variant == ReaderVariant::Viewer && (path.empty() || path == "GEM")) {
        path = chooseFileToLoad(host, language, path == "GEM" ? GemFilter::With : GemFilter::Without);
        if (path.empty()) {
            analyseLines(scene, host, language, report.reporting());
            return LoadOutcome::Cancelled;
        }
    }

    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        // Nothing to read: the scene in memory is only checked, without a word.
        settings.currentFileName = path;
        Reporter silent(host, language, Reporting::Silent);
        checkLabels(scene, silent);
        fallBack(scene, view, options);
        analyseLines(scene, host, language, Reporting::Silent);
        return LoadOutcome::Missing;
    }

    beginLoad(path, scene, settings, host);
    PageBytes bytes;
    const FileRead read = readFilePages(path, bytes, options.limits.fileBytes);
    if (read != FileRead::Done)
        return endUnreadable(read, path, scene, view, host, report, options);
    return finishLoad(std::move(bytes), scene, view, host, report, options);
}

LoadOutcome load3dlText(std::string bytes, const std::string& path, Scene& scene, ViewParams& view, Settings& settings,
                        Host& host, const ReadOptions& options)
{
    Reporter report(host, settings.language(),
                    options.variant == ReaderVariant::Saver ? Reporting::Silent : Reporting::Shown);
    beginLoad(path, scene, settings, host);
    if (std::int64_t(bytes.size()) > options.limits.fileBytes)
        return endUnreadable(FileRead::TooBig, path, scene, view, host, report, options);
    return finishLoad(std::move(bytes), scene, view, host, report, options);
}

} // namespace kuvix
