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
            at += 2;
            continue;
        }
        if (text[at + 2] - '0' == int(language)) {
            text.erase(at, 4);
        } else {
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

std::string transformGroupCommands(std::string_view script, std::string_view installFolder, SetupLanguage language)
{
    std::string text = replaceAll(std::string(script), "@@", installFolder);
    text = resolveLanguageMarkers(std::move(text), language);
    text = replaceAll(std::move(text), "@/@", " ");
    std::erase_if(text, [](char character) { return character == '\r' || character == '\n'; });
    return text;
}

void createProgramGroup(const SetupDesktop& desktop, SetupState& state)
{
    const win::Size client = win::clientSize(desktop.window);
    win::WindowSpec spec;
    spec.rect = {0, 0, std::max(1, client.width / 2), std::max(1, client.height / 4)};
    spec.style = win::WindowStyle::Border | win::WindowStyle::Topmost;
    spec.background = gdi::Colour{192, 192, 192};
    win::Window* window = win::createWindow(desktop.app, spec);
    Conversation conversation;
    bool initiating = true;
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
    if (!conversation.server) {
        win::messageBox(desktop.ui,
                        inLanguage(state, "PROGMAN.EXE not found. Cannot create program-group.",
                                   "PROGMAN.EXE nicht gefunden.\nProgrammgruppe kann nicht erzeugt werden."),
                        "Error");
        state.endRequested = true;
    } else {
        const std::string scriptName = state.sourceFolder + "pm_ini.inf";
        const WholeFile script = isExistingFile(scriptName) ? readWholeFile(win::resolveName(scriptName))
                                                            : WholeFile{{}, FileError{ENOENT, "No such file or directory"}};
        if (script.error) {
            win::messageBox(desktop.ui,
                            inLanguage(state,
                                       "Installation file\n" + scriptName + "\nnot found. Cannot create Progman-Group.",
                                       "Installationsdatei\n" + scriptName +
                                           "\nnicht gefunden. Programmgruppe kann\nnicht erstellt werden."),
                            "Error");
            state.endRequested = true;
        } else {
            win::SharedBlock block = win::globalAllocShared(
                transformGroupCommands(script.text, state.installFolder, state.setupLanguage));
            win::ddePostExecute(desktop.app, window, conversation.server, block);
            processPendingMessages(desktop, state);
            win::globalFree(block);
            // The server's answer: a group it could not make is said, not passed over.
            if (!conversation.executeAnswered || !conversation.executePositive) {
                win::messageBox(desktop.ui,
                                inLanguage(state, "Cannot create program-group.", "Programmgruppe kann nicht erzeugt werden."),
                                "Error");
                state.endRequested = true;
            }
        }
        win::ddePostTerminate(desktop.app, window, conversation.server);
        processPendingMessages(desktop, state);
    }
    win::deleteAtom(desktop.app, progman);
    win::destroyWindow(window);
}

} // namespace kuvix::setup
