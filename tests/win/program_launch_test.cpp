/*
 * Starts real processes through winExec and checks what they were given. A small shell script in
 * the test's own folder plays the desktop's editor and records its arguments in a file there.
 * Environment variables point winExec at that script, and received() waits for the record, since
 * the started program runs on its own. Failed starts are checked by their return value alone.
 */
#include "temp_folder.h"

#include "platform/win/program_launch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace kuvix::win::testing {
namespace {

// A stand-in for the desktop's editor: writes how many arguments it got and each of them,
// NUL-terminated, then renames the record into place so it is never read half written.
class LaunchedProgram : public ::testing::Test {
protected:
    // The folder member is ready before this body runs. A single argument "a" is recorded as "1",
    // a newline, "a" and a NUL, so blanks or newlines inside an argument stay distinguishable from
    // the gaps between arguments.
    LaunchedProgram()
    {
        std::filesystem::permissions(folder.write("fake-editor", "#!/bin/sh\n"
                                                                 "out='" + (folder / "arguments") + "'\n"
                                                                 "printf '%s\\n' \"$#\" > \"$out.part\"\n"
                                                                 "for a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$out.part\"; done\n"
                                                                 "mv \"$out.part\" \"$out\"\n"),
                                     std::filesystem::perms::owner_all);
    }

    // What the fake editor received; waits for the started process to write it.
    std::string received() const
    {
        const std::string record = folder / "arguments";
        // Waits at most 500 times 10 ms, about five seconds. If no record appears, the result is
        // an empty string and the comparison fails.
        for (int attempt = 0; attempt < 500 && !std::filesystem::exists(record); ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return readFile(record);
    }

    TempFolder folder{"launch"};
};

TEST_F(LaunchedProgram, theDesktopEditorGetsTheFileAsOneLiteralArgument)
{
    ScopedEnvironment editor("KUVIX_TEXT_EDITOR", folder / "fake-editor");
    // Only the name matters and the file is never created. A shell would split this name or expand
    // parts of it, so it arrives whole only if it is passed on literally.
    const std::string file = folder / "my \"quoted\" file; $HOME `true` 'x'.3DL";
    const int result = winExec("notepad.exe " + file, ShowCommand::ShowNormal);
    EXPECT_GE(result, 32);
    // The NUL is added as a counted string, because a "\0" literal would be appended as nothing.
    EXPECT_EQ(received(), "1\n" + file + std::string(1, '\0'));
}

TEST_F(LaunchedProgram, theThreeOldProgramNamesAreTheDesktopsProgramsInAnyCase)
{
    ScopedEnvironment word("KUVIX_WORD_PROCESSOR", folder / "fake-editor");
    ScopedEnvironment paint("KUVIX_PAINT_PROGRAM", folder / "missing-paint-program");
    EXPECT_GE(winExec("WRITE.EXE " + (folder / "big.txt"), ShowCommand::Show), 32);
    EXPECT_EQ(received(), "1\n" + (folder / "big.txt") + std::string(1, '\0'));
    // The variable names a program that isn't there, so the error shows that pbrush.exe was looked
    // up through it.
    EXPECT_EQ(winExec("pbrush.exe " + (folder / "NONAME.BMP"), ShowCommand::Show), launch::fileNotFound);
    EXPECT_EQ(resolveProgram("Write.exe"), folder / "fake-editor");
}

TEST_F(LaunchedProgram, aMissingOrNonExecutableProgramIsAnErrorBelow32)
{
    EXPECT_EQ(winExec("kuvix-no-such-program.exe file.txt", ShowCommand::Show), launch::fileNotFound);
    EXPECT_EQ(winExec((folder / "missing/Kuvix!20.exe"), ShowCommand::ShowMaximised), launch::fileNotFound);
    // The file exists but was written without execute permission, hence a different error from a
    // missing one.
    EXPECT_EQ(winExec(folder.write("plain.txt", "not a program"), ShowCommand::Show), launch::accessDenied);
}

// An installed program whose folder has blanks in it is one name, not a name and an argument.
TEST_F(LaunchedProgram, aWholeLineNamingAFileIsTheProgramWithoutArgument)
{
    const std::string program = folder.write("Kuvix 2.0/fake editor", readFile(folder / "fake-editor"));
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    struct Case {
        std::string line;
        CommandLine split;
    };
    // The line is cut at the first blank only, and the rest is kept as it stands: two blanks after
    // notepad.exe leave one at the front of the argument. With " arg" added the line names no
    // file, so it is cut inside the folder name. That case needs a temporary path without blanks.
    for (const Case& sample : {Case{"notepad.exe setup.txt", {"notepad.exe", "setup.txt"}},
                               Case{"notepad.exe  two  blanks ", {"notepad.exe", " two  blanks "}},
                               Case{"kuvix", {"kuvix", std::nullopt}},
                               Case{program, {program, std::nullopt}},
                               Case{program + " arg", {folder / "Kuvix", "2.0/fake editor arg"}}}) {
        const CommandLine split = splitCommandLine(sample.line);
        EXPECT_EQ(split.program, sample.split.program) << sample.line;
        EXPECT_EQ(split.argument, sample.split.argument) << sample.line;
    }
    EXPECT_GE(winExec(program, ShowCommand::ShowMaximised), 32);
    // The count alone, since the copied script got no arguments. It still writes to the same
    // record, whose path is fixed in its text.
    EXPECT_EQ(received(), "0\n");
}

} // namespace
} // namespace kuvix::win::testing
