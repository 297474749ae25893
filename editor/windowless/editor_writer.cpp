/*
 * Builds the editor's 3DL text from the scene in memory and writes it to a file in one go. A save
 * first checks the table sizes by counting, then builds the text, then checks its bytes, and only
 * then touches the file. The same sorting of entries into blocks serves the count and the text, so
 * both speak of the same entries. Building the text is not a pure read: it shortens line labels in
 * the scene.
 */
#include "editor/windowless/editor_writer.h"

#include "core/text/number_format.h"
#include "core/text/read_3dl.h"
#include "core/model/scene.h"
#include "platform/file/atomic_file.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>
#include <vector>

namespace kuvix::editor {

namespace {

void appendLabel(std::string& line, std::string_view label)
{
    // Only the part appended here is searched, because commas already in the line separate its
    // fields.
    const std::size_t start = line.size();
    line.append(label);
    for (std::size_t i = start; i < line.size(); ++i)
        if (line[i] == ',')
            line[i] = ';';
}

void appendInteger(std::string& line, std::int64_t value)
{
    // A 64-bit integer takes at most 20 characters with its sign, so the conversion always fits.
    char digits[24];
    line.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// Which block an entry goes to, if any.
enum class Block { None, Line, Plane };

Block blockOf(const LineEntry& entry)
{
    if (!entry.isPlane)
        return entry.count >= 2 ? Block::Line : Block::None;
    // A plane of exactly 2 points goes out as a plain line, so its colour is not written. With
    // fewer than 2 points an entry appears in no block, plane or not.
    if (entry.count == 2)
        return Block::Line;
    return entry.count > 2 ? Block::Plane : Block::None;
}

void entryLine(std::string& line, Scene& scene, std::int32_t k)
{
    const LineEntry& entry = scene.lines[std::size_t(k)];
    const std::string_view label = scene.lineLabel(k);
    if (const std::size_t slash = label.find('/'); slash != std::string_view::npos) {
        // The remainder is copied first because label is only a view, which must not be used while
        // the store changes. Only the first slash counts: "A/B/C" becomes "B/C".
        const std::string cut(label.substr(slash + 1));
        scene.lineLabels.set(std::size_t(k), cut);
    }
    line.clear();
    // The label is fetched again, since the cut may have replaced it, and its length is judged
    // after the cut: "Haus/D" leaves "D", so the entry's number is written instead.
    if (const std::string_view kept = scene.lineLabel(k); kept.size() >= 2)
        appendLabel(line, kept);
    else
        appendInteger(line, k);
    if (blockOf(entry) == Block::Plane) {
        for (int component : {int(entry.red), int(entry.green), int(entry.blue)}) {
            line += ',';
            appendInteger(line, component);
        }
    }
    line += ',';
    appendInteger(line, entry.count);
    // Positions beyond the entry's row read 0, as pointOf reads them, and are written as 1.
    const std::int32_t* points = scene.pointList(k);
    const std::int32_t room = scene.lineRoom(k);
    // The count written is always matched by as many numbers, whatever they hold: 3 points 4, 0, 7
    // give ",3,4,1,7".
    for (std::int32_t j = 1; j <= entry.count; ++j) {
        line += ',';
        const std::int32_t point = j <= room ? points[j] : 0;
        appendInteger(line, point < 1 ? 1 : point);
    }
}

void appendBlock(FileText& text, Scene& scene, Block block, std::string_view begin, std::string_view end)
{
    bool any = false;
    std::string line;
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        if (blockOf(scene.lines[std::size_t(k)]) != block)
            continue;
        // The opening line waits for the first matching entry, so a scene without one gets no
        // empty block. Skipped entries still use up their number k, so numbers written as labels
        // can have gaps.
        if (!any)
            text.appendLine(begin);
        any = true;
        entryLine(line, scene, k);
        text.appendLine(line);
    }
    if (any)
        text.appendLine(end);
}

} // namespace

FileText editorText(Scene& scene)
{
    FileText text;
    text.appendLine("BEGINOBJECT,Noname");
    text.appendLine("BEGINPLOT");
    std::string line;
    // Room for three fields, each a comma and at most maxNumberText characters; writing a further
    // value needs a larger buffer.
    char numbers[3 * (maxNumberText + 1)];
    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        const Point3& point = scene.points[std::size_t(i)];
        line.clear();
        if (const std::string_view label = scene.pointLabel(i); label.empty())
            appendInteger(line, i);
        else
            appendLabel(line, label);
        char* end = numbers;
        for (double value : {point.x, point.y, point.z}) {
            *end++ = ',';
            end = formatNumberTo(end, value);
        }
        line.append(numbers, end);
        text.appendLine(line);
    }
    text.appendLine("ENDPLOT");
    appendBlock(text, scene, Block::Line, "BEGINLINE", "ENDLINE");
    appendBlock(text, scene, Block::Plane, "BEGINPLANE", "ENDPLANE");
    text.appendText("ENDOBJECT");
    return text;
}

std::optional<WriteFailure> editorSceneBeyondReader(const Scene& scene, const ReadLimits& limits)
{
    std::int64_t entries = 0;
    std::int64_t numbers = 0;
    std::int64_t longest = 0;
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        const LineEntry& entry = scene.lines[std::size_t(k)];
        const Block block = blockOf(entry);
        if (block == Block::None)
            continue;
        ++entries;
        // A plane counts one number more than its points. A line of 5 points and a plane of 4 give
        // 2 entries, 10 numbers and a longest entry of 5. The sums are 64-bit, as many 32-bit
        // counts added up could overflow.
        const std::int64_t stored = std::int64_t(entry.count) + (block == Block::Plane ? 1 : 0);
        numbers += stored;
        longest = std::max(longest, stored);
    }
    const LimitPassed passed = limitPassedByText(scene.pointCount, entries, numbers, longest, limits);
    if (passed.limit != TableLimit::None)
        return sceneBeyondLimit("3DL", passed);
    return std::nullopt;
}

std::optional<WriteFailure> writeEditorFile(const std::string& path, Scene& scene, const ReadLimits& limits)
{
    // This comes before editorText, so a scene refused here keeps its line labels uncut.
    if (std::optional<WriteFailure> beyond = editorSceneBeyondReader(scene, limits))
        return beyond;
    FileText text = editorText(scene);
    std::uint64_t bytes = 0;
    for (const std::string& chunk : text.chunks)
        bytes += chunk.size();
    if (bytes > std::uint64_t(limits.fileBytes))
        return sceneTooLarge("3DL", bytes, std::uint64_t(limits.fileBytes));
    // The pieces are views into the chunks, so text must stay alive and unchanged until the write
    // returns.
    const std::vector<std::string_view> pieces(text.chunks.begin(), text.chunks.end());
    if (const std::optional<std::string> reason = writeFileAtomically(path, pieces))
        return systemWriteFailure(*reason);
    return std::nullopt;
}

} // namespace kuvix::editor
