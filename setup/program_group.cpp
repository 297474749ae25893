/*
 * Turns the group script into one string of commands and sends it to the program group server over
 * DDE. createProgramGroup reads the script, has it transformed, passes it to the conversation and
 * judges the result: success puts the group's name into the record, any failure shows a box and
 * requests the end of setup. The conversation runs through a temporary window whose procedure
 * collects the server's answers while the message queue is worked off, so the order of posting,
 * processing and freeing matters.
 */
#include "setup/program_group.h"

#include "platform/win/dde.h"
#include "platform/win/file_lookup.h"
#include "platform/win/ui.h"
#include "platform/win/window.h"
#include "setup/setup_files.h"
#include "setup/setup_messages.h"

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace kuvix::setup {

namespace {

// The search goes on behind each match in the original text, so inserted text is not searched
// again: a folder name holding "@@" does not grow. The text to replace must not be empty, or the
// position would never advance.
std::string replaceAll(std::string text, std::string_view what, std::string_view with)
{
    std::string replaced;
    std::size_t at = 0;
    for (std::size_t found = text.find(what); found != std::string::npos; found = text.find(what, at)) {
        replaced.append(text, at, found - at);
        replaced += with;
        at = found + what.size();
    }
    replaced.append(text, at, std::string::npos);
    return replaced;
}

std::string resolveLanguageMarkers(std::string text, SetupLanguage language)
{
    std::size_t at = 0;
    while ((at = text.find("@#", at)) != std::string::npos) {
        if (at + 2 >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at + 2]))) {
            // Without a digit this is no language marker; both characters stay in the text and the
            // search goes on behind them.
            at += 2;
            continue;
        }
        if (text[at + 2] - '0' == int(language)) {
            // The position stays where it is, so a second marker directly behind this one is
            // examined as well.
            text.erase(at, 4);
        } else {
            // The line break goes with the rest of the line; on a last line without one,
            // everything to the end of the text goes.
            const std::size_t lineEnd = text.find('\n', at);
            text.erase(at, lineEnd == std::string::npos ? std::string::npos : lineEnd - at + 1);
        }
    }
    return text;
}

// What the conversation window learns from the server.
struct Conversation {
    win::DdeServer* server = nullptr;
    bool executeAnswered = false;
    bool executePositive = false;
};

} // namespace

// Language markers need the line breaks to know where a foreign line ends, so the breaks are
// removed last. For English, a line "@#1:[ShowGroup(A@/@B)]" followed by a line
// "@#2:[ShowGroup(C)]" becomes "[ShowGroup(A B)]".
std::string transformGroupCommands(std::string_view script, std::string_view installFolder, SetupLanguage language)
{
    std::string text = replaceAll(std::string(script), "@@", installFolder);
    text = resolveLanguageMarkers(std::move(text), language);
    text = replaceAll(std::move(text), "@/@", " ");
    std::erase_if(text, [](char character) { return character == '\r' || character == '\n'; });
    return text;
}

namespace {

// The group that the commands create: the first argument of their first CreateGroup.
std::string createdGroup(std::string_view commands)
{
    const std::size_t at = commands.find("[CreateGroup(");
    if (at == std::string_view::npos) {
        return {};
    }
    const std::size_t start = at + std::string_view("[CreateGroup(").size();
    // The name ends at the first comma or closing bracket: [CreateGroup("Tools",tools.grp)] gives
    // Tools, once the quotation marks are taken out.
    const std::size_t end = commands.find_first_of(",)", start);
    std::string name(commands.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    std::erase(name, '"');
    return name;
}

} // namespace

std::optional<bool> talkToProgramManager(const SetupDesktop& desktop, SetupState& state,
                                         const std::optional<std::string>& commands)
{
    // Half the setup window's width and a quarter of its height; the uninstall, which has
    // no setup window, measures the screen instead.
    const win::Size client = desktop.window ? win::clientSize(desktop.window) : win::screenSize(desktop.app);
    win::WindowSpec spec;
    spec.rect = {0, 0, std::max(1, client.width / 2), std::max(1, client.height / 4)};
    spec.style = win::WindowStyle::Border | win::WindowStyle::Topmost;
    spec.background = gdi::Colour{192, 192, 192};
    win::Window* window = win::createWindow(desktop.app, spec);
    Conversation conversation;
    // The server acknowledges both the opening and the execute request with the same kind of
    // message; this flag tells them apart. Acknowledgements of the opening must therefore arrive
    // before ddeInitiate returns.
    bool initiating = true;
    // The procedure holds references to two local variables, so the window has to be destroyed
    // before this function returns.
    win::setWindowProcedure(window, [&conversation, &initiating](win::Message& message) {
        if (message.kind == win::MessageKind::DdeAck) {
            if (initiating) {
                conversation.server = message.ddeServer; // if several answer, the last counts
            } else {
                conversation.executeAnswered = true;
                conversation.executePositive = message.ddePositive;
            }
            return win::Disposition::Handled;
        }
        return message.kind == win::MessageKind::DdeTerminate ? win::Disposition::Handled : win::Disposition::PassOn;
    });

    const win::Atom progman = win::addAtom(desktop.app, "PROGMAN");
    win::ddeInitiate(desktop.app, window, progman, progman);
    initiating = false;
    std::optional<bool> carriedOut;
    if (conversation.server) {
        // Without commands, true says no more than that a server answered.
        carriedOut = true;
        if (commands) {
            win::SharedBlock block = win::globalAllocShared(*commands);
            win::ddePostExecute(desktop.app, window, conversation.server, block);
            // The request is only posted; the server's answer comes in while the queue is
            // processed. The block is freed after that, since the request refers to it until then.
            processPendingMessages(desktop, state);
            win::globalFree(block);
            // No answer by now counts as a refusal.
            carriedOut = conversation.executeAnswered && conversation.executePositive;
        }
        win::ddePostTerminate(desktop.app, window, conversation.server);
        processPendingMessages(desktop, state);
    }
    win::deleteAtom(desktop.app, progman);
    win::destroyWindow(window);
    return carriedOut;
}

void createProgramGroup(const SetupDesktop& desktop, SetupState& state)
{
    const std::string scriptName = state.sourceFolder + "pm_ini.inf";
    // A missing script is given an error of its own, so that it and an unreadable one take the
    // same path below.
    const WholeFile script = isExistingFile(scriptName) ? readWholeFile(win::resolveName(scriptName))
                                                        : WholeFile{{}, FileError{ENOENT, "No such file or directory"}};
    // Without the script there is nothing to send, but the server is asked all the same:
    // "not found" is said of the one that is missing first.
    const std::string commands =
        script.error ? std::string() : transformGroupCommands(script.text, state.installFolder, state.setupLanguage);
    const std::optional<bool> carriedOut =
        talkToProgramManager(desktop, state, script.error ? std::nullopt : std::optional<std::string>(commands));
    // None has to be tested first: it means that no server answered, and the value must not be
    // read then.
    if (!carriedOut) {
        win::messageBox(desktop.ui,
                        inLanguage(state, "PROGMAN.EXE not found. Cannot create program-group.",
                                   "PROGMAN.EXE nicht gefunden.\nProgrammgruppe kann nicht erzeugt werden."),
                        "Error");
        state.endRequested = true;
    } else if (script.error) {
        win::messageBox(desktop.ui,
                        inLanguage(state, "Installation file\n" + scriptName + "\nnot found. Cannot create Progman-Group.",
                                   "Installationsdatei\n" + scriptName +
                                       "\nnicht gefunden. Programmgruppe kann\nnicht erstellt werden."),
                        "Error");
        state.endRequested = true;
    } else if (!*carriedOut) {
        // The server's answer: a group it could not make is said, not passed over.
        win::messageBox(desktop.ui,
                        inLanguage(state, "Cannot create program-group.", "Programmgruppe kann nicht erzeugt werden."),
                        "Error");
        state.endRequested = true;
    } else {
        // Reached only after a positive answer, so a failed attempt leaves the group in the record
        // as it was.
        state.installed.group = createdGroup(commands);
    }
}

} // namespace kuvix::setup
