#include "core/text/read_3dl_text.h"

#include "core/text/number_reading.h"
#include "core/messages/read_failure.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kuvix {

namespace {

// Whether some LF has no CR before it: one pass over the file, sixteen bytes a step.
bool hasLoneLineFeed(std::string_view bytes)
{
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    if (size == 0)
        return false;
    if (data[0] == '\n')
        return true;
    std::size_t at = 1;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    for (; at + 16 <= size; at += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at - 1));
        if (_mm_movemask_epi8(_mm_andnot_si128(_mm_cmpeq_epi8(before, cr), _mm_cmpeq_epi8(here, lf))) != 0)
            return true;
    }
#endif
    for (; at < size; ++at)
        if (data[at] == '\n' && data[at - 1] != '\r')
            return true;
    return false;
}

} // namespace

std::string withCrLfLineEnds(std::string bytes)
{
    if (!hasLoneLineFeed(bytes))
        return bytes;
    std::size_t loneFeeds = 0;
    for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
        if (at == 0 || bytes[at - 1] != '\r')
            ++loneFeeds;
    std::string text;
    text.reserve(bytes.size() + loneFeeds);
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (bytes[at] == '\n' && (at == 0 || bytes[at - 1] != '\r'))
            text += '\r';
        text += bytes[at];
    }
    return text;
}

LoadText::LoadText(std::string fileBytes) : pages_(fileBytes.size() + 1)
{
    std::memcpy(pages_.data(), fileBytes.data(), fileBytes.size());
    pages_.resize(fileBytes.size());
    finish();
}

LoadText::LoadText(PageBytes filePages) : pages_(std::move(filePages)) { finish(); }

void LoadText::finish()
{
    const std::size_t size = pages_.size();
    if (hasLoneLineFeed(bytes())) {
        // Every lone LF gets its CR in place, from the back, so that no byte is overwritten
        // before it has been moved: room for the CRs first, then each byte moves up by the
        // number of lone LFs before and at it.
        const char* const found = pages_.data();
        std::size_t loneFeeds = 0;
        for (std::size_t at = 0; at < size; ++at)
            loneFeeds += found[at] == '\n' && (at == 0 || found[at - 1] != '\r');
        pages_.reserve(size + loneFeeds + 1);
        char* const data = pages_.data();
        std::size_t to = size + loneFeeds;
        for (std::size_t at = size; at-- > 0 && to > at;) {
            const char c = data[at];
            data[--to] = c;
            if (c == '\n' && (at == 0 || data[at - 1] != '\r'))
                data[--to] = '\r';
        }
        pages_.resize(size + loneFeeds);
    }
    // The chunked form of the file always ends in one extra CR.
    pages_.reserve(pages_.size() + 1);
    pages_.data()[pages_.size()] = '\r';
    pages_.resize(pages_.size() + 1);
}

void LoadText::insert(std::size_t offset, std::string text) { insertions_.push_back({offset, std::move(text)}); }

void LoadText::sortInsertions()
{
    std::stable_sort(insertions_.begin(), insertions_.end(),
                     [](const Insertion& a, const Insertion& b) { return a.offset < b.offset; });
}

std::size_t LoadText::find(std::string_view word, std::size_t from) const
{
    if (from >= size() || word.empty())
        return size();
    // The keywords searched for begin with letters that numbers and most labels lack, so
    // looking for the first letter and comparing the rest is the quickest way through.
    const char* const data = pages_.data();
    const char* const end = data + size();
    const char* p = data + from;
    while (std::size_t(end - p) >= word.size()) {
        p = static_cast<const char*>(std::memchr(p, word.front(), std::size_t(end - p) - word.size() + 1));
        if (!p)
            break;
        if (std::memcmp(p + 1, word.data() + 1, word.size() - 1) == 0)
            return std::size_t(p - data);
        ++p;
    }
    return size();
}

namespace {

// Bit i tells whether p[i] is c, for the 64 bytes from p.
std::uint64_t bytesEqual(const char* p, char c)
{
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(c);
    std::uint64_t mask = 0;
    for (int block = 0; block < 4; ++block) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * block));
        mask |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted)))) << (16 * block);
    }
    return mask;
#else
    std::uint64_t mask = 0;
    for (int i = 0; i < 64; ++i)
        mask |= std::uint64_t(p[i] == c) << i;
    return mask;
#endif
}

// The offset of the first CR at or after `at`, or size when none. Lines are short (a few
// dozen bytes), so the search runs here instead of in a library call that costs more to
// enter than the line takes to search: sixty-four bytes a step, which holds most lines
// whole, so that the step count (a branch the processor must guess) rarely varies.
std::size_t nextCarriageReturn(const char* data, std::size_t at, std::size_t size)
{
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    for (; at + 64 <= size; at += 64) {
        const std::uint64_t found = bytesEqual(data + at, '\r');
        if (found != 0)
            return at + std::size_t(std::countr_zero(found));
    }
    for (; at + 16 <= size; at += 16) {
        const int found = _mm_movemask_epi8(
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at)), cr));
        if (found != 0)
            return at + std::size_t(std::countr_zero(unsigned(found)));
    }
    for (; at < size; ++at)
        if (data[at] == '\r')
            return at;
    return size;
#else
    const void* found = std::memchr(data + at, '\r', size - at);
    return found ? std::size_t(static_cast<const char*>(found) - data) : size;
#endif
}

} // namespace

std::size_t LoadText::lineEnd(std::size_t from) const
{
    const char* const data = pages_.data();
    const std::size_t size = this->size();
    std::size_t at = from;
    while (at < size) {
        at = nextCarriageReturn(data, at, size);
        if (at >= size)
            return size;
        if (at + 1 < size && data[at + 1] == '\n')
            return at;
        ++at;
    }
    return size;
}

std::size_t LoadText::nextLineStart(std::size_t offset) const
{
    const std::size_t end = lineEnd(offset);
    return end >= size() ? size() : end + 2;
}

std::string_view trimmed(std::string_view line)
{
    std::size_t begin = 0;
    std::size_t end = line.size();
    while (begin < end && static_cast<unsigned char>(line[begin]) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(line[end - 1]) <= ' ')
        --end;
    return line.substr(begin, end - begin);
}

bool isComment(std::string_view line) { return line == "REM" || line.starts_with("REM "); }

LineReader::LineReader(const LoadText& text, std::size_t position) : text_(text), position_(0) { seek(position); }

LineReader::LineReader(LoadText& text, GivingBack) : text_(text), position_(0), givingBack_(&text) { seek(0); }

void LineReader::seek(std::size_t position)
{
    position_ = std::min(position, text_.size());
    const auto& insertions = text_.insertions();
    nextInsertion_ = std::size_t(std::lower_bound(insertions.begin(), insertions.end(), position_,
                                                  [](const LoadText::Insertion& insertion, std::size_t offset) {
                                                      return insertion.offset < offset;
                                                  }) -
                                 insertions.begin());
}

void LineReader::giveBackBehind()
{
    // The line returned last is no longer looked at, nor anything before it. Given back in
    // steps of a large page, so that the text's large pages are dropped whole; in the last
    // large page of the text in small steps, since the tables are at their fullest there and
    // a whole step of text still held would be the load's peak.
    constexpr std::size_t largeStep = std::size_t(2) << 20;
    constexpr std::size_t lastStep = std::size_t(128) << 10;
    const std::size_t step = text_.size() - position_ > largeStep ? largeStep : lastStep;
    if (givingBack_ != nullptr && position_ - givenBack_ >= step) {
        givingBack_->giveBackBefore(position_);
        givenBack_ = position_;
    }
}

std::string_view LineReader::plainAhead()
{
    giveBackBehind();
    // Room to read beyond any byte of the view, as the number readers' quick forms need.
    constexpr std::size_t room = 64;
    const std::string_view bytes = text_.bytes();
    const auto& insertions = text_.insertions();
    std::size_t end = bytes.size() > room ? bytes.size() - room : 0;
    if (nextInsertion_ < insertions.size())
        end = std::min(end, insertions[nextInsertion_].offset);
    return position_ < end ? bytes.substr(position_, end - position_) : std::string_view();
}

bool LineReader::next(std::string_view& line)
{
    const std::string_view bytes = text_.bytes();
    const auto& insertions = text_.insertions();
    giveBackBehind();
    while (position_ < bytes.size()) {
        const std::size_t start = position_;
        const std::size_t end = text_.lineEnd(start);
        position_ = end >= bytes.size() ? bytes.size() : end + 2;
        std::string_view raw = bytes.substr(start, end - start);
        if (nextInsertion_ < insertions.size() && insertions[nextInsertion_].offset <= end) {
            merged_.clear();
            std::size_t copied = start;
            while (nextInsertion_ < insertions.size() && insertions[nextInsertion_].offset <= end) {
                const LoadText::Insertion& insertion = insertions[nextInsertion_++];
                merged_.append(bytes.substr(copied, insertion.offset - copied));
                merged_.append(insertion.text);
                copied = insertion.offset;
            }
            merged_.append(bytes.substr(copied, end - copied));
            raw = merged_;
            readable_ = merged_.data() + merged_.size();
        } else {
            readable_ = bytes.data() + bytes.size();
        }
        line = trimmed(raw);
        if (isComment(line))
            continue;
        return true;
    }
    return false;
}

bool PlainLine::read(std::string_view ahead)
{
    // plainAhead leaves room to read 64 bytes from any byte of its view.
    if (ahead.size() < 2)
        return false;
    const char* const p = ahead.data();
    if (static_cast<unsigned char>(p[0]) <= ' ' || (ahead.size() >= 3 && std::memcmp(p, "REM", 3) == 0))
        return false;
    const std::uint64_t crs = bytesEqual(p, '\r');
    if (crs == 0)
        return false;
    const int cr = std::countr_zero(crs);
    if (std::size_t(cr) + 1 >= ahead.size() || p[cr + 1] != '\n')
        return false;
    std::uint64_t commas = bytesEqual(p, ',') & ((std::uint64_t(1) << cr) - 1);
    if (commas == 0)
        return false;
    const int labelEnd = std::countr_zero(commas);
    commas &= commas - 1;
    start = p;
    label = std::string_view(p, std::size_t(labelEnd));
    fields = 0;
    int begin = labelEnd + 1;
    for (;;) {
        const int end = commas != 0 ? std::countr_zero(commas) : cr;
        begins[fields] = std::uint16_t(begin);
        ends[fields] = std::uint16_t(end);
        ++fields;
        if (commas == 0)
            break;
        commas &= commas - 1;
        begin = end + 1;
    }
    length = std::size_t(cr) + 2;
    return true;
}

namespace {

// The first comma in [p, end), or end. Fields are short: eight bytes a step where they may
// be read (up to `readable`), which ends most searches in one step, without a library call.
const char* findComma(const char* p, const char* end, const char* readable)
{
    while (p < end && readable - p >= 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, p, sizeof chunk);
        if constexpr (std::endian::native == std::endian::big)
            chunk = __builtin_bswap64(chunk);
        const std::uint64_t x = chunk ^ 0x2C2C2C2C2C2C2C2Cu; // a comma becomes 0
        // The lowest byte marked is the first zero byte; marks above it may be false.
        const std::uint64_t zero = (x - 0x0101010101010101u) & ~x & 0x8080808080808080u;
        if (zero != 0) {
            const char* const comma = p + std::countr_zero(zero) / 8;
            return comma < end ? comma : end;
        }
        p += 8;
    }
    for (; p < end; ++p)
        if (*p == ',')
            return p;
    return end;
}

// The text after the `commas`-th comma (at least one) of [p, end), or nullptr when it
// holds fewer: where that many calls of Fields::next leave the rest. Sixteen bytes a step
// where they may be read (up to `readable`), so the colour of a plane is passed in one.
const char* afterCommas(const char* p, const char* end, const char* readable, int commas)
{
#if defined(__SSE2__)
    const __m128i comma = _mm_set1_epi8(',');
    while (p < end && readable - p >= 16) {
        unsigned found = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), comma)));
        if (end - p < 16)
            found &= (1u << unsigned(end - p)) - 1;
        for (; found != 0; found &= found - 1)
            if (--commas == 0)
                return p + std::countr_zero(found) + 1;
        p += 16;
    }
#endif
    for (; p < end; ++p)
        if (*p == ',' && --commas == 0)
            return p + 1;
    return nullptr;
}

} // namespace

std::string_view Fields::next()
{
    const char* const begin = rest_.data();
    const char* const end = begin + rest_.size();
    const char* const comma = findComma(begin, end, readable_);
    if (comma == end)
        return {};
    const std::string_view field(begin, std::size_t(comma - begin));
    rest_ = std::string_view(comma + 1, std::size_t(end - comma - 1));
    return field;
}

std::int32_t plotOpenerCount(std::string_view line)
{
    const std::size_t first = line.find(',');
    if (first == std::string_view::npos)
        return 0;
    const std::string_view after = line.substr(first + 1);
    return readInteger(after.substr(0, after.find(',')));
}

std::string_view plotOpenerStyle(std::string_view line)
{
    const std::size_t first = line.find(',');
    if (first == std::string_view::npos)
        return {};
    const std::size_t second = line.find(',', first + 1);
    return second == std::string_view::npos ? std::string_view{} : line.substr(second + 1);
}

std::int32_t openerCount(std::string_view line)
{
    const std::size_t comma = line.find(',');
    return comma == std::string_view::npos ? 0 : readInteger(line.substr(comma + 1));
}

CommandLine readCommandLine(std::string_view line)
{
    CommandLine command;
    const std::string_view body = line.substr(line.empty() ? 0 : 1);
    const std::size_t comma = body.find(',');
    command.name = upperCased(body.substr(0, comma));
    if (comma == std::string_view::npos)
        return command;
    Fields fields(body.substr(comma + 1));
    std::size_t commas = 1;
    for (char c : body.substr(comma + 1))
        commas += c == ',';
    command.sixValues = commas >= 4;
    const int count = command.sixValues ? 6 : 3;
    for (int i = 0; i < count - 1; ++i)
        command.values[i] = readNumber(fields.next());
    command.values[count - 1] = readNumber(fields.rest());
    return command;
}

std::string upperCased(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7))
            c = char(byte - 0x20);
        else if (byte == 0x9A || byte == 0x9C || byte == 0x9E)
            c = char(byte - 0x10); // š œ ž
        else if (byte == 0xFF)
            c = char(0x9F); // ÿ
    }
    return upper;
}

SavedViews readSavedViews(const LoadText& text)
{
    SavedViews views;
    const std::size_t options = text.find("OPTIONS", 0);
    if (options >= text.size())
        return views;
    views.found = true;
    const std::size_t endOptions = text.find("ENDOPTIONS\r\n", options);
    const bool closed = endOptions < text.size();
    const std::string_view bytes = text.bytes();
    int viewCount = 0;
    for (std::size_t start = text.nextLineStart(options); start < text.size();) {
        const std::size_t end = text.lineEnd(start);
        if (closed ? end >= endOptions : end >= text.size())
            break; // the ENDOPTIONS line, or the unfinished last line
        const std::string_view line = bytes.substr(start, end - start);
        if (line.starts_with("FIND,")) {
            views.findKeyword = std::string(line.substr(5));
        } else {
            if (++viewCount > 255)
                throw ReadFailure("Mehr als 255 gespeicherte Ansichten im OPTIONS-Block",
                                  "More than 255 saved views in the OPTIONS block");
            views.presets.emplace_back(line);
        }
        start = end + 2;
    }
    return views;
}

namespace {

struct Opener {
    std::string_view pattern; // what the search looks for
    std::size_t keyword;      // length of the keyword the count follows
    std::string_view after;   // what follows the count in the written opener
    std::string_view end;     // the end keyword, compared with the start of a line
};

// In the order the openers are searched for.
constexpr std::array<Opener, 6> openers{{
    {"BEGINPLOT\r\n", 9, ",STANDARD", "ENDPLOT"},
    {"BEGINPLOT,STANDARD", 9, "", "ENDPLOT"},
    {"BEGINPLOT,ASTRO", 9, "", "ENDPLOT"},
    {"BEGINPLOT,SPHERE", 9, "", "ENDPLOT"},
    {"BEGINLINE\r\n", 9, "", "ENDLINE"},
    {"BEGINPLANE\r\n", 10, "", "ENDPLANE"},
}};

} // namespace

const LoadText::EntryCounts* LoadText::entryCountsAt(std::size_t dataStart, bool planes) const
{
    const auto found = std::lower_bound(entryCounts_.begin(), entryCounts_.end(), dataStart,
                                        [](const EntryCounts& counts, std::size_t at) { return counts.dataStart < at; });
    if (found == entryCounts_.end() || found->dataStart != dataStart || found->planes != planes)
        return nullptr;
    return &*found;
}

void countBlocks(LoadText& text)
{
    const std::string_view bytes = text.bytes();
    // One scan for "BEGIN" collects the candidates of all six searches.
    std::array<std::vector<std::size_t>, openers.size()> found;
    for (std::size_t at = text.find("BEGIN", 0); at < text.size(); at = text.find("BEGIN", at + 5)) {
        const std::string_view from = bytes.substr(at);
        for (std::size_t kind = 0; kind < openers.size(); ++kind) {
            if (from.starts_with(openers[kind].pattern)) {
                found[kind].push_back(at);
                break;
            }
        }
    }
    std::vector<LoadText::EntryCounts> entries;
    const char* const readable = bytes.data() + bytes.size();
    // Where 64 bytes and one more can still be read from a line's start.
    const std::size_t quickEnd = bytes.size() > 65 ? bytes.size() - 65 : 0;
    for (std::size_t kind = 0; kind < openers.size(); ++kind) {
        const Opener& opener = openers[kind];
        // Line and plane entries: the count is the second field, or the fifth after the colour.
        const int countField = opener.end == "ENDLINE" ? 1 : opener.end == "ENDPLANE" ? 4 : 0;
        std::size_t searchFrom = 0;
        for (std::size_t at : found[kind]) {
            if (at < searchFrom)
                continue;
            long count = 0;
            std::size_t resume = text.size();
            const std::size_t dataStart = text.nextLineStart(at);
            LoadText::EntryCounts counts{dataStart, dataStart, countField == 4, 0, 0, 0,
                                         std::numeric_limits<std::int32_t>::min()};
            bool emptyLine = false;
            bool exact = countField != 0;
            for (std::size_t start = dataStart; start < text.size();) {
                // A data line that starts with a byte trimming keeps and that can begin neither
                // the end keyword nor a comment, and ends in CR LF within 64 bytes, is counted
                // from its commas alone.
                const char* const p = bytes.data() + start;
                const unsigned char first = static_cast<unsigned char>(*p);
                const std::uint64_t crs =
                    start < quickEnd && first > ' ' && first != 'E' && first != 'R' ? bytesEqual(p, '\r') : 0;
                const int cr = std::countr_zero(crs | (std::uint64_t(1) << 63));
                if (crs != 0 && p[cr + 1] == '\n') {
                    ++count;
                    start += std::size_t(cr) + 2;
                    if (!exact)
                        continue;
                    exact = !emptyLine;
                    // The count follows the countField-th comma, and reads as 0 unless a comma
                    // follows it, as through Fields.
                    std::uint64_t commas = bytesEqual(p, ',') & ((std::uint64_t(1) << cr) - 1);
                    int skipped = 0, after = 0;
                    for (; skipped < countField && commas != 0; ++skipped) {
                        after = std::countr_zero(commas) + 1;
                        commas &= commas - 1;
                    }
                    const bool counted = skipped == countField && commas != 0;
                    std::int32_t points = 0;
                    if (counted) {
                        // Plain digits before the comma read as they are; anything else as a field.
                        const int length = std::countr_zero(commas) - after;
                        const digits::DigitRun run = digits::digitRun(p + after, length);
                        points = length >= 1 && length <= 7 && run.length == length
                                     ? std::int32_t(run.value)
                                     : Fields(std::string_view(p + after, std::size_t(cr - after)), readable).nextInteger();
                    }
                    counts.sum += points;
                    counts.positive += std::max(points, 0);
                    counts.longest = std::max(counts.longest, points);
                    counts.after = start;
                    continue;
                }
                const std::size_t end = text.lineEnd(start);
                const std::string_view line = trimmed(bytes.substr(start, end - start));
                start = end >= text.size() ? text.size() : end + 2;
                // Every end keyword starts with E: most lines are told apart by that alone.
                if (!line.empty() && line.front() == opener.end.front() && line.starts_with(opener.end)) {
                    resume = std::size_t(line.data() - bytes.data()) + opener.end.size();
                    break;
                }
                if (line.empty()) {
                    emptyLine = true;
                } else if (!isComment(line)) {
                    ++count;
                    if (exact) {
                        // A reader returns empty lines: after one its entries are other lines.
                        exact = !emptyLine;
                        // The count follows the label (and the colour); with fewer fields
                        // than that it reads as 0, as it does through Fields.
                        const char* const lineEnd = line.data() + line.size();
                        const char* const rest = afterCommas(line.data(), lineEnd, readable, countField);
                        const std::int32_t points =
                            rest == nullptr ? 0
                                            : Fields(std::string_view(rest, std::size_t(lineEnd - rest)), readable).nextInteger();
                        counts.sum += points;
                        counts.positive += std::max(points, 0);
                        counts.longest = std::max(counts.longest, points);
                        counts.after = start;
                    }
                }
            }
            text.insert(at + opener.keyword, "," + std::to_string(count) + std::string(opener.after));
            if (exact && count <= std::numeric_limits<std::int32_t>::max()) {
                counts.lines = std::int32_t(count);
                entries.push_back(counts);
            }
            searchFrom = resume;
        }
    }
    text.sortInsertions();
    // A block with an insertion in its data lines reads differently through a reader.
    const auto& insertions = text.insertions();
    std::erase_if(entries, [&](const LoadText::EntryCounts& counts) {
        const auto first = std::lower_bound(insertions.begin(), insertions.end(), counts.dataStart - 1,
                                            [](const LoadText::Insertion& insertion, std::size_t offset) {
                                                return insertion.offset < offset;
                                            });
        return first != insertions.end() && first->offset < counts.after;
    });
    std::sort(entries.begin(), entries.end(),
              [](const LoadText::EntryCounts& a, const LoadText::EntryCounts& b) { return a.dataStart < b.dataStart; });
    text.entryCounts_ = std::move(entries);
}

} // namespace kuvix
