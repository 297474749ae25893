/*
 * Holds whole DDE conversations with the Program Manager server and checks the desktop entries and
 * menus that come out of them. ProgramGroup::talk sends one command string and returns what the
 * client saw: the server, its acknowledgements and the end of the conversation. The XDG variables
 * point into temporary folders, so the results can be read back and the user's own menus stay
 * untouched. Atoms and the command parser are also tested by themselves.
 */
#include "temp_folder.h"
#include "win_fixture.h"

#include "platform/win/dde.h"
#include "platform/win/progman_server.h"

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace kuvix::win::testing {
namespace {

// Adding PROGMAN and then progman gives one atom with two references, and the first spelling is
// the one kept. The first delete therefore leaves the name readable, and the second makes atomName
// return an empty string.
TEST(Atoms, areSharedByNameWithoutRegardToCaseAndCounted)
{
    int argc = 1;
    char name[] = "atoms";
    char* argv[] = {name, nullptr};
    Application app(argc, argv);
    const Atom first = addAtom(app, "PROGMAN");
    EXPECT_EQ(addAtom(app, "progman"), first);
    EXPECT_NE(addAtom(app, "Other"), first);
    EXPECT_EQ(atomName(app, first), "PROGMAN");
    deleteAtom(app, first);
    EXPECT_EQ(atomName(app, first), "PROGMAN") << "one reference is left";
    deleteAtom(app, first);
    EXPECT_EQ(atomName(app, first), "");
}

// The installer's conversation: initiate to every top-level window, note the server that
// acknowledges, execute the commands from a shared block, terminate.
class ProgramGroup : public WindowTest {
protected:
    // When nobody answers the initiate, server stays null and acks stays empty, because talk then
    // skips the execute. The acknowledgement of the initiate itself is not in acks; it shows as
    // server being set.
    struct Conversation {
        DdeServer* server = nullptr;
        std::vector<bool> acks;
        bool terminated = false;
    };

    // Runs one complete conversation with a client window of its own. The procedure refers to the
    // local conversation, so the window is destroyed before the function returns.
    Conversation talk(const std::string& commands)
    {
        Conversation conversation;
        WindowSpec spec;
        spec.rect = {0, 0, 320, 120};
        spec.style = WindowStyle::Border | WindowStyle::Topmost;
        Window* client = createWindow(app, spec);
        setWindowProcedure(client, [&conversation](Message& message) {
            // The first acknowledgement is the answer to the initiate and is consumed here. Once
            // server is set, later ones are passed on and are counted by pump.
            if (message.kind == MessageKind::DdeAck && !conversation.server) {
                conversation.server = message.ddeServer; // the answer to the initiate
                return Disposition::Handled;
            }
            return Disposition::PassOn;
        });
        const Atom progman = addAtom(app, "PROGMAN");
        ddeInitiate(app, client, progman, progman);
        // There is no pump between the initiate and this check, so the server has to answer while
        // ddeInitiate is still running.
        if (conversation.server) {
            SharedBlock block = globalAllocShared(commands);
            ddePostExecute(app, client, conversation.server, block);
            // The execute is posted, not sent, so the block must stay allocated until the queue
            // has been drained.
            pump(conversation);
            globalFree(block);
            ddePostTerminate(app, client, conversation.server);
            pump(conversation);
        }
        deleteAtom(app, progman);
        destroyWindow(client);
        return conversation;
    }

    // Takes messages until the queue is empty and notes the two DDE kinds; the rest are dropped.
    // It is called once after the execute and once after the terminate, so it adds to the
    // conversation and does not reset it.
    void pump(Conversation& conversation)
    {
        Message message;
        while (peekMessage(app, message)) {
            if (message.kind == MessageKind::DdeAck) {
                conversation.acks.push_back(message.ddePositive);
            } else if (message.kind == MessageKind::DdeTerminate) {
                conversation.terminated = true;
            }
        }
    }

    std::string entry(const std::string& name) const { return readFile(dataHome / name); }

    // Each folder is declared before the variable that uses its path. Members are destroyed in
    // reverse order, so the variable's scope ends before its folder goes.
    TempFolder dataHome{"xdg-data"};
    ScopedEnvironment dataVariable{"XDG_DATA_HOME", dataHome.path().string()};
    TempFolder configHome{"xdg-config"};
    ScopedEnvironment configVariable{"XDG_CONFIG_HOME", configHome.path().string()};
    // An item whose command is notepad.exe is expected to get this program in its Exec line.
    ScopedEnvironment editor{"KUVIX_TEXT_EDITOR", "/bin/cat"};
};

TEST_F(ProgramGroup, createsTheGroupAsAMenuFolderWithItsTwoItems)
{
    const std::string program = dataHome.write("opt/kuvix 2.0/Kuvix!20", "#!/bin/sh\n");
    const Conversation conversation =
        talk("[CreateGroup(Kuvix! 2.0)][ShowGroup(Kuvix! 2.0,1)][AddItem(" + program + ",Kuvix! 2.0)]"
             "[AddItem(notepad.exe " + (dataHome / "opt/setup.txt") + ",Read me)]");

    ASSERT_NE(conversation.server, nullptr) << "Program Manager answers the initiate";
    // The four commands travel in one execute and get a single acknowledgement together.
    EXPECT_EQ(conversation.acks, std::vector<bool>{true});
    EXPECT_TRUE(conversation.terminated);
    // File names are derived from titles: in "Kuvix! 2.0" the exclamation mark and the blank
    // together become one hyphen, giving Kuvix-2.0, while Name keeps the title as it was sent.
    EXPECT_EQ(entry("desktop-directories/Kuvix-2.0.directory"), "[Desktop Entry]\nType=Directory\nName=Kuvix! 2.0\n");
    EXPECT_EQ(entry("applications/Kuvix-2.0/Kuvix-2.0.desktop"),
              "[Desktop Entry]\nType=Application\nName=Kuvix! 2.0\nExec=\"" + program +
                  "\"\nTerminal=false\n");
    EXPECT_EQ(entry("applications/Kuvix-2.0/Read-me.desktop"),
              "[Desktop Entry]\nType=Application\nName=Read me\nExec=\"/bin/cat\" \"" + (dataHome / "opt/setup.txt") +
                  "\"\nTerminal=false\n");
    // The menu that gathers the group's entries into one submenu, titled by its directory entry.
    EXPECT_EQ(readFile(configHome / "menus/applications-merged/Kuvix-2.0.menu"),
              "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
              " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
              "<Menu>\n  <Name>Applications</Name>\n  <Menu>\n    <Name>Kuvix! 2.0</Name>\n"
              "    <Directory>Kuvix-2.0.directory</Directory>\n    <Include>\n"
              "      <Filename>Kuvix-2.0-Kuvix-2.0.desktop</Filename>\n"
              "      <Filename>Kuvix-2.0-Read-me.desktop</Filename>\n"
              "    </Include>\n  </Menu>\n</Menu>\n");
}

// An item's command names a program in a folder with blanks, with an argument; its
// working folder becomes the entry's Path.
TEST_F(ProgramGroup, anItemKeepsItsProgramWhoseFolderHasBlanksAndItsWorkingFolder)
{
    // The quotes enclose the program and its argument together, so the blank before /c must be
    // told apart from those in the folder names; Exec then gets two quoted words. The working
    // folder is the seventh argument, after the command, the name, an empty one, 0 and two more
    // empty ones.
    const std::string program = dataHome.write("my programs/3d 2.0/kuvsaver", "#!/bin/sh\n");
    const Conversation conversation = talk("[CreateGroup(A & <B>)][AddItem(\"" + program + " /c\",Show setup,,0,,,\"" +
                                           (dataHome / "my programs/3d 2.0/") + "\")]");
    EXPECT_EQ(conversation.acks, std::vector<bool>{true});
    EXPECT_EQ(entry("applications/A-B/Show-setup.desktop"),
              "[Desktop Entry]\nType=Application\nName=Show setup\nExec=\"" + program + "\" \"/c\"\nTerminal=false\nPath=" +
                  (dataHome / "my programs/3d 2.0/") + "\n");
    const std::string menu = readFile(configHome / "menus/applications-merged/A-B.menu");
    // The menu file is XML, so the title is escaped there, while the folder name drops the special
    // characters and becomes A-B.
    EXPECT_NE(menu.find("<Name>A &amp; &lt;B&gt;</Name>"), std::string::npos) << menu;
    // A menu refers to an entry by its path below applications with the slash turned into a
    // hyphen: A-B/Show-setup.desktop becomes A-B-Show-setup.desktop.
    EXPECT_NE(menu.find("<Filename>A-B-Show-setup.desktop</Filename>"), std::string::npos) << menu;
}

// A program in a folder whose name holds a "%": every desktop accepts the entry and runs
// the program with its argument, as desktop-file-validate and GLib's launcher show.
TEST_F(ProgramGroup, aProgramPathWithAPercentSignGivesAnEntryEveryDesktopRuns)
{
    if (std::system("command -v desktop-file-validate >/dev/null && command -v gio >/dev/null") != 0)
        GTEST_SKIP() << "desktop-file-validate or gio is missing (scripts/install-deps.sh installs them)";
    const std::string record = dataHome.path() / "ran";
    // The script writes each argument it receives on a line of its own, so the record shows what
    // the launcher really passed on.
    const std::string program =
        dataHome.write("100% sure/a%%b/kuvsaver", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record + "'\n");
    std::filesystem::permissions(program, std::filesystem::perms(0755));
    const std::string folder = dataHome / "100% sure/a%%b/";
    const Conversation conversation =
        talk("[CreateGroup(Percent)][AddItem(\"" + program + " /c%d\",Show,,0,,,\"" + folder + "\")]");
    EXPECT_EQ(conversation.acks, std::vector<bool>{true});
    const std::string item = dataHome / "applications/Percent/Show.desktop";
    EXPECT_EQ(std::system(("desktop-file-validate '" + item + "'").c_str()), 0) << entry("applications/Percent/Show.desktop");
    ASSERT_EQ(std::system(("gio launch '" + item + "'").c_str()), 0) << entry("applications/Percent/Show.desktop");
    std::string ran;
    // gio launch can return before the program has written its record, so the test polls for up to
    // 200 times 10 ms, about two seconds. An empty record counts as not written yet, since the
    // shell creates the file before printf fills it.
    for (int attempt = 0; attempt < 200 && (ran = readFile(record)).empty(); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // In an Exec line a percent sign starts a field code, and a bare %d would not reach the
    // program. The argument arrives whole only if its percent sign was doubled in the entry.
    EXPECT_EQ(ran, "/c%d\n");
}

// DeleteGroup takes away what CreateGroup and AddItem made: the items, the group's folder,
// its directory entry and its menu; a group that is not there is answered negatively.
TEST_F(ProgramGroup, deleteGroupRemovesTheGroupsEntriesAndMenu)
{
    EXPECT_EQ(talk("[CreateGroup(Kuvix! 2.0)][AddItem(/bin/true,True)][AddItem(/bin/false,False)]").acks,
              std::vector<bool>{true});
    EXPECT_EQ(talk("[DeleteGroup(Kuvix! 2.0)]").acks, std::vector<bool>{true});
    EXPECT_FALSE(std::filesystem::exists(dataHome.path() / "applications/Kuvix-2.0"));
    EXPECT_FALSE(std::filesystem::exists(dataHome.path() / "desktop-directories/Kuvix-2.0.directory"));
    EXPECT_FALSE(std::filesystem::exists(configHome.path() / "menus/applications-merged/Kuvix-2.0.menu"));
    EXPECT_TRUE(std::filesystem::exists(dataHome.path() / "applications")) << "the desktop's own folder stays";
    EXPECT_EQ(talk("[DeleteGroup(Kuvix! 2.0)]").acks, std::vector<bool>{false});
}

TEST_F(ProgramGroup, withoutAWindowProcedureTheAcknowledgementIsQueued)
{
    Window* client = createWindow(app, topLevel("DDE", {0, 0, 100, 50}));
    const Atom progman = addAtom(app, "PROGMAN");
    // The result matches the number of servers that acknowledged: one for PROGMAN, none for a name
    // nobody serves. The queue must accordingly hold exactly one acknowledgement after both calls.
    EXPECT_EQ(ddeInitiate(app, client, progman, progman), 1);
    const Atom other = addAtom(app, "OTHERAPP");
    EXPECT_EQ(ddeInitiate(app, client, other, other), 0);
    std::vector<Message> acks;
    Message message;
    while (peekMessage(app, message)) {
        if (message.kind == MessageKind::DdeAck) {
            acks.push_back(message);
        }
    }
    ASSERT_EQ(acks.size(), 1u);
    EXPECT_EQ(acks[0].window, client);
    EXPECT_TRUE(acks[0].ddePositive);
    EXPECT_NE(acks[0].ddeServer, nullptr);
}

TEST_F(ProgramGroup, nobodyAnswersWhenTheMenuFolderCannotBeWritten)
{
    // A regular file as the data folder means that no folder can be created below it. The server
    // then stays silent at the initiate, so the client finds no server at all instead of getting a
    // negative answer to its commands.
    const std::string blocked = dataHome.write("a-file", "");
    ScopedEnvironment unwritable("XDG_DATA_HOME", blocked);
    const Conversation conversation = talk("[CreateGroup(Kuvix! 2.0)]");
    EXPECT_EQ(conversation.server, nullptr);
    EXPECT_TRUE(conversation.acks.empty());
}

TEST_F(ProgramGroup, aRequestItCannotCarryOutIsAnsweredNegatively)
{
    // The first and fourth strings are malformed. The others parse, but they name an unknown
    // command, add an item where no group was made, and show a group that does not exist. The
    // initiate is still answered each time, so the refusal belongs to the execute.
    for (const std::string commands : {"[CreateGroup(Kuvix! 2.0)", "[Reboot()]", "[AddItem(/bin/true,True)]",
                                       "CreateGroup(Kuvix)", "[ShowGroup(No such group,1)]"}) {
        const Conversation conversation = talk(commands);
        ASSERT_NE(conversation.server, nullptr);
        EXPECT_EQ(conversation.acks, std::vector<bool>{false}) << commands;
    }
}

// The names come from an installation script: they never reach outside the menu folders,
// and the command line is quoted so that the desktop runs exactly the named program.
TEST_F(ProgramGroup, namesStayInsideTheMenuFolderAndCommandsAreQuoted)
{
    const std::string program = dataHome.write("bin/run me $HOME `now`", "#!/bin/sh\n");
    // The item's name is quoted because it holds a comma, which would otherwise split it into two
    // arguments.
    const Conversation conversation = talk("[CreateGroup(../../outside)][AddItem(\"" + program + "\",\"../x, y\")]");
    EXPECT_EQ(conversation.acks, std::vector<bool>{true});
    EXPECT_TRUE(std::filesystem::is_directory(dataHome.path() / "applications/outside"));
    EXPECT_FALSE(std::filesystem::exists(dataHome.path().parent_path().parent_path() / "outside"));
    std::string expected;
    for (char character : program) {
        // Blanks need no escape inside the quotes of Exec. For $HOME the file holds two
        // backslashes before the dollar sign: reading the string value leaves one, and undoing the
        // quoting leaves none.
        if (character == '`' || character == '$') {
            expected += "\\\\"; // the Exec quoting's backslash, escaped again as a string value
        }
        expected += character;
    }
    EXPECT_EQ(entry("applications/outside/x-y.desktop"),
              "[Desktop Entry]\nType=Application\nName=../x, y\nExec=\"" + expected +
                  "\"\nTerminal=false\n");
}

// The entries are written by the suite's one rule: a link stays a link and its file gets
// the entry; an entry the user protected is kept, and the request is answered negatively.
TEST_F(ProgramGroup, entriesAreWrittenThroughLinksAndAProtectedOneIsKept)
{
    const std::string elsewhere = dataHome.write("mine/Kuvix-2.0.directory", "mine");
    std::filesystem::create_directories(dataHome.path() / "desktop-directories");
    std::filesystem::create_symlink(elsewhere, dataHome.path() / "desktop-directories/Kuvix-2.0.directory");
    EXPECT_EQ(talk("[CreateGroup(Kuvix! 2.0)]").acks, std::vector<bool>{true});
    EXPECT_TRUE(std::filesystem::is_symlink(dataHome.path() / "desktop-directories/Kuvix-2.0.directory"));
    EXPECT_EQ(readFile(elsewhere), "[Desktop Entry]\nType=Directory\nName=Kuvix! 2.0\n");

    const std::string locked = dataHome.write("applications/Kuvix-2.0/True.desktop", "kept");
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read);
    // The item True maps to True.desktop, the read-only file. One command that cannot be carried
    // out is enough to make the answer to the whole string negative.
    EXPECT_EQ(talk("[CreateGroup(Kuvix! 2.0)][AddItem(/bin/true,True)]").acks, std::vector<bool>{false});
    EXPECT_EQ(readFile(locked), "kept");
}

TEST(ProgramManagerCommands, parseIntoNamesAndArguments)
{
    // Blanks and line breaks around commands are skipped, and so are blanks around arguments. A
    // comma inside quotes belongs to the argument, and a command may come without parentheses.
    const auto commands = parseProgramManagerCommands(" [CreateGroup(Kuvix! 2.0)]\r\n[AddItem(\"a,b\" , Name )][ExitProgman]");
    ASSERT_TRUE(commands);
    ASSERT_EQ(commands->size(), 3u);
    EXPECT_EQ((*commands)[0].name, "CreateGroup");
    EXPECT_EQ((*commands)[0].arguments, std::vector<std::string>{"Kuvix! 2.0"});
    EXPECT_EQ((*commands)[1].arguments, (std::vector<std::string>{"a,b", "Name"}));
    EXPECT_TRUE((*commands)[2].arguments.empty());
    // In turn: no closing bracket, no brackets at all, no command name, and a quote that is never
    // closed.
    for (std::string_view malformed : {"[CreateGroup(x)", "CreateGroup(x)", "[(x)]", "[A(\"x)]"}) {
        EXPECT_FALSE(parseProgramManagerCommands(malformed)) << malformed;
    }
}

} // namespace
} // namespace kuvix::win::testing
