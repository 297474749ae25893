#pragma once
// A player or saver world for a test: its own Application with scripted input and dialogs,
// a Host over them, a fresh current folder and Windows folder, and a test clock that the
// test moves. A scripted step runs once per frame of a show (each frame polls the queue
// empty once), so steps look at the show frame by frame.
#include "platform/win/application.h"
#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "shell/desktop.h"
#include "shell/window_host.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_input.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kuvix::player::testing {

namespace fs = std::filesystem;

class ShowTest : public ::testing::Test {
protected:
    ShowTest()
    {
        win::useScriptedInput(app);
        win::setMillisecondClockForTests([this] { return now; });
    }
    ~ShowTest() override { win::setMillisecondClockForTests({}); }

    // A step of the person in front of the program, one per frame.
    template <typename Step>
    void then(Step step)
    {
        win::whenIdle(app, std::move(step));
    }

    static void writeFile(const fs::path& path, std::string_view content) { kuvix::testing::writeFile(path, content); }
    static std::string readFile(const fs::path& path) { return kuvix::testing::readFile(path); }

    // The message boxes the dialogs showed, as "title: text".
    std::vector<std::string> messages() const
    {
        std::vector<std::string> shown;
        for (const win::ShownDialog& dialog : ui.shown())
            if (dialog.kind == win::ShownDialog::Kind::MessageBox)
                shown.push_back(dialog.title + ": " + dialog.text);
        return shown;
    }

    kuvix::testing::ProgramFolder programFolder{"show"};
    const fs::path& folder = programFolder.path();
    std::uint32_t now = 0;
    static inline int argc = 1;
    static inline char programName[] = "kuvix-show-test";
    static inline char* argv[] = {programName, nullptr};
    win::Application app{argc, argv};
    win::ScriptedUi ui;
    WindowHost host{app, ui};
    Desktop desktop{app, ui, host};
};

// A film of two saved views over a plane and a polyline; the views differ in every field.
inline constexpr std::string_view filmObject =
    "OPTIONS\r\n"
    "Eins,1,100,2,0,10,0,10,0,100,0,0\r\n"
    "Zwei,11,200,12,0,110,0,20,5,150,500,500\r\n"
    "ENDOPTIONS\r\n"
    "BEGINOBJECT,Haus\r\n"
    "BEGINPLOT\r\n"
    "a,0,0,0\r\nb,10,0,0\r\nc,0,10,0\r\nd,0,0,10\r\n"
    "ENDPLOT\r\n"
    "BEGINLINE\r\n"
    "kante,2,1,4\r\n"
    "ENDLINE\r\n"
    "BEGINPLANE\r\n"
    "dach,255,0,0,3,1,2,3\r\n"
    "ENDPLANE\r\n"
    "ENDOBJECT\r\n";

// The same object without saved views: it tumbles.
inline constexpr std::string_view tumblingObject =
    "BEGINOBJECT,Haus\r\n"
    "BEGINPLOT\r\n"
    "a,0,0,0\r\nb,10,0,0\r\nc,0,10,0\r\nd,0,0,10\r\n"
    "ENDPLOT\r\n"
    "BEGINPLANE\r\n"
    "dach,255,0,0,3,1,2,3\r\n"
    "ENDPLANE\r\n"
    "ENDOBJECT\r\n";

} // namespace kuvix::player::testing
