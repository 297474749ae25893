/*
 * Checks which folder plays the Windows directory and how win.ini inside it is read and edited.
 * KUVIX_WINDOWS_DIR wins, then an absolute XDG_CONFIG_HOME, then .config under HOME, so the tests
 * point these variables at temporary folders before they call anything. The win.ini tests compare
 * the file's whole text, which catches any change outside the written entry.
 */
#include "temp_folder.h"

#include "platform/win/folders.h"
#include "platform/win/profile.h"

#include <gtest/gtest.h>

namespace kuvix::win::testing {
namespace {

TEST(Folders, theWindowsFolderComesFromTheEnvironmentAndIsCreated)
{
    TempFolder home("home");
    // Keeps the last fallback, .config/kuvix under HOME, inside the temporary folder and away from
    // the user's own settings.
    ScopedEnvironment homeVariable("HOME", home.path().string());
    {
        // The trailing slash is dropped in the answer.
        ScopedEnvironment chosen("KUVIX_WINDOWS_DIR", home / "windows/");
        EXPECT_EQ(windowsDirectory(), home / "windows");
        EXPECT_EQ(systemDirectory(), home / "windows/system");
        EXPECT_TRUE(std::filesystem::is_directory(home / "windows/system"));
    }
    // Stays in force to the end of the test; a value inherited from the caller's environment would
    // win over XDG_CONFIG_HOME.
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
    ScopedEnvironment windowsVariable{"KUVIX_WINDOWS_DIR", windows.path().string()};
};

TEST_F(WinIni, aWrittenValueIsReadBackAndAMissingOneGivesTheDefault)
{
    // Read before any win.ini exists, which gives the default just as an unknown key or section
    // does. The second write further down replaces the value, so the file ends with one DEMOSTRING
    // line.
    EXPECT_EQ(getProfileString("Kuvix!-Show", "DEMOSTRING", "C:\\WINDOWS\\"), "C:\\WINDOWS\\");
    ASSERT_TRUE(writeProfileString("Kuvix!-Show", "DEMOSTRING", "/home/demo/3d"));
    EXPECT_EQ(winIniPath(), windows / "win.ini");
    EXPECT_EQ(getProfileString("Kuvix!-Show", "DEMOSTRING", "C:\\WINDOWS\\"), "/home/demo/3d");
    EXPECT_EQ(getProfileString("kuvix!-show", "demostring", ""), "/home/demo/3d") << "names ignore case";
    EXPECT_EQ(getProfileString("Kuvix!-Show", "OTHER", "default"), "default");
    EXPECT_EQ(getProfileString("Other", "DEMOSTRING", "default"), "default");
    ASSERT_TRUE(writeProfileString("Kuvix!-Show", "DEMOSTRING", "/srv/3d/"));
    EXPECT_EQ(readFile(winIniPath()), "[Kuvix!-Show]\nDEMOSTRING=/srv/3d/\n");
}

// win.ini is shared with everything else on the desktop: a write changes one line only.
TEST_F(WinIni, writingKeepsTheOtherSectionsCommentsAndLineEnds)
{
    // Reading strips the blanks and quotes around a value, but writing leaves that line as it was.
    // The new key goes after the last entry of its section, ahead of the blank line, and the
    // heading keeps its old spelling. A value must fit on one line, so its line break becomes a
    // space. Added lines take over the file's CRLF ends.
    windows.write("win.ini", "; desktop settings\r\n[windows]\r\nload=\r\n\r\n[Kuvix!-Show]\r\nOther = \"quoted value\" \r\n"
                             "\r\n[fonts]\r\nArial=arial.ttf\r\n");
    EXPECT_EQ(getProfileString("Kuvix!-Show", "other", ""), "quoted value");
    ASSERT_TRUE(writeProfileString("KUVIX!-SHOW", "DEMOSTRING", "/a"));
    ASSERT_TRUE(writeProfileString("New", "key", "line one\nline two"));
    EXPECT_EQ(readFile(winIniPath()), "; desktop settings\r\n[windows]\r\nload=\r\n\r\n[Kuvix!-Show]\r\n"
                                      "Other = \"quoted value\" \r\nDEMOSTRING=/a\r\n\r\n[fonts]\r\nArial=arial.ttf\r\n"
                                      "\r\n[New]\r\nkey=line one line two\r\n");
    EXPECT_EQ(getProfileString("fonts", "Arial", ""), "arial.ttf");
}

TEST_F(WinIni, aFileThatCannotBeWrittenIsReported)
{
    // Using a plain file as a folder makes the write fail even for the superuser, whom permission
    // bits would not stop.
    const std::string blocked = windows.write("not-a-folder", "");
    EXPECT_FALSE(writePrivateProfileString(blocked + "/win.ini", "Kuvix!-Show", "DEMOSTRING", "/a"));
}

} // namespace
} // namespace kuvix::win::testing
