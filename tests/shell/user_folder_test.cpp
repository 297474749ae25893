// The user's folder of the menu entries, and the folder or files given to the player and
// the saver.
#include "shell/show_operands.h"
#include "shell/user_folder.h"
#include "tests/support/program_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kuvix {
namespace {

namespace fs = std::filesystem;

// The first argument stands for XDG_DATA_HOME and wins only when it is absolute; otherwise
// .local/share under the home is taken. With neither usable there is no folder at all.
TEST(UserFolder, isTheDataHomesKuvixFolder)
{
    EXPECT_EQ(userFolderPath("/home/anna/data", "/home/anna"), "/home/anna/data/kuvix");
    EXPECT_EQ(userFolderPath(nullptr, "/home/anna"), "/home/anna/.local/share/kuvix");
    EXPECT_EQ(userFolderPath("relative/data", "/home/anna"), "/home/anna/.local/share/kuvix")
        << "a relative XDG_DATA_HOME is ignored";
    EXPECT_EQ(userFolderPath("", ""), std::nullopt);
}

// enterUserFolder gives nothing on success and a message on failure. On success it also changes
// the current folder of the whole process, which the scratch folder puts back at the end.
TEST(UserFolder, isMadeWithTheDemoObjectsOnlyTheFirstTime)
{
    testing::ProgramFolder scratch("user-folder");
    const fs::path demo = scratch.path() / "share/kuvix/demo";
    fs::create_directories(demo);
    testing::writeFile(demo / "HAUS.3DL", "BEGINOBJECT,Haus\r\nENDOBJECT\r\n");
    testing::writeFile(demo / "notes.txt", "not an object");
    const fs::path folder = scratch.path() / "data/kuvix";
    // The first candidate does not exist and must be passed over for the second.
    const std::vector<std::string> candidates{(scratch.path() / "nowhere").string(), demo.string()};

    ASSERT_EQ(enterUserFolder(folder.string(), candidates), std::nullopt);
    EXPECT_EQ(fs::current_path(), folder);
    EXPECT_EQ(testing::readFile(folder / "HAUS.3DL"), "BEGINOBJECT,Haus\r\nENDOBJECT\r\n");
    EXPECT_FALSE(fs::exists(folder / "notes.txt"));

    // A demo object the user deleted does not come back.
    fs::remove(folder / "HAUS.3DL");
    // Leaves the folder again, so that the second call starts from outside as a new run of the
    // program would.
    fs::current_path(scratch.path());
    ASSERT_EQ(enterUserFolder(folder.string(), candidates), std::nullopt);
    EXPECT_FALSE(fs::exists(folder / "HAUS.3DL"));

    // A file in the folder's place cannot be worked in: said, and the current folder kept.
    fs::current_path(scratch.path());
    // A plain file cannot have a folder beneath it, so "blocked/kuvix" cannot be made, whatever
    // the user's rights.
    testing::writeFile(scratch.path() / "blocked", "");
    const auto failure = enterUserFolder((scratch.path() / "blocked/kuvix").string(), candidates);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("blocked/kuvix"), std::string::npos) << *failure;
    EXPECT_EQ(fs::current_path(), scratch.path());
}

TEST(ShowOperands, aFolderAloneOrFiles)
{
    testing::ProgramFolder scratch("show-operands");
    // The operands below are relative and find this folder because the scratch folder is the
    // current one.
    fs::create_directories(scratch.path() / "objekte");
    struct Case {
        std::vector<std::string> operands;
        std::string folder;
        std::vector<std::string> files;
        bool wrong;
    };
    // Whatever is not an existing folder counts as a file, even "weg.3DL", which is not on disk. A
    // folder is given back with exactly one slash at its end. Beside a file it is wrong: the file
    // stays listed, the folder is left out.
    const Case cases[] = {
        {{}, "", {}, false},
        {{"objekte"}, "objekte/", {}, false},
        {{"objekte/"}, "objekte/", {}, false},
        {{"a.3DL", "b.3DL"}, "", {"a.3DL", "b.3DL"}, false},
        {{"weg.3DL"}, "", {"weg.3DL"}, false},
        {{"a.3DL", "objekte"}, "", {"a.3DL"}, true},
    };
    for (const Case& c : cases) {
        const ShowOperands show = showOperands(c.operands);
        const std::string shown = c.operands.empty() ? "(none)" : c.operands.front() + "...";
        EXPECT_EQ(show.folder, c.folder) << shown;
        EXPECT_EQ(show.files, c.files) << shown;
        EXPECT_EQ(show.wrong, c.wrong) << shown;
    }
}

} // namespace
} // namespace kuvix
