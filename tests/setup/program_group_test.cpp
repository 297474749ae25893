/*
 * Checks how the program group script pm_ini.inf is turned into commands and how those commands
 * become a desktop menu. The first test passes plain text to transformGroupCommands; the fixture
 * tests write a script into the distribution folder, call createProgramGroup and look at the entry
 * written or the error shown. The language and the folders come from the SetupState that the
 * fixture fills before the test body runs.
 */
#include "setup_fixture.h"

#include "setup/program_group.h"
#include "setup/setup_steps.h"

namespace kuvix::setup::testing {
namespace {

// A "@#" marker with the other language's number drops everything from itself to the line end,
// even in mid-line: "[A(x@#2:rest)]" leaves "[A(x" in English. With the matching number only the
// marker and the blank behind it go. Line ends vanish, so the commands come out as one string.
TEST(GroupCommands, markersBecomeTheFolderTheLanguageAndBlanks)
{
    struct Case {
        std::string script;
        SetupLanguage language;
        std::string commands;
    };
    for (const Case& sample : {
             Case{"[AddItem(@@kuvplay)]", SetupLanguage::English, "[AddItem(/i/kuvplay)]"},
             Case{"[A(@@)]\r\n[B(@@x)]\r\n", SetupLanguage::English, "[A(/i/)][B(/i/x)]"},
             Case{"@#1 [A(one)]\r\n@#2 [B(two)]\r\n[C]", SetupLanguage::English, "[A(one)][C]"},
             Case{"@#1 [A(one)]\r\n@#2 [B(two)]\r\n[C]", SetupLanguage::German, "[B(two)][C]"},
             Case{"[A]\r\n@#2 [B(two)]", SetupLanguage::English, "[A]"},
             Case{"[A]\r\n@#1 [B(one)]", SetupLanguage::English, "[A][B(one)]"},
             Case{"[A(x@#2:rest)]\n[B]", SetupLanguage::English, "[A(x[B]"},
             Case{"[A(@#x)]", SetupLanguage::English, "[A(@#x)]"},
             // The folder comes first: "@@" inside "@/@@@" is taken before any "@/@".
             Case{"[AddItem(notepad.exe@/@@@setup.txt)]", SetupLanguage::English, "[AddItem(notepad.exe@//i/@setup.txt)]"},
             Case{"[AddItem(kuvsaver@/@/c)]", SetupLanguage::English, "[AddItem(kuvsaver /c)]"},
             Case{"[A]\n\n\r\n[B]\r\n", SetupLanguage::English, "[A][B]"},
         }) {
        EXPECT_EQ(transformGroupCommands(sample.script, "/i/", sample.language), sample.commands) << sample.script;
    }
}

class ProgramGroupTest : public SetupTest {
protected:
    // createProgramGroup is called here without the steps before it, so their results are set by
    // hand. The install folder ends in "/" because "@@" is replaced as it stands, with the file
    // name right behind it.
    ProgramGroupTest()
    {
        state.setupLanguage = SetupLanguage::English;
        state.sourceFolder = dist("");
        state.installFolder = home("3d_2.0/");
        openWindow();
    }
};

TEST_F(ProgramGroupTest, theGroupOfTheScriptBecomesAMenu)
{
    // "Kuvix! 2.0" names the folder Kuvix-2.0 and the item Kuvix! the file Kuvix.desktop, while
    // Name keeps the "!".
    writeDist("pm_ini.inf", "[CreateGroup(Kuvix! 2.0)]\r\n[AddItem(\"@@Kuvix!20.exe\",Kuvix!,\"@@kuvix.svg\",0,,,\"@@\")]\r\n");
    createProgramGroup(desktop, state);
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_FALSE(state.endRequested);
    EXPECT_EQ(readFile(root / "xdg-data/applications/Kuvix-2.0/Kuvix.desktop"),
              "[Desktop Entry]\nType=Application\nName=Kuvix!\nExec=\"" + home("3d_2.0/Kuvix!20.exe") +
                  "\"\nTerminal=false\nIcon=" + home("3d_2.0/kuvix.svg") + "\nPath=" + home("3d_2.0/") + "\n");
}

TEST_F(ProgramGroupTest, eachFailureIsSaidAndAsksForTheEnd)
{
    struct Case {
        const char* what;
        std::optional<std::string> script; // none: no pm_ini.inf
        bool serverAnswers;
        std::string message;
    };
    const std::vector<Case> cases{
        {"no server", std::string("[CreateGroup(G)]"), false, "Error: PROGMAN.EXE not found. Cannot create program-group."},
        {"no script", std::nullopt, true,
         "Error: Installation file\n" + dist("pm_ini.inf") + "\nnot found. Cannot create Progman-Group."},
        // The server refuses what it cannot carry out; the refusal is not passed over.
        {"a refused request", std::string("[CreateGroup(G)]\r\n[Reboot()]"), true, "Error: Cannot create program-group."},
        {"a malformed request", std::string("[CreateGroup(G)"), true, "Error: Cannot create program-group."},
    };
    for (const Case& sample : cases) {
        SCOPED_TRACE(sample.what);
        // Removes the script of the case before, which "no script" would otherwise find.
        fs::remove(dist("pm_ini.inf"));
        if (sample.script) {
            writeDist("pm_ini.inf", *sample.script);
        }
        // Without a writable menu folder nobody answers as PROGMAN.
        const std::string blocked = root.write("not-a-folder", "");
        ScopedEnvironment data("XDG_DATA_HOME", sample.serverAnswers ? root / "xdg-data" : blocked);
        win::ScriptedUi script;
        script.answerMessageBox(Answer::Ok);
        SetupDesktop caseDesktop = answeredBy(script);
        // A copy, so that endRequested set by one case cannot satisfy the check of the next.
        SetupState caseState = state;
        createProgramGroup(caseDesktop, caseState);
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].title + ": " + script.shown()[0].text, sample.message);
        EXPECT_TRUE(caseState.endRequested);
    }
}

} // namespace
} // namespace kuvix::setup::testing
