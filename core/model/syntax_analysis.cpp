#include "core/model/syntax_analysis.h"

#include "core/model/line_store.h"
#include "core/model/scene.h"

#include <cassert>
#include <string>

namespace kuvix {

namespace {

std::string number(std::int64_t value) { return std::to_string(value); }

// The point list of entry k: positions 1..count are valid.
std::int32_t* row(Scene& scene, std::int32_t k) { return reserveLine(scene, k, scene.lines[std::size_t(k)].count); }

// Drops the points that `decide` selects from positions 1..count of one entry and clears
// the freed slots. decide(points, i, count) decides on position i of the original list and
// may look at the positions after it, which are still unchanged.
//
// A scan that removes position j and goes on at j + 1 never again compares the point that
// moved into j; in terms of the original list that point is kept without a test. `skipNext`
// tells the loop so.
struct Removal {
    bool remove = false;
    bool skipNext = false;
};

template <typename Decide>
int removePositions(Scene& scene, std::int32_t k, Decide decide)
{
    LineEntry& entry = scene.lines[std::size_t(k)];
    const std::int32_t count = entry.count;
    if (count < 2)
        return 0;
    assert(std::size_t(count) < scene.pointSlots());
    std::int32_t* points = row(scene, k);
    std::int32_t write = 1;
    std::int32_t removed = 0;
    std::int32_t read = 1;
    while (read <= count) {
        const Removal removal = decide(points, read, count);
        if (removal.remove) {
            ++removed;
            ++read;
            if (removal.skipNext && read <= count)
                points[write++] = points[read++];
            continue;
        }
        points[write++] = points[read++];
    }
    for (std::int32_t position = write; position <= count; ++position)
        points[position] = 0;
    entry.count = count - removed;
    return removed;
}

// Deletes the entries that `doomed` selects in one sweep; the result equals deleting them
// one by one with deleteLine and examining the same entry number again, without moving the
// tail of the table once per deletion. doomed(entry, number) is called once per examined
// entry, with the number it has at that moment.
template <typename Doomed>
int deleteEntries(Scene& scene, Doomed doomed)
{
    const std::int32_t count = scene.lineCount;
    std::int32_t write = 1;
    for (std::int32_t read = 1; read <= count; ++read) {
        if (doomed(scene.lines[std::size_t(read)], write)) {
            clearEntry(scene, read);
            continue;
        }
        moveEntry(scene, read, write);
        ++write;
    }
    for (std::int32_t k = write; k <= count; ++k)
        clearEntry(scene, k);
    scene.lineCount = write - 1;
    return count - (write - 1);
}

// Reports the first case of a pass only.
class PassReport {
public:
    PassReport(Host& host, Language language, Reporting reporting)
        : host_(host), language_(language), reporting_(reporting)
    {
    }
    template <typename MakeNotice>
    void found(MakeNotice makeNotice)
    {
        ++cases_;
        if (reported_ || reporting_ == Reporting::Silent)
            return;
        reported_ = true;
        showNotice(host_, language_, makeNotice());
    }
    // Cases repaired by a pass that reports them all together.
    void counted(int cases) { cases_ += cases; }
    void nextPass() { reported_ = false; }
    int cases() const { return cases_; }

private:
    Host& host_;
    Language language_;
    Reporting reporting_;
    bool reported_ = false;
    int cases_ = 0;
};

// Pass 1: a point repeated at the next position is removed. Pass 2: a point that equals the
// one two positions on (a step there and back) is removed.
template <typename OnCase>
int removeRepeatedPoints(Scene& scene, std::int32_t k, OnCase onCase)
{
    return removePositions(scene, k, [&](const std::int32_t* points, std::int32_t i, std::int32_t count) {
        if (i + 1 <= count && points[i] == points[i + 1]) {
            onCase(points[i]);
            return Removal{true, true};
        }
        return Removal{};
    });
}

template <typename OnCase>
int removeBackAndForth(Scene& scene, std::int32_t k, OnCase onCase)
{
    return removePositions(scene, k, [&](const std::int32_t* points, std::int32_t i, std::int32_t count) {
        if (i + 2 <= count && points[i] == points[i + 2]) {
            // The points now at positions j and j + 1 are the old j + 1 and j + 2.
            onCase(points[i + 1], points[i + 2]);
            return Removal{true, true};
        }
        return Removal{};
    });
}

bool isClosed(const Scene& scene, std::int32_t k)
{
    const std::int32_t count = scene.lines[std::size_t(k)].count;
    return count >= 1 && scene.pointOf(k, 1) == scene.pointOf(k, count);
}

// Pass 7: point numbers of 0 or below become 1. Calls onCase(isPlane, k) for every such
// occurrence, k counting planes and polylines separately in entry order.
template <typename OnCase>
int replaceBadPointNumbers(Scene& scene, OnCase onCase)
{
    int repaired = 0;
    std::int32_t planes = 0;
    std::int32_t polylines = 0;
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        const LineEntry& entry = scene.lines[std::size_t(k)];
        const std::int32_t running = entry.isPlane ? ++planes : ++polylines;
        std::int32_t* points = row(scene, k);
        for (std::int32_t position = 1; position <= entry.count; ++position) {
            if (points[position] <= 0) {
                points[position] = 1;
                ++repaired;
                onCase(entry.isPlane, running);
            }
        }
    }
    return repaired;
}

std::string trimmed(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ')
        --end;
    return text.substr(begin, end - begin);
}

// Whether any pass of either analysis could find something: most scenes have nothing to
// repair, and one look at every entry is cheaper than seven passes.
bool anyCase(const Scene& scene)
{
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        const LineEntry& entry = scene.lines[std::size_t(k)];
        const std::int32_t count = entry.count;
        if (count < 2 || (entry.isPlane && count < 4))
            return true;
        const std::int32_t* points = scene.pointList(k);
        if (entry.isPlane && points[1] != points[count])
            return true;
        for (std::int32_t j = 1; j <= count; ++j) {
            if (points[j] <= 0)
                return true;
            if (j < count && points[j] == points[j + 1])
                return true;
            if (j + 2 <= count && points[j] == points[j + 2])
                return true;
        }
    }
    return false;
}

} // namespace

int analyseLines(Scene& scene, Host& host, Language language, Reporting reporting)
{
    if (!anyCase(scene))
        return 0;
    PassReport report(host, language, reporting);

    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        removeRepeatedPoints(scene, k, [&](std::int32_t p) {
            report.found([&] {
                return Notice{"Punkt " + number(p) + " zu Punkt " + number(p) + " in Linie " + number(k) + " ist redundant.",
                              "Linienoptimierung: AUtokorrektur",
                              "Point " + number(p) + " to point " + number(p) + " in line no." + number(k) + " is senseless.",
                              "Optimizing lines: Autocorrection"};
            });
        });
    }

    report.nextPass();
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        removeBackAndForth(scene, k, [&](std::int32_t p, std::int32_t q) {
            report.found([&] {
                return Notice{"Punkt " + number(p) + " zu Punkt " + number(q) + " und zurück in Linie " + number(k) +
                                  " ist redundant.",
                              "Linienoptimierung: Autokorrektur",
                              "Point " + number(p) + " to point " + number(q) + " in line no." + number(k) +
                                  " and back is senseless.",
                              "Optimizing lines: Autokorrektur"};
            });
        });
    }

    report.nextPass();
    deleteEntries(scene, [&](const LineEntry& entry, std::int32_t k) {
        if (entry.count != 1)
            return false;
        report.found([&] {
            return Notice{"Linie " + number(k) + " besteht nur aus einem Punkt.", "Linienoptimierung: Autokorrektur",
                          "Line no." + number(k) + " consists of only 1 point.", "Optimizing lines: Autocorrection"};
        });
        return true;
    });

    report.nextPass();
    std::int32_t polylines = 0;
    deleteEntries(scene, [&](const LineEntry& entry, std::int32_t) {
        if (entry.isPlane)
            return false;
        const std::int32_t k = ++polylines;
        if (entry.count >= 2)
            return false;
        report.found([&] {
            return Notice{"Linie in Zeile " + number(k) + " nach BEGINLINE enthält weniger als 2 Punkte.", "Strukturfehler",
                          "Line in line " + number(k) + " below BEGINLINE has less than 2 points.", "Syntax Error"};
        });
        return true;
    });

    report.nextPass();
    std::int32_t planes = 0;
    deleteEntries(scene, [&](const LineEntry& entry, std::int32_t) {
        if (!entry.isPlane)
            return false;
        const std::int32_t k = ++planes;
        if (entry.count >= 4)
            return false;
        report.found([&] {
            return Notice{"Fläche in Zeile " + number(k) + " nach BEGINPLANE enthält weniger als 3 Linien.", "Strukturfehler",
                          "Plane in line " + number(k) + " below BEGINPLANE has less than 3 lines.", "Syntax Error"};
        });
        return true;
    });

    report.nextPass();
    planes = 0;
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        LineEntry& entry = scene.lines[std::size_t(k)];
        if (!entry.isPlane)
            continue;
        const std::int32_t running = ++planes;
        if (isClosed(scene, k))
            continue;
        entry.isPlane = false;
        report.found([&] {
            return Notice{"Fläche in Zeile " + number(running) + " nach BEGINPLANE ist nicht geschlossen.", "Strukturfehler",
                          "Plane in line " + number(running) + " below BEGINPLANE is not closed.", "Syntax Error"};
        });
    }

    report.nextPass();
    std::string list;
    const int badPoints = replaceBadPointNumbers(scene, [&](bool isPlane, std::int32_t k) {
        // Only the first 100 characters are shown; longer lists need not be built.
        if (list.size() <= 100)
            list += (isPlane ? ",PLANE " : ",LINE ") + number(k);
    });
    report.counted(badPoints);
    if (badPoints > 0) {
        if (reporting == Reporting::Shown) {
            list = trimmed(list.substr(0, 100));
            if (!list.empty() && list.front() == ',')
                list.erase(0, 1);
            showNotice(host, language,
                       Notice{list + " enthielt(en) nicht-existenten Punkt Nr. 0 oder darunter. Ersetzt durch 1.", "Syntaxfehler",
                              list + " contained non-existing point no. 0 or below. Replaced by 1.", "Syntax Error"});
        }
    }
    return report.cases();
}

int optimiseLines(Scene& scene, Host& host, Language language, Reporting reporting)
{
    if (!anyCase(scene))
        return 0;
    int repairs = 0;
    for (std::int32_t k = 1; k <= scene.lineCount; ++k)
        repairs += removeRepeatedPoints(scene, k, [](std::int32_t) {});
    for (std::int32_t k = 1; k <= scene.lineCount; ++k)
        repairs += removeBackAndForth(scene, k, [](std::int32_t, std::int32_t) {});
    repairs += deleteEntries(scene, [](const LineEntry& entry, std::int32_t) { return entry.count <= 1; });
    repairs += deleteEntries(scene, [](const LineEntry& entry, std::int32_t) { return entry.isPlane && entry.count < 3; });
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        LineEntry& entry = scene.lines[std::size_t(k)];
        if (entry.isPlane && !isClosed(scene, k)) {
            entry.isPlane = false;
            ++repairs;
        }
    }
    repairs += replaceBadPointNumbers(scene, [](bool, std::int32_t) {});
    if (repairs > 0 && reporting == Reporting::Shown)
        showNotice(host, language,
                   Notice{"Syntax optimiert.", "Logische Grafikanalyse", "Syntax optimized.", "Logical graphics analyser"});
    return repairs;
}

} // namespace kuvix
