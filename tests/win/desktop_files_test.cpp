/*
 * Checks how the Windows folder is found from environment variables and how win.ini is read and
 * edited inside it. The variables are pointed at temporary folders before the first lookup, so the
 * tests leave the user's own settings alone. The WinIni fixture sets up one such folder for its
 * tests. They put a file there or let the profile functions create it, then compare the whole text
 * afterwards, because a lost comment, line end or section would not show in a read of one value.
 */
#include "temp_folder.h"

#include "platform/win/folders.h"
#include "platform/win/profile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace kuvix::win::testing {
namespace {

TEST(Folders, theWindowsFolderComesFromTheEnvironmentAndIsCreated)
{
    TempFolder home("home");
    ScopedEnvironment homeVariable("HOME", home.path().string());
    {
        // The slash at the end must be gone from the answer, or the comparison with the plain path
        // below would fail.
        ScopedEnvironment chosen("KUVIX_WINDOWS_DIR", home / "windows/");
        EXPECT_EQ(windowsDirectory(), home / "windows");
        EXPECT_EQ(systemDirectory(), home / "windows/system");
        EXPECT_TRUE(std::filesystem::is_directory(home / "windows/system"));
    }
    // With the variable unset the lookup falls through to XDG_CONFIG_HOME, and from there to
    // .config under HOME.
    ScopedEnvironment unset("KUVIX_WINDOWS_DIR", std::nullopt);
    {
        ScopedEnvironment config("XDG_CONFIG_HOME", home / "config");
        EXPECT_EQ(windowsDirectory(), home / "config/kuvix");
    }
    ScopedEnvironment relative("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(windowsDirectory(), home / ".config/kuvix") << "a relative XDG_CONFIG_HOME is ignored";
    EXPECT_TRUE(std::filesystem::is_directory(home / ".config/kuvix"));
}

class WinIni : public ::testing::Test {
protected:
    TempFolder windows{"windows"};
    // Must stay declared after the folder: its initialiser reads windows.path(), and members are
    // destroyed in reverse order, so the variable goes before the folder it names.
    ScopedEnvironment windowsVariable{"KUVIX_WINDOWS_DIR", windows.path().string()};
};

TEST_F(WinIni, aWrittenValueIsReadBackAndAMissingOneGivesTheDefault)
{
    EXPECT_EQ(getProfileString("Kuvix!-Show", "DEMOSTRING", "C:\\WINDOWS\\"), "C:\\WINDOWS\\");
    ASSERT_TRUE(writeProfileString("Kuvix!-Show", "DEMOSTRING", "/home/demo/3d"));
    EXPECT_EQ(winIniPath(), windows / "win.ini");
    EXPECT_EQ(getProfileString("Kuvix!-Show", "DEMOSTRING", "C:\\WINDOWS\\"), "/home/demo/3d");
    EXPECT_EQ(getProfileString("kuvix!-show", "demostring", ""), "/home/demo/3d") << "names ignore case";
    EXPECT_EQ(getProfileString("Kuvix!-Show", "OTHER", "default"), "default");
    EXPECT_EQ(getProfileString("Other", "DEMOSTRING", "default"), "default");
    // The second write must replace the line. The exact file text below would show a second
    // DEMOSTRING or a repeated section header.
    ASSERT_TRUE(writeProfileString("Kuvix!-Show", "DEMOSTRING", "/srv/3d/"));
    EXPECT_EQ(readFile(winIniPath()), "[Kuvix!-Show]\nDEMOSTRING=/srv/3d/\n");
}

// Deleting a key takes its line only, or its section when nothing else is left there.
TEST_F(WinIni, deletingAKeyKeepsEverythingElse)
{
    struct Case {
        const char* before;
        const char* after;
    };
    // In the first case Other=2 keeps the section alive and the key matches despite its small
    // letters. In the second the key was the last entry, so the header and one blank line go with
    // it. The third has no such section and stays as it is.
    const Case cases[] = {
        {"[a]\r\nx=1\r\n[Kuvix!-Show]\r\nOther=2\r\ndemostring=/d/\r\n[b]\r\ny=3\r\n",
         "[a]\r\nx=1\r\n[Kuvix!-Show]\r\nOther=2\r\n[b]\r\ny=3\r\n"},
        {"[a]\nx=1\n\n[Kuvix!-Show]\nDEMOSTRING=/d/\n\n[b]\ny=3\n", "[a]\nx=1\n\n[b]\ny=3\n"},
        {"[a]\nx=1\n", "[a]\nx=1\n"},
    };
    for (const Case& c : cases) {
        windows.write("win.ini", c.before);
        EXPECT_TRUE(deleteProfileString("Kuvix!-Show", "DEMOSTRING")) << c.before;
        EXPECT_EQ(readFile(winIniPath()), c.after) << c.before;
    }
    std::filesystem::remove(winIniPath());
    EXPECT_TRUE(deleteProfileString("Kuvix!-Show", "DEMOSTRING")) << "no file, nothing to delete";
    EXPECT_FALSE(std::filesystem::exists(winIniPath()));
}

// win.ini is shared with everything else on the desktop: a write changes one line only.
TEST_F(WinIni, writingKeepsTheOtherSectionsCommentsAndLineEnds)
{
    windows.write("win.ini", "; desktop settings\r\n[windows]\r\nload=\r\n\r\n[Kuvix!-Show]\r\nOther = \"quoted value\" \r\n"
                             "\r\n[fonts]\r\nArial=arial.ttf\r\n");
    EXPECT_EQ(getProfileString("Kuvix!-Show", "other", ""), "quoted value");
    // The section is found despite its capitals and its header keeps the old spelling. The new key
    // goes right after Other, before the blank line that separates [fonts].
    ASSERT_TRUE(writeProfileString("KUVIX!-SHOW", "DEMOSTRING", "/a"));
    // A line break inside a value would start a new line in the file, so it is written as a space.
    ASSERT_TRUE(writeProfileString("New", "key", "line one\nline two"));
    EXPECT_EQ(readFile(winIniPath()), "; desktop settings\r\n[windows]\r\nload=\r\n\r\n[Kuvix!-Show]\r\n"
                                      "Other = \"quoted value\" \r\nDEMOSTRING=/a\r\n\r\n[fonts]\r\nArial=arial.ttf\r\n"
                                      "\r\n[New]\r\nkey=line one line two\r\n");
    EXPECT_EQ(getProfileString("fonts", "Arial", ""), "arial.ttf");
}

TEST_F(WinIni, aFileThatCannotBeWrittenIsReported)
{
    // A plain file stands where a folder is needed, so the path below it cannot be opened.
    const std::string blocked = windows.write("not-a-folder", "");
    EXPECT_FALSE(writePrivateProfileString(blocked + "/win.ini", "Kuvix!-Show", "DEMOSTRING", "/a"));
}

// win.ini is written all or nothing, as every file of the suite: through a link to the file
// it names, keeping its permissions, never over a file the user protected or one that
// cannot be read (which would lose its other sections).
TEST_F(WinIni, aWriteGoesThroughLinksAndKeepsWhatItMayNotReplace)
{
    namespace fs = std::filesystem;
    const TempFolder elsewhere{"dotfiles"};
    const std::string real = elsewhere.write("win.ini", "[fonts]\nArial=arial.ttf\n");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(real, windows / "win.ini");
    ASSERT_TRUE(writeProfileString("Kuvix!-Show", "DEMOSTRING", "/a"));
    EXPECT_TRUE(fs::is_symlink(windows / "win.ini"));
    EXPECT_EQ(readFile(real), "[fonts]\nArial=arial.ttf\n\n[Kuvix!-Show]\nDEMOSTRING=/a\n");
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    // Replacing a file by renaming needs write permission on its folder alone, so the file's own
    // read-only mode has to be respected separately.
    fs::permissions(real, fs::perms::owner_read);
    EXPECT_FALSE(writeProfileString("Kuvix!-Show", "DEMOSTRING", "/b"));
    EXPECT_EQ(getProfileString("Kuvix!-Show", "DEMOSTRING", ""), "/a");

    const std::string fifo = windows / "fifo.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    alarm(20); // a reader that waits for a writer fails the test instead of hanging it
    EXPECT_EQ(getPrivateProfileString(fifo, "Kuvix!-Show", "DEMOSTRING", "none"), "none");
    EXPECT_FALSE(writePrivateProfileString(fifo, "Kuvix!-Show", "DEMOSTRING", "/a"));
    // Without this the pending alarm would end the process during a later test.
    alarm(0);
    EXPECT_TRUE(fs::is_fifo(fifo));
}

} // namespace
} // namespace kuvix::win::testing
