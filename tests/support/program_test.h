#pragma once
// A whole program of the suite for a test: its own Application with scripted input and
// dialogs, the window Host over them and the Desktop bundle, in a fresh current folder
// and Windows folder, so settings files, loaded files and win.ini are the test's own.
#include "win/application.h"
#include "shell/desktop.h"
#include "shell/window_host.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kuvix::testing {

class ProgramTest : public ::testing::Test {
protected:
    explicit ProgramTest(const std::string& purpose) : programFolder(purpose) { win::useScriptedInput(app); }

    // A step of the person in front of the program, taken when the program next finds its
    // message queue empty.
    template <typename Step>
    void then(Step step)
    {
        win::whenIdle(app, std::move(step));
    }

    static void writeFile(const std::filesystem::path& path, std::string_view content)
    {
        kuvix::testing::writeFile(path, content);
    }
    static std::string readFile(const std::filesystem::path& path) { return kuvix::testing::readFile(path); }

    // The message boxes the dialogs showed, as "title: text".
    std::vector<std::string> messages() const
    {
        std::vector<std::string> shown;
        for (const win::ShownDialog& dialog : ui.shown())
            if (dialog.kind == win::ShownDialog::Kind::MessageBox)
                shown.push_back(dialog.title + ": " + dialog.text);
        return shown;
    }

    ProgramFolder programFolder;
    const std::filesystem::path& folder = programFolder.path();
    static inline int argc = 1;
    static inline char programName[] = "kuvix-program-test";
    static inline char* argv[] = {programName, nullptr};
    win::Application app{argc, argv};
    win::ScriptedUi ui;
    WindowHost host{app, ui};
    Desktop desktop{app, ui, host};
};

// A 3DL file of one object: a triangle plane and a polyline over four points.
inline constexpr std::string_view smallObject =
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

} // namespace kuvix::testing
