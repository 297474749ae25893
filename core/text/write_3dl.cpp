/*
 * Turns a scene into 3DL text and saves it, either under a path the caller gives or through the
 * viewer's save dialog. save3dl asks for a name and hands it to write3dlFile, which checks the
 * tables, builds the text with sceneText, checks its size and only then writes. Points, entries
 * and their tables are numbered from 1, and the point numbers in an entry refer to the order in
 * which the points are written. Building the text also changes the scene, because empty labels are
 * replaced there.
 */
#include "core/text/write_3dl.h"

#include "platform/file/atomic_file.h"
#include "core/messages/messages.h"
#include "core/text/number_format.h"
#include "core/model/scene.h"
#include "core/settings/settings.h"
#include "core/text/text_encoding.h"

#include <algorithm>
#include <charconv>

namespace kuvix {

namespace {

// A comma inside a label would split the field when read back.
void appendLabel(std::string& text, std::string_view label)
{
    // Only the part just appended is searched, so the commas that already separate earlier fields
    // stay as they are.
    const std::size_t start = text.size();
    text.append(label);
    for (std::size_t i = start; i < text.size(); ++i)
        if (text[i] == ',')
            text[i] = ';';
}

void appendInteger(std::string& text, std::int64_t value)
{
    // The longest 64-bit value has 19 digits and a sign, so the conversion cannot run out of room
    // and its error code needs no check.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, result.ptr);
}

// A plane puts its three colour bytes between label and count, a polyline does not: a red triangle
// gives "label,255,0,0,3,1,2,3", a two-point line "label,2,1,2".
void appendEntry(std::string& text, const Scene& scene, std::int32_t k)
{
    const LineEntry& entry = scene.lines[std::size_t(k)];
    appendLabel(text, scene.lineLabel(k));
    if (entry.isPlane) {
        for (int component : {int(entry.red), int(entry.green), int(entry.blue)}) {
            text += ',';
            appendInteger(text, component);
        }
    }
    text += ',';
    appendInteger(text, entry.count);
    // The numbers sit at indexes 1 to count of the list; index 0 is not written. An entry with
    // count 0 ends right after its count.
    const std::int32_t* points = scene.pointList(k);
    for (std::int32_t j = 1; j <= entry.count; ++j) {
        text += ',';
        appendInteger(text, points[j]);
    }
    text += "\r\n";
}

// Each point line: a label, three numbers, perhaps the radius, the line end.
void appendPoint(std::string& text, const Scene& scene, std::int32_t i)
{
    const Point3& point = scene.points[std::size_t(i)];
    appendLabel(text, scene.pointLabel(i));
    // Room for four fields, each a comma and a number of up to maxNumberText characters, plus CR
    // and LF. A further field needs a larger buffer, since nothing checks the end while writing.
    char numbers[4 * (maxNumberText + 1) + 2];
    char* end = numbers;
    for (double value : {point.x, point.y, point.z}) {
        *end++ = ',';
        end = formatNumberTo(end, value);
    }
    // A disc's radius is the reader's fifth field: without it a saved star map or a scene
    // of discs would lose every disc. Points without one are written as before.
    if (point.radius != 0) {
        *end++ = ',';
        end = formatNumberTo(end, point.radius);
    }
    *end++ = '\r';
    *end++ = '\n';
    text.append(numbers, end);
}

} // namespace

std::string sceneText(Scene& scene)
{
    std::string text;
    std::size_t labels = 0;
    for (std::int32_t i = 1; i <= scene.pointCount; ++i)
        labels += scene.pointLabels.length(std::size_t(i));
    // A negative count is taken as 0 here; cast to an unsigned size it would ask for an enormous
    // reservation.
    for (std::int32_t k = 1; k <= scene.lineCount; ++k)
        labels += scene.lineLabels.length(std::size_t(k)) + std::size_t(std::max(scene.lines[std::size_t(k)].count, 0)) * 8;
    // An estimate that saves regrowing, not a limit: 100 points and 10 entries with 20 point
    // numbers reserve 3600 + 240 + 160 + 256 characters plus the labels, and longer text still
    // fits.
    text.reserve(labels + std::size_t(scene.pointCount) * 36 + std::size_t(scene.lineCount) * 24 + 256);
    if (!scene.presets.empty()) {
        text += "OPTIONS\r\n";
        for (const std::string& view : scene.presets)
            text.append(view).append("\r\n");
        text += "ENDOPTIONS\r\n";
    }
    text += "BEGINOBJECT,STANDARD\r\nBEGINPLOT\r\n";
    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        // The default must be stored before appendPoint, which reads the label back from the
        // scene.
        if (scene.pointLabels.length(std::size_t(i)) == 0)
            scene.pointLabels.set(std::size_t(i), ".");
        appendPoint(text, scene, i);
    }
    text += "ENDPLOT\r\n";

    // One pass over the entries finds out which blocks are needed and fills empty labels, so both
    // must be done before the first appendEntry.
    bool polylines = false;
    bool planes = false;
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        const LineEntry& entry = scene.lines[std::size_t(k)];
        if (scene.lineLabels.length(std::size_t(k)) == 0)
            scene.lineLabels.set(std::size_t(k), "-");
        (entry.isPlane ? planes : polylines) = true;
    }
    // Polylines go out before planes, whatever their order in the scene: entries plane, line,
    // plane are written as line, plane, plane. Within each kind the order is kept, but an entry's
    // number may differ after reading back.
    if (polylines) {
        text += "BEGINLINE\r\n";
        for (std::int32_t k = 1; k <= scene.lineCount; ++k)
            if (!scene.lines[std::size_t(k)].isPlane)
                appendEntry(text, scene, k);
        text += "ENDLINE\r\n";
    }
    if (planes) {
        text += "BEGINPLANE\r\n";
        for (std::int32_t k = 1; k <= scene.lineCount; ++k)
            if (scene.lines[std::size_t(k)].isPlane)
                appendEntry(text, scene, k);
        text += "ENDPLANE\r\n";
    }
    text += "ENDOBJECT";
    return text;
}

std::optional<WriteFailure> sceneBeyondReader(const Scene& scene, const ReadLimits& limits)
{
    std::int64_t numbers = 0;
    std::int64_t longest = 0;
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        const LineEntry& entry = scene.lines[std::size_t(k)];
        // A plane counts one number more than it has, for its closing point: a plane with 4 points
        // counts as 5, in the sum as well as in the longest entry.
        const std::int64_t stored = std::int64_t(std::max(entry.count, 0)) + (entry.isPlane ? 1 : 0);
        numbers += stored;
        longest = std::max(longest, stored);
    }
    const LimitPassed passed = limitPassedByText(scene.pointCount, scene.lineCount, numbers, longest, limits);
    if (passed.limit != TableLimit::None)
        return sceneBeyondLimit("3DL", passed);
    return std::nullopt;
}

std::optional<WriteFailure> write3dlFile(const std::string& path, Scene& scene, const ReadLimits& limits)
{
    if (std::optional<WriteFailure> beyond = sceneBeyondReader(scene, limits))
        return beyond;
    // From here on the scene may have new labels, even if the size check or the write below then
    // fails.
    const std::string text = sceneText(scene);
    // A text of exactly fileBytes bytes is still accepted.
    if (std::int64_t(text.size()) > limits.fileBytes)
        return sceneTooLarge("3DL", text.size(), std::uint64_t(limits.fileBytes));
    if (const std::optional<std::string> reason = writeFileAtomically(path, text))
        return systemWriteFailure(*reason);
    return std::nullopt;
}

std::string chooseFileToSave(Host& host, Language language, std::string_view currentName)
{
    const bool german = language == Language::German;
    const std::vector<FileFilter> filters{{german ? "Kuvix!-Objekte" : "Kuvix! objects", "*.3DL"},
                                          {german ? "REND386-Objekte" : "REND386 objects", "*.PLG"},
                                          {german ? "Alle Files" : "All Files", "*.*"}};
    return host.saveFileName(german ? "Objekt speichern" : "Save object", filters, currentName,
                             OverwriteQuestion::Ask);
}

SaveOutcome save3dl(Scene& scene, Settings& settings, Host& host, const ReadLimits& limits)
{
    const Language language = settings.language();
    const bool german = language == Language::German;
    const std::string name = host.openFileName(german ? "Objekte speichern" : "Save object(s)",
                                               {{"*.*;*.3DL", "*.*;*.3DL"}}, "NONAME.3DL", MustExist::No);
    // An empty name means the dialog was cancelled; returning here leaves the scene, its labels
    // and the current file name untouched.
    if (name.empty()) {
        showNotice(host, language,
                   Notice{"Speichern abgebrochen. Kein Objekt gespeichert.", "Info", "Saving stopped. No object saved.",
                          "Info"});
        return SaveOutcome::Cancelled;
    }
    host.setHourglass(true);
    const std::optional<WriteFailure> failure = write3dlFile(name, scene, limits);
    // Switched off before the outcome is looked at, so that neither notice below appears under the
    // hourglass.
    host.setHourglass(false);
    const std::string shown = displayText(name);
    if (failure) {
        showNotice(host, language,
                   Notice{"Fehler beim Speichern von " + shown + ": " + failure->german, "Fehler",
                          "Error while saving " + shown + ": " + failure->english, "Error"});
        return SaveOutcome::Failed;
    }
    // Set only after a successful write, and with the name as the dialog returned it; the
    // converted form in shown is for the messages alone.
    settings.currentFileName = name;
    showNotice(host, language,
               Notice{"Objekt abgespeichert als " + shown + ".", "Info", "Object(s) saved as " + shown + ".", "Info"});
    return SaveOutcome::Saved;
}

} // namespace kuvix
