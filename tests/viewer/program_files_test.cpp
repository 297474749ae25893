/*
 * Checks how the program's folder is found and how files in it are looked up. The fixture builds a
 * small tree that stands for the Windows folder, the current folder, an installation and a build;
 * the tests put marker and help files into it and call findProgramDir through find(). The tree is
 * removed after each test.
 */
#include "viewer/program_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kuvix::viewer {
namespace {

namespace fs = std::filesystem;

class ProgramDir : public ::testing::Test {
protected:
    ProgramDir()
    {
        // mkdtemp replaces the X characters in place with the name it has made, so it needs a
        // writable string and not a literal.
        std::string pattern = (fs::temp_directory_path() / "kuvix-dir-XXXXXX").string();
        root = fs::path(::mkdtemp(pattern.data()));
        for (const char* sub : {"windows", "current", "install/bin", "install/share/kuvix", "build"})
            fs::create_directories(root / sub);
    }
    ~ProgramDir() override
    {
        // With an error code the removal reports failure without throwing, and an exception
        // leaving a destructor would end the whole test program.
        std::error_code error;
        fs::remove_all(root, error);
    }
    static void touch(const fs::path& path, const std::string& content = "x")
    {
        std::ofstream(path, std::ios::binary) << content;
    }
    // The result ends in a slash, the form in which findProgramDir is expected to return a folder.
    std::string dir(const char* sub) const { return (root / sub).string() + "/"; }
    std::string find(const char* executableDir) const
    {
        return findProgramDir(dir("windows"), (root / "current").string(), (root / executableDir).string());
    }
    fs::path root;
};

TEST_F(ProgramDir, theMarkerNamesTheFolderInItsFirstField)
{
    // The marker must win although the current folder holds a help file as well. Its first field
    // ends at the comma.
    touch(root / "windows" / "Kuvix!20.inf", "/opt/kuvix/,Kuvix! 2.0\r\nsecond line\r\n");
    touch(root / "current" / "Kuvix!e.hlp");
    EXPECT_EQ(find("build"), "/opt/kuvix/");
    // Without a comma the line end closes the field, and neither CR nor LF may become part of the
    // path.
    EXPECT_EQ(markerField("/opt/kuvix/\r\n"), "/opt/kuvix/");
    EXPECT_EQ(markerField(""), "");
}

// The files add up from step to step, so the order of the steps is part of the test. At the end
// both the build folder and the current folder hold one, and the current folder wins.
TEST_F(ProgramDir, withoutAMarkerTheFolderThatHoldsTheFilesIsTaken)
{
    // Nowhere: the current folder.
    EXPECT_EQ(find("install/bin"), dir("current"));
    // Beside an installed program.
    touch(root / "install" / "share" / "kuvix" / "infoengl.txt");
    EXPECT_EQ(find("install/bin"), dir("install/share/kuvix"));
    // Beside the program in a build.
    touch(root / "build" / "Kuvix!d.hlp");
    EXPECT_EQ(find("build"), dir("build"));
    // The current folder first, when it holds them.
    touch(root / "current" / "infodeut.txt");
    EXPECT_EQ(find("build"), dir("current"));
}

TEST_F(ProgramDir, filesAreFoundWithoutRegardToTheCaseOfTheirNames)
{
    touch(root / "current" / "KUVIX!E.HLP");
    Program program;
    program.paths.programDir = dir("current");
    const std::optional<std::string> found = findProgramFile(program.paths, "Kuvix!e.hlp");
    ASSERT_TRUE(found.has_value());
    // The result carries the name as it is on disk, not as it was asked for. On a file system that
    // tells case apart, the requested spelling would not open.
    EXPECT_EQ(fs::path(*found).filename(), "KUVIX!E.HLP");
    EXPECT_FALSE(findProgramFile(program.paths, "Kuvix!d.hlp").has_value());
}

} // namespace
} // namespace kuvix::viewer
