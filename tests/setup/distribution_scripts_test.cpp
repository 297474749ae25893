#include "setup_fixture.h"

#include "win/profile.h"
#include "setup/setup_steps.h"

#include <algorithm>

namespace kuvix::setup::testing {
namespace {

const fs::path sourceRoot = fs::path(KUVIX_TEST_DATA).parent_path().parent_path();

// The suite's own scripts, over a distribution folder of stand-ins for the programs: every
// file they name is there, the program group holds the suite's six items, and the main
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
        makeProgram("dist/setup", "");
        writeDist("kuvix-mesh.so", "the mesh module");
    }

    // Installs with the suite's scripts into ~/Kuvix 2.0, declining the start.
    void install()
    {
        ui.answerInputBox("~/Kuvix 2.0").answerMessageBox(Answer::Yes).answerMessageBox(Answer::No).answerMessageBox(Answer::Ok);
        runSetup(desktop, state);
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
                             "infodeut.txt", "kuvix.svg", "setup.txt", "kuvix-mesh.so"}) {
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
                             Item{"Read-me.desktop", "\"" + editor + "\" \"" + folder + "setup.txt\""},
                             Item{"Uninstall.desktop", "\"" + folder + "setup\" \"--uninstall=english\""}}) {
        const std::string entry = readFile((group / item.file).string());
        EXPECT_NE(entry.find("\nExec=" + item.exec + "\n"), std::string::npos) << item.file << "\n" << entry;
        EXPECT_NE(entry.find("\nPath=" + folder + "\n"), std::string::npos) << item.file << "\n" << entry;
    }
    std::size_t items = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(group)) {
        ++items;
    }
    EXPECT_EQ(items, 6u) << "the German items are left out";
}

// The uninstall takes away what the installation wrote and nothing else: the files as
// setup left them, the saver's folder it entered, the group, the marker and the record; a
// file the user changed and one the user made stay, with the folder that holds them, and
// the closing message names what was kept. Declined, or without a record, it removes
// nothing.
TEST_F(DistributionScripts, theUninstallRemovesWhatSetupInstalledAndKeepsTheUsersFiles)
{
    install();
    const std::string folder = home("Kuvix 2.0/");
    const fs::path group = root.path() / "xdg-data/applications/Kuvix-2.0";
    ASSERT_TRUE(fs::exists(group / "Uninstall.desktop"));
    EXPECT_EQ(win::getProfileString("Kuvix!-Show", "DEMOSTRING", "none"), folder)
        << "the saver shows the installed objects";

    ui.answerMessageBox(Answer::No);
    uninstallSuite(desktop, state);
    EXPECT_TRUE(fs::exists(folder + "kuvplay")) << "declined";
    EXPECT_TRUE(fs::exists(group));

    root.write("home/Kuvix 2.0/3d_ini.dat", "the user's settings");
    root.write("home/Kuvix 2.0/infoengl.txt", "changed by the user");
    win::writeProfileString("Other", "key", "kept");
    ui.answerMessageBox(Answer::Yes).answerMessageBox(Answer::Ok);
    uninstallSuite(desktop, state);

    const std::vector<std::string> shown = dialogs();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[shown.size() - 2], "Uninstall: Remove Kuvix! 2.0 from\n" + folder +
                                           "?\nFiles you made or changed there are kept.");
    EXPECT_EQ(shown.back(), "Uninstall: Kuvix! 2.0 was removed.\n\nKept, as they were changed since the installation:\n" +
                                folder + "infoengl.txt\n\nThe folder " + folder +
                                " was kept: it holds files that setup did not install.");
    std::vector<std::string> left;
    for (const auto& file : fs::directory_iterator(folder))
        left.push_back(file.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"3d_ini.dat", "infoengl.txt"}));
    EXPECT_EQ(readFile(folder + "infoengl.txt"), "changed by the user");
    EXPECT_FALSE(fs::exists(group));
    EXPECT_FALSE(fs::exists(root.path() / "xdg-config/menus/applications-merged/Kuvix-2.0.menu"));
    EXPECT_FALSE(fs::exists(root.path() / "windows/Kuvix!20.inf"));
    EXPECT_FALSE(fs::exists(root.path() / "windows/Kuvix!20.lst"));
    EXPECT_EQ(win::getProfileString("Kuvix!-Show", "DEMOSTRING", "none"), "none");
    EXPECT_EQ(win::getProfileString("Other", "key", "none"), "kept");

    ui.answerMessageBox(Answer::Ok);
    uninstallSuite(desktop, state);
    EXPECT_EQ(dialogs().back(), "Uninstall: No installation of Kuvix! 2.0 was found.");
    EXPECT_TRUE(ui.scriptFinished());
}

// A folder the user chose for the saver before is theirs: setup leaves it, and so does the
// uninstall; with nothing of the user's left, the installation folder goes too.
TEST_F(DistributionScripts, aShowFolderTheUserChoseStaysAndAnEmptiedFolderGoes)
{
    win::writeProfileString("Kuvix!-Show", "DEMOSTRING", "/srv/objects/");
    install();
    EXPECT_EQ(win::getProfileString("Kuvix!-Show", "DEMOSTRING", "none"), "/srv/objects/");
    ui.answerMessageBox(Answer::Yes).answerMessageBox(Answer::Ok);
    uninstallSuite(desktop, state);
    EXPECT_EQ(dialogs().back(), "Uninstall: Kuvix! 2.0 was removed.");
    EXPECT_FALSE(fs::exists(home("Kuvix 2.0")));
    EXPECT_EQ(win::getProfileString("Kuvix!-Show", "DEMOSTRING", "none"), "/srv/objects/");
}

} // namespace
} // namespace kuvix::setup::testing
