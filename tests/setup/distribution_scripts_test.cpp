#include "setup_fixture.h"

#include "setup/setup_steps.h"

namespace kuvix::setup::testing {
namespace {

const fs::path sourceRoot = fs::path(KUVIX_TEST_DATA).parent_path().parent_path();

// The suite's own scripts, over a distribution folder of stand-ins for the programs: every
// file they name is there, the program group holds the suite's five items, and the main
// program is started as the installed Kuvix!20.exe.
class DistributionScripts : public SetupTest {
protected:
    DistributionScripts()
    {
        for (const char* name : {"install.inf", "pm_ini.inf", "setup.txt"}) {
            fs::copy_file(sourceRoot / "data/setup" / name, dist(name));
        }
        for (const auto& help : fs::directory_iterator(sourceRoot / "data/help")) {
            fs::copy_file(help.path(), dist(help.path().filename().string()));
        }
        fs::copy_file(sourceRoot / "data/kuvix.svg", dist("kuvix.svg"));
        makeProgram("dist/kuvix", "printf '%s\\n' \"$PWD\" > \"$0.ran.part\"; mv \"$0.ran.part\" \"$0.ran\"\n");
        makeProgram("dist/kuvplay", "");
        makeProgram("dist/kuvsaver", "");
    }
};

TEST_F(DistributionScripts, installEveryFileTheyNameAndTheSuitesGroup)
{
    ui.answerInputBox("~/Kuvix 2.0")
        .answerMessageBox(Answer::Yes)
        .answerMessageBox(Answer::Yes)
        .answerMessageBox(Answer::Ok);
    runSetup(desktop, state);
    EXPECT_EQ(dialogs(), (std::vector<std::string>{"Select path for Kuvix! 2.0: Please enter/edit correct pathname:",
                                                   "Information: Path doesn't exist. Create it?",
                                                   "Starting Kuvix! 2.0: Do you want to start \"Kuvix! 2.0\" right now?",
                                                   "Kuvix! 2.0: Setup ready."}));
    const std::string folder = home("Kuvix 2.0/");
    for (const char* name : {"Kuvix!20.exe", "kuvplay", "kuvsaver", "Kuvix!e.hlp", "Kuvix!d.hlp", "infoengl.txt",
                             "infodeut.txt", "kuvix.svg", "setup.txt"}) {
        EXPECT_TRUE(fs::is_regular_file(folder + name)) << name;
    }
    EXPECT_EQ(ranWith(folder + "Kuvix!20.exe"), home("Kuvix 2.0") + "\n");

    const fs::path group = root.path() / "xdg-data/applications/Kuvix-2.0";
    struct Item {
        const char* file;
        std::string exec;
    };
    const std::string editor = root / "bin/editor";
    for (const Item& item : {Item{"Kuvix.desktop", "\"" + folder + "Kuvix!20.exe\""},
                             Item{"Kuvplay.desktop", "\"" + folder + "kuvplay\""},
                             Item{"Kuvix-Show.desktop", "\"" + folder + "kuvsaver\" \"/s\""},
                             Item{"Kuvix-Show-Setup.desktop", "\"" + folder + "kuvsaver\" \"/c\""},
                             Item{"Read-me.desktop", "\"" + editor + "\" \"" + folder + "setup.txt\""}}) {
        const std::string entry = readFile((group / item.file).string());
        EXPECT_NE(entry.find("\nExec=" + item.exec + "\n"), std::string::npos) << item.file << "\n" << entry;
        EXPECT_NE(entry.find("\nPath=" + folder + "\n"), std::string::npos) << item.file << "\n" << entry;
    }
    std::size_t items = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(group)) {
        ++items;
    }
    EXPECT_EQ(items, 5u) << "the German items are left out";
}

} // namespace
} // namespace kuvix::setup::testing
