#pragma once
// The frame the user drags on the sheet, and the positions it is measured in. Positions
// stay real numbers (pixels are not rounded) until they are drawn.
namespace kuvix::editor {

// A position on the sheet: in client pixels (y downwards) or in model units (y upwards),
// as the name of each value says.
struct SheetXY {
    double x = 0;
    double y = 0;
};

// Two corners in sheet pixels. A dragged frame is ordered (x1 <= x2, y1 <= y2); a frame
// widened about a turning centre outside it need not be.
struct Frame {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;

    SheetXY centre() const { return {(x1 + x2) / 2, (y1 + y2) / 2}; }
    double width() const { return x2 - x1; }
    double height() const { return y2 - y1; }
    // Edges included.
    bool contains(SheetXY pixel) const { return x1 <= pixel.x && pixel.x <= x2 && y1 <= pixel.y && pixel.y <= y2; }
    bool operator==(const Frame&) const = default;
};

// What dragging a second frame gives when the button was never pressed.
inline constexpr Frame notPressed{-1, -1, -1, -1};

// The frame between a press and a release point, ordered.
Frame orderedFrame(SheetXY press, SheetXY release);

// Moving an outline of the frame's size with the mouse: the outline around mouse position
// (mouseX, mouseY) spans the frame's width and height rounded to whole pixels, the halves
// truncated; the offset is the mouse position less the frame's centre rounded.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const PixelRect&) const = default;
};
PixelRect outlineAround(const Frame& frame, int mouseX, int mouseY);
struct PixelOffset {
    int dx = 0;
    int dy = 0;
    bool operator==(const PixelOffset&) const = default;
};
PixelOffset offsetFromCentre(const Frame& frame, int mouseX, int mouseY);

// The frame made to have `centre` as its centre for the angle dial: the side nearer the
// centre's half stays and the other is put opposite it (x1 := 2 cx - x2 when cx lies in
// the right half or on the middle, else x2 := 2 cx - x1; y alike). A centre outside the
// frame leaves the corners crossed, which the dial draws all the same.
Frame centredOn(const Frame& frame, SheetXY centre);

} // namespace kuvix::editor
