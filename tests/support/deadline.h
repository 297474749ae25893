#pragma once
// A test that opens FIFOs or devices would hang forever on a reader that waits for them:
// while a Deadline lives, the process is ended by SIGALRM after the given seconds, so such
// a fault fails the test instead of stalling the run.
#include <unistd.h>

namespace kuvix::testing {

class Deadline {
public:
    explicit Deadline(unsigned seconds) { alarm(seconds); }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;
    ~Deadline() { alarm(0); }
};

} // namespace kuvix::testing
