#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kuvix::win {

class Application;
struct Window;
struct QueuedMessage;

// Global atoms: names shared by reference count, compared without regard to case.
using Atom = std::uint16_t;
Atom addAtom(Application& app, std::string_view name);
void deleteAtom(Application& app, Atom atom);
// The atom's name, or "" when it does not exist.
std::string atomName(const Application& app, Atom atom);

// A DDE server living in the program: a top-level window of the desktop as far as the
// conversation goes. Initiates reach every registered server.
class DdeServer {
public:
    virtual ~DdeServer() = default;
    // Whether the server takes up a conversation on this application and topic.
    virtual bool acceptsInitiate(std::string_view application, std::string_view topic) = 0;
    // Carries out an execute request; the answer is the positive or negative acknowledgement.
    virtual bool execute(std::string_view commands) = 0;
};

void registerDdeServer(Application& app, DdeServer& server);
void unregisterDdeServer(Application& app, DdeServer& server);

// A block of global memory shared with the server (GMEM_DDESHARE): holds the text of an
// execute request until it is freed; a request already posted keeps its own reference.
struct SharedBlock {
    std::shared_ptr<const std::string> text;
};
SharedBlock globalAllocShared(std::string_view text);
void globalFree(SharedBlock& block);

// WM_DDE_INITIATE to all top-level windows: every server that accepts acknowledges with a
// DdeAck message for `client`, delivered to the client's window procedure at once (the
// answer to a sent message) or queued when it has none. Returns the number of answers.
int ddeInitiate(Application& app, Window* client, Atom application, Atom topic);

// WM_DDE_EXECUTE, posted: the server carries out the block's text when the queue comes to
// it and posts a DdeAck (positive or not) to the client.
void ddePostExecute(Application& app, Window* client, DdeServer* server, const SharedBlock& block);

// WM_DDE_TERMINATE, posted: the server answers with a DdeTerminate to the client.
void ddePostTerminate(Application& app, Window* client, DdeServer* server);

// The layer's own handling of a queued request for a server.
void carryOutDdeRequest(Application& app, const QueuedMessage& request);

} // namespace kuvix::win
