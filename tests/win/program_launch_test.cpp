#include "temp_folder.h"

#include "win/program_launch.h"
#include "win/start_show.h"
#include "win/text_application.h"

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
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

    // A program that records what `command` prints, in the record received() reads.
    std::string recorder(const std::string& name, const std::string& command) const
    {
        const std::string program = folder.write(name, "#!/bin/sh\n"
                                                       "out='" + (folder / "arguments") + "'\n" +
                                                           command + " > \"$out.part\"\n"
                                                                     "mv \"$out.part\" \"$out\"\n");
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        return program;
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

// The show command travels in the started program's environment; a plain start hands on
// none, not even the one this program was started with.
TEST_F(LaunchedProgram, theShowCommandGoesWithTheProgramsEnvironment)
{
    const std::string program = recorder("show-recorder", "printf '%s\\n' \"${KUVIX_SHOW_COMMAND-none}\"");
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

// The Exec key of a desktop entry, for one file: desktops' quoting, the entry's escapes,
// the file code where the file goes, the other codes dropped, a terminal in front.
TEST(DesktopEntry, theExecKeyGivesTheWordsAndThePlaceOfTheFile)
{
    struct Case {
        const char* entry;
        std::vector<std::string> words; // the file as "FILE"; empty: no command
    };
    const Case cases[] = {
        {"[Desktop Entry]\nExec=gedit %U\n", {"gedit", "FILE"}},
        {"[Desktop Entry]\nExec=kate -b %f --tabs\n", {"kate", "-b", "FILE", "--tabs"}},
        {"[Desktop Entry]\r\nName=Ed\r\nExec=\"/opt/My Editor/ed\" %F %F\r\n", {"/opt/My Editor/ed", "FILE"}},
        {"[Desktop Entry]\nExec=mousepad\n", {"mousepad", "FILE"}},
        {"[Desktop Entry]\nExec=ed --icon %i %c %k 100%% %f\n", {"ed", "--icon", "100%", "FILE"}},
        {"[Desktop Entry]\nExec=ed\\s%f\n", {"ed", "FILE"}},
        {"[Desktop Entry]\nExec=vim %F\nTerminal=true\n", {"x-terminal-emulator", "-e", "vim", "FILE"}},
        {"[Desktop Entry]\nExec = nano %f\n", {"nano", "FILE"}},
        {"# a comment\n[Desktop Entry]\nExec[de]=falsch %f\nExec=richtig %f\n[Desktop Action new]\nExec=action %f\n",
         {"richtig", "FILE"}},
        {"[Desktop Action new]\nExec=action %f\n", {}},
        {"[Desktop Entry]\nName=No command\n", {}},
        {"[Desktop Entry]\nExec=\"unclosed %f\n", {}},
        {"[Desktop Entry]\nExec=%f\nTerminal=true\n", {}},
    };
    for (const Case& c : cases) {
        const std::optional<DesktopEntryCommand> command = desktopEntryCommand(c.entry);
        std::vector<std::string> words;
        if (command) {
            words = command->words;
            ASSERT_LE(command->fileAt, words.size()) << c.entry;
            words.insert(words.begin() + std::ptrdiff_t(command->fileAt), "FILE");
        }
        EXPECT_EQ(words, c.words) << c.entry;
    }
}

// Without a chosen editor the text editor and the word processor are the desktop's
// application for plain text, started from its entry: an object file has a type of its
// own, which xdg-open would hand to kuvix itself. Only where the desktop names no text
// application, or the paint program is asked for, does xdg-open get the file.
TEST_F(LaunchedProgram, withoutAChosenEditorTheDesktopsTextApplicationGetsTheFile)
{
    recorder("bin/xdg-open", "printf 'xdg-open %s\\n' \"$1\"");
    folder.write("data/applications/kuvix-test-editor.desktop",
                 "[Desktop Entry]\nType=Application\nName=Editor\nExec=" + (folder / "fake-editor") +
                     " --new-window %F --wait\n");
    folder.write("data/applications/kuvix.desktop", "[Desktop Entry]\nType=Application\nName=Kuvix\nExec=kuvix %f\n");
    const std::string file = folder.write("haus.3dl", "BEGINOBJECT\r\n");
    const std::string xdgMime = resolveProgram("xdg-mime");
    ASSERT_FALSE(std::string(std::getenv("PATH") ? std::getenv("PATH") : "").empty());
    ScopedEnvironment path("PATH", (folder / "bin") + ":" + std::getenv("PATH"));
    ScopedEnvironment editor("KUVIX_TEXT_EDITOR", std::nullopt);
    ScopedEnvironment processor("KUVIX_WORD_PROCESSOR", std::nullopt);
    ScopedEnvironment paint("KUVIX_PAINT_PROGRAM", std::nullopt);
    ScopedEnvironment desktop("XDG_CURRENT_DESKTOP", std::nullopt);
    ScopedEnvironment session("DESKTOP_SESSION", std::nullopt);
    ScopedEnvironment home("XDG_DATA_HOME", folder / "data");
    ScopedEnvironment dirs("XDG_DATA_DIRS", folder / "data");
    ScopedEnvironment config("XDG_CONFIG_HOME", folder / "config");
    ScopedEnvironment configDirs("XDG_CONFIG_DIRS", folder / "config");
    if (xdgMime.empty())
        GTEST_SKIP() << "xdg-mime is not installed";

    folder.write("config/mimeapps.list", "[Default Applications]\ntext/plain=kuvix-test-editor.desktop\n"
                                         "model/x-kuvix-3dl=kuvix.desktop\n");
    for (const char* program : {"notepad.exe", "write.exe"}) {
        std::filesystem::remove(folder / "arguments");
        EXPECT_EQ(programTried(program), folder / "fake-editor");
        EXPECT_GE(launchProgram(program, file, ShowCommand::Show), 32) << program;
        EXPECT_EQ(received(), "3\n--new-window" + std::string(1, '\0') + file + std::string(1, '\0') + "--wait" +
                                  std::string(1, '\0'))
            << program;
    }
    std::filesystem::remove(folder / "arguments");
    EXPECT_GE(launchProgram("pbrush.exe", file, ShowCommand::Show), 32);
    EXPECT_EQ(received(), "xdg-open " + file + "\n");

    folder.write("config/mimeapps.list", "[Default Applications]\n");
    std::filesystem::remove(folder / "arguments");
    EXPECT_EQ(programTried("notepad.exe"), "xdg-open");
    EXPECT_GE(launchProgram("notepad.exe", file, ShowCommand::Show), 32);
    EXPECT_EQ(received(), "xdg-open " + file + "\n");
}

} // namespace
} // namespace kuvix::win::testing
