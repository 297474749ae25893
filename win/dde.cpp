/*
 * Carries DDE conversations between windows and servers that live in the same program. An initiate
 * is answered during the call, while execute and terminate requests wait in the message queue
 * until carryOutDdeRequest takes them and queues the answer for the client. Atoms, registered
 * servers and the queue are all kept in the application state. Servers are held by plain pointer,
 * so one must be unregistered before it is destroyed.
 */
#include "win/dde.h"

#include "win/application_state.h"
#include "win/window_state.h"

#include <QString>

#include <algorithm>

namespace kuvix::win {

namespace {

bool sameName(std::string_view a, std::string_view b)
{
    return QString::compare(toQString(a), toQString(b), Qt::CaseInsensitive) == 0;
}

void deliverToClient(Application& app, Window* client, Message message)
{
    QueuedMessage entry;
    entry.message = message;
    // Overwrites whatever window the message carried, so carryOutDdeRequest can leave it unset.
    entry.message.window = client;
    enqueue(app, std::move(entry));
}

} // namespace

Atom addAtom(Application& app, std::string_view name)
{
    auto& atoms = app.state->atoms;
    for (auto& [atom, entry] : atoms) {
        if (sameName(entry.name, name)) {
            // Adding "Demo" and then "DEMO" gives one atom with two references, and atomName keeps
            // returning the first spelling.
            ++entry.references;
            return atom;
        }
    }
    // String atoms of the old desktop are numbered from 0xC000 upwards.
    Atom atom = 0xC000;
    // Takes the lowest free number, so the number of a deleted atom is handed out again.
    while (atoms.contains(atom)) {
        ++atom;
    }
    atoms[atom] = AtomEntry{std::string(name), 1};
    return atom;
}

void deleteAtom(Application& app, Atom atom)
{
    auto& atoms = app.state->atoms;
    auto found = atoms.find(atom);
    // Each call undoes one addAtom, and the last one removes the entry. An unknown atom is
    // ignored.
    if (found != atoms.end() && --found->second.references <= 0) {
        atoms.erase(found);
    }
}

std::string atomName(const Application& app, Atom atom)
{
    const auto& atoms = app.state->atoms;
    auto found = atoms.find(atom);
    return found == atoms.end() ? std::string() : found->second.name;
}

void registerDdeServer(Application& app, DdeServer& server)
{
    auto& servers = app.state->ddeServers;
    if (std::find(servers.begin(), servers.end(), &server) == servers.end()) {
        servers.push_back(&server);
    }
}

void unregisterDdeServer(Application& app, DdeServer& server)
{
    std::erase(app.state->ddeServers, &server);
    // Requests still queued for this server go too, so none is left pointing at it.
    std::erase_if(app.state->queue, [&server](const QueuedMessage& entry) { return entry.server == &server; });
}

SharedBlock globalAllocShared(std::string_view text)
{
    return SharedBlock{std::make_shared<const std::string>(text)};
}

void globalFree(SharedBlock& block)
{
    block.text.reset();
}

int ddeInitiate(Application& app, Window* client, Atom application, Atom topic)
{
    const std::string applicationName = atomName(app, application);
    const std::string topicName = atomName(app, topic);
    int answers = 0;
    // A copy: a server may register or leave while it answers.
    const std::vector<DdeServer*> servers = app.state->ddeServers;
    for (DdeServer* server : servers) {
        if (!server->acceptsInitiate(applicationName, topicName)) {
            continue;
        }
        ++answers;
        Message ack;
        ack.window = client;
        ack.kind = MessageKind::DdeAck;
        ack.ddeServer = server;
        ack.ddePositive = true;
        Window& target = checked(client);
        if (target.procedure) {
            // The copy stays valid if the call replaces the window's procedure.
            WindowProcedure procedure = target.procedure;
            if (procedure(ack) == Disposition::Handled) {
                continue;
            }
        }
        // Reached when there is no procedure or it did not handle the message. The answer has been
        // counted either way.
        deliverToClient(app, client, ack);
    }
    return answers;
}

void ddePostExecute(Application& app, Window* client, DdeServer* server, const SharedBlock& block)
{
    QueuedMessage entry;
    entry.target = QueuedMessage::Target::DdeExecute;
    entry.server = server;
    entry.client = client;
    // A freed block is sent as an empty text, because carryOutDdeRequest dereferences the pointer
    // without a test.
    entry.commands = block.text ? block.text : std::make_shared<const std::string>();
    enqueue(app, std::move(entry));
}

void ddePostTerminate(Application& app, Window* client, DdeServer* server)
{
    QueuedMessage entry;
    entry.target = QueuedMessage::Target::DdeTerminate;
    entry.server = server;
    entry.client = client;
    enqueue(app, std::move(entry));
}

void carryOutDdeRequest(Application& app, const QueuedMessage& request)
{
    const auto& servers = app.state->ddeServers;
    // The pointer is only compared until it is known to be registered. A null server is never in
    // the list, so it gets no answer either.
    if (std::find(servers.begin(), servers.end(), request.server) == servers.end()) {
        return; // the server has gone; nobody answers
    }
    Message answer;
    answer.ddeServer = request.server;
    if (request.target == QueuedMessage::Target::DdeExecute) {
        answer.kind = MessageKind::DdeAck;
        answer.ddePositive = request.server->execute(*request.commands);
    } else {
        // A terminate is answered here without calling the server object.
        answer.kind = MessageKind::DdeTerminate;
    }
    deliverToClient(app, request.client, answer);
}

} // namespace kuvix::win
