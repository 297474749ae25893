#pragma once
// A kuvix for the editor's tests: the panel tests' program in a fresh current folder, with
// scripted input and dialogs, and the editor state. Steps of the person in front of the
// program are queued with then() and taken while the editor waits.
#include "editor/editor.h"
#include "editor/menu_table.h"
#include "win/menu.h"
#include "tests/kuvix/panel_fixture.h"

#include <functional>

namespace kuvix::editor::testing {

namespace fs = std::filesystem;

class EditorTest : public viewer::testing::PanelTest {
protected:
    EditorTest()
    {
        program->settings.optionFlags = option::defaults;
        program->settings.currentFileName = "none.3dl";
    }

    // Opens the editor on the current file and runs the steps queued so far, then leaves.
    void run()
    {
        then([this] { win::chooseMenuItem(frame(), command::leave); });
        runEditor(*program, state);
    }

    win::Window* frame() const { return state.windows.frame; }
    win::Window* sheet() const { return state.windows.sheet; }
    win::Window* toolbar() const { return state.windows.toolbar; }
    Scene& scene() { return program->scene; }

    // A click (press and release) at a client pixel of the sheet.
    void click(win::Point at) { drag(at, at); }
    void drag(win::Point from, win::Point to)
    {
        win::sendMouse(sheet(), win::MessageKind::LeftButtonDown, from);
        if (from.x != to.x || from.y != to.y)
            win::sendMouse(sheet(), win::MessageKind::MouseMove, to);
        win::sendMouse(sheet(), win::MessageKind::LeftButtonUp, to);
    }
    // A click as a step of its own: after a click the editor drops whatever else is pending.
    void thenClick(std::function<win::Point()> at)
    {
        then([this, at] { click(at()); });
    }
    void thenClick(win::Point at)
    {
        then([this, at] { click(at); });
    }

    EditorState& state = kuvix->editor;
};

// Four points in a row on the x axis and a polyline through them.
inline constexpr std::string_view fourPoints = "BEGINOBJECT,Reihe\r\n"
                                               "BEGINPLOT\r\n"
                                               "a,0,0,0\r\nb,100,0,0\r\nc,200,0,0\r\nd,300,0,0\r\n"
                                               "ENDPLOT\r\n"
                                               "BEGINLINE\r\n"
                                               "kante,4,1,2,3,4\r\n"
                                               "ENDLINE\r\n"
                                               "ENDOBJECT\r\n";

} // namespace kuvix::editor::testing
