/*
 * Checks the metafile writer by reading its output back. Record tests parse the bytes with
 * recorded() and compare the records, printed by describe(), with expected lists. The playback
 * test runs each drawing from frames() on a raster canvas and on a metafile canvas, plays the
 * metafile through MetafilePlayer and compares pixels. The last test saves a frame, lets each
 * installed Converter turn it into a PNG, decodes that with readPng() and samples colours at
 * places worked out from pictureBox().
 */
#include "platform/gdi/metafile_canvas.h"
#include "tests/support/write_limit.h"
#include "platform/gdi/raster_canvas.h"
#include "tests/gdi/metafile_reader.h"
#include "tests/support/installed_fonts.h"
#include "tests/support/run_program.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <thread>
#include <string>
#include <variant>
#include <vector>

extern char** environ;

namespace kuvix::gdi {
namespace {

using test::Metafile;
using test::MetafileRecord;
using test::readMetafile;

// The record functions as the file format numbers them.
enum : std::uint16_t {
    // The enumeration is unscoped with a 16-bit base, so its names compare directly with a
    // record's function word and serve as case labels in the player.
    EndOfFile = 0x0000,
    SetBkColor = 0x0201,
    SetBkMode = 0x0102,
    SetRop2 = 0x0104,
    SetTextColor = 0x0209,
    SetWindowOrg = 0x020B,
    SetWindowExt = 0x020C,
    LineTo = 0x0213,
    MoveTo = 0x0214,
    Ellipse = 0x0418,
    Rectangle = 0x041B,
    Polygon = 0x0324,
    TextOut = 0x0521,
    SelectObject = 0x012D,
    DeleteObject = 0x01F0,
    DibCreatePatternBrush = 0x0142,
    CreatePenIndirect = 0x02FA,
    CreateFontIndirect = 0x02FB,
    CreateBrushIndirect = 0x02FC,
};

// Turns a function number into a readable name for expected lists and failure messages. A number
// outside the table still gives text, so an unexpected record can be identified in the output.
std::string functionName(std::uint16_t function)
{
    static const std::map<std::uint16_t, std::string> names = {
        {EndOfFile, "EOF"},
        {SetBkColor, "SetBkColor"},
        {SetBkMode, "SetBkMode"},
        {SetRop2, "SetROP2"},
        {SetTextColor, "SetTextColor"},
        {SetWindowOrg, "SetWindowOrg"},
        {SetWindowExt, "SetWindowExt"},
        {LineTo, "LineTo"},
        {MoveTo, "MoveTo"},
        {Ellipse, "Ellipse"},
        {Rectangle, "Rectangle"},
        {Polygon, "Polygon"},
        {TextOut, "TextOut"},
        {SelectObject, "SelectObject"},
        {DeleteObject, "DeleteObject"},
        {DibCreatePatternBrush, "DIBCreatePatternBrush"},
        {CreatePenIndirect, "CreatePenIndirect"},
        {CreateFontIndirect, "CreateFontIndirect"},
        {CreateBrushIndirect, "CreateBrushIndirect"},
    };
    const auto found = names.find(function);
    if (found != names.end())
        return found->second;
    std::ostringstream out;
    // Printed without leading zeros: 0x0940 becomes "0x940".
    out << "0x" << std::hex << function;
    return out.str();
}

// Prints the parameters as unsigned words in file order. Expected texts therefore show -6 as
// 65530, and for most figures they name y before x.
std::string describe(const MetafileRecord& record)
{
    std::ostringstream out;
    out << functionName(record.function) << "(";
    for (std::size_t i = 0; i < record.parameters.size(); ++i)
        out << (i ? "," : "") << record.parameters[i];
    out << ")";
    return out.str();
}

// One record per line, indented by two spaces. The test of the empty drawing compares this text
// literally, so a change of layout here has to be made there too.
std::string describe(const std::vector<MetafileRecord>& records)
{
    std::string text;
    for (const auto& record : records)
        text += "  " + describe(record) + "\n";
    return text;
}

Metafile recorded(const MetafileCanvas& canvas)
{
    // Each call parses the bytes anew, so the tests see what a reader of the file sees and not the
    // canvas's own bookkeeping.
    return readMetafile(canvas.bytes());
}

// Picks the records of one function and keeps their order in the file, so back() of the result is
// the latest one.
std::vector<MetafileRecord> recordsOf(const MetafileCanvas& canvas, std::uint16_t function)
{
    std::vector<MetafileRecord> found;
    for (const auto& record : recorded(canvas).records)
        if (record.function == function)
            found.push_back(record);
    return found;
}

// Word values of a COLORREF: red and green, then blue.
std::vector<std::uint16_t> colourWords(Colour colour)
{
    // Red is the low byte of the first word: {10, 20, 30} gives 10 + 20 * 256 = 5130 and then 30,
    // yellow gives 65535 and 0.
    return {std::uint16_t(colour.red | (colour.green << 8)), colour.blue};
}

constexpr Colour yellow{255, 255, 0};
constexpr Colour red{255, 0, 0};
constexpr Colour blue{0, 0, 255};
constexpr Pattern solidPattern{};                                               // all foreground
// A set bit is a background cell. Four of the rows have two bits each, 8 of the 64 cells.
constexpr Pattern discPattern{{0x00, 0x44, 0x00, 0x11, 0x00, 0x44, 0x00, 0x11}}; // one cell in eight background

TEST(MetafileCanvas, HeaderDescribesTheFileAndItsRecords)
{
    MetafileCanvas canvas(320, 200);
    canvas.clear(ClearColour::Black);
    canvas.setForeground(yellow);
    canvas.moveTo(0, 0);
    canvas.lineTo(10, 10);
    std::vector<Point> corners;
    // Fifty corners make this record larger than the font or any other record here: 3 words of
    // size and function, 1 count and 100 coordinates, 104 words in all.
    for (int i = 0; i < 50; ++i)
        corners.push_back({i, i % 7});
    // The clear puts a pen in slot 0 and a brush in slot 1. The yellow pen takes slot 2 and frees
    // 0, this pattern brush takes 0 and frees 1, and the font then takes 1, so a fourth slot is
    // not needed.
    canvas.setPatternBrush(solidPattern);
    canvas.polygon(corners);
    canvas.setFont("Arial", 12);
    canvas.textOut(5, 5, "Dach");

    const std::vector<std::uint8_t> bytes = canvas.bytes();
    const Metafile metafile = readMetafile(bytes);
    const auto& header = metafile.header;
    EXPECT_EQ(header.type, 1);
    EXPECT_EQ(header.version, 0x0300);
    // Metafile sizes count 16-bit words, hence the factor of two.
    EXPECT_EQ(std::size_t(header.sizeInWords) * 2, bytes.size());
    EXPECT_EQ(header.parameterCount, 0);
    // Black brush (replaced by the pattern brush, in a new slot), pen, font: three at once.
    EXPECT_EQ(header.objectCount, 3) << describe(metafile.records);

    // The expected maximum is worked out from the parsed records, and a second check below ties it
    // to the polygon, so both cannot be wrong in the same way unnoticed.
    std::uint32_t largest = 0;
    for (const auto& record : metafile.records)
        largest = std::max(largest, record.sizeInWords());
    EXPECT_EQ(header.largestRecord, largest);
    EXPECT_EQ(largest, 3u + 1u + 2u * 50u) << "the polygon is the largest record";

    ASSERT_GE(metafile.records.size(), 3u);
    EXPECT_EQ(describe(metafile.records[0]), "SetWindowOrg(0,0)");
    // File order puts y first: the height 200, then the width 320.
    EXPECT_EQ(describe(metafile.records[1]), "SetWindowExt(200,320)");
    EXPECT_EQ(describe(metafile.records.back()), "EOF()");
}

TEST(MetafileCanvas, EmptyDrawingIsAWellFormedFile)
{
    MetafileCanvas canvas(64, 48);
    const Metafile metafile = recorded(canvas);
    EXPECT_EQ(describe(metafile.records), "  SetWindowOrg(0,0)\n  SetWindowExt(48,64)\n  EOF()\n");
    EXPECT_EQ(metafile.header.objectCount, 0);
    // SetWindowOrg and SetWindowExt have 3 words of size and function and 2 parameters each. The
    // file header is not a record and does not count.
    EXPECT_EQ(metafile.header.largestRecord, 5u);
}

TEST(MetafileCanvas, RecordsAFrameInTheOrderGdiWould)
{
    // The start of a mono frame on a black background: clear, merge mode, line colour,
    // one polyline of three points, then a label.
    MetafileCanvas canvas(100, 80);
    // Setting a mode records nothing by itself. These two modes appear in the file after the
    // clear's rectangle, when the first line needs them.
    canvas.setBackgroundMode(BackgroundMode::Transparent);
    canvas.setRasterMode(RasterMode::Merge);
    canvas.clear(ClearColour::Black);
    canvas.setPen(PenStyle::Solid, 1);
    canvas.setForeground(yellow);
    // The pen position is compared before a MoveTo is written. This one is needed, while the two
    // later calls name the point where the previous line ended and leave no record.
    canvas.moveTo(10, 10);
    canvas.lineTo(10, 10);
    canvas.moveTo(10, 10);
    canvas.lineTo(50, 10);
    canvas.moveTo(50, 10);
    canvas.lineTo(50, 40);
    canvas.setFont("Arial", 12);
    canvas.setForeground(red);
    canvas.setBackground(black);
    canvas.textOut(50, 40, "Top");
    // No text follows, so this selection leaves no trace in the file.
    canvas.selectSystemFont();

    // Colours take two words: yellow is 65535,0 and the white default background 65535,255. The
    // pen lists its style, the width as an x and y pair, then the colour. In the font record 12 is
    // the height and 400 the weight; 29249 is 0x7241, the letters "Ar" with the first one in the
    // low byte, 24937 is "ia" and 108 is "l". In the same way 28500 is 0x6F54, "To".
    const std::vector<std::string> expected = {
        "SetWindowOrg(0,0)",
        "SetWindowExt(80,100)",
        "SetROP2(13,0)",                   // the clear paints in copy mode,
        "CreatePenIndirect(5,0,0,0,0)",    // with an invisible pen
        "SelectObject(0)",
        "CreateBrushIndirect(0,0,0,0)",    // and a solid black brush,
        "SelectObject(1)",
        "Rectangle(81,101,0,0)",           // over the area and the pen's missing row and column
        "SetROP2(15,0)",
        "SetBkMode(1,0)",
        "SetTextColor(65535,0)",
        "SetBkColor(65535,255)",
        "CreatePenIndirect(0,1,0,65535,0)",
        "SelectObject(2)",
        "DeleteObject(0)",
        "MoveTo(10,10)",
        "LineTo(10,10)",                // a polyline's first, zero-length step
        "LineTo(10,50)",                // the pen is already there: no MoveTo
        "LineTo(40,50)",
        "SetTextColor(255,0)",
        "SetBkColor(0,0)",
        "CreateFontIndirect(12,0,0,0,400,0,0,0,0,29249,24937,108,0,0,0,0,0,0,0,0,0,0,0,0,0)",
        "SelectObject(0)",
        "TextOut(3,28500,112,40,50)",   // "To", "p" and a pad byte, then y and x
        "EOF()",
    };
    std::vector<std::string> actual;
    for (const auto& record : recorded(canvas).records)
        actual.push_back(describe(record));
    // The whole list is compared, so a superfluous record fails the test just as a missing or
    // misplaced one does.
    EXPECT_EQ(actual, expected);
}

TEST(MetafileCanvas, PrimitivesAreRecordedWithTheirParametersInFileOrder)
{
    struct Case {
        const char* name;
        std::function<void(MetafileCanvas&)> draw;
        std::optional<std::string> expected; // the last record drawn; nothing: none drawn
    };
    // Two characters share a word, the first in the low byte: "ab" is 0x6261 = 25185. For the
    // UTF-8 case W (0x57) and 0xFC give 0xFC57 = 64599, and the euro sign's 0x80 stands alone as
    // 128 with a zero pad byte. Coordinates are two's complement, so -6 reads as 65530.
    const std::vector<Case> cases = {
        {"rectangle: bottom, right, top, left", [](auto& c) { c.rectangle(1, 2, 30, 40); }, "Rectangle(40,30,2,1)"},
        {"ellipse: bottom, right, top, left", [](auto& c) { c.ellipse(9, 8, 12, 11); }, "Ellipse(11,12,8,9)"},
        {"polygon: count, then x and y pairs",
         [](auto& c) {
             const Point corners[] = {{1, 2}, {3, 4}, {5, -6}};
             c.polygon(corners);
         },
         "Polygon(3,1,2,3,4,5,65530)"},
        {"polygon of one corner draws nothing",
         [](auto& c) {
             const Point corner[] = {{1, 2}};
             c.polygon(corner);
         },
         std::nullopt},
        {"text of even length has no pad byte", [](auto& c) { c.textOut(7, 9, "ab"); }, "TextOut(2,25185,9,7)"},
        {"empty text draws nothing", [](auto& c) { c.textOut(7, 9, ""); }, std::nullopt},
        {"UTF-8 text becomes the font's ANSI text", [](auto& c) { c.textOut(0, 0, "W\xC3\xBC\xE2\x82\xAC"); },
         "TextOut(3,64599,128,0,0)"}, // W, u-umlaut 0xFC, euro 0x80
        {"characters outside ANSI become question marks", [](auto& c) { c.textOut(0, 0, "\xE2\x86\x92"); },
         "TextOut(1,63,0,0)"},
        {"bytes that are not UTF-8 are kept as ANSI", [](auto& c) { c.textOut(0, 0, "\xFC"); }, "TextOut(1,252,0,0)"},
        {"coordinates beyond 16 bits are clamped, not wrapped",
         [](auto& c) {
             // The line ends at (-40000, 40000), which becomes (-32768, 32767). In the record y
             // comes first, and -32768 prints as 32768.
             c.moveTo(70000, -70000);
             c.lineTo(-40000, 40000);
         },
         "LineTo(32767,32768)"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A new canvas per case makes the drawing's own record the last one before the end.
        MetafileCanvas canvas(100, 80);
        testCase.draw(canvas);
        const auto records = recorded(canvas).records;
        // An empty drawing has three records: origin, extent and end of file. A smaller count
        // would also make the index below invalid.
        ASSERT_GE(records.size(), 3u);
        // The last record is the end of file, so the figure stands one before it.
        const auto& last = records[records.size() - 2];
        if (testCase.expected)
            EXPECT_EQ(describe(last), *testCase.expected) << describe(records);
        else
            EXPECT_EQ(records.size(), 3u) << describe(records);
    }
}

TEST(MetafileCanvas, ModesBecomeGdiModeNumbers)
{
    // These are GDI's R2 codes, for instance 13 for copying the pen and 7 for exclusive or.
    const std::pair<RasterMode, std::uint16_t> rasterModes[] = {
        {RasterMode::Copy, 13}, {RasterMode::Merge, 15}, {RasterMode::Mask, 9},
        {RasterMode::Xor, 7},   {RasterMode::NotXor, 10}, {RasterMode::Invert, 6},
    };
    for (const auto& [mode, expected] : rasterModes) {
        MetafileCanvas canvas(10, 10);
        canvas.setRasterMode(mode);
        // Without a figure the mode would not be recorded at all, and the search below would find
        // nothing.
        canvas.lineTo(5, 5);
        const auto records = recordsOf(canvas, SetRop2);
        ASSERT_EQ(records.size(), 1u) << "mode " << int(mode);
        EXPECT_EQ(records[0].parameters.at(0), expected) << "mode " << int(mode);
    }
    const std::pair<BackgroundMode, std::uint16_t> backgroundModes[] = {
        {BackgroundMode::Transparent, 1},
        {BackgroundMode::Opaque, 2},
    };
    for (const auto& [mode, expected] : backgroundModes) {
        MetafileCanvas canvas(10, 10);
        canvas.setBackgroundMode(mode);
        // Text serves as the figure here, which shows that labels bring the background mode into
        // the file as lines do.
        canvas.textOut(0, 0, "x");
        const auto records = recordsOf(canvas, SetBkMode);
        ASSERT_EQ(records.size(), 1u) << "mode " << int(mode);
        EXPECT_EQ(records[0].parameters.at(0), expected) << "mode " << int(mode);
    }
}

TEST(MetafileCanvas, ClearPaintsTheAreaInCopyModeAndLeavesTheCanvasStateAlone)
{
    // White is the colour words 65535 and 255 between the brush style and the hatch word.
    const std::pair<ClearColour, std::string> cases[] = {
        {ClearColour::Black, "CreateBrushIndirect(0,0,0,0)"},
        {ClearColour::White, "CreateBrushIndirect(0,65535,255,0)"},
    };
    for (const auto& [colour, brush] : cases) {
        SCOPED_TRACE(brush);
        MetafileCanvas canvas(100, 80);
        canvas.setRasterMode(RasterMode::Merge);
        canvas.setForeground(yellow);
        // This brush is set before the clear but is missing from the expected records: the clear
        // uses a brush of its own, and the line drawn afterwards needs none.
        canvas.setPatternBrush(discPattern);
        canvas.clear(colour);
        // The figure after the clear makes the canvas's own settings appear in the file, which
        // proves that the clear did not replace them.
        canvas.lineTo(5, 5);
        std::vector<std::string> actual;
        for (const auto& record : recorded(canvas).records)
            actual.push_back(describe(record));
        // SetBkMode(2,0) and the white SetBkColor are the canvas defaults; nothing above sets
        // them, but the first figure records them too. DeleteObject(0) removes the clear's
        // invisible pen, while its brush in slot 1 stays selected.
        const std::vector<std::string> expected = {
            "SetWindowOrg(0,0)", "SetWindowExt(80,100)",
            "SetROP2(13,0)", "CreatePenIndirect(5,0,0,0,0)", "SelectObject(0)", brush, "SelectObject(1)",
            "Rectangle(81,101,0,0)",
            // The canvas's own mode and pen come back with the next figure.
            "SetROP2(15,0)", "SetBkMode(2,0)", "SetTextColor(65535,0)", "SetBkColor(65535,255)",
            "CreatePenIndirect(0,1,0,65535,0)", "SelectObject(2)", "DeleteObject(0)",
            "MoveTo(0,0)", "LineTo(5,5)", "EOF()",
        };
        EXPECT_EQ(actual, expected);
        // The clear paints in copy mode with a solid brush, but the state that callers see keeps
        // the values they set.
        EXPECT_EQ(canvas.state().rasterMode, RasterMode::Merge);
        EXPECT_EQ(canvas.state().brushStyle, BrushStyle::Pattern);
    }
}

TEST(MetafileCanvas, ObjectSlotsAreAssignedAsGdiPlaybackAssignsThem)
{
    // Playback puts each created object in the lowest free slot of its table; the writer
    // must number SelectObject and DeleteObject the same way or a reader picks the wrong
    // object.
    MetafileCanvas canvas(100, 80);
    canvas.clear(ClearColour::Black);
    // Yellow comes twice with red between. The first yellow pen is deleted when red replaces it,
    // so the second one is created anew and not found again.
    const Colour lineColours[] = {yellow, red, yellow};
    for (const Colour colour : lineColours) {
        canvas.setForeground(colour);
        canvas.lineTo(5, 5);
    }
    canvas.setPatternBrush(solidPattern);
    // Neither change is recorded until the polygon, which then takes up the pen first and the
    // brush second.
    canvas.setPen(PenStyle::Null, 0);
    const Point corners[] = {{0, 0}, {9, 0}, {9, 9}};
    canvas.polygon(corners);

    std::vector<std::string> objectRecords;
    const Metafile metafile = recorded(canvas);
    for (const auto& record : metafile.records) {
        // Selections and deletions keep their slot number for the comparison; creations carry
        // none, so their name is enough.
        if (record.function == SelectObject || record.function == DeleteObject)
            objectRecords.push_back(describe(record));
        else if (record.function == CreatePenIndirect || record.function == CreateBrushIndirect
                 || record.function == DibCreatePatternBrush)
            objectRecords.push_back(functionName(record.function));
    }
    // A new object is selected before the old one is deleted, because a selected object must not
    // be deleted. That is why a third slot is needed and why the pens swing between slots 0 and 2.
    // The red pen finds slot 0 free, since the clear's pen was deleted there; the next yellow
    // finds 2 free again.
    const std::vector<std::string> expected = {
        "CreatePenIndirect",     "SelectObject(0)",                    // the clear's invisible pen
        "CreateBrushIndirect",   "SelectObject(1)",                    // and black brush
        "CreatePenIndirect",     "SelectObject(2)", "DeleteObject(0)", // yellow pen
        "CreatePenIndirect",     "SelectObject(0)", "DeleteObject(2)", // red pen, in the freed slot
        "CreatePenIndirect",     "SelectObject(2)", "DeleteObject(0)", // yellow again
        "CreatePenIndirect",     "SelectObject(0)", "DeleteObject(2)", // invisible pen
        "DIBCreatePatternBrush", "SelectObject(2)", "DeleteObject(1)",
    };
    EXPECT_EQ(objectRecords, expected) << describe(metafile.records);
    // The table needs room for three objects at a time, although seven are created over the whole
    // drawing.
    EXPECT_EQ(metafile.header.objectCount, 3);
}

TEST(MetafileCanvas, ObjectsAreCreatedOnlyWhenTheStateChanged)
{
    struct Case {
        const char* name;
        std::function<void(MetafileCanvas&)> draw;
        // The three numbers count how many objects of a kind are created over the whole drawing,
        // not how many exist at its end.
        int pens;
        int brushes; // solid, null and pattern brushes together
        int fonts;
    };
    const Point triangle[] = {{0, 0}, {9, 0}, {9, 9}};
    const std::vector<Case> cases = {
        {"one pen for a whole polyline",
         [](auto& c) {
             // Five lines, one pen: the selected pen is kept while colour, width and style stay
             // the same.
             c.setForeground(yellow);
             for (int i = 0; i < 5; ++i)
                 c.lineTo(i * 3, i);
         },
         1, 0, 0},
        {"a colour set and set back before drawing",
         [](auto& c) {
             c.setForeground(yellow);
             c.lineTo(1, 1);
             // Red is gone again before the next line, and the comparison takes place when that
             // line is drawn, so no red pen is made.
             c.setForeground(red);
             c.setForeground(yellow);
             c.lineTo(2, 2);
         },
         1, 0, 0},
        {"only the last of several changes is drawn with",
         [](auto& c) {
             // The first line uses the default pen. Of the three changes that follow, only their
             // final result reaches the file, as the second pen.
             c.lineTo(1, 1);
             c.setForeground(red);
             c.setPen(PenStyle::Solid, 0);
             c.setForeground(yellow);
             c.lineTo(2, 2);
         },
         2, 0, 0},
        {"a new width or style is a new pen",
         [](auto& c) {
             c.lineTo(1, 1);
             c.setPen(PenStyle::Solid, 3);
             c.lineTo(2, 2);
             c.setPen(PenStyle::Dotted, 3);
             c.lineTo(3, 3);
         },
         3, 0, 0},
        {"an invisible pen does not follow the colour",
         [&triangle](auto& c) {
             // An invisible pen has no colour to show, so the three foreground colours lead to one
             // pen. The solid brush has a colour of its own and also stays.
             c.setPen(PenStyle::Null, 0);
             c.setSolidBrush(blue);
             for (const Colour colour : {yellow, red, white})
                 c.setForeground(colour), c.polygon(triangle);
         },
         1, 1, 0},
        {"a pattern brush follows the foreground and background",
         [&triangle](auto& c) {
             // The brushes are black on white, red on white and red on red, three in all; the
             // fourth polygon changes nothing and reuses the last. The outline pen follows the
             // foreground alone, so it is created for black and for red.
             c.setPatternBrush(discPattern);
             c.polygon(triangle);
             c.setForeground(red);
             c.polygon(triangle);
             c.setBackground(red);
             c.polygon(triangle);
             c.polygon(triangle);
         },
         2, 3, 0}, // the pen follows the foreground too
        {"the clear's pen and brush are replaced by the next figure's",
         [&triangle](auto& c) {
             // The second clear finds its pen and brush still selected and creates nothing. The
             // polygon then needs a visible pen and a white brush, and the last clear needs its
             // own pair again: three pens and three brushes.
             c.clear(ClearColour::Black);
             c.clear(ClearColour::Black);
             c.setSolidBrush(white);
             c.polygon(triangle);
             c.clear(ClearColour::Black);
         },
         3, 3, 0},
        {"text needs a font but no pen or brush",
         [](auto& c) {
             // The colour reaches the text through SetTextColor, so a change of foreground costs
             // no pen here.
             c.setForeground(red);
             c.textOut(0, 0, "a");
         },
         0, 0, 1},
        {"the system font between two labels of one size is never drawn with",
         [](auto& c) {
             c.setFont("Arial", 12);
             c.textOut(0, 0, "a");
             // The system font is selected but no text is drawn in it. By the second label the
             // font is the same as the recorded one.
             c.selectSystemFont();
             c.setFont("Arial", 12);
             c.textOut(0, 9, "b");
             c.selectSystemFont();
         },
         0, 0, 1},
        {"labels of different sizes and then system font text",
         [](auto& c) {
             c.setFont("Arial", 12);
             c.textOut(0, 0, "a");
             c.setFont("Arial", 20);
             c.textOut(0, 9, "b");
             // Text does follow this time, so the system font is recorded as the third font.
             c.selectSystemFont();
             c.textOut(0, 9, "c");
         },
         0, 0, 3},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        MetafileCanvas canvas(100, 80);
        testCase.draw(canvas);
        const auto records = recorded(canvas).records;
        // Counts the records whose function is among those given, so the two ways to create a
        // brush can be added up in one call.
        const auto count = [&records](std::initializer_list<std::uint16_t> functions) {
            return std::count_if(records.begin(), records.end(), [&](const MetafileRecord& record) {
                return std::find(functions.begin(), functions.end(), record.function) != functions.end();
            });
        };
        EXPECT_EQ(count({CreatePenIndirect}), testCase.pens) << describe(records);
        EXPECT_EQ(count({CreateBrushIndirect, DibCreatePatternBrush}), testCase.brushes) << describe(records);
        EXPECT_EQ(count({CreateFontIndirect}), testCase.fonts) << describe(records);
        // Every created object but the last of each kind is deleted again.
        const auto created = count({CreatePenIndirect, CreateBrushIndirect, DibCreatePatternBrush, CreateFontIndirect});
        // Each kind that was used leaves one object selected at the end. Solid and pattern brushes
        // count as one kind, since they replace each other. With three pens and three brushes, 6
        // are created and 4 deleted.
        const auto kinds = (testCase.pens > 0) + (testCase.brushes > 0) + (testCase.fonts > 0);
        EXPECT_EQ(count({DeleteObject}), created - kinds) << describe(records);
    }
}

TEST(MetafileCanvas, PatternBrushIsAMonochromeBitmapInTheCurrentColours)
{
    MetafileCanvas canvas(100, 80);
    // The eight rows all differ and some are lopsided, so a swapped row order or a mirrored row
    // would show.
    const Pattern pattern{{0x80, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0xFF}};
    canvas.setPatternBrush(pattern);
    canvas.setForeground({10, 20, 30});
    canvas.setBackground({40, 50, 60});
    // The colours were set after the brush; the bitmap is made when this rectangle needs it and so
    // holds the current colours.
    canvas.rectangle(0, 0, 8, 8);

    const auto brushes = recordsOf(canvas, DibCreatePatternBrush);
    ASSERT_EQ(brushes.size(), 1u);
    const MetafileRecord& brush = brushes[0];
    EXPECT_EQ(brush.parameters.at(0), 5) << "BS_DIBPATTERN, the colours in the bitmap";
    EXPECT_EQ(brush.parameters.at(1), 0) << "DIB_RGB_COLORS";
    // The first two parameter words are the brush style and the colour usage; the bitmap follows
    // them without a file header.
    const std::vector<std::uint8_t> dib = brush.bytesFrom(2);
    // 40 header bytes, two colours of 4 bytes, and eight rows that each take one byte of pattern
    // and three of padding.
    ASSERT_EQ(dib.size(), 40u + 8u + 32u);
    const auto u32 = [&dib](std::size_t at) {
        return std::uint32_t(dib[at] | (dib[at + 1] << 8) | (dib[at + 2] << 16) | (dib[at + 3] << 24));
    };
    const auto u16 = [&dib](std::size_t at) { return std::uint16_t(dib[at] | (dib[at + 1] << 8)); };
    EXPECT_EQ(u32(0), 40u);         // header size
    EXPECT_EQ(u32(4), 8u);          // width
    EXPECT_EQ(u32(8), 8u);          // height, positive: rows bottom-up
    EXPECT_EQ(u16(12), 1);          // planes
    EXPECT_EQ(u16(14), 1);          // bits per pixel
    EXPECT_EQ(u32(16), 0u);         // no compression
    EXPECT_EQ(u32(20), 32u);        // image size
    EXPECT_EQ(u32(32), 2u);         // colours used
    // Colour table (blue, green, red, 0): pixel 0 the foreground, pixel 1 the background.
    const std::vector<std::uint8_t> table(dib.begin() + 40, dib.begin() + 48);
    EXPECT_EQ(table, (std::vector<std::uint8_t>{30, 20, 10, 0, 60, 50, 40, 0}));
    for (int row = 0; row < 8; ++row) {
        // Row 0 is at 48 + 7 * 4 = 76, row 7 at 48.
        const std::size_t at = 48 + std::size_t(7 - row) * 4; // the top row is stored last
        EXPECT_EQ(dib[at], pattern.rows[std::size_t(row)]) << "row " << row;
        EXPECT_EQ(u16(at + 1) | dib[at + 3], 0) << "padding of row " << row;
    }
    // The text and background colours are the pattern's colours too.
    EXPECT_EQ(recordsOf(canvas, SetTextColor).back().parameters, colourWords({10, 20, 30}));
    EXPECT_EQ(recordsOf(canvas, SetBkColor).back().parameters, colourWords({40, 50, 60}));
}

TEST(MetafileCanvas, FontsAreRecordedByFaceAndCellHeight)
{
    struct Case {
        std::string face;
        int size;
        std::int16_t height;
        std::uint16_t weight;
        // The face up to its first zero byte, which can differ from the one asked for.
        std::string recordedFace;
    };
    // A size of 0 stands for the system font whatever face is given, which explains the bold
    // 16-unit record for "Arial". The last face is cut to 31 characters, because the field has 32
    // bytes and the last must be zero.
    const Case cases[] = {
        {"Arial", 12, 12, 400, "Arial"},
        {"Arial", 34, 34, 400, "Arial"},
        {"", 20, 20, 400, "Arial"},                  // a size alone is the label face
        {"Courier New", 10, 10, 400, "Courier New"},
        {"Arial", 0, 16, 700, "System"},             // the system font has no stock object here
        {std::string(40, 'F'), 9, 9, 400, std::string(31, 'F')}, // room for the terminating zero
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE("\"" + testCase.face + "\", size " + std::to_string(testCase.size));
        MetafileCanvas canvas(100, 80);
        canvas.setFont(testCase.face, testCase.size);
        canvas.textOut(0, 0, "x");
        const auto fonts = recordsOf(canvas, CreateFontIndirect);
        ASSERT_EQ(fonts.size(), 1u);
        const MetafileRecord& font = fonts[0];
        // The checks below index up to word 6 and read the face from word 9, so a shorter record
        // has to stop the test here.
        ASSERT_EQ(font.parameters.size(), 9u + 16u) << "18 bytes of fields and a 32-byte face";
        EXPECT_EQ(font.signedParameter(0), testCase.height) << "positive: the cell height";
        EXPECT_EQ(font.parameters[1], 0) << "width";
        EXPECT_EQ(font.parameters[4], testCase.weight);
        EXPECT_EQ(font.parameters[5], 0) << "italic, underline";
        // Word 6 holds two byte fields; the character set is the high one.
        EXPECT_EQ(font.parameters[6] >> 8, 0) << "ANSI character set";
        const std::vector<std::uint8_t> faceBytes = font.bytesFrom(9);
        // The name ends at the first zero byte; the rest of the field is padding.
        const std::string face(faceBytes.begin(), std::find(faceBytes.begin(), faceBytes.end(), 0));
        EXPECT_EQ(face, testCase.recordedFace);
    }
}

// Plays a metafile onto a canvas the way GDI playback interprets the records this writer
// uses: objects in the lowest free slot, a monochrome pattern painted in the text and
// background colours. Anything a Canvas cannot express fails the test.
class MetafilePlayer {
public:
    // Keeps a reference, so the target canvas must outlive the player.
    explicit MetafilePlayer(Canvas& target) : canvas(target) {}

    // Plays the records in file order, since each depends on the objects and modes left by those
    // before it. A fatal assertion inside playRecord() leaves just that call: later records are
    // still played, and one fault can report several failures.
    void play(const Metafile& metafile)
    {
        for (const auto& record : metafile.records) {
            SCOPED_TRACE(describe(record));
            playRecord(record);
        }
    }

private:
    struct Pen {
        PenStyle style;
        int width;
        Colour colour;
    };
    struct Brush {
        BrushStyle style;
        Colour colour;
        Pattern pattern;
        // The two colours stored in the bitmap of a pattern brush. They do not take part in
        // drawing here; useFill() compares them with the text and background colours.
        Colour tableForeground;
        Colour tableBackground;
    };
    // The weight is not kept: the system font is recognised by its face name when text is drawn.
    struct Font {
        int height;
        std::string face;
    };
    using Object = std::variant<Pen, Brush, Font>;

    static Colour colourAt(const MetafileRecord& record, std::size_t index)
    {
        const std::uint32_t value = record.longParameter(index);
        // The value is 0x00BBGGRR, red lowest: the words 65535 and 255 give white.
        return {std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16)};
    }

    void create(Object object)
    {
        // Searching from the front finds the lowest free slot. With slots 0 to 2 in use and 0
        // deleted, the next object goes to 0; with no gap the table grows by one. Records refer to
        // objects by this number alone, so another rule would make them select the wrong ones.
        const auto free = std::find_if(table.begin(), table.end(), [](const auto& slot) { return !slot; });
        if (free == table.end())
            table.push_back(std::move(object));
        else
            *free = std::move(object);
    }

    // Carries out one record. Figures first pass the selected objects on to the canvas through
    // usePen() or useFill(), because playback separates pen, brush and text colours while a Canvas
    // has one foreground for lines, text and patterns. The function returns nothing, as the fatal
    // assertions inside require.
    void playRecord(const MetafileRecord& r)
    {
        switch (r.function) {
        // The target has the same size as the recorded canvas, so logical units are pixels and
        // need no scaling.
        case SetWindowOrg:
        case SetWindowExt:
        case EndOfFile:
            break;
        case SetRop2: {
            static const std::map<int, RasterMode> modes = {
                {13, RasterMode::Copy}, {15, RasterMode::Merge}, {9, RasterMode::Mask},
                {7, RasterMode::Xor},   {10, RasterMode::NotXor}, {6, RasterMode::Invert}};
            // A mode number outside the map makes at() throw, which fails the test.
            canvas.setRasterMode(modes.at(r.parameters.at(0)));
            break;
        }
        case SetBkMode:
            canvas.setBackgroundMode(r.parameters.at(0) == 2 ? BackgroundMode::Opaque : BackgroundMode::Transparent);
            break;
        case SetTextColor:
            // Only remembered, not passed on: the canvas foreground may have to serve a pen of
            // another colour before the next text or pattern.
            textColour = colourAt(r, 0);
            break;
        case SetBkColor:
            canvas.setBackground(colourAt(r, 0));
            break;
        case CreatePenIndirect: {
            const std::uint16_t style = r.parameters.at(0);
            // 0 is solid, 2 dotted and 5 invisible. Another number is treated as invisible, but
            // the check below reports it.
            const PenStyle penStyle = style == 0 ? PenStyle::Solid : style == 2 ? PenStyle::Dotted : PenStyle::Null;
            EXPECT_TRUE(style == 0 || style == 2 || style == 5);
            // Word 1 is the width and word 2 its unused y part, so the colour starts at word 3.
            create(Pen{penStyle, r.signedParameter(1), colourAt(r, 3)});
            break;
        }
        case CreateBrushIndirect: {
            const std::uint16_t style = r.parameters.at(0);
            EXPECT_TRUE(style == 0 || style == 1);
            create(Brush{style == 0 ? BrushStyle::Solid : BrushStyle::Null, colourAt(r, 1), {}, {}, {}});
            break;
        }
        case DibCreatePatternBrush: {
            const std::vector<std::uint8_t> dib = r.bytesFrom(2);
            EXPECT_EQ(dib.size(), 80u);
            // The table stores blue, green, red and a zero byte, so each colour is read backwards:
            // red from byte 42, blue from byte 40. The second entry starts at 44.
            Brush brush{BrushStyle::Pattern, {}, {}, {dib.at(42), dib.at(41), dib.at(40)},
                        {dib.at(46), dib.at(45), dib.at(44)}};
            // The bitmap is bottom-up: row 0 of the pattern comes from byte 76, row 7 from byte
            // 48.
            for (std::size_t row = 0; row < 8; ++row)
                brush.pattern.rows[row] = dib.at(48 + (7 - row) * 4);
            create(brush);
            break;
        }
        case CreateFontIndirect: {
            const std::vector<std::uint8_t> face = r.bytesFrom(9);
            create(Font{r.signedParameter(0), std::string(face.begin(), std::find(face.begin(), face.end(), 0))});
            break;
        }
        case SelectObject: {
            // A slot number beyond the table makes at() throw; a slot that exists but was deleted
            // is caught by the assertion.
            const auto& slot = table.at(r.parameters.at(0));
            ASSERT_TRUE(slot) << "selects an empty slot";
            // The type of the object decides which selection changes, so a new pen leaves the
            // brush and font as they were. The selection is a copy and stays usable whatever
            // happens to the table.
            if (const auto* pen = std::get_if<Pen>(&*slot))
                pen_ = *pen, selectedPen = r.parameters[0];
            else if (const auto* brush = std::get_if<Brush>(&*slot))
                brush_ = *brush, selectedBrush = r.parameters[0];
            else
                font_ = std::get<Font>(*slot), selectedFont = r.parameters[0];
            break;
        }
        case DeleteObject: {
            const int slot = r.parameters.at(0);
            ASSERT_TRUE(table.at(std::size_t(slot))) << "deletes an empty slot";
            // GDI does not allow a selected object to be deleted, so the writer has to select the
            // replacement first.
            EXPECT_TRUE(slot != selectedPen && slot != selectedBrush && slot != selectedFont) << "deletes a selected object";
            table[std::size_t(slot)].reset();
            break;
        }
        case MoveTo:
            // The record stores y before x.
            canvas.moveTo(r.signedParameter(1), r.signedParameter(0));
            break;
        case LineTo:
            // Repeated for every line, since text or a pattern fill may have changed the canvas
            // foreground in between.
            usePen();
            canvas.lineTo(r.signedParameter(1), r.signedParameter(0));
            break;
        case Polygon: {
            useFill();
            std::vector<Point> corners;
            // Word 0 is the number of corners. Unlike the other figures, a polygon stores x before
            // y: corner 0 is in words 1 and 2.
            for (std::size_t i = 0; i < r.parameters.at(0); ++i)
                corners.push_back({r.signedParameter(1 + 2 * i), r.signedParameter(2 + 2 * i)});
            canvas.polygon(corners);
            break;
        }
        case Ellipse:
            useFill();
            // The file lists bottom, right, top, left; reading it backwards gives the order the
            // canvas takes.
            canvas.ellipse(r.signedParameter(3), r.signedParameter(2), r.signedParameter(1), r.signedParameter(0));
            break;
        case Rectangle:
            useFill();
            canvas.rectangle(r.signedParameter(3), r.signedParameter(2), r.signedParameter(1), r.signedParameter(0));
            break;
        case TextOut: {
            ASSERT_TRUE(font_);
            // A size of 0 is how a canvas is asked for the system font, so the recorded height of
            // 16 must not be passed on.
            canvas.setFont(font_->face, font_->face == "System" ? 0 : font_->height);
            canvas.setForeground(textColour);
            const std::size_t length = r.parameters.at(0);
            const std::vector<std::uint8_t> bytes = r.bytesFrom(1);
            // An odd text has a pad byte that fills its last word. Three characters take 2 words,
            // so y is in word 3 and x in word 4.
            const std::size_t words = (length + 1) / 2;
            // The bytes are handed on as recorded, without turning ANSI back into UTF-8; the
            // labels in frames() are plain ASCII, which is the same in both.
            canvas.textOut(r.signedParameter(2 + words), r.signedParameter(1 + words),
                           std::string(bytes.begin(), bytes.begin() + std::ptrdiff_t(length)));
            break;
        }
        default:
            ADD_FAILURE() << "unexpected record";
        }
    }

    void usePen()
    {
        ASSERT_TRUE(pen_);
        canvas.setPen(pen_->style, pen_->width);
        canvas.setForeground(pen_->colour);
    }

    // Hands the selected pen and brush to the canvas before a filled figure. The foreground is
    // chosen by brush: a solid or null brush leaves it to the outline, so the pen's colour is
    // used, while a pattern is painted in the text colour. It is set last, once that choice is
    // made.
    void useFill()
    {
        ASSERT_TRUE(pen_);
        ASSERT_TRUE(brush_);
        canvas.setPen(pen_->style, pen_->width);
        Colour foreground = pen_->colour;
        switch (brush_->style) {
        case BrushStyle::Solid: canvas.setSolidBrush(brush_->colour); break;
        case BrushStyle::Null: canvas.setNullBrush(); break;
        case BrushStyle::Pattern:
            canvas.setPatternBrush(brush_->pattern);
            foreground = textColour;
            // Readers that take the bitmap's own colours must see the same picture.
            EXPECT_EQ(brush_->tableForeground, textColour);
            EXPECT_EQ(brush_->tableBackground, canvas.state().background);
            // An invisible pen is recorded with zero colour words, so its colour says nothing and
            // is not compared.
            if (pen_->style != PenStyle::Null) {
                EXPECT_EQ(pen_->colour, textColour) << "a canvas outlines and patterns in one foreground";
            }
            break;
        }
        canvas.setForeground(foreground);
    }

    Canvas& canvas;
    // An empty element is a free slot. Elements are emptied and not erased, which keeps the
    // numbers of the other objects unchanged.
    std::vector<std::optional<Object>> table;
    std::optional<Pen> pen_;
    std::optional<Brush> brush_;
    std::optional<Font> font_;
    // The slot of the selected pen, or -1 before the first selection. It is needed beside the copy
    // in pen_ to notice when a selected object is deleted.
    int selectedPen = -1;
    int selectedBrush = -1;
    int selectedFont = -1;
    Colour textColour = black;
};

// Frames drawn the way the renderer draws them, each exercising a different part of the
// state: the metafile played back must give the same pixels as drawing directly.
struct Frame {
    const char* name;
    // Takes the common base class, so the same steps run on the raster canvas and on the metafile
    // canvas.
    std::function<void(Canvas&)> draw;
};

const std::vector<Frame>& frames()
{
    static const std::vector<Frame> all = {
        {"mono on black: lines, highlighted line, discs, a label",
         [](Canvas& c) {
             c.setBackgroundMode(BackgroundMode::Transparent);
             c.setRasterMode(RasterMode::Merge);
             c.clear(ClearColour::Black);
             c.setPatternBrush(discPattern);
             // Foreground and background are both white, so the disc pattern shows as a full white
             // disc.
             c.setForeground(white);
             c.setBackground(white);
             c.ellipse(10, 10, 17, 17);
             c.ellipse(40, 30, 52, 42);
             c.setFont("Arial", 14);
             c.setForeground(red);
             c.setBackground(black);
             c.textOut(60, 8, "Haus");
             c.selectSystemFont();
             c.setForeground(white);
             c.setBackground(white);
             c.setPen(PenStyle::Solid, 1);
             const Point path[] = {{5, 70}, {5, 70}, {60, 20}, {110, 70}, {5, 70}};
             for (int step = 0; step < 2; ++step) {
                 // The second outline lies 5 pixels lower and crosses the first. In merge mode the
                 // bits add up there: yellow with 128, 0, 128 gives 255, 255, 128.
                 c.setForeground(step == 0 ? yellow : Colour{128, 0, 128});
                 for (std::size_t i = 1; i < std::size(path); ++i) {
                     c.moveTo(path[i - 1].x, path[i - 1].y + step * 5);
                     c.lineTo(path[i].x, path[i].y + step * 5);
                 }
             }
         }},
        {"mono on black with planes: copy mode covers, patterns in several colours",
         [](Canvas& c) {
             c.setBackgroundMode(BackgroundMode::Opaque);
             c.setRasterMode(RasterMode::Merge);
             c.clear(ClearColour::Black);
             // In copy mode a later plane hides what it covers. The planes start 25 apart and are
             // 50 wide, so neighbours overlap and the order of drawing matters.
             c.setRasterMode(RasterMode::Copy);
             c.setPen(PenStyle::Null, 0);
             const Pattern shades[] = {solidPattern, {{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}}};
             const Colour colours[] = {{200, 100, 0}, blue, {0, 180, 90}};
             for (int plane = 0; plane < 3; ++plane) {
                 c.setPatternBrush(shades[plane % 2]);
                 c.setForeground(colours[plane]);
                 c.setBackground(black);
                 const int x = 10 + plane * 25;
                 // The edges cross, so the fill rule for such shapes has to agree as well.
                 const Point corners[] = {{x, 10}, {x + 50, 15}, {x + 10, 60}, {x + 45, 55}}; // crossing
                 c.polygon(corners);
             }
             c.setPen(PenStyle::Solid, 1);
             c.setForeground(yellow);
             c.moveTo(0, 40);
             c.lineTo(119, 40);
             c.setFont("Arial", 12);
             c.setForeground(white);
             c.textOut(20, 62, "Dach");
             c.selectSystemFont();
         }},
        {"stereo on white: two eyes masked, discs with a black background bit",
         [](Canvas& c) {
             c.setBackgroundMode(BackgroundMode::Transparent);
             c.setRasterMode(RasterMode::Mask);
             c.clear(ClearColour::White);
             const Colour eyes[] = {{0, 192, 192}, {192, 0, 0}};
             for (int eye = 0; eye < 2; ++eye) {
                 c.setPatternBrush(discPattern);
                 c.setForeground(eyes[eye]);
                 // The first eye's disc is filled in a single colour, the second eye's has black
                 // cells; in mask mode these clear the pixels below them.
                 c.setBackground(eye == 0 ? eyes[eye] : black);
                 c.ellipse(30 + eye * 4, 20, 60 + eye * 4, 50);
                 c.setPen(PenStyle::Solid, 1);
                 c.moveTo(10 + eye * 4, 60);
                 c.lineTo(100 + eye * 4, 10);
                 c.setFont("Arial", 16);
                 c.textOut(70 + eye * 3, 50, "3D");
                 c.selectSystemFont();
             }
         }},
        {"editor drawing: xor rubber band twice, dotted opaque pen, rectangles",
         [](Canvas& c) {
             c.clear(ClearColour::White);
             c.setRasterMode(RasterMode::Copy);
             c.setSolidBrush({230, 230, 250});
             c.setForeground(blue);
             c.rectangle(5, 5, 60, 40);
             // With no brush the second rectangle leaves the part of the first one inside it
             // visible.
             c.setNullBrush();
             c.rectangle(50, 30, 110, 70);
             c.setBackgroundMode(BackgroundMode::Opaque);
             c.setBackground({255, 255, 0});
             c.setPen(PenStyle::Dotted, 1);
             c.moveTo(0, 75);
             c.lineTo(119, 45);
             c.setPen(PenStyle::Solid, 1);
             // Drawing the same line twice in this mode restores what was there: with black each
             // pass inverts the pixels, and two inversions cancel out. A pass lost in the
             // recording would leave the line visible.
             c.setRasterMode(RasterMode::NotXor);
             c.setForeground(black);
             for (int pass = 0; pass < 2; ++pass) {
                 c.moveTo(20, 70);
                 c.lineTo(100, 2);
             }
             // Inverting ignores the pen colour and depends on the picture below, so earlier
             // differences would carry on into this line.
             c.setRasterMode(RasterMode::Invert);
             c.moveTo(0, 0);
             c.lineTo(119, 79);
             c.setRasterMode(RasterMode::Xor);
             c.setForeground({0, 255, 255});
             c.ellipse(70, 5, 110, 25);
         }},
    };
    return all;
}

// Returns an empty text for equal pictures, otherwise the number of differing pixels and both
// values at the first one. The loops use the size of expected, so actual must be at least as
// large.
std::string firstDifference(const RasterCanvas& expected, const RasterCanvas& actual)
{
    int differing = 0;
    std::ostringstream first;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (expected.pixel(x, y) != actual.pixel(x, y)) {
                // The count is raised here, but the position is written for the first difference
                // alone; later ones are merely counted.
                if (differing++ == 0)
                    first << " first at (" << x << "," << y << "): drawn " << std::hex << expected.pixel(x, y)
                          << ", played " << actual.pixel(x, y) << std::dec;
            }
    return differing == 0 ? std::string() : std::to_string(differing) + " pixels differ;" + first.str();
}

TEST(MetafileCanvas, PlayedBackGivesThePictureDrawnDirectly)
{
    for (const Frame& frame : frames()) {
        SCOPED_TRACE(frame.name);
        RasterCanvas direct(120, 80);
        frame.draw(direct);

        MetafileCanvas metafileCanvas(120, 80);
        frame.draw(metafileCanvas);
        const Metafile metafile = recorded(metafileCanvas);

        RasterCanvas played(120, 80);
        // Start from another state than the canvas default, so nothing relies on it.
        played.setRasterMode(RasterMode::Xor);
        played.setBackground({1, 2, 3});
        played.setBackgroundMode(BackgroundMode::Transparent);
        // The player starts with an empty object table, so the metafile has to create every object
        // it selects.
        MetafilePlayer(played).play(metafile);
        EXPECT_EQ(firstDifference(direct, played), "") << describe(metafile.records);
    }
}

// Makes an empty folder under the system's temporary folder. The process id keeps parallel runs
// apart, and a leftover with the same name is removed first. Callers delete it themselves.
std::filesystem::path freshDirectory(const std::string& name)
{
    const auto directory = std::filesystem::temp_directory_path()
                         / ("kuvix-metafile-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    return directory;
}

std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path)
{
    // A file that cannot be opened gives an empty vector and no error, so callers notice it
    // through the comparison that follows.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(MetafileCanvas, SaveWritesTheFileOrSaysWhyNot)
{
    const auto directory = freshDirectory("save");
    MetafileCanvas canvas(100, 80);
    canvas.clear(ClearColour::Black);
    canvas.setForeground(yellow);
    canvas.lineTo(50, 50);

    const auto path = directory / "NONAME.WMF";
    std::ofstream(path) << "an older, longer file that the new one replaces completely";
    // save() returns nothing on success and a message on failure.
    EXPECT_EQ(canvas.save(path), std::nullopt);
    // Comparing all bytes also shows that nothing of the older text is left at the end.
    EXPECT_EQ(fileBytes(path), canvas.bytes());

    const auto missing = directory / "no such folder" / "view.wmf";
    const auto error = canvas.save(missing);
    ASSERT_TRUE(error);
    // The message must name the path as well as the reason, so that a user can tell which file was
    // meant.
    EXPECT_NE(error->find(missing.string()), std::string::npos) << *error;
    EXPECT_NE(error->find("No such file"), std::string::npos) << *error;

    // A write that fails half-way leaves the file that was there whole.
    const std::vector<std::uint8_t> saved = fileBytes(path);
    MetafileCanvas larger(100, 80);
    // Each LineTo takes 5 words, so 200 of them need 2000 bytes, well beyond the 40 that can be
    // written.
    for (int i = 0; i < 200; ++i)
        larger.lineTo(i % 100, i % 80);
    {
        const kuvix::WriteLimit disk(40);
        const auto full = larger.save(path);
        ASSERT_TRUE(full);
        EXPECT_EQ(*full, path.string() + ": File too large");
    }
    // Read after the block, so the limit's lifetime covers nothing but the failing save.
    EXPECT_EQ(fileBytes(path), saved);

    // A plane with more corners than a record can count is refused rather than cut short.
    MetafileCanvas tooLarge(100, 80);
    // The corner count of a polygon record is a signed 16-bit number, so 32767 is the most it can
    // hold. polygon() itself takes the call, and the refusal comes with save().
    std::vector<Point> corners(40000, Point{1, 1});
    tooLarge.polygon(corners);
    const auto largePath = directory / "large.wmf";
    const auto refusal = tooLarge.save(largePath);
    ASSERT_TRUE(refusal);
    EXPECT_NE(refusal->find("40000"), std::string::npos) << *refusal;
    // The refusal comes before anything is put at the path, not even an empty file.
    EXPECT_FALSE(std::filesystem::exists(largePath));

    std::filesystem::remove_all(directory);
}

// --- A desktop drawing program reads the file -------------------------------------------

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;
    // Rows follow one another from the top. The indices are not checked, so callers keep x and y
    // inside the picture.
    Colour at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// Decodes an 8-bit RGB or RGBA PNG, with the system's zlib loaded at run time (the test
// links nothing for this). Fails the test on anything else.
std::optional<Image> readPng(const std::filesystem::path& path)
{
    using Uncompress = int (*)(unsigned char*, unsigned long*, const unsigned char*, unsigned long);
    // A missing library is a failure and not a skip, so the check of the external programs cannot
    // silently drop out.
    void* zlib = ::dlopen("libz.so.1", RTLD_NOW);
    if (!zlib) {
        ADD_FAILURE() << "zlib is not available to decode " << path;
        return std::nullopt;
    }
    // The lookup may give null; that is tested together with the file signature below, before the
    // first call.
    const auto uncompress = reinterpret_cast<Uncompress>(::dlsym(zlib, "uncompress"));
    const std::vector<std::uint8_t> file = fileBytes(path);
    // PNG stores numbers with the high byte first, the reverse of the metafile and its bitmaps.
    const auto u32 = [&file](std::size_t at) {
        return std::uint32_t(file[at]) << 24 | std::uint32_t(file[at + 1]) << 16 | std::uint32_t(file[at + 2]) << 8
             | std::uint32_t(file[at + 3]);
    };
    if (file.size() < 8 || file[1] != 'P' || file[2] != 'N' || file[3] != 'G' || !uncompress) {
        ADD_FAILURE() << path << " is not a PNG file";
        return std::nullopt;
    }
    Image image;
    int colourType = 0;
    std::vector<std::uint8_t> compressed;
    // Chunks start after the 8 signature bytes. Each has a 4-byte length, a 4-byte type, the data
    // and a 4-byte checksum, so 12 bytes surround the data; the checksum is skipped and not
    // verified.
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = u32(at);
        const std::string type(file.begin() + std::ptrdiff_t(at + 4), file.begin() + std::ptrdiff_t(at + 8));
        // A chunk that claims more than the file holds ends the loop. Pixel data lost this way is
        // noticed when the decompressed size does not match.
        if (at + 12 + length > file.size())
            break;
        const std::size_t data = at + 8;
        if (type == "IHDR") {
            image.width = int(u32(data));
            image.height = int(u32(data + 4));
            colourType = file[data + 9];
            // Byte 8 of the header chunk is the bit depth, byte 9 the colour type (2 for RGB, 6
            // with alpha) and byte 12 the interlace method.
            if (file[data + 8] != 8 || (colourType != 2 && colourType != 6) || file[data + 12] != 0) {
                ADD_FAILURE() << path << ": only 8-bit RGB(A) without interlace is decoded here";
                return std::nullopt;
            }
        } else if (type == "IDAT") {
            // The pixel data may be split over several chunks, but they form one zlib stream and
            // have to be joined before decompression.
            compressed.insert(compressed.end(), file.begin() + std::ptrdiff_t(data),
                              file.begin() + std::ptrdiff_t(data + length));
        }
        at += 12 + length;
    }
    const std::size_t channels = colourType == 6 ? 4 : 3;
    const std::size_t stride = std::size_t(image.width) * channels;
    // Every row is preceded by one byte naming its filter. An RGB picture of 480 x 360 needs (1440
    // + 1) * 360 = 518760 bytes.
    std::vector<std::uint8_t> raw((stride + 1) * std::size_t(image.height));
    unsigned long rawSize = raw.size();
    // uncompress() returns 0 on success and replaces rawSize with the number of bytes written, so
    // a stream that is too short is caught by the size comparison.
    if (image.width <= 0 || uncompress(raw.data(), &rawSize, compressed.data(), compressed.size()) != 0
        || rawSize != raw.size()) {
        ADD_FAILURE() << path << ": the pixel data does not decompress";
        return std::nullopt;
    }
    // Undo the per-row filters against the previous, already decoded row.
    std::vector<std::uint8_t> previous(stride, 0), row(stride);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* in = &raw[std::size_t(y) * (stride + 1)];
        const int filter = in[0];
        for (std::size_t i = 0; i < stride; ++i) {
            // Left means the same channel of the pixel before, so the step is 3 or 4 bytes. It is
            // read from the row being decoded, and pixels before the left edge count as 0.
            const int left = i >= channels ? row[i - channels] : 0;
            const int up = previous[i];
            const int upLeft = i >= channels ? previous[i - channels] : 0;
            int predictor = 0;
            switch (filter) {
            case 1: predictor = left; break;
            case 2: predictor = up; break;
            case 3: predictor = (left + up) / 2; break;
            case 4: {
                // The Paeth filter takes the neighbour closest to left + up - upLeft; ties favour
                // left, then up. With left 10, up 20 and upLeft 15 the estimate is 15, so upLeft
                // is chosen.
                const int estimate = left + up - upLeft;
                const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up),
                          toUpLeft = std::abs(estimate - upLeft);
                predictor = toLeft <= toUp && toLeft <= toUpLeft ? left : toUp <= toUpLeft ? up : upLeft;
                break;
            }
            default: break;
            }
            // The sum wraps at 256, as the filter expects: 250 + 10 gives 4.
            row[i] = std::uint8_t(in[1 + i] + predictor);
        }
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = &row[std::size_t(x) * channels];
            // Composite transparent pixels over white, as a viewer shows them.
            const int alpha = channels == 4 ? p[3] : 255;
            // Alpha 255 keeps the value and alpha 0 gives 255; black at alpha 128 becomes 255 *
            // 127 / 255 = 127.
            const auto over = [alpha](int value) { return std::uint8_t((value * alpha + 255 * (255 - alpha)) / 255); };
            image.pixels.push_back({over(p[0]), over(p[1]), over(p[2])});
        }
        // The next row's filter refers to the decoded bytes, so the row is kept before blending
        // and with its alpha channel.
        previous = row;
    }
    return image;
}

// A program that reads metafiles and can write a PNG from the command line, with how to
// ask it.
struct Converter {
    const char* name;
    // Alternative command names of the same program; one that is found is enough.
    std::vector<const char*> programs;
    // Builds the whole command line, the program itself first. It must lead to a picture at the
    // png path, because the test looks for it there.
    std::function<std::vector<std::string>(const std::filesystem::path& program, const std::filesystem::path& metafile,
                                           const std::filesystem::path& png)>
        arguments;
    // libwmf's renderer leaves out an ellipse filled with a pattern brush (the disc), which
    // the drawing programs show; its other shapes it draws.
    bool fillsPatternEllipses = true;
};

const std::vector<Converter>& converters()
{
    static const std::vector<Converter> all = {
        // libwmf's reader is a test dependency: the file is always read by a program
        // independent of ours. The desktop's drawing programs join in where installed.
        {"libwmf", {"wmf2gd"},
         [](const auto& program, const auto& metafile, const auto& png) {
             // 480 x 360 is twice the size of the 240 x 180 frame, so a unit covers about two
             // pixels and thin lines can be found.
             return std::vector<std::string>{program.string(), "-t", "png", "--maxwidth=480", "--maxheight=360",
                                             "--maxsize", "-o", png.string(), metafile.string()};
         },
         false},
        {"Inkscape", {"inkscape"},
         [](const auto& program, const auto& metafile, const auto& png) {
             // The width alone is given; the height follows from the page, which may be larger
             // than the picture.
             return std::vector<std::string>{program.string(), "--export-type=png",
                                             "--export-filename=" + png.string(), "--export-width=480",
                                             metafile.string()};
         }},
        {"LibreOffice", {"soffice", "libreoffice"},
         [](const auto& program, const auto& metafile, const auto& png) {
             // A profile of its own, so the conversion neither needs nor touches the user's.
             const auto folder = png.parent_path();
             // No output name is passed: the picture goes into the folder under the metafile's
             // base name, so the test has to pair frame.wmf with frame.png.
             return std::vector<std::string>{program.string(),
                                             "-env:UserInstallation=file://" + (folder / "profile").string(),
                                             "--headless", "--convert-to", "png", "--outdir", folder.string(),
                                             metafile.string()};
         }},
    };
    return all;
}

// The smallest box holding every pixel that is not the white of the page around the
// picture: a reader may place the picture on a page of its own size.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0; // exclusive
    int bottom = 0;
};

Box pictureBox(const Image& image)
{
    // The box starts inside out, so the first dark enough pixel sets all four sides. A blank page
    // leaves right at 0 and a negative width, which the test's minimum width rejects.
    Box box{image.width, image.height, 0, 0};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Colour c = image.at(x, y);
            // The three channels together must fall below 690, an average of 230, so nearly white
            // smoothing at the edges is not taken for the picture.
            if (c.red + c.green + c.blue < 3 * 230) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
        }
    return box;
}

TEST(MetafileCanvas, MetafileReadersShowTheFrame)
{
    std::vector<std::pair<const Converter*, std::filesystem::path>> installed;
    for (const Converter& converter : converters())
        if (const auto program = kuvix::test::findProgram(converter.programs))
            installed.emplace_back(&converter, *program);
    // Without any reader the loop below would run zero times and the test would pass without
    // checking anything.
    ASSERT_FALSE(installed.empty()) << "libwmf's wmf2gd (Debian libwmf-bin) is a test dependency";
    ASSERT_EQ(kuvix::test::missingLibwmfFonts(), "");

    // A mono frame on a black background as the renderer draws it: clear, merge mode,
    // yellow lines, a filled plane, a white disc and a red label.
    constexpr int width = 240;
    constexpr int height = 180;
    MetafileCanvas canvas(width, height);
    canvas.setBackgroundMode(BackgroundMode::Transparent);
    canvas.setRasterMode(RasterMode::Merge);
    // The black background covers the whole area, so the box found later is the full frame and
    // yields the scale.
    canvas.clear(ClearColour::Black);
    canvas.setPen(PenStyle::Solid, 1);
    canvas.setForeground(yellow);
    canvas.moveTo(10, 20);
    canvas.lineTo(230, 20);
    canvas.moveTo(20, 10);
    canvas.lineTo(20, 170);
    canvas.setPen(PenStyle::Null, 0);
    canvas.setPatternBrush(solidPattern);
    canvas.setForeground(blue);
    canvas.setBackground(black);
    const Point plane[] = {{70, 60}, {220, 60}, {220, 160}, {70, 160}};
    canvas.polygon(plane);
    // White for both colours makes the pattern-filled disc plain white, so its centre can be
    // checked without regard to the cells.
    canvas.setPatternBrush(discPattern);
    canvas.setForeground(white);
    canvas.setBackground(white);
    canvas.ellipse(30, 110, 56, 136);
    canvas.setFont("Arial", 32);
    canvas.setForeground(red);
    canvas.setBackground(black);
    // The label spans y 24 to 56, between the yellow line at 20 and the plane from 60 on. In merge
    // mode red over either of them would no longer count as red.
    canvas.textOut(80, 24, "HHHH");
    canvas.selectSystemFont();

    for (const auto& [converter, program] : installed) {
        SCOPED_TRACE(converter->name);
        const auto directory = freshDirectory(converter->name);
        const auto metafile = directory / "frame.wmf";
        const auto png = directory / "frame.png";
        const auto log = directory / "converter.log";
        ASSERT_EQ(canvas.save(metafile), std::nullopt);
        // A bad exit code is reported but does not end the test, so the picture is still examined
        // if one was written.
        EXPECT_EQ(kuvix::test::runLogged(converter->arguments(program, metafile, png), log), 0) << "see " << log;
        ASSERT_TRUE(std::filesystem::exists(png)) << "no picture written; see " << log;
        const auto image = readPng(png);
        ASSERT_TRUE(image);

        const Box box = pictureBox(*image);
        ASSERT_GT(box.right - box.left, 20) << "no picture on the page";
        SCOPED_TRACE("picture at " + std::to_string(box.left) + "," + std::to_string(box.top) + " to "
                     + std::to_string(box.right) + "," + std::to_string(box.bottom) + " of "
                     + std::to_string(image->width) + " x " + std::to_string(image->height));
        // The picture keeps its proportions: the reader found the extent.
        EXPECT_NEAR(double(box.right - box.left) / (box.bottom - box.top), double(width) / height, 0.05);

        // Logical units to pixels of the picture, at the centre of a unit.
        const double scale = double(box.right - box.left) / width;
        const auto pixelAt = [&](int x, int y) {
            // Clamping lets near() search around points close to the edge without reading outside
            // the picture.
            return image->at(std::clamp(x, 0, image->width - 1), std::clamp(y, 0, image->height - 1));
        };
        const auto toPixel = [&](int x, int y) {
            // The added half unit aims at the middle of a unit: at scale 2, x = 43 gives pixel 87
            // from the left of the box.
            return std::pair{box.left + int((x + 0.5) * scale), box.top + int((y + 0.5) * scale)};
        };
        const auto at = [&](int x, int y) {
            const auto [px, py] = toPixel(x, y);
            return pixelAt(px, py);
        };
        // Somewhere within two units of (x, y), a pixel passes the test: lines may be
        // smoothed or land half a unit off.
        const auto near = [&](int x, int y, auto isIt) {
            const auto [px, py] = toPixel(x, y);
            // Two units in pixels, rounded to the nearest: 4 at scale 2, so a square of 9 x 9
            // pixels is searched.
            const int reach = int(2 * scale + 0.5);
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx)
                    if (isIt(pixelAt(px + dx, py + dy)))
                        return true;
            return false;
        };
        // The limits are loose because readers smooth edges and may shift colours slightly, yet no
        // colour can pass for two of the five.
        const auto isBlack = [](Colour c) { return c.red < 40 && c.green < 40 && c.blue < 40; };
        const auto isYellow = [](Colour c) { return c.red > 150 && c.green > 150 && c.blue < 100; };
        const auto isBlue = [](Colour c) { return c.red < 60 && c.green < 60 && c.blue > 180; };
        const auto isWhite = [](Colour c) { return c.red > 200 && c.green > 200 && c.blue > 200; };
        const auto isRed = [](Colour c) { return c.red > 150 && c.green < 90 && c.blue < 90; };

        EXPECT_TRUE(isBlack(at(230, 170))) << "background";
        // The point lies right of the vertical line, left of the plane and above the disc.
        EXPECT_TRUE(isBlack(at(45, 60))) << "background between the lines";
        EXPECT_TRUE(near(120, 20, isYellow)) << "horizontal line";
        EXPECT_TRUE(near(20, 90, isYellow)) << "vertical line";
        EXPECT_TRUE(isBlue(at(145, 110))) << "plane";
        // Five units inside the lower left corner, which shows that the plane reaches its corners
        // and is not merely blue in the middle.
        EXPECT_TRUE(isBlue(at(75, 155))) << "plane corner";
        if (converter->fillsPatternEllipses) {
            EXPECT_TRUE(isWhite(at(43, 123))) << "disc";
            // One unit inside the corner of the disc's box: a reader that drew a rectangle instead
            // of an ellipse would paint it white.
            EXPECT_TRUE(isBlack(at(31, 111))) << "outside the disc, inside its box";
        }
        // Fonts differ in detail between readers, so the red samples are counted, one per unit
        // over 120 x 32 units, and no single place is required to be red.
        int redPixels = 0;
        for (int y = 24; y < 56; ++y)
            for (int x = 80; x < 200; ++x)
                redPixels += isRed(at(x, y));
        EXPECT_GT(redPixels, 100) << "label";

        // After a failure the folder stays, so that the metafile, the picture and the log named in
        // the messages can be looked at. The condition covers the whole test: once one converter
        // has failed, the folders of the later ones stay too.
        if (!HasFailure())
            std::filesystem::remove_all(directory);
    }
}

} // namespace
} // namespace kuvix::gdi
