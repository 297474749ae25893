#pragma once
// A kuvix for the editor's tests: its own Application with scripted input and dialogs, a
// fresh current folder, the program and the editor state. Steps of the person in front of
// the program are queued with then() and taken while the editor waits.
#include "editor/editor.h"
#include "editor/menu_table.h"
#include "platform/win/application.h"
#include "platform/win/control.h"
#include "platform/win/menu.h"
#include "platform/win/message_queue.h"
#include "platform/win/scripted_ui.h"
#include "platform/win/test_input.h"
#include "platform/win/window.h"
#include "viewer/program.h"
#include "viewer/window_host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace kuvix::editor::testing {

namespace fs = std::filesystem;

class EditorTest : public ::testing::Test {
protected:
    EditorTest()
    {
        std::string pattern = (fs::temp_directory_path() / "kuvix-editor-XXXXXX").string();
        folder = fs::path(::mkdtemp(pattern.data()));
        previousFolder = fs::current_path();
        fs::current_path(folder);
        ::setenv("KUVIX_WINDOWS_DIR", (folder / "windows").c_str(), 1);
        win::useScriptedInput(app);
        program->desktop = &desktop;
        program->settings.optionFlags = option::defaults;
        program->settings.currentFileName = "none.3dl";
    }
    ~EditorTest() override
    {
        fs::current_path(previousFolder);
        std::error_code error;
        fs::permissions(folder, fs::perms::owner_all, error);
        fs::remove_all(folder, error);
    }

    template <typename Step>
    void then(Step step)
    {
        win::whenIdle(app, std::move(step));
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

    static void writeFile(const fs::path& path, std::string_view content)
    {
        std::ofstream file(path, std::ios::binary);
        file << content;
    }
    static std::string readFile(const fs::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    std::vector<std::string> messages() const
    {
        std::vector<std::string> shown;
        for (const win::ShownDialog& dialog : ui.shown())
            if (dialog.kind == win::ShownDialog::Kind::MessageBox)
                shown.push_back(dialog.title + ": " + dialog.text);
        return shown;
    }

    fs::path folder;
    fs::path previousFolder;
    static inline int argc = 1;
    static inline char programName[] = "kuvix-editor-test";
    static inline char* argv[] = {programName, nullptr};
    win::Application app{argc, argv};
    win::ScriptedUi ui;
    WindowHost host{app, ui};
    viewer::Desktop desktop{app, ui, host};
    std::unique_ptr<viewer::Program> program = std::make_unique<viewer::Program>();
    EditorState state;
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
