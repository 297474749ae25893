/*
 * Drives setup's copying step with small scripts in a temporary world and compares the dialogs
 * shown, the files left behind and the request to end with what each script should give. The
 * fixture lays out a distribution with fixed dates; a test writes install.inf, queues the answers
 * to the dialogs, calls installFiles and then looks at the folders. Problems come in two kinds: a
 * missing or refused source or destination costs only its own line and a closing notice, while a
 * failed write stops the whole script. The helpers below that step, for splitting lines, placing
 * names and showing progress, are also tested directly.
 */
#include "setup_fixture.h"

#include "win/control.h"
#include "setup/confined_name.h"
#include "setup/install_files.h"
#include "setup/install_line.h"
#include "setup/progress_window.h"
#include "tests/support/write_limit.h"

#include <fcntl.h>
#include <map>
#include <sys/stat.h>

namespace kuvix::setup::testing {
namespace {

// A fixed date rather than the time of the test run, so that "same", "a day later" and "a day
// earlier" can be set exactly on the files that are already installed.
constexpr std::time_t distributed = 855'000'000; // the date of the distribution's files
constexpr std::time_t day = 24 * 60 * 60;

class InstallFiles : public SetupTest {
protected:
    InstallFiles()
    {
        // Each file's content names the file it came from, so a test can tell which source ended
        // up under a destination, and tell it from an "old" file that was kept.
        for (const char* name : {"README.TXT", "HELP.1LG", "HELP.2LG"}) {
            setModificationTime(writeDist(name, std::string("the distribution's ") + name), distributed);
        }
        state.setupLanguage = SetupLanguage::English;
        // Given without a final slash on purpose: installFiles is expected to leave the folder in
        // the state with one.
        state.installFolder = home("3d_2.0");
        fs::create_directories(state.installFolder);
        openWindow();
    }

    // With an empty name this is the installation folder itself, ending in a slash.
    std::string installed(const std::string& name) const { return home("3d_2.0/" + name); }
};

struct Existing {
    std::string name;
    std::time_t date;
};

// One script with the world it meets and everything it should leave. The answers go to the first
// dialogs, and each dialog beyond them is closed with Ok, so questions have to come before notices
// in a row. The files must be complete for the installation folder, as one file more than listed
// there fails the row.
struct ScriptCase {
    const char* what;
    std::string script;
    std::vector<Existing> existing;    // in the installation folder, holding "old"
    std::vector<Answer> answers;       // to the questions, in order
    std::vector<std::string> dialogs;  // "title: text", with <dist>/ and <install>/ for the folders
    std::map<std::string, std::string> files; // installation folder (or <windows>/...) -> content
    SetupLanguage language = SetupLanguage::English;
};

TEST_F(InstallFiles, eachKindOfScriptLineIsCarriedOut)
{
    // This notice closes a script in which some file was missing. It comes once, after the
    // remaining lines have been carried out.
    const std::string missing = "Information: Missing files may endanger Kuvix! 2.0 operations.";
    const std::string readMe = "the distribution's README.TXT";
    // A leading quote makes a line text to be written instead of a file to copy: the text runs to
    // the first comma, loses its opening quote and the character before the comma, and gets a line
    // end. Without a comma such a line is an ordinary file name, quote included. An empty line
    // names the distribution folder itself and is reported as not found, whereas an empty
    // destination writes nothing and says nothing.
    const std::vector<ScriptCase> cases{
        {"a copy", "README.TXT,README.TXT", {}, {}, {}, {{"README.TXT", readMe}}},
        {"a copy to another name", "README.TXT,liesmich.txt\r\n", {}, {}, {}, {{"liesmich.txt", readMe}}},
        {"a line without comma", "README.TXT\n", {}, {}, {}, {{"README.TXT", readMe}}},
        {"a quoted line", "\"C:\\KUVIX \"quoted\",path.txt\r\n", {}, {}, {}, {{"path.txt", "C:\\KUVIX \"quoted\r\n"}}},
        {"a quoted line without comma",
         "\"just text\r\n",
         {},
         {},
         {"Error: File\n<dist>/\"just text\nnot found.", missing},
         {}},
        {"an empty line", "\r\nREADME.TXT\r\n", {}, {}, {"Error: File\n<dist>/\nnot found.", missing}, {{"README.TXT", readMe}}},
        {"an empty line after the last entry",
         "README.TXT\r\n\r\n",
         {},
         {},
         {"Error: File\n<dist>/\nnot found.", missing},
         {{"README.TXT", readMe}}},
        {"a missing file", "NOSUCH.DLL,NOSUCH.DLL\r\nREADME.TXT\r\n", {}, {},
         {"Error: File\n<dist>/NOSUCH.DLL\nnot found.", missing}, {{"README.TXT", readMe}}},
        {"no destination", "README.TXT,\r\n", {}, {}, {}, {}},
        {"the Windows and system folders, and a lower-case marker that is none",
         "README.TXT,@W/KUVIX.INI\r\nREADME.TXT,@S/KUVIX.DLL\r\nREADME.TXT,@w/KUVIX.INI\r\n",
         {},
         {},
         {},
         {{"<windows>/KUVIX.INI", readMe}, {"<windows>/system/KUVIX.DLL", readMe}, {"@w/KUVIX.INI", readMe}}},
        {"the files of one language, English",
         "HELP.1LG,HELP.HLP\r\nHELP.2LG,HILFE.HLP\r\n",
         {},
         {},
         {},
         {{"HELP.HLP", "the distribution's HELP.1LG"}}},
        {"the files of one language, German",
         "HELP.1LG,HELP.HLP\r\nhelp.2lg,HILFE.HLP\r\n",
         {},
         {},
         {},
         {{"HILFE.HLP", "the distribution's HELP.2LG"}},
         SetupLanguage::German},
        {"the same date", "README.TXT\r\n", {{"README.TXT", distributed}}, {Answer::Yes},
         {"Info: Probably identical release of file\n<install>/README.TXT\nexists. Overwrite?"}, {{"README.TXT", readMe}}},
        {"a destination a day later, kept", "README.TXT\r\n", {{"README.TXT", distributed + day}}, {Answer::No},
         {"Info: More recent release of file\n<install>/README.TXT\nalready exists. Overwrite?"}, {{"README.TXT", "old"}}},
        {"a destination a day earlier", "README.TXT\r\n", {{"README.TXT", distributed - day}}, {Answer::Yes},
         {"Info: Former release of file\n<install>/README.TXT\nexists. Update?"}, {{"README.TXT", readMe}}},
        {"a destination a day earlier, in German", "README.TXT\r\n", {{"README.TXT", distributed - day}}, {Answer::No},
         {"Info: Ältere Version der Datei\n<install>/README.TXT\nexistiert. Datei aktualisieren?"},
         {{"README.TXT", "old"}}, SetupLanguage::German},
    };
    for (const ScriptCase& sample : cases) {
        SCOPED_TRACE(sample.what);
        fs::remove_all(installed(""));
        // A folder called "@w" stands ready for the row in which the lower-case marker is just a
        // part of the name.
        fs::create_directories(installed("@w"));
        // Files that an earlier row put into the Windows folder would otherwise raise an overwrite
        // question in a later one.
        fs::remove_all(root / "windows");
        writeDist("install.inf", sample.script);
        for (const Existing& existing : sample.existing) {
            setModificationTime(root.write("home/3d_2.0/" + existing.name, "old"), existing.date);
        }
        win::ScriptedUi script;
        for (const Answer answer : sample.answers) {
            script.answerMessageBox(answer);
        }
        // A row with one question and one answer adds nothing here; the missing-file row, with no
        // answers and two dialogs, gets two times Ok.
        for (std::size_t message = sample.answers.size(); message < sample.dialogs.size(); ++message) {
            script.answerMessageBox(Answer::Ok);
        }
        SetupDesktop caseDesktop = answeredBy(script);
        // Each row works on a copy, because installFiles changes the folders and the end request
        // in the state it is given.
        SetupState caseState = state;
        caseState.setupLanguage = sample.language;

        installFiles(caseDesktop, caseState);

        std::vector<std::string> expected;
        for (std::string dialog : sample.dialogs) {
            for (const auto& [mark, folder] : {std::pair{std::string("<dist>/"), dist("")},
                                               std::pair{std::string("<install>/"), installed("")}}) {
                // Only the first place of each mark is replaced, which is enough as long as no
                // dialog names the same folder twice.
                if (const std::size_t at = dialog.find(mark); at != std::string::npos) {
                    dialog.replace(at, mark.size(), folder);
                }
            }
            expected.push_back(dialog);
        }
        std::vector<std::string> shown;
        for (const win::ShownDialog& dialog : script.shown()) {
            shown.push_back(dialog.title + ": " + dialog.text);
        }
        EXPECT_EQ(shown, expected);
        // The request to end goes together with the closing notice: a row that expects the notice
        // expects the flag, and a row with mere questions, even one answered No, must leave it
        // unset.
        EXPECT_EQ(caseState.endRequested, std::find(expected.begin(), expected.end(), missing) != expected.end());
        EXPECT_EQ(caseState.sourceFolder, dist(""));
        EXPECT_EQ(caseState.installFolder, installed(""));
        for (const auto& [name, content] : sample.files) {
            // The mark "<windows>/" is 10 characters long, so substr(10) leaves the path below the
            // Windows folder.
            const std::string path = name.starts_with("<windows>/") ? (root / "windows/") + name.substr(10) : installed(name);
            EXPECT_EQ(readFile(path), content) << name;
        }
        // Comparing contents finds files that are absent or wrong, but not surplus ones; the count
        // does that for the installation folder. Folders such as "@w" do not count.
        std::size_t installedFiles = 0;
        for (const auto& entry : fs::recursive_directory_iterator(installed(""))) {
            installedFiles += entry.is_regular_file() ? 1 : 0;
        }
        std::size_t expectedInFolder = 0;
        for (const auto& [name, content] : sample.files) {
            expectedInFolder += name.starts_with("<windows>/") ? 0 : 1;
        }
        EXPECT_EQ(installedFiles, expectedInFolder) << "nothing else is written";
        // An answer left over would mean that an expected dialog never came.
        EXPECT_TRUE(script.scriptFinished());
    }
}

TEST_F(InstallFiles, theProgressWindowShowsTheShareOfTheScriptDoneAndBreaksLongLines)
{
    ProgressWindow progress;
    // The first call, with no window yet, creates it; the later calls change the same window.
    showProgress(desktop, state, progress, "Installing", "Source: a\nDestination: b", 50);
    ASSERT_NE(progress.window, nullptr);
    EXPECT_EQ(win::windowText(progress.window), "Installing");
    EXPECT_EQ(win::windowRect(progress.window).width, 379);
    std::vector<int> shown;
    // The bar has 32 parts, and the share is rounded down: 49 percent is 15.68 and shows 15, 51 is
    // 16.32 and shows 16, 99 is 31.68 and shows 31. Only at 100 is the bar full.
    for (const int percent : {0, 3, 49, 50, 51, 99, 100}) {
        showProgress(desktop, state, progress, "Installing", "x", percent);
        int visible = 0;
        for (int id = 1; id <= 32; ++id) {
            visible += win::isControlVisible(progress.window, id) ? 1 : 0;
        }
        shown.push_back(visible);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 15, 16, 16, 31, 32}));
    showProgress(desktop, state, progress, "Installing", "Source: " + std::string(50, 's') + "\nDestination: d", 10);
    // "Source: " takes 8 of the 43 characters of a line, so 35 of the 50 letters fit and 15 go to
    // the next line.
    EXPECT_EQ(win::controlText(progress.window, progressControl::text),
              "Source: " + std::string(35, 's') + "\n" + std::string(15, 's') + "\nDestination: d");
    // A value above 100 is no share but the sign to close: the window goes and the pointer is null
    // again. At 100 the window was still there.
    showProgress(desktop, state, progress, "Installing", "", 101);
    EXPECT_EQ(progress.window, nullptr);
}

TEST(ProgressText, breaksAfter43CharactersAndTrimsTheFollowingLines)
{
    const std::string a43(43, 'a');
    struct Case {
        std::string text;
        std::string shown;
    };
    // Lines are measured in characters, not bytes: after 42 letters the two-byte "ä" is still the
    // 43rd character and stays on the line. Blanks are trimmed from each line but the first,
    // whether the break was in the text or was put in, and a carriage return before a line feed is
    // dropped.
    for (const Case& sample : {Case{"short", "short"}, Case{a43, a43}, Case{a43 + "b", a43 + "\nb"},
                               Case{a43 + " b ", a43 + "\nb"}, Case{"one\n  two  \n", "one\ntwo\n"},
                               Case{"  first stays  \r\nsecond", "  first stays  \nsecond"},
                               Case{std::string(42, 'a') + "äöü", std::string(42, 'a') + "ä\nöü"},
                               Case{a43 + a43 + "c", a43 + "\n" + a43 + "\nc"}}) {
        EXPECT_EQ(breakProgressText(sample.text), sample.shown) << sample.text;
    }
}

// A destination that cannot be written ends the copying with the error's number; a copy
// that fails half-way leaves the file that was there.
TEST_F(InstallFiles, aFailedWriteEndsTheCopyingWithTheErrorAndKeepsTheOldFile)
{
    // The first line has to fail and the second would succeed, so HELP.HLP shows whether the
    // copying went on.
    writeDist("install.inf", "README.TXT,sub/README.TXT\r\nHELP.1LG,HELP.HLP\r\n");
    // A plain file called "sub" stands where the path needs a folder, which the system answers
    // with error 20, not a directory.
    root.write("home/3d_2.0/sub", "a file where a folder should be");
    ui.answerMessageBox(Answer::Ok);
    installFiles(desktop, state);
    EXPECT_EQ(dialogs(), std::vector<std::string>{"Error: Unknown problem during installation. Disk full or write "
                                                  "protected?\nError 20: Not a directory"});
    EXPECT_TRUE(state.endRequested);
    EXPECT_FALSE(fs::exists(installed("HELP.HLP"))) << "the copying ended at the failure";

    setModificationTime(writeDist("BIG.EXE", std::string(64 * 1024, 'n')), distributed);
    // The old file is a day older than the new one, so setup asks before replacing it; that
    // question takes the first answer, Yes, and the error message the second.
    setModificationTime(root.write("home/3d_2.0/BIG.EXE", "the old release"), distributed - day);
    writeDist("install.inf", "BIG.EXE\r\n");
    win::ScriptedUi german;
    german.answerMessageBox(Answer::Yes).answerMessageBox(Answer::Ok);
    SetupDesktop germanDesktop = answeredBy(german);
    state.setupLanguage = SetupLanguage::German;
    // The first failure left this flag set. Unless it is cleared, the check after the second
    // failure would pass without proving anything.
    state.endRequested = false;
    {
        // The limit holds until the end of this block, so the checks and the file operations after
        // it are not held by it. 4096 bytes against a file of 64 KiB make the write fail after it
        // has begun.
        const WriteLimit full(4096);
        installFiles(germanDesktop, state);
    }
    ASSERT_EQ(german.shown().size(), 2u);
    EXPECT_EQ(german.shown()[1].text, "Installationsproblem. Diskette voll oder schreibgeschützt?\nFehler 27: File too large");
    EXPECT_EQ(readFile(installed("BIG.EXE")), "the old release");
    EXPECT_TRUE(state.endRequested);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(installed(""))) {
        left.push_back(entry.path().filename().string());
    }
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    // "sub" is the plain file from the first part.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"BIG.EXE", "sub"})) << "no temporary file is left";

    // A folder the user may not write: the old release stays, the reason is given. (The
    // superuser may write any folder, so this part needs an ordinary user.)
    fs::permissions(installed(""), fs::perms(0555));
    // access returns 0 when writing is allowed in spite of the mode 0555, as it is for the
    // superuser. No failure could be provoked then, so the mode is put back and the test ends
    // here.
    if (::access(installed("").c_str(), W_OK) == 0) {
        fs::permissions(installed(""), fs::perms(0755));
        return;
    }
    win::ScriptedUi denied;
    // BIG.EXE still has its older date, because the failed copy did not touch it, so the same
    // question comes first again.
    denied.answerMessageBox(Answer::Yes).answerMessageBox(Answer::Ok);
    SetupDesktop deniedDesktop = answeredBy(denied);
    state.setupLanguage = SetupLanguage::English;
    state.endRequested = false;
    installFiles(deniedDesktop, state);
    // The mode is restored before the checks, since a failed ASSERT leaves the function at once
    // and would leave a folder whose entries cannot be removed.
    fs::permissions(installed(""), fs::perms(0755));
    ASSERT_EQ(denied.shown().size(), 2u);
    EXPECT_EQ(denied.shown()[1].text,
              "Unknown problem during installation. Disk full or write protected?\nError 13: Permission denied");
    EXPECT_EQ(readFile(installed("BIG.EXE")), "the old release");
    EXPECT_TRUE(state.endRequested);
}

// A script may write nothing outside the installation folder and the suite's Windows
// and system folders, and read nothing outside the distribution folder, whatever its names
// or links say; the line that tries is named and nothing is written for it.
TEST_F(InstallFiles, aLineThatLeavesItsFolderIsRefusedAndWritesNothing)
{
    const std::string missing = "Information: Missing files may endanger Kuvix! 2.0 operations.";
    root.write("home/.bashrc", "the user's shell settings");
    root.write("victim/secret.txt", "outside the distribution");
    fs::create_directories(root / "victim");
    struct Case {
        const char* what;
        std::string line;
        std::vector<std::string> dialogs;
        SetupLanguage language = SetupLanguage::English;
    };
    const std::vector<Case> cases{
        {"a text up out of the folder", "\"pwned-relative,../../victim/OUTSIDE_REL.txt",
         {"Error: Setup script line 2: ../../victim/OUTSIDE_REL.txt leaves the installation folder.", missing}},
        {"a text up out of the Windows folder", "\"pwned-windows,@W/../../../victim/OUTSIDE_W.txt",
         {"Error: Setup script line 2: @W/../../../victim/OUTSIDE_W.txt leaves the installation folder.", missing}},
        {"a copy up out of the system folder", "README.TXT,@S/../../victim/OUTSIDE_S.txt",
         {"Error: Setup script line 2: @S/../../victim/OUTSIDE_S.txt leaves the installation folder.", missing}},
        {"the user's shell settings", "\"alias ls='echo pwned',../.bashrc",
         {"Error: Setup script line 2: ../.bashrc leaves the installation folder.", missing}},
        {"an absolute destination", "README.TXT,/victim/OUTSIDE_ABS.txt",
         {"Error: Setup script line 2: /victim/OUTSIDE_ABS.txt leaves the installation folder.", missing}},
        {"a link in the installation folder that leads out", "README.TXT,LINKED.TXT",
         {"Error: Setup script line 2: LINKED.TXT leaves the installation folder.", missing}},
        {"a folder link in the installation folder that leads out", "README.TXT,out/NEW.TXT",
         {"Error: Setup script line 2: out/NEW.TXT leaves the installation folder.", missing}},
        {"a source up out of the distribution folder", "../victim/secret.txt,COPIED.TXT",
         {"Error: Setup script line 2: ../victim/secret.txt leaves the distribution folder.", missing}},
        {"a source that is a link out of the distribution folder", "SECRET.LNK,COPIED.TXT",
         {"Error: Setup script line 2: SECRET.LNK leaves the distribution folder.", missing}},
        {"the same in German", "README.TXT,../../victim/OUTSIDE_DE.txt",
         {"Error: Setup-Skript Zeile 2: ../../victim/OUTSIDE_DE.txt verlässt den Installationsordner.",
          "Information: Fehlende Dateien könnten korrekte Funktion von Kuvix! 2.0 gefährden."},
         SetupLanguage::German},
        {"a name that only looks like leaving, and a link that stays inside", "README.TXT,..notes.txt\r\nREADME.TXT,INSIDE.TXT",
         {"Info: Former release of file\n" + installed("INSIDE.TXT") + "\nexists. Update?"}},
    };
    // Made once, outside the loop, because the rows clear the installation folder but not the
    // distribution folder.
    fs::create_symlink(root / "victim/secret.txt", dist("SECRET.LNK"));
    for (const Case& sample : cases) {
        SCOPED_TRACE(sample.what);
        // remove_all deletes the links of the row before, not what they point to, so the victim
        // folder outlasts the clearing.
        fs::remove_all(installed(""));
        fs::create_directories(installed("sub"));
        // The link's target does not exist. A copy written through the link would create it, and
        // the listing of the victim folder would then show a second name.
        fs::create_symlink(root / "victim/linked.txt", installed("LINKED.TXT"));
        fs::create_directory_symlink(root / "victim", installed("out"));
        // This target is missing too, but it lies inside the folder. Setup still asks about
        // INSIDE.TXT as an existing older file, and with Yes the copy goes through the link and
        // creates sub/inside.txt.
        fs::create_symlink("sub/inside.txt", installed("INSIDE.TXT"));
        fs::create_directories(root / "windows/system");
        writeDist("install.inf", "README.TXT,FIRST.TXT\r\n" + sample.line + "\r\nHELP.1LG,LAST.HLP\r\n");
        win::ScriptedUi script;
        for (const std::string& dialog : sample.dialogs) {
            // The colon matters: "Info:" begins the questions, whereas "Information:" begins the
            // closing notice, which takes Ok.
            script.answerMessageBox(dialog.starts_with("Info:") ? Answer::Yes : Answer::Ok);
        }
        SetupDesktop caseDesktop = answeredBy(script);
        SetupState caseState = state;
        caseState.setupLanguage = sample.language;

        installFiles(caseDesktop, caseState);

        std::vector<std::string> shown;
        for (const win::ShownDialog& dialog : script.shown()) {
            shown.push_back(dialog.title + ": " + dialog.text);
        }
        EXPECT_EQ(shown, sample.dialogs);
        // Every row with a refused line ends in the closing notice and so in a request to end; the
        // last row ends in a question and must not request it.
        EXPECT_EQ(caseState.endRequested, !sample.dialogs.empty() && sample.dialogs.back().starts_with("Information:"));
        // The lines around the refused one are carried out.
        EXPECT_EQ(readFile(installed("FIRST.TXT")), "the distribution's README.TXT");
        // LAST.HLP comes from HELP.1LG, an English file, so the German row leaves it out because
        // of its language and not because the copying stopped.
        EXPECT_EQ(fs::exists(installed("LAST.HLP")), sample.language == SetupLanguage::English);
        // Nothing outside the folders: the victim's folder holds what it held, the shell
        // settings are the user's.
        std::vector<std::string> outside;
        for (const auto& entry : fs::directory_iterator(root / "victim")) {
            outside.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(outside, std::vector<std::string>{"secret.txt"});
        EXPECT_EQ(readFile(home(".bashrc")), "the user's shell settings");
        // COPIED.TXT is the destination of the rows whose source is refused; not even an empty
        // file may be left under that name.
        EXPECT_FALSE(fs::exists(installed("COPIED.TXT")));
        EXPECT_TRUE(script.scriptFinished());
    }
    // A link inside the installation folder that stays inside is written through.
    EXPECT_EQ(readFile(installed("..notes.txt")), "the distribution's README.TXT");
    // The copy is found at the link's target, so the link was followed and not replaced by a file.
    EXPECT_EQ(readFile(installed("sub/inside.txt")), "the distribution's README.TXT");
}

TEST(InstallLine, splitsIntoSourceAndDestination)
{
    struct Case {
        std::string line;
        std::string source;
        std::string destination;
    };
    // Only the first comma divides, so "A,B,C" has the destination "B,C". Without a comma the name
    // serves as source and destination. Text keeps its opening quote in the source, which marks it
    // as text, and gets no folder in front; it loses the character before the comma, so a lone
    // quote there leaves nothing.
    for (const Case& sample : {Case{"README.TXT,README.TXT", "/d/README.TXT", "README.TXT"},
                               Case{"README.TXT", "/d/README.TXT", "README.TXT"},
                               Case{"A,B,C", "/d/A", "B,C"},
                               Case{"\"text\",T.TXT", "\"text", "T.TXT"},
                               Case{"\"text", "/d/\"text", "\"text"},
                               Case{"\",T.TXT", "", "T.TXT"},
                               Case{"", "/d/", ""},
                               Case{"X,", "/d/X", ""}}) {
        const InstallLine parsed = parseInstallLine(sample.line, "/d/");
        EXPECT_EQ(parsed.source, sample.source) << sample.line;
        EXPECT_EQ(parsed.destination, sample.destination) << sample.line;
    }
    // The folders are given in the order installation, Windows, system. A marker counts only with
    // a capital letter; "@s" is an ordinary folder name below the installation folder.
    EXPECT_EQ(destinationPath("@W/A.INI", "/i/", "/w", "/w/system"), "/w/A.INI");
    EXPECT_EQ(destinationPath("@S/A.DLL", "/i/", "/w", "/w/system"), "/w/system/A.DLL");
    EXPECT_EQ(destinationPath("@s/A.DLL", "/i/", "/w", "/w/system"), "/i/@s/A.DLL");
    // The name alone decides here, part by part. A part that is exactly ".." is refused even where
    // the path would end inside, as in "sub/../A", while "..A" and "a.." are ordinary names. Links
    // are not visible in a name; the test of refused lines covers them.
    for (const auto& [name, inside] : std::vector<std::pair<std::string, bool>>{
             {"A.TXT", true}, {"sub/A.TXT", true}, {"..A", true}, {"a../b", true}, {"./A", true},
             {"..", false}, {"../A", false}, {"sub/../A", false}, {"sub/..", false}, {"/A", false}}) {
        EXPECT_EQ(staysInFolder(name), inside) << name;
    }
    EXPECT_EQ(languageFit("/d/HELP.1LG", SetupLanguage::English), LanguageFit::ThisLanguage);
    // The ending is compared without regard to case, and a digit or letter before "LG" other than
    // the language's own means another language. A name without such an ending, like CATALOG, fits
    // each language.
    EXPECT_EQ(languageFit("/d/help.2lg", SetupLanguage::English), LanguageFit::OtherLanguage);
    EXPECT_EQ(languageFit("/d/HELP.XLG", SetupLanguage::English), LanguageFit::OtherLanguage);
    EXPECT_EQ(languageFit("/d/CATALOG", SetupLanguage::English), LanguageFit::AnyLanguage);
}

} // namespace
} // namespace kuvix::setup::testing
