// Drives the editor on a small house with scripted input and saves what the screen shows
// at each step, for looking at it under Xvfb: kuvix_editordemo OUTPUT_FOLDER [de]
#include "editor/editor.h"
#include "editor/menu_table.h"
#include "win/application.h"
#include "win/control.h"
#include "win/message_queue.h"
#include "win/screenshot.h"
#include "win/window.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_input.h"
#include "viewer/program.h"
#include "shell/window_host.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

using namespace kuvix;

namespace {

// Points are numbered in the order they stand here, from 1, and the line and the plane refer to
// them by these numbers. The third, at (100, 100, 0), is the one dragged later.
constexpr const char* house = "BEGINOBJECT,Haus\r\n"
                              "BEGINPLOT\r\n"
                              "[TEXT/Tür],-100,-100,0\r\n.b,100,-100,0\r\n.c,100,100,0\r\n.d,-100,100,0\r\n"
                              "[TEXT/255/255/0/Giebel],0,200,0\r\n"
                              "ENDPLOT\r\n"
                              "BEGINLINE\r\n"
                              "Haus/Wand,5,1,2,3,4,1\r\n"
                              "ENDLINE\r\n"
                              "BEGINPLANE\r\n"
                              "Haus/Dach,200,0,0,4,3,5,4,3\r\n"
                              "ENDPLANE\r\n"
                              "ENDOBJECT\r\n";

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: kuvix_editordemo OUTPUT_FOLDER [de]\n");
        return 2;
    }
    // Made absolute before the working folder changes below; a relative OUTPUT_FOLDER would
    // otherwise point into the demo's temporary folder.
    const std::filesystem::path output = std::filesystem::absolute(argv[1]);
    std::filesystem::create_directories(output);
    const std::filesystem::path work = std::filesystem::temp_directory_path() / "kuvix-editor-demo";
    std::filesystem::create_directories(work);
    // The current file name is set to plain haus.3dl further down, and this makes it resolve to
    // the copy written here.
    std::filesystem::current_path(work);
    std::ofstream(work / "haus.3dl", std::ios::binary) << house;

    // A count of 1 shows the application just the program name, so the output folder and "de" are
    // not taken for its options.
    int qtArgc = 1;
    win::Application app(qtArgc, argv);
    win::useScriptedInput(app);
    win::ScriptedUi ui;
    WindowHost host(app, ui);
    // Declared before program, which keeps a pointer to it, and so destroyed after it.
    Desktop desktop{app, ui, host};
    viewer::Program program;
    program.desktop = &desktop;
    program.settings.optionFlags = option::defaults;
    if (argc > 2 && std::string(argv[2]) == "de")
        program.settings.optionFlags |= option::german;
    program.settings.currentFileName = "haus.3dl";
    editor::EditorState state;
    editor::loadToolbarBitmaps(state);

    int shot = 0;
    // The display server maps and paints new windows in its own time: a few short pauses
    // with the events taken in between come before each picture.
    auto screenshot = [&](const std::string& name) {
        // Each pause is a step of its own, so events are handled between them; a single sleep of
        // 240 milliseconds would hold them all up.
        for (int pause = 0; pause < 6; ++pause)
            win::whenIdle(app, [] { std::this_thread::sleep_for(std::chrono::milliseconds(40)); });
        // The name is copied because the step runs after this function has returned. The counter
        // is raised inside the step, so the file numbers follow the order in which the pictures
        // are taken, starting with 01.
        win::whenIdle(app, [&, name] {
            char file[64];
            std::snprintf(file, sizeof file, "%02d-%s.png", ++shot, name.c_str());
            if (!win::saveScreenshot(app, (output / file).string()))
                std::fprintf(stderr, "no screenshot: %s\n", file);
        });
    };
    // The id is copied, but the frame window is looked up only when the step runs, since no window
    // exists yet while the steps are being lined up.
    auto menu = [&](int id) { win::whenIdle(app, [&, id] { win::chooseMenuItem(state.windows.frame, id); }); };
    // Takes two steps: the first opens the label dialog from the menu, and the second finds it
    // open, picks a radio button and clicks control 14.
    auto labels = [&](int radio) {
        menu(editor::command::labels);
        win::whenIdle(app, [&, radio] {
            win::clickControl(state.windows.dialog, radio);
            win::clickControl(state.windows.dialog, 14);
        });
    };

    screenshot("house-with-preview");
    menu(editor::command::preview);
    screenshot("point-numbers");
    // This command toggles: the grid goes off here and comes back with the same command before the
    // move tool is used. The preview is closed and reopened in the same way.
    menu(editor::command::grid);
    screenshot("grid-off");
    labels(11);
    screenshot("line-numbers");
    labels(12);
    screenshot("text-labels");
    labels(13);
    screenshot("labels-off");
    menu(editor::command::labels);
    screenshot("label-dialog");
    // The label dialog was left open for its picture and is dealt with here, before the next menu
    // command.
    win::whenIdle(app, [&] {
        win::clickControl(state.windows.dialog, 10);
        win::clickControl(state.windows.dialog, 14);
    });
    menu(editor::command::grid);
    // Point 3 dragged with the move tool: the rubber lines to its neighbours.
    menu(editor::command::movePoint);
    // Kept outside the steps because the press and the release are separate steps with a
    // screenshot between them, and both need the same place.
    win::Point destination{};
    win::whenIdle(app, [&] {
        const win::Size sheet = win::clientSize(state.windows.sheet);
        // Pixels for one unit of the drawing. The formulas below place point 3 on the sheet: x
        // adds its 100 to half of hmax, while y subtracts its 100 from half of vmax because the
        // screen counts downwards.
        const double scale = sheet.width / state.view.span;
        const int x = int((100 + double(state.view.hmax) / 2 - double(state.view.hpos)) * scale);
        const int y = int((double(state.view.vmax) / 2 - 100 - double(state.view.vpos)) * scale);
        destination = {x + 60, y - 40};
        win::sendMouse(state.windows.sheet, win::MessageKind::LeftButtonDown, {x, y});
        win::sendMouse(state.windows.sheet, win::MessageKind::MouseMove, destination);
    });
    screenshot("move-point");
    win::whenIdle(app, [&] {
        win::sendMouse(state.windows.sheet, win::MessageKind::LeftButtonUp, destination);
        win::sendMouse(state.windows.sheet, win::MessageKind::RightButtonUp, {5, 5});
    });
    // The answer is lined up before the menu command that follows it, so it is ready when the
    // message box asks.
    win::whenIdle(app, [&] { ui.answerMessageBox(Answer::Ok); }); // the new standard depth
    menu(editor::command::standardDepth);
    screenshot("standard-depth");
    win::whenIdle(app, [&] {
        const win::Size sheet = win::clientSize(state.windows.sheet);
        win::sendMouse(state.windows.sheet, win::MessageKind::LeftButtonUp, {sheet.width / 2, 300});
    });
    // A box from a dragged frame, made a plane. The frame stays on the sheet however large
    // the screen's scale leaves it.
    win::Point frameStart{620, 420};
    win::whenIdle(app, [&] {
        const win::Size sheet = win::clientSize(state.windows.sheet);
        // The corner stays at least 100 pixels from the right and lower edges, and the drag covers
        // 80. On a sheet 500 wide x becomes min(620, 400) = 400 and the drag ends at 480, still on
        // the sheet.
        frameStart = {std::min(620, sheet.width - 100), std::min(420, sheet.height - 100)};
        ui.answerPopupMenu(2);
        win::sendMouse(state.windows.sheet, win::MessageKind::LeftButtonDown, frameStart);
        win::sendMouse(state.windows.sheet, win::MessageKind::MouseMove, {frameStart.x + 80, frameStart.y + 80});
    });
    screenshot("rubber-band");
    win::whenIdle(app, [&] {
        win::sendMouse(state.windows.sheet, win::MessageKind::LeftButtonUp, {frameStart.x + 80, frameStart.y + 80});
    });
    screenshot("plane-dialog");
    win::whenIdle(app, [&] {
        // Without the dialog there is nothing to click; the demo reports it and goes on to the
        // remaining pictures.
        if (!state.windows.dialog) {
            std::fprintf(stderr, "the frame made no plane dialog\n");
            return;
        }
        win::clickControl(state.windows.dialog, 12);
        ui.answerColour(gdi::Colour{0, 160, 255});
        win::clickControl(state.windows.dialog, 14);
    });
    win::whenIdle(app, [&] {
        // Clicks control 15 only if a dialog is still open, so that it does not stand in the way
        // of the steps that follow.
        if (state.windows.dialog)
            win::clickControl(state.windows.dialog, 15);
    });
    screenshot("box-as-plane");
    menu(editor::command::background);
    screenshot("white-sheet");
    menu(editor::command::preview);
    screenshot("preview-open");
    // Has to be the last step, since leaving the editor is what lets runEditor return.
    menu(editor::command::leave);
    // All the steps above wait until this call runs the editor. The counts printed below are
    // therefore read only once the pictures are taken and the editor has finished with the scene.
    editor::runEditor(program, state);
    std::printf("%d screenshots in %s; the viewer now has %d points and %d lines from %s\n", shot, output.c_str(),
                program.scene.pointCount, program.scene.lineCount, program.settings.currentFileName.c_str());
    return 0;
}
