// Every desktop entry the suite installs passes the desktop's validator: the entries that
// `cmake --install` puts into the application menu, and those that setup's group script has
// the group server write, for each language and for an installation folder whose name
// needs quoting in an Exec line.
#include "setup_fixture.h"

#include "setup/program_group.h"
#include "tests/support/run_program.h"

#include <fstream>
#include <sstream>

namespace kuvix::setup::testing {
namespace {

// What desktop-file-validate says is wrong with an entry: its errors and warnings, each
// with the entry's text for the failure message. Its hints are advice, not faults.
std::string validatorComplaints(const fs::path& entry)
{
    const auto validator = kuvix::test::findProgram({"desktop-file-validate"});
    if (!validator)
        return "desktop-file-validate is missing (package desktop-file-utils; scripts/install-deps.sh installs it)";
    const kuvix::test::ProgramResult result = kuvix::test::runProgram(validator->string(), {entry.string()});
    std::istringstream lines(result.out + result.err);
    std::string complaints;
    for (std::string line; std::getline(lines, line);)
        if (line.find(": error: ") != std::string::npos || line.find(": warning: ") != std::string::npos)
            complaints += line + "\n";
    if (complaints.empty() && result.exitCode != 0)
        complaints = "the validator ended with " + std::to_string(result.exitCode) + "\n";
    return complaints.empty() ? std::string() : complaints + "in\n" + readFile(entry);
}

TEST(DesktopEntries, theInstalledEntriesPassTheValidator)
{
    for (const fs::path& entry : {fs::path(KUVIX_SOURCE_DATA) / "kuvix.desktop", fs::path(KUVIX_SOURCE_DATA) / "kuvplay.desktop"}) {
        ASSERT_TRUE(fs::exists(entry)) << entry;
        EXPECT_EQ(validatorComplaints(entry), "") << entry;
    }
}

class GroupEntries : public SetupTest {};

TEST_F(GroupEntries, everyEntryOfTheGroupScriptPassesTheValidator)
{
    std::ifstream file(fs::path(KUVIX_SOURCE_DATA) / "setup" / "pm_ini.inf", std::ios::binary);
    ASSERT_TRUE(file);
    const std::string script(std::istreambuf_iterator<char>(file), {});
    writeDist("pm_ini.inf", script);

    struct Case {
        SetupLanguage language;
        std::string folder; // the installation folder below the home folder
    };
    state.sourceFolder = dist("");
    openWindow();
    for (const Case& sample : {Case{SetupLanguage::English, "3d_2.0/"}, Case{SetupLanguage::German, "3d_2.0/"},
                               Case{SetupLanguage::English, "Meine \"3-D\" $Objekte\\ & mehr/"}}) {
        SCOPED_TRACE(sample.folder);
        fs::remove_all(root / "xdg-data");
        SetupState caseState = state;
        caseState.setupLanguage = sample.language;
        caseState.installFolder = home(sample.folder);
        createProgramGroup(desktop, caseState);
        EXPECT_TRUE(ui.shown().empty()) << dialogs().front();

        int items = 0;
        int directories = 0;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / "xdg-data")) {
            const fs::path extension = entry.path().extension();
            if (extension == ".desktop" || extension == ".directory") {
                ++(extension == ".desktop" ? items : directories);
                EXPECT_EQ(validatorComplaints(entry.path()), "") << entry.path();
            }
        }
        // The group's directory entry and an entry for each item of the script's language.
        const std::string commands = transformGroupCommands(script, caseState.installFolder, sample.language);
        int scriptItems = 0;
        for (std::size_t at = commands.find("[AddItem("); at != std::string::npos;
             at = commands.find("[AddItem(", at + 1))
            ++scriptItems;
        EXPECT_EQ(directories, 1);
        EXPECT_EQ(items, scriptItems);
        EXPECT_GT(scriptItems, 0);
    }
}

} // namespace
} // namespace kuvix::setup::testing
