#pragma once
// A whole kuvix for a test: its own Application with scripted input and dialogs, a Host
// over them, and a fresh current folder and Windows folder, so settings files, loaded files
// and the installation marker are the test's own.
#include "kuvix/start_program.h"
#include "win/application.h"
#include "win/control.h"
#include "win/message_queue.h"
#include "win/window.h"
#include "tests/support/program_test.h"
#include "viewer/program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace kuvix::viewer::testing {

namespace fs = std::filesystem;

class PanelTest : public kuvix::testing::ProgramTest {
protected:
    PanelTest() : ProgramTest("panel") { program->desktop = &desktop; }

    // A new kuvix in place of the one the test ran, over the same desktop and folder.
    void restartProgram()
    {
        kuvix = std::make_unique<spine::Kuvix>();
        program = &kuvix->program;
        program->desktop = &desktop;
    }

    // Start-up as the program runs it, with the test's folder as the current one.
    void start() { spine::startUp(*kuvix, folder.string(), ""); }

    // The main loop until the panel is closed, then the shut-down.
    void runToEnd()
    {
        spine::runMainLoop(*kuvix);
        spine::shutDown(*kuvix);
    }

    void thenQuit()
    {
        then([this] { win::requestClose(panel()); });
    }

    win::Window* panel() const { return program->panel.window; }
    std::string text(int id) const { return win::controlText(panel(), id); }

    std::unique_ptr<spine::Kuvix> kuvix = std::make_unique<spine::Kuvix>();
    Program* program = &kuvix->program;
};

using kuvix::testing::smallObject;

// A PLG object of REND386: a triangle over three of four vertices.
inline constexpr std::string_view smallPlg =
    "pyramid 4 1\r\n"
    "0 0 0\r\n10 0 0\r\n0 10 0\r\n0 0 10\r\n"
    "15 3 0 1 2\r\n";

// A settings file of 45 lines with the default values, the given options and file name.
inline std::string settingsFile(std::uint32_t optionFlags, std::string_view fileName)
{
    std::string text = std::to_string(optionFlags) + "\r\n";
    for (const char* line : {"100", "0", "0", "0", "0", "0", "350", "-1", "10", "", "128", "0", "128", "255", "255",
                             "0", "0", "0", "0", "64", "32", "0", "0", "0", "64", "64", "32", "0", "0", "64", "0",
                             "0", "192", "192", "192", "0", "0", "0", "192", "0", "192", "0", "0"})
        text += std::string(line) + "\r\n";
    return text + std::string(fileName) + "\r\n";
}

// The lines of a text file, without their line ends.
inline std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

} // namespace kuvix::viewer::testing
