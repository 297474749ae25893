#pragma once
// The text of a 3DL file while it is loaded, and the ways the reader walks it.
//
// Grammar (lines end in CR LF; keywords stand at the start of the trimmed line):
//   file     = { line } ;
//   line     = "OPTIONS" | view | "ENDOPTIONS" | "BEGINOBJECT" [ "," name ] | "ENDOBJECT"
//            | "BEGINPLOT" [ "," count ] [ "," style ] | "ENDPLOT" | point
//            | "BEGINLINE" [ "," count ] | "ENDLINE" | polyline
//            | "BEGINPLANE" [ "," count ] | "ENDPLANE" | plane
//            | "BEGINCOPY," count | "ENDCOPY" | copy | "=" command "," values
//            | "REM" [ " " anything ] | anything ;
//   point    = label "," x "," y "," z [ "," radius ] ;
//   polyline = label "," count { "," point-number } ;
//   plane    = label "," red "," green "," blue "," count { "," point-number } ;
//   copy     = label "," dx "," dy "," dz ;
//
// The file is held as one text with a CR appended, exactly what its chunks of whole lines
// would hold end to end; its length is limited by the reader's limits (see
// core/table_limits.h), not by a number of chunks. The block counts that the reader works out before parsing are kept beside
// the text as insertions and merged into a line when it is read, so the text is never
// moved.
#include "core/text/number_reading.h"
#include "platform/file/page_bytes.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kuvix {

// Files written on this system end their lines in LF alone. Each LF that has no CR before it
// gets one, so such a file reads line by line like one with CR LF ends instead of as a
// single line; a file that already ends its lines in CR LF comes back unchanged.
std::string withCrLfLineEnds(std::string bytes);

class LoadText {
public:
    explicit LoadText(std::string fileBytes);
    // The file as read into pages of its own: its line ends are made CR LF and the CR is
    // appended in those pages, so the file's bytes are never copied.
    explicit LoadText(PageBytes filePages);

    std::string_view bytes() const { return std::string_view(pages_.data(), pages_.size()); }
    std::size_t size() const { return pages_.size(); }

    // The last pass over the text gives back the pages behind it: afterwards the bytes
    // before offset must not be read again (they read as 0).
    void giveBackBefore(std::size_t offset) { pages_.giveBack(0, offset); }

    // Text to be read as if it stood at offset (just after a block keyword).
    struct Insertion {
        std::size_t offset;
        std::string text;
    };
    // Called in any order; the insertions are sorted before the first line is read.
    void insert(std::size_t offset, std::string text);
    void sortInsertions();
    const std::vector<Insertion>& insertions() const { return insertions_; }

    // What the entries of a line or plane block without a count of its own say about their
    // point lists, taken while its data lines were counted, so that the totals need not
    // read those lines again. Recorded only for a block whose data lines are exactly the
    // lines a reader returns after its opener: no empty line among them and no insertion
    // in them.
    struct EntryCounts {
        std::size_t dataStart; // the offset of the line after the opener
        std::size_t after;     // the offset just after the last data line
        bool planes;
        std::int32_t lines;
        std::int64_t sum;             // of the counts
        std::int64_t positive;        // of the counts above 0
        std::int32_t longest;         // the largest count (only meaningful with lines > 0)
    };
    // The counts recorded for the block whose data lines start at dataStart, or nullptr.
    const EntryCounts* entryCountsAt(std::size_t dataStart, bool planes) const;

    // The offset of the next occurrence of word at or after from, or size() when none.
    std::size_t find(std::string_view word, std::size_t from) const;
    // The offset of the CR of the next CR LF at or after from, or size() when none.
    std::size_t lineEnd(std::size_t from) const;
    // The offset just after the line that contains offset.
    std::size_t nextLineStart(std::size_t offset) const;

private:
    void finish();

    PageBytes pages_;
    std::vector<Insertion> insertions_;
    std::vector<EntryCounts> entryCounts_; // by dataStart

    friend void countBlocks(LoadText& text);
};

// Trimming as lines are read: all bytes up to and including the blank are removed at both
// ends.
std::string_view trimmed(std::string_view line);

// "REM" or "REM " followed by anything.
bool isComment(std::string_view trimmedLine);

// Reads line after line: the text up to the next CR LF (continued to the end of the text
// when there is none), trimmed, with the counts merged in. Comments are skipped; empty
// lines are returned as empty lines. A returned view stays valid until the next call.
class LineReader {
public:
    explicit LineReader(const LoadText& text, std::size_t position = 0);
    // A reader for the last pass, which never seeks back: every two megabytes it
    // gives the text behind the line it returns back to the system (see giveBackBefore).
    struct GivingBack {};
    LineReader(LoadText& text, GivingBack);

    bool next(std::string_view& line);
    // For readers of data lines of a common shape, which they read faster than through
    // next(): the text from the next line on as it stands in the file, up to where a line
    // could read differently (the next insertion, or a little before the text's end, so
    // that every byte of it is followed by room to read sixteen more). The caller takes a
    // line from it only when the line starts with a byte above the blank, is no comment
    // and ends in CR LF within it; it then moves past the line with passPlain, and reads
    // any other line with next(). Empty when no such line can be taken here.
    std::string_view plainAhead();
    // Moves past the `length` bytes of the line just taken from plainAhead, its CR LF
    // included: what next() would have done returning that line.
    void passPlain(std::size_t length) { position_ += length; }
    // How far the bytes after the last line returned may be read: the end of the text or
    // of the line's merged copy.
    const char* readableEnd() const { return readable_; }
    bool atEnd() const { return position_ >= text_.size(); }
    std::size_t position() const { return position_; }
    void seek(std::size_t position);

private:
    void giveBackBehind();

    const LoadText& text_;
    std::size_t position_;
    std::size_t nextInsertion_ = 0;
    std::string merged_;
    const char* readable_ = nullptr;
    LoadText* givingBack_ = nullptr;
    std::size_t givenBack_ = 0;
};

// The fields of a data line, as files have always been read: next() returns the text up to
// the next comma and moves past it; when no comma is left it returns an empty field and
// leaves the rest in place, which rest() returns. So "a,4,1,2" read as label, count and
// four points gives the points "1", "", "" and "2".
//
// nextNumber() and nextInteger() are readNumber(next()) and readInteger(next()) in one pass
// over the field: the number is read from the rest of the line, which reads the same since
// a number never takes a comma, and the comma is looked for from where the number ended.
// `readable` (at or after the line's end) is how far the bytes after the line may be read
// (see readNumber); they never take part.
class Fields {
public:
    explicit Fields(std::string_view line) : rest_(line), readable_(line.data() + line.size()) {}
    Fields(std::string_view line, const char* readable) : rest_(line), readable_(readable) {}
    std::string_view next();
    std::string_view rest() const { return rest_; }

    double nextNumber()
    {
        const char* stop = nullptr;
        const double value = readNumber(rest_, readable_, stop);
        return passComma(stop) ? value : 0;
    }
    std::int32_t nextInteger()
    {
        const char* stop = nullptr;
        const std::int32_t value = readInteger(rest_, readable_, stop);
        return passComma(stop) ? value : 0;
    }
    // readNumber(rest()) and readInteger(rest()), with the room to read that the fields have.
    double restNumber() const
    {
        const char* stop = nullptr;
        return readNumber(rest_, readable_, stop);
    }
    std::int32_t restInteger() const
    {
        const char* stop = nullptr;
        return readInteger(rest_, readable_, stop);
    }
    // The number the rest starts with, moving past the comma after it when there is one:
    // readNumber(next()) when the rest holds a comma, readNumber(rest()) when it does not.
    double takeNumber(bool& movedPastComma)
    {
        const char* stop = nullptr;
        const double value = readNumber(rest_, readable_, stop);
        movedPastComma = passComma(stop);
        return value;
    }

private:
    // Moves past the first comma at or after `from` (a position in the rest); false, and
    // nothing moved, when there is none.
    bool passComma(const char* from)
    {
        const char* const end = rest_.data() + rest_.size();
        for (const char* p = from; p != end; ++p) {
            if (*p == ',') {
                rest_ = std::string_view(p + 1, std::size_t(end - p - 1));
                return true;
            }
        }
        return false;
    }

    std::string_view rest_;
    const char* readable_;
};

// A data line of the common shape, read straight from the text that LineReader::plainAhead
// returns: "label,field,...,field" + CR LF within the next 64 bytes, starting with a byte
// that trimming keeps and not with "REM". The commas and the line end are found for the
// whole line at once, so that each field is read on its own instead of after the one
// before it. The fields of a line of this shape read through LineReader::next and Fields
// as they do here; any other line is left to those.
struct PlainLine {
    static constexpr int most = 64;
    const char* start = nullptr;
    std::string_view label;
    // The fields after the label: where each starts and where its comma or CR stands.
    int fields = 0;
    std::uint16_t begins[most];
    std::uint16_t ends[most];
    std::size_t length = 0; // the line's bytes, its CR LF included

    // False for a line not of the shape.
    bool read(std::string_view ahead);
    // Field i as a point number, count or colour component of one to seven plain digits;
    // false for any other field.
    bool integer(int i, std::int32_t& value) const
    {
        const int length = ends[i] - begins[i];
        if (length < 1 || length > 7)
            return false;
        const digits::DigitRun run = digits::digitRun(start + begins[i], length);
        value = std::int32_t(run.value);
        return run.length == length;
    }
    // Field i as a coordinate or radius, when the whole field is the number readNumber
    // reads from it (`readable` as there); false otherwise.
    bool number(int i, const char* readable, double& value) const
    {
        const char* stop = nullptr;
        value = readNumber(std::string_view(start + begins[i], std::size_t(ends[i] - begins[i])), readable, stop);
        return stop == start + ends[i];
    }
};

// "BEGINPLOT,n,STYLE": the count between the first and the second comma (to the line end
// when there is no second comma), and the style after the second comma.
std::int32_t plotOpenerCount(std::string_view line);
std::string_view plotOpenerStyle(std::string_view line);
// "BEGINLINE,n", "BEGINPLANE,n", "BEGINCOPY,n": the number after the first comma.
std::int32_t openerCount(std::string_view line);

// A command line "=NAME,a,b,c" or "=NAME,a,b,c,d,e,f". The name is the text between "="
// and the first comma, upper-cased. With a fourth comma the six values are read as data
// fields (the last one the rest of the line), otherwise three (the third the rest).
struct CommandLine {
    std::string name;
    double values[6] = {};
    bool sixValues = false;
};
CommandLine readCommandLine(std::string_view line);

// Upper case as the files were written: a-z and the accented small letters of Windows-1252.
std::string upperCased(std::string_view text);

// Step 4 of the load: the saved views of the first OPTIONS block. Views beyond 255 do not
// fit the scene and end the load (ReadFailure).
struct SavedViews {
    std::vector<std::string> presets;
    std::string findKeyword;
    bool found = false;
};
SavedViews readSavedViews(const LoadText& text);

// Step 5 of the load: the number of data lines of every block opener that carries no count
// of its own, recorded as an insertion after the opener's keyword; for line and plane
// blocks also their entries' counts (see LoadText::EntryCounts).
void countBlocks(LoadText& text);

} // namespace kuvix
