/*
 * Checks that paths, listings, patterns and attributes are looked up without regard to case. The
 * fixture fills a temporary folder with mixed-case files, a hidden name and a directory that ends
 * in .3dl like the files. Its tests ask with other spellings and compare the answer with the
 * spelling on disk. Pattern matching is tested separately on plain strings, and GoogleTest builds
 * the fixture anew for each test.
 */
#include "temp_folder.h"

#include "win/file_attributes.h"
#include "win/file_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kuvix::win::testing {
namespace {

// A folder as an installation leaves it: names in whatever case the files arrived in.
class FileLookup : public ::testing::Test {
protected:
    FileLookup()
    {
        folder.write("demo.3dl", "BEGIN\r\n");
        folder.write("TISCH.3DL", "BEGIN\r\n");
        folder.write("stuhl.3Dl", "BEGIN\r\n");
        folder.write(".hidden.3dl", "BEGIN\r\n");
        folder.write("notes.txt", "text");
        folder.write("Help/Kuvix!E.hlp", "<html></html>");
        // A directory that fits *.3DL by name, so a listing that went by the name alone would
        // return it.
        std::filesystem::create_directories(folder.path() / "folder.3dl");
    }
    TempFolder folder{"lookup"};
};

TEST_F(FileLookup, aMissingNameFindsTheFileWhoseNameDiffersOnlyInCase)
{
    struct Case {
        std::string asked;
        std::optional<std::string> found;
    };
    // Directory parts are matched like the file name: help/kuvix!e.HLP must come back as
    // Help/Kuvix!E.hlp, both parts in their disk spelling. HELP/Kuvix!d.hlp finds its directory
    // but no file in it, so the answer is empty rather than a half-corrected path.
    for (const Case& sample : {Case{"DEMO.3DL", "demo.3dl"}, Case{"demo.3dl", "demo.3dl"},
                               Case{"help/kuvix!e.HLP", "Help/Kuvix!E.hlp"}, Case{"Kuvix!d.hlp", std::nullopt},
                               Case{"HELP/Kuvix!d.hlp", std::nullopt}, Case{"tisch.3dl", "TISCH.3DL"}}) {
        const std::optional<std::string> found = findExisting(folder / sample.asked);
        if (sample.found) {
            EXPECT_EQ(found, folder / *sample.found) << sample.asked;
        } else {
            EXPECT_EQ(found, std::nullopt) << sample.asked;
        }
    }
    // Where findExisting gives nullopt, resolveName hands back the path as asked, so a caller can
    // go on to create the file.
    EXPECT_EQ(resolveName(folder / "NEW.3DL"), folder / "NEW.3DL") << "a file to create keeps its name";
    EXPECT_TRUE(fileExists(folder / "NOTES.TXT"));
}

TEST_F(FileLookup, aListingMatchesItsPatternWithoutRegardToCase)
{
    // The expected order is by character code, capitals first: T comes before d, though d comes
    // first in the alphabet.
    EXPECT_EQ(findFiles(folder / "*.3DL"), (std::vector<std::string>{"TISCH.3DL", "demo.3dl", "stuhl.3Dl"}))
        << "hidden files and folders are not listed";
    EXPECT_EQ(findFiles(folder / "ST*.3dl"), (std::vector<std::string>{"stuhl.3Dl"}));
    // The limit cuts the sorted list: of three matches the first two stay and stuhl.3Dl drops out.
    EXPECT_EQ(findFiles(folder / "*.3DL", 2), (std::vector<std::string>{"TISCH.3DL", "demo.3dl"}));
    // Results are bare file names; the directory given with the pattern is not repeated in them.
    EXPECT_EQ(findFiles(folder / "HELP/*.HLP"), (std::vector<std::string>{"Kuvix!E.hlp"}));
    EXPECT_TRUE(findFiles(folder / "missing/*.3DL").empty());
}

TEST(FilePatterns, matchLikeTheOldDesktop)
{
    struct Case {
        std::string_view name;
        std::string_view pattern;
        bool matches;
    };
    // *.* matches README although it has no dot, yet *.3DL still needs its dot, so x3dl fails. A
    // pattern must cover the whole name, which rules out demo.3dl.bak, and ? stands for exactly
    // one character. The Fläche case fails if only ASCII letters are folded.
    for (const Case& sample : {Case{"DEMO.3DL", "*.3DL", true}, Case{"demo.3dl", "*.3DL", true},
                               Case{"demo.3dl.bak", "*.3DL", false}, Case{"README", "*.*", true},
                               Case{"a.b", "*.*", true}, Case{"Fläche.3DL", "FLÄCHE.3dl", true},
                               Case{"ab.3dl", "?.3DL", false}, Case{"a.3dl", "?.3DL", true},
                               Case{"x3dl", "*.3DL", false}}) {
        EXPECT_EQ(matchesPattern(sample.name, sample.pattern), sample.matches)
            << sample.name << " against " << sample.pattern;
    }
}

TEST_F(FileLookup, attributesTellFoldersFromFilesAndHiddenNames)
{
    EXPECT_EQ(fileAttributes(folder.path().string()), attribute::directory);
    // The file on disk is notes.txt, so attributes go through the same case-blind lookup.
    EXPECT_EQ(fileAttributes(folder / "NOTES.TXT"), attribute::archive);
    EXPECT_EQ(fileAttributes(folder / ".hidden.3dl"), attribute::archive | attribute::hidden);
    EXPECT_EQ(fileAttributes(folder / "missing"), std::nullopt);
    if (::geteuid() != 0) { // the superuser may write everywhere
        std::filesystem::create_directories(folder.path() / "locked");
        // Read and execute without write is what must show up as readOnly.
        std::filesystem::permissions(folder.path() / "locked", std::filesystem::perms::owner_read |
                                                                  std::filesystem::perms::owner_exec);
        EXPECT_EQ(fileAttributes(folder / "locked"), attribute::directory | attribute::readOnly);
        std::filesystem::permissions(folder.path() / "locked", std::filesystem::perms::owner_all);
    }
}

} // namespace
} // namespace kuvix::win::testing
