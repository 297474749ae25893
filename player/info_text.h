#pragma once
#include "core/settings/options.h"

#include <string>

namespace kuvix::player {

// The player's information text in a language, lines ended by CR LF: how the player is
// used, and how objects of one's own are made with kuvix.
std::string playerInfoText(Language language);

} // namespace kuvix::player
