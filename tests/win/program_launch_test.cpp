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
    const std::string file = folder / "my \"quoted\" file; $HOME `true` 'x'.3DL";
    const int result = winExec("notepad.exe " + file, ShowCommand::ShowNormal);
    EXPECT_GE(result, 32);
    EXPECT_EQ(received(), "1\n" + file + std::string(1, '\0'));
}

TEST_F(LaunchedProgram, theThreeOldProgramNamesAreTheDesktopsProgramsInAnyCase)
{
    ScopedEnvironment word("KUVIX_WORD_PROCESSOR", folder / "fake-editor");
    ScopedEnvironment paint("KUVIX_PAINT_PROGRAM", folder / "missing-paint-program");
    EXPECT_GE(winExec("WRITE.EXE " + (folder / "big.txt"), ShowCommand::Show), 32);
    EXPECT_EQ(received(), "1\n" + (folder / "big.txt") + std::string(1, '\0'));
    EXPECT_EQ(winExec("pbrush.exe " + (folder / "NONAME.BMP"), ShowCommand::Show), launch::fileNotFound);
    EXPECT_EQ(resolveProgram("Write.exe"), folder / "fake-editor");
}

TEST_F(LaunchedProgram, aMissingOrNonExecutableProgramIsAnErrorBelow32)
{
    EXPECT_EQ(winExec("kuvix-no-such-program.exe file.txt", ShowCommand::Show), launch::fileNotFound);
    EXPECT_EQ(winExec((folder / "missing/Kuvix!20.exe"), ShowCommand::ShowMaximised), launch::fileNotFound);
    EXPECT_EQ(winExec(folder.write("plain.txt", "not a program"), ShowCommand::Show), launch::accessDenied);
}

// An installed program whose folder has blanks in it is one name, not a name and an argument.
TEST_F(LaunchedProgram, theLongestLeadingPartNamingAFileIsTheProgram)
{
    const std::string program = folder.write("Kuvix 2.0/fake editor", readFile(folder / "fake-editor"));
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    struct Case {
        std::string line;
        CommandLine split;
    };
    for (const Case& sample : {Case{"notepad.exe setup.txt", {"notepad.exe", "setup.txt"}},
                               Case{"notepad.exe  two  blanks ", {"notepad.exe", " two  blanks "}},
                               Case{"kuvix", {"kuvix", std::nullopt}},
                               Case{program, {program, std::nullopt}},
                               Case{program + " /c", {program, "/c"}},
                               Case{program + " two words", {program, "two words"}},
                               Case{folder / "Kuvix 2.0/missing /c", {folder / "Kuvix", "2.0/missing /c"}}}) {
        const CommandLine split = splitCommandLine(sample.line);
        EXPECT_EQ(split.program, sample.split.program) << sample.line;
        EXPECT_EQ(split.argument, sample.split.argument) << sample.line;
    }
    EXPECT_GE(winExec(program, ShowCommand::ShowMaximised), 32);
    EXPECT_EQ(received(), "0\n");
}

// The installer starts the installed program in its own folder, where it keeps its settings.
TEST_F(LaunchedProgram, aProgramRunsInTheWorkingFolderItIsGiven)
{
    const std::string program = folder.write("where", "#!/bin/sh\npwd > '" + (folder / "folder.part") + "'\n"
                                                      "mv '" + (folder / "folder.part") + "' '" + (folder / "arguments") + "'\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    const std::string working = folder / "install dir";
    std::filesystem::create_directories(working);
    EXPECT_GE(winExec(program, ShowCommand::ShowMaximised, working), 32);
    EXPECT_EQ(received(), working + "\n");
    EXPECT_LT(winExec(program, ShowCommand::Show, folder / "no such folder"), 32);
}

} // namespace
} // namespace kuvix::win::testing
