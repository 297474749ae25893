#pragma once
#include <thread>

namespace kuvix::win {

// Reading the first picture of a kind the toolkit decodes itself (the frame of a group box
// is one, and the panel has one) first loads every image format plugin installed, each
// with its libraries, since the plugins are asked before the built-in readers. That takes
// the better part of a millisecond, so it is done on a thread of its own while the program
// builds its windows; the toolkit keeps the plugins loaded for the process, and the first
// picture read afterwards finds them there. The returned thread is joined before the
// toolkit goes.
std::thread preloadImageFormats();

} // namespace kuvix::win
