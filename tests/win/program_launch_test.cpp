#include "temp_folder.h"

#include "platform/win/program_launch.h"
#include "platform/win/start_show.h"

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

// The show command travels in the started program's environment; a plain start hands on
// none, not even the one this program was started with.
TEST_F(LaunchedProgram, theShowCommandGoesWithTheProgramsEnvironment)
{
    const std::string program = folder.write("show-recorder", "#!/bin/sh\n"
                                                              "out='" + (folder / "arguments") + "'\n"
                                                              "printf '%s\\n' \"${KUVIX_SHOW_COMMAND-none}\" > \"$out.part\"\n"
                                                              "mv \"$out.part\" \"$out\"\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    ScopedEnvironment inherited(showCommandVariable, "minimised");
    struct Case {
        ShowCommand show;
        const char* received;
    };
    const Case cases[] = {
        {ShowCommand::ShowMaximised, "maximised\n"},
        {ShowCommand::ShowMinimised, "minimised\n"},
        {ShowCommand::ShowNormal, "none\n"},
        {ShowCommand::Show, "none\n"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(folder / "arguments");
        EXPECT_GE(launchProgram(program, std::nullopt, c.show), 32);
        EXPECT_EQ(received(), c.received) << "show command " << int(c.show);
    }
}

// An editor chosen with options ("emacsclient -c") gets them in front of the file, split as
// desktops split $EDITOR; no shell reads the value, and the file stays one absolute name.
TEST_F(LaunchedProgram, aDesktopProgramChosenWithOptionsGetsThemBeforeTheFile)
{
    const std::string editor = folder / "fake-editor";
    const std::string spaced = folder.write("Kuvix 2.0/fake editor", readFile(folder / "fake-editor"));
    std::filesystem::permissions(spaced, std::filesystem::perms::owner_all);
    const std::string file = folder / "a b.3DL";
    const std::string nul(1, '\0');
    struct Case {
        std::string variable;
        std::string received; // "" when nothing is started
    };
    for (const Case& sample : {
             Case{editor + " --wait", "2\n--wait" + nul + file + nul},
             Case{editor + "  -a   -b\t-c ", "4\n-a" + nul + "-b" + nul + "-c" + nul + file + nul},
             Case{editor + " \"two words\" 'it''s' a\\ b", "4\ntwo words" + nul + "its" + nul + "a b" + nul + file + nul},
             Case{editor + " \"\\\"q\\$x\\n\" '$HOME;`true`' ''", "4\n\"q$x\\n" + nul + "$HOME;`true`" + nul + nul + file + nul},
             Case{"'" + spaced + "' -x", "2\n-x" + nul + file + nul},
             Case{spaced, "1\n" + file + nul},
             Case{editor + " 'open", ""},
             Case{"\"" + editor, ""},
             Case{editor + " \\", ""},
             Case{"   ", ""},
         }) {
        ScopedEnvironment variable("KUVIX_TEXT_EDITOR", sample.variable);
        std::filesystem::remove(folder / "arguments");
        const int result = winExec("notepad.exe " + file, ShowCommand::ShowNormal);
        if (sample.received.empty()) {
            EXPECT_EQ(result, launch::fileNotFound) << sample.variable;
            continue;
        }
        EXPECT_GE(result, 32) << sample.variable;
        EXPECT_EQ(received(), sample.received) << sample.variable;
    }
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

// A folder prepared by someone else, opened as the current folder: nothing in it may be
// started in place of the editor, and no file name in it can become an editor command.
TEST_F(LaunchedProgram, aCraftedCurrentFolderRunsNothingOfItsOwn)
{
    const TempFolder crafted{"crafted"};
    const std::string trap = "#!/bin/sh\ntouch '" + (folder / "trap-ran") + "'\n";
    for (const char* name : {"notepad.exe demo/x.3DL", "demo/notepad.exe", "kuvix-trap", "xdg-open"})
        std::filesystem::permissions(crafted.write(name, trap), std::filesystem::perms::owner_all);
    crafted.write("demo/x.3DL", "BEGINOBJECT\r\n");
    crafted.write("+!touch X", "");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(crafted.path());
    ScopedEnvironment editor("KUVIX_TEXT_EDITOR", folder / "fake-editor");
    ScopedEnvironment path("PATH", std::string(".::") + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin"));

    EXPECT_GE(winExec("notepad.exe demo/x.3DL", ShowCommand::Show), 32);
    EXPECT_EQ(received(), "1\n" + (crafted / "demo/x.3DL") + std::string(1, '\0'));
    std::filesystem::remove(folder / "arguments");
    EXPECT_GE(winExec("notepad.exe +!touch X", ShowCommand::Show), 32);
    EXPECT_EQ(received(), "1\n" + (crafted / "+!touch X") + std::string(1, '\0'));

    // Relative names with a folder, and "." or an empty entry on $PATH, find nothing here.
    EXPECT_EQ(resolveProgram("demo/notepad.exe"), "");
    EXPECT_EQ(resolveProgram("kuvix-trap"), "");
    EXPECT_EQ(winExec("demo/notepad.exe x", ShowCommand::Show), launch::fileNotFound);
    EXPECT_EQ(winExec("kuvix-trap", ShowCommand::Show), launch::fileNotFound);
    EXPECT_NE(resolveProgram("sh"), "");
    EXPECT_TRUE(resolveProgram("sh").starts_with('/'));
    std::filesystem::current_path(before);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(folder / "trap-ran"));
}

} // namespace
} // namespace kuvix::win::testing
