#pragma once
// The editor with a frame dragged over some of its points and an operation of the framed
// selection chosen, driven through the editor's loop: the steps that answer the helpers'
// nested loops (the outline moved and released, the side view's box, the dial, a second
// frame, the turning centre, the dialogs) are queued behind the choice.
#include "editor/windowless/angle_dial.h"
#include "editor/windowless/framed_menu.h"
#include "editor/plane_definition.h"
#include "editor/sheet_view.h"
#include "win/cursor.h"
#include "tests/editor/editor_fixture.h"
#include "tests/support/scene_lines.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace kuvix::editor::testing {

using kuvix::testing::Lines;
using kuvix::testing::linesOf;

struct Xyz {
    double x = 0, y = 0, z = 0;
};

// What a test compares of a scene: the points' coordinates and the entries.
struct SceneShape {
    std::vector<Xyz> points;
    Lines lines;
    std::vector<bool> planes;
    std::vector<gdi::Colour> colours;
};

inline SceneShape shapeOf(const Scene& scene)
{
    SceneShape shape;
    for (std::int32_t i = 1; i <= scene.pointCount; ++i) {
        const Point3& p = scene.points[std::size_t(i)];
        shape.points.push_back({p.x, p.y, p.z});
    }
    shape.lines = linesOf(scene);
    for (std::int32_t k = 1; k <= scene.lineCount; ++k) {
        const LineEntry& entry = scene.lines[std::size_t(k)];
        shape.planes.push_back(entry.isPlane);
        shape.colours.push_back({entry.red, entry.green, entry.blue});
    }
    return shape;
}

inline void expectSameShape(const SceneShape& got, const SceneShape& expected)
{
    ASSERT_EQ(got.points.size(), expected.points.size());
    for (std::size_t i = 0; i < got.points.size(); ++i) {
        EXPECT_NEAR(got.points[i].x, expected.points[i].x, 1e-6) << "point " << i + 1;
        EXPECT_NEAR(got.points[i].y, expected.points[i].y, 1e-6) << "point " << i + 1;
        EXPECT_NEAR(got.points[i].z, expected.points[i].z, 1e-6) << "point " << i + 1;
    }
    EXPECT_EQ(got.lines, expected.lines);
    EXPECT_EQ(got.planes, expected.planes);
    EXPECT_EQ(got.colours, expected.colours);
}

class FramedTest;

// One operation of the framed selection as a case of a table: the file loaded, the points
// framed, the steps answering the operation's helpers and dialogs (queued after the
// choice), and the check of the result.
struct FramedCase {
    const char* name;
    FramedItem item;
    std::string file;
    std::vector<std::int32_t> framed;
    std::function<void(FramedTest&)> answer;
    std::function<void(FramedTest&)> check;
};

inline void PrintTo(const FramedCase& c, std::ostream* out) { *out << c.name; }

// Public, so that the tables of cases can drive it.
class FramedTest : public EditorTest {
public:
    using EditorTest::frame;
    using viewer::testing::PanelTest::program;
    using EditorTest::scene;
    using EditorTest::sheet;
    using EditorTest::state;
    using kuvix::testing::ProgramTest::app;
    using kuvix::testing::ProgramTest::then;
    using kuvix::testing::ProgramTest::ui;

    void load(std::string_view file)
    {
        writeFile("framed.3dl", file);
        program->settings.currentFileName = "framed.3dl";
    }

    // The sheet's mapping; after the editor closed, the one kept with the result.
    int width() { return sheet() ? win::clientSize(sheet()).width : keptWidth; }
    const SheetView& view() { return sheet() ? state.view : keptView; }
    SheetPoint pixelOf(double x, double y) { return modelToPixel(view(), {x, y}, width()); }
    SheetPoint pixelOfPoint(std::int32_t i)
    {
        return pixelOf(scene().points[std::size_t(i)].x, scene().points[std::size_t(i)].y);
    }
    SheetPoint modelOf(double px, double py) { return pixelToModel(view(), {px, py}, width()); }

    // The frame over the given points: their pixel box widened by `margin` on every side.
    void frameAround(const std::vector<std::int32_t>& points, int margin = 4)
    {
        double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
        for (std::int32_t i : points) {
            const SheetPoint p = pixelOfPoint(i);
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        press = {int(std::floor(left)) - margin, int(std::floor(top)) - margin};
        release = {int(std::ceil(right)) + margin, int(std::ceil(bottom)) + margin};
    }

    // The frame pop-up's "mark framed points/lines", then the operation, on the frame.
    void choose(FramedItem item)
    {
        before = shapeOf(scene());
        ui.answerPopupMenu(3);
        ui.answerPopupMenu(int(item));
        drag(press, release);
    }

    // Where the pointer is, in sheet pixels: a helper put it on its frame's centre.
    win::Point pointer() { return win::screenToClient(sheet(), win::getCursorPos(app)); }

    // The helper's outline or dial moved by an offset from where it put the pointer, and
    // the left button released there.
    void releaseBy(int dx, int dy)
    {
        const win::Point at = pointer();
        releaseAt({at.x + dx, at.y + dy});
    }
    void releaseAt(win::Point at)
    {
        win::sendMouse(sheet(), win::MessageKind::MouseMove, at);
        win::sendMouse(sheet(), win::MessageKind::LeftButtonUp, at);
    }
    // The dial released where it gives `degrees`.
    void dialTo(int degrees)
    {
        const win::Point at = pointer();
        const int w = width();
        for (int d = -w; d <= w; ++d)
            if (dialResult(at.x + d, at.x, w) == degrees) {
                releaseAt({at.x + d, at.y});
                return;
            }
        FAIL() << "no dial position for " << degrees;
    }
    // The plane dialog of the template answered.
    void answerPlane(bool plane)
    {
        win::clickControl(state.windows.dialog, plane ? planeDialogControl::yes : planeDialogControl::no);
        win::clickControl(state.windows.dialog, planeDialogControl::ok);
    }
    void clickAt(win::Point at) { click(at); }

    // The case's operation carried out on its file; the result kept in `after`.
    void runCase(const FramedCase& c)
    {
        load(c.file);
        then([&] {
            frameAround(c.framed);
            choose(c.item);
        });
        c.answer(*this);
        thenKeepResult();
        run();
    }

    // The case's operation with unlimited undo, then Undo; the result kept in `after`.
    // Returns whether the operation left every point unmarked.
    bool runCaseThenUndo(const FramedCase& c)
    {
        program->settings.optionFlags |= option::unlimitedUndo;
        load(c.file);
        bool unmarked = true;
        then([&] {
            frameAround(c.framed);
            choose(c.item);
        });
        c.answer(*this);
        then([&] {
            for (std::int32_t i = 1; i <= scene().pointCount; ++i)
                unmarked = unmarked && scene().pointMark(i) == 0;
            win::chooseMenuItem(frame(), command::undo);
        });
        thenKeepResult();
        run();
        return unmarked;
    }

    // Takes the scene's shape while the editor is still open.
    void thenKeepResult()
    {
        then([this] {
            after = shapeOf(scene());
            templateAfter = scene().lines[0];
            showPlanesAfter = scene().showPlanes;
            keptView = state.view;
            keptWidth = width();
        });
    }

    win::Point press{}, release{};
    SceneShape before, after;
    LineEntry templateAfter;
    bool showPlanesAfter = false;
    SheetView keptView;
    int keptWidth = 1;
};

// A 3DL file of one object from points (x, y, z) and polylines over them.
inline std::string objectFile(const std::vector<Xyz>& points, const Lines& lines, const Lines& planes = {},
                              std::string_view name = "Teil")
{
    std::string text = "BEGINOBJECT," + std::string(name) + "\r\nBEGINPLOT\r\n";
    int i = 0;
    for (const Xyz& p : points)
        text += "p" + std::to_string(++i) + "," + std::to_string(p.x) + "," + std::to_string(p.y) + "," +
                std::to_string(p.z) + "\r\n";
    text += "ENDPLOT\r\n";
    auto entries = [&](const Lines& list, std::string_view colour) {
        for (const std::vector<std::int32_t>& entry : list) {
            text += "l," + std::string(colour) + std::to_string(entry.size());
            for (std::int32_t n : entry)
                text += "," + std::to_string(n);
            text += "\r\n";
        }
    };
    if (!lines.empty()) {
        text += "BEGINLINE\r\n";
        entries(lines, "");
        text += "ENDLINE\r\n";
    }
    if (!planes.empty()) {
        text += "BEGINPLANE\r\n";
        entries(planes, "10,20,30,");
        text += "ENDPLANE\r\n";
    }
    return text + "ENDOBJECT\r\n";
}

} // namespace kuvix::editor::testing
