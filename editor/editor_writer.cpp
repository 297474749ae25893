/*
 * Turns a scene into comma-separated 3DL text and writes it to a file. editorText puts the points
 * first, then the lines, then the planes, with an entry's label or number as its first field.
 * writeEditorFile builds the whole text in memory and checks its size before handing it to
 * writeFileAtomically, so a scene that is too large is refused before any writing starts. Building
 * the text is not read-only: it can shorten line labels in the scene.
 */
#include "editor/editor_writer.h"

#include "core/number_format.h"
#include "core/read_3dl.h"
#include "core/scene.h"
#include "platform/file/atomic_file.h"

#include <string_view>
#include <utility>
#include <vector>

namespace kuvix::editor {

namespace {

// The comma separates fields, so one inside a label would shift the fields after it. "a,b" is
// written as "a;b".
void appendLabel(std::string& line, std::string_view label)
{
    for (char c : label)
        line += c == ',' ? ';' : c;
}

// Which block an entry goes to, if any.
enum class Block { None, Line, Plane };

// A plane with exactly two points is written as a line, without its colour. Entries with fewer
// than two points match neither block and are left out of the text.
Block blockOf(const LineEntry& entry)
{
    if (!entry.isPlane)
        return entry.count >= 2 ? Block::Line : Block::None;
    if (entry.count == 2)
        return Block::Line;
    return entry.count > 2 ? Block::Plane : Block::None;
}

std::string entryLine(Scene& scene, std::int32_t k)
{
    const LineEntry& entry = scene.lines[std::size_t(k)];
    const std::string_view label = scene.lineLabel(k);
    // Everything up to the first slash is cut and the rest is stored back in the scene: "12/roof"
    // becomes "roof".
    if (const std::size_t slash = label.find('/'); slash != std::string_view::npos) {
        const std::string cut(label.substr(slash + 1));
        scene.lineLabels.set(std::size_t(k), cut);
    }
    std::string line;
    // The label is fetched again because the cut may have changed it. One character is not enough
    // here: entry 7 labelled "A" is written as 7.
    if (const std::string_view kept = scene.lineLabel(k); kept.size() >= 2)
        appendLabel(line, kept);
    else
        line += std::to_string(k);
    if (blockOf(entry) == Block::Plane) {
        for (int component : {int(entry.red), int(entry.green), int(entry.blue)})
            line.append(",").append(std::to_string(component));
    }
    line.append(",").append(std::to_string(entry.count));
    // Point numbers start at 1. A smaller one is written as 1 instead of being skipped, so the
    // count written before still matches the fields that follow.
    for (std::int32_t j = 1; j <= entry.count; ++j) {
        const std::int32_t point = std::as_const(scene).pointOf(k, j);
        line.append(",").append(std::to_string(point < 1 ? 1 : point));
    }
    return line;
}

void appendBlock(FileText& text, Scene& scene, Block block, std::string_view begin, std::string_view end)
{
    bool any = false;
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        if (blockOf(scene.lines[std::size_t(k)]) != block)
            continue;
        // The opening line waits for the first match, so a scene without planes gets neither
        // BEGINPLANE nor ENDPLANE.
        if (!any)
            text.appendLine(begin);
        any = true;
        text.appendLine(entryLine(scene, k));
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
    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        const Point3& point = scene.points[std::size_t(i)];
        line.clear();
        if (const std::string_view label = scene.pointLabel(i); label.empty())
            line += std::to_string(i);
        else
            appendLabel(line, label);
        for (double value : {point.x, point.y, point.z})
            line.append(",").append(formatNumber(value));
        text.appendLine(line);
    }
    text.appendLine("ENDPLOT");
    appendBlock(text, scene, Block::Line, "BEGINLINE", "ENDLINE");
    appendBlock(text, scene, Block::Plane, "BEGINPLANE", "ENDPLANE");
    text.appendText("ENDOBJECT");
    return text;
}

std::optional<WriteFailure> writeEditorFile(const std::string& path, Scene& scene)
{
    FileText text = editorText(scene);
    std::uint64_t bytes = 0;
    for (const std::string& chunk : text.chunks)
        bytes += chunk.size();
    if (bytes > std::uint64_t(maxFileBytes))
        return sceneTooLarge("3DL", bytes, std::uint64_t(maxFileBytes));
    // The pieces are views into the chunks of text, which must stay unchanged until the write
    // returns.
    const std::vector<std::string_view> pieces(text.chunks.begin(), text.chunks.end());
    if (const std::optional<std::string> reason = writeFileAtomically(path, pieces))
        return systemWriteFailure(*reason);
    return std::nullopt;
}

} // namespace kuvix::editor
