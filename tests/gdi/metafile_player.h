/*
 * Drawing state is rebuilt from the records as they pass: creation records fill a numbered object
 * table, selection copies an object out of it, and a drawing record hands the selected pen, brush
 * or font to the canvas just before it draws. Raster mode, background mode and background colour
 * go to the canvas at once. The text colour is held back, because pen, pattern and text all share
 * the canvas's one foreground. Object numbers follow from the order of creations and deletions, so
 * records have to be played in file order. The naming helpers turn a record into the text attached
 * to any failure it causes.
 */
#pragma once
// Plays a metafile that a MetafileCanvas wrote back onto another canvas, record by record,
// so that tests compare its pixels with the same frame drawn directly; and names records in
// failure messages.
#include "platform/gdi/canvas.h"
#include "tests/gdi/metafile_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace kuvix::gdi::test {

// The record functions as the file format numbers them.
enum : std::uint16_t {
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

inline std::string functionName(std::uint16_t function)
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
    // The number is not padded: 0x0626 comes out as "0x626".
    std::ostringstream out;
    out << "0x" << std::hex << function;
    return out.str();
}

inline std::string describe(const MetafileRecord& record)
{
    // Parameters appear in stored order, so a move to x 10, y 20 reads "MoveTo(20,10)".
    std::ostringstream out;
    out << functionName(record.function) << "(";
    for (std::size_t i = 0; i < record.parameters.size(); ++i)
        out << (i ? "," : "") << record.parameters[i];
    out << ")";
    return out.str();
}

inline std::string describe(const std::vector<MetafileRecord>& records)
{
    std::string text;
    for (const auto& record : records)
        text += "  " + describe(record) + "\n";
    return text;
}

// Plays a metafile onto a canvas the way GDI playback interprets the records this writer
// uses: objects in the lowest free slot, a monochrome pattern painted in the text and
// background colours. Anything a Canvas cannot express fails the test.
class MetafilePlayer {
public:
    // Only a reference is kept, so the canvas must outlive the player.
    explicit MetafilePlayer(Canvas& target) : canvas(target) {}

    void play(const Metafile& metafile)
    {
        for (const auto& record : metafile.records) {
            // A failed ASSERT in playRecord leaves only that call, and playback goes on with the
            // next record. An exception from at() ends the whole loop.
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
    // The colour serves solid brushes only; the pattern and the two table colours serve pattern
    // brushes only.
    struct Brush {
        BrushStyle style;
        Colour colour;
        Pattern pattern;
        Colour tableForeground;
        Colour tableBackground;
    };
    struct Font {
        int height;
        std::string face;
    };
    using Object = std::variant<Pen, Brush, Font>;

    // Red is the lowest byte: 0x00332211 gives red 0x11, green 0x22, blue 0x33, and the top byte
    // is dropped.
    static Colour colourAt(const MetafileRecord& record, std::size_t index)
    {
        const std::uint32_t value = record.longParameter(index);
        return {std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16)};
    }

    // Later records name objects by slot number alone, so numbering here must match the writer's.
    // With slots 0 to 2 filled and 1 deleted, the next object takes 1 and the one after it takes
    // 3.
    void create(Object object)
    {
        const auto free = std::find_if(table.begin(), table.end(), [](const auto& slot) { return !slot; });
        if (free == table.end())
            table.push_back(std::move(object));
        else
            *free = std::move(object);
    }

    void playRecord(const MetafileRecord& r)
    {
        switch (r.function) {
        // The window records change nothing here: coordinates reach the canvas as recorded.
        case SetWindowOrg:
        case SetWindowExt:
        case EndOfFile:
            break;
        case SetRop2: {
            static const std::map<int, RasterMode> modes = {
                {13, RasterMode::Copy}, {15, RasterMode::Merge}, {9, RasterMode::Mask},
                {7, RasterMode::Xor},   {10, RasterMode::NotXor}, {6, RasterMode::Invert}};
            // A mode missing from the map makes at() throw.
            canvas.setRasterMode(modes.at(r.parameters.at(0)));
            break;
        }
        case SetBkMode:
            canvas.setBackgroundMode(r.parameters.at(0) == 2 ? BackgroundMode::Opaque : BackgroundMode::Transparent);
            break;
        case SetTextColor:
            // Kept here, since a pen colour may replace the canvas foreground before the next text
            // or pattern is drawn.
            textColour = colourAt(r, 0);
            break;
        case SetBkColor:
            canvas.setBackground(colourAt(r, 0));
            break;
        case CreatePenIndirect: {
            const std::uint16_t style = r.parameters.at(0);
            const PenStyle penStyle = style == 0 ? PenStyle::Solid : style == 2 ? PenStyle::Dotted : PenStyle::Null;
            // EXPECT rather than ASSERT, so the pen still takes its slot and later object numbers
            // stay right.
            EXPECT_TRUE(style == 0 || style == 2 || style == 5);
            // The width is stored as an x, y pair of which only x is used, so the colour starts at
            // word 3.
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
            // 40 bytes of header, two 4-byte colours and eight rows of 4 bytes make 80. Colours
            // are stored blue, green, red, hence the descending indexes.
            EXPECT_EQ(dib.size(), 80u);
            Brush brush{BrushStyle::Pattern, {}, {}, {dib.at(42), dib.at(41), dib.at(40)},
                        {dib.at(46), dib.at(45), dib.at(44)}};
            // Rows are stored bottom up: row 0 is at byte 76 and row 7 at byte 48. Each has one
            // byte of pattern and three of padding.
            for (std::size_t row = 0; row < 8; ++row)
                brush.pattern.rows[row] = dib.at(48 + (7 - row) * 4);
            create(brush);
            break;
        }
        case CreateFontIndirect: {
            const std::vector<std::uint8_t> face = r.bytesFrom(9);
            // The face name ends at its first zero byte, or at the end of the record if there is
            // none.
            create(Font{r.signedParameter(0), std::string(face.begin(), std::find(face.begin(), face.end(), 0))});
            break;
        }
        case SelectObject: {
            const auto& slot = table.at(r.parameters.at(0));
            ASSERT_TRUE(slot) << "selects an empty slot";
            // The object is copied, so drawing does not depend on the table; the slot number is
            // kept only for the check in DeleteObject.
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
            EXPECT_TRUE(slot != selectedPen && slot != selectedBrush && slot != selectedFont) << "deletes a selected object";
            table[std::size_t(slot)].reset();
            break;
        }
        case MoveTo:
            // Coordinates are stored y first, so x is parameter 1.
            canvas.moveTo(r.signedParameter(1), r.signedParameter(0));
            break;
        case LineTo:
            usePen();
            canvas.lineTo(r.signedParameter(1), r.signedParameter(0));
            break;
        case Polygon: {
            useFill();
            std::vector<Point> corners;
            // Unlike the other records, corners store x first: corner 0 is words 1 and 2, corner 1
            // is words 3 and 4.
            for (std::size_t i = 0; i < r.parameters.at(0); ++i)
                corners.push_back({r.signedParameter(1 + 2 * i), r.signedParameter(2 + 2 * i)});
            canvas.polygon(corners);
            break;
        }
        case Ellipse:
            useFill();
            // The box is stored as bottom, right, top, left and so is read backwards.
            canvas.ellipse(r.signedParameter(3), r.signedParameter(2), r.signedParameter(1), r.signedParameter(0));
            break;
        case Rectangle:
            useFill();
            canvas.rectangle(r.signedParameter(3), r.signedParameter(2), r.signedParameter(1), r.signedParameter(0));
            break;
        case TextOut: {
            ASSERT_TRUE(font_);
            // The recorded height is ignored for the System face, which is always requested with
            // 0.
            canvas.setFont(font_->face, font_->face == "System" ? 0 : font_->height);
            canvas.setForeground(textColour);
            const std::size_t length = r.parameters.at(0);
            const std::vector<std::uint8_t> bytes = r.bytesFrom(1);
            // Text is padded to whole words and the position follows it: 5 bytes fill 3 words,
            // which puts y at word 4 and x at word 5.
            const std::size_t words = (length + 1) / 2;
            canvas.textOut(r.signedParameter(2 + words), r.signedParameter(1 + words),
                           std::string(bytes.begin(), bytes.begin() + std::ptrdiff_t(length)));
            break;
        }
        default:
            ADD_FAILURE() << "unexpected record";
        }
    }

    // A failed ASSERT here returns to the caller, which still draws, but the test has already
    // failed.
    void usePen()
    {
        ASSERT_TRUE(pen_);
        canvas.setPen(pen_->style, pen_->width);
        canvas.setForeground(pen_->colour);
    }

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
            // The pattern needs the text colour as foreground, which also replaces the pen's
            // colour for the outline. The check below therefore wants both equal, unless a null
            // pen draws no outline.
            foreground = textColour;
            // Readers that take the bitmap's own colours must see the same picture.
            EXPECT_EQ(brush_->tableForeground, textColour);
            // Compared when drawing, not when the brush is created, because the colours may change
            // in between.
            EXPECT_EQ(brush_->tableBackground, canvas.state().background);
            if (pen_->style != PenStyle::Null) {
                EXPECT_EQ(pen_->colour, textColour) << "a canvas outlines and patterns in one foreground";
            }
            break;
        }
        canvas.setForeground(foreground);
    }

    Canvas& canvas;
    // The index is the object number. Deleting empties a slot without erasing it, so the other
    // numbers do not shift.
    std::vector<std::optional<Object>> table;
    std::optional<Pen> pen_;
    std::optional<Brush> brush_;
    std::optional<Font> font_;
    // -1 matches no slot, so nothing counts as selected before the first SelectObject of that
    // kind.
    int selectedPen = -1;
    int selectedBrush = -1;
    int selectedFont = -1;
    Colour textColour = black;
};

} // namespace kuvix::gdi::test
