#pragma once
#include "tests/win/temp_folder.h"

#include "win/application.h"
#include "setup/setup_desktop.h"
#include "setup/setup_state.h"
#include "setup/setup_window.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_input.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace kuvix::setup::testing {

using win::testing::readFile;
using win::testing::ScopedEnvironment;
using win::testing::TempFolder;
namespace fs = std::filesystem;

inline void setModificationTime(const std::string& path, std::time_t seconds)
{
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// A world of its own for the installer: a home folder, a Windows folder, menu folders, a
// text editor that records what it was given, and a small distribution folder as the
// current folder. The clock runs 50 ms a look, so the pauses pass at once.
class SetupTest : public ::testing::Test {
protected:
    SetupTest()
    {
        win::useScriptedInput(app);
        fs::create_directories(root.path() / "home");
        fs::create_directories(root.path() / "dist");
        previousFolder = fs::current_path();
        fs::current_path(root.path() / "dist");
        desktop.clock = [this] { return clockNow += 50; };
        makeProgram("bin/editor", "printf '%s\\n' \"$PWD\" \"$@\" > \"$0.ran.part\"; mv \"$0.ran.part\" \"$0.ran\"\n");
    }
    ~SetupTest() override { fs::current_path(previousFolder); }

    // An executable shell script that records its folder and its arguments in NAME.ran.
    std::string makeProgram(const std::string& name, const std::string& body)
    {
        const std::string path = root.write(name, "#!/bin/sh\n" + body);
        fs::permissions(path, fs::perms(0755));
        return path;
    }

    // What a started program recorded: its folder, then one argument a line.
    static std::string ranWith(const std::string& program)
    {
        const std::string record = program + ".ran";
        for (int attempt = 0; attempt < 500 && !fs::exists(record); ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return readFile(record);
    }

    std::string dist(const std::string& name) const { return root / ("dist/" + name); }
    std::string home(const std::string& name) const { return root / ("home/" + name); }
    std::string writeDist(const std::string& name, const std::string& content) const
    {
        return root.write("dist/" + name, content);
    }

    // The dialogs shown so far as "title: text" lines, for whole flows.
    std::vector<std::string> dialogs() const
    {
        std::vector<std::string> shown;
        for (const win::ShownDialog& dialog : ui.shown()) {
            shown.push_back(dialog.title + ": " + dialog.text);
        }
        return shown;
    }

    void openWindow() { openSetupWindow(desktop, state); }

    // The same desktop, setup window and clock, with other answers: for a table of cases
    // or a second run.
    SetupDesktop answeredBy(win::Ui& answers)
    {
        SetupDesktop other{app, answers};
        other.window = desktop.window;
        other.clock = desktop.clock;
        return other;
    }

    static inline int argc = 1;
    static inline char programName[] = "setup-test";
    static inline char* argv[] = {programName, nullptr};

    TempFolder root{"setup"};
    ScopedEnvironment homeVariable{"HOME", root / "home"};
    ScopedEnvironment windowsVariable{"KUVIX_WINDOWS_DIR", root / "windows"};
    ScopedEnvironment dataVariable{"XDG_DATA_HOME", root / "xdg-data"};
    ScopedEnvironment configVariable{"XDG_CONFIG_HOME", root / "xdg-config"};
    ScopedEnvironment editorVariable{"KUVIX_TEXT_EDITOR", root / "bin/editor"};
    win::Application app{argc, argv};
    win::ScriptedUi ui;
    SetupDesktop desktop{app, ui};
    SetupState state;
    std::uint32_t clockNow = 0;
    fs::path previousFolder;
};

} // namespace kuvix::setup::testing
